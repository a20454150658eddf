/*
 * Chooses the object behind an element kind. Leaf generators and effectors are first looked up in
 * process-wide maps that setGeneratorStandIn and setEffectorStandIn fill or clear, so a registered
 * maker overrides the built-in choice for its kind. Otherwise kLocus and kPoint get their own
 * generators and any other kind yields nullptr. makeWrappingGenerator wraps the child only for
 * kMoleculeRepeater, returning SpriteRepeater::create's result; for any other kind it returns 0
 * and leaves out as it was.
 */
#include "Sprite/SpriteElementFactory.h"

#include <map>
#include <utility>

#include "Sprite/SpriteLocus.h"
#include "Sprite/SpritePoint.h"
#include "Sprite/SpriteRepeater.h"

namespace Common {

namespace {

std::map<int, GeneratorMaker>& generatorStandIns() {
    // A function-local static is built on first use, so registering works even before other
    // globals are initialised.
    static std::map<int, GeneratorMaker> makers;
    return makers;
}

std::map<int, EffectorMaker>& effectorStandIns() {
    static std::map<int, EffectorMaker> makers;
    return makers;
}

template <typename Maker>
void setStandIn(std::map<int, Maker>& makers, int kind, Maker maker) {
    // An empty maker erases the kind, which brings back the built-in choice.
    if (maker) {
        makers[kind] = std::move(maker);
    } else {
        makers.erase(kind);
    }
}

}  // namespace

std::shared_ptr<SpriteGenerator> makeLeafGenerator(int kind, const SpriteElementContext& context) {
    const auto standIn = generatorStandIns().find(kind);
    // The registered maker's result is returned as it is, even when it is null.
    if (standIn != generatorStandIns().end()) return standIn->second(context);
    if (kind == ElementKind::kLocus) {
        return std::make_shared<SpriteLocus::SpriteGenerator>(context.pluginId, context.inData, context.suites,
                                                              context.layerCentre, context.effect);
    }
    if (kind == ElementKind::kPoint) {
        return std::make_shared<SpritePoint::SpriteGenerator>(context.pluginId, context.inData, context.suites,
                                                              context.layerCentre, context.effect);
    }
    // The Transporter, Exploder and Emitter classes join here.
    return nullptr;
}

int makeWrappingGenerator(int kind, const SpriteElementContext& context, std::shared_ptr<SpriteGenerator> child,
                          std::shared_ptr<SpriteGenerator>& out) {
    if (kind == ElementKind::kMoleculeRepeater) {
        return SpriteRepeater::create(context.pluginId, context.inData, context.suites, context.layerCentre,
                                      context.effect, std::move(child), out);
    }
    // The Molecule Transform class joins here.
    return 0;
}

std::unique_ptr<SpriteEffectorBase> makeEffector(int kind, const SpriteElementContext& context) {
    const auto standIn = effectorStandIns().find(kind);
    if (standIn != effectorStandIns().end()) return standIn->second(context);
    // The Noise Field, Effector, Transition Effector, Distortion and Map classes join here.
    return nullptr;
}

void setGeneratorStandIn(int kind, GeneratorMaker maker) { setStandIn(generatorStandIns(), kind, std::move(maker)); }

void setEffectorStandIn(int kind, EffectorMaker maker) { setStandIn(effectorStandIns(), kind, std::move(maker)); }

}  // namespace Common
