/*
 * Builds the sprite generators and effectors for an element kind. A maker registered for the kind
 * is used first. Otherwise the leaf kinds map to their generator classes, the two wrapping kinds
 * wrap a child generator, and the five effector kinds follow kFirstEffector in order. The makers
 * live in two function-local static maps, which setGeneratorStandIn and setEffectorStandIn fill or
 * clear.
 */
#include "App/SpriteElementFactory.h"

#include <map>
#include <utility>

#include "Sprite/SpriteEmitter.h"
#include "Sprite/SpriteExploder.h"
#include "Sprite/SpriteLocus.h"
#include "Sprite/SpritePoint.h"
#include "Sprite/SpriteRepeater.h"
#include "Sprite/SpriteTransform.h"
#include "Sprite/SpriteTransporter.h"
#include "SpriteEffector/NoiseField.h"
#include "SpriteEffector/SpriteDistortion.h"
#include "SpriteEffector/SpriteEffector.h"
#include "SpriteEffector/SpriteMap.h"
#include "SpriteEffector/SpriteTransitionEffector.h"

namespace Common {

namespace {

// Noise Field is kFirstEffector (24) and each following kind is one more, so kMapKind is 28, equal
// to ElementKind::kLastEffector.
constexpr int kNoiseFieldKind = ElementKind::kFirstEffector;
constexpr int kEffectorKind = kNoiseFieldKind + 1;
constexpr int kTransitionKind = kNoiseFieldKind + 2;
constexpr int kDistortionKind = kNoiseFieldKind + 3;
constexpr int kMapKind = kNoiseFieldKind + 4;

// As a function-local static, the map is built on first use, whatever the order of static
// initialisation, and lasts for the process.
std::map<int, GeneratorMaker>& generatorStandIns() {
    static std::map<int, GeneratorMaker> makers;
    return makers;
}

std::map<int, EffectorMaker>& effectorStandIns() {
    static std::map<int, EffectorMaker> makers;
    return makers;
}

template <typename Maker>
void setStandIn(std::map<int, Maker>& makers, int kind, Maker maker) {
    // An empty std::function tests false, so an empty maker removes the kind; a second maker for a
    // kind replaces the first.
    if (maker) {
        makers[kind] = std::move(maker);
    } else {
        makers.erase(kind);
    }
}

}  // namespace

std::shared_ptr<SpriteGenerator> makeLeafGenerator(int kind, const SpriteElementContext& context) {
    const auto standIn = generatorStandIns().find(kind);
    // A registered maker wins even for a kind that has its own class, and it can also serve a kind
    // that has none.
    if (standIn != generatorStandIns().end()) return standIn->second(context);
    if (kind == ElementKind::kLocus) {
        return std::make_shared<SpriteLocus::SpriteGenerator>(context.pluginId, context.inData, context.suites,
                                                              context.layerCentre, context.effect);
    }
    if (kind == ElementKind::kPoint) {
        return std::make_shared<SpritePoint::SpriteGenerator>(context.pluginId, context.inData, context.suites,
                                                              context.layerCentre, context.effect);
    }
    if (kind == ElementKind::kExploder) {
        return std::make_shared<SpriteExploder::SpriteGenerator>(context.pluginId, context.inData, context.suites,
                                                                  context.layerCentre, context.effect);
    }
    if (kind == ElementKind::kTransporter) {
        return std::make_shared<SpriteTransporter::SpriteGenerator>(context.pluginId, context.inData, context.suites,
                                                                     context.layerCentre, context.effect);
    }
    if (kind == ElementKind::kEmitter) {
        return std::make_shared<SpriteEmitter::SpriteGenerator>(context.pluginId, context.inData, context.suites,
                                                                 context.layerCentre, context.effect);
    }
    // Kinds 15 to 19 each have a class above; any other kind gives null.
    return nullptr;
}

int makeWrappingGenerator(int kind, const SpriteElementContext& context, std::shared_ptr<SpriteGenerator> child,
                          std::shared_ptr<SpriteGenerator>& out) {
    // The repeater's create receives out and returns its own set-up error.
    if (kind == ElementKind::kMoleculeRepeater) {
        return SpriteRepeater::create(context.pluginId, context.inData, context.suites, context.layerCentre,
                                      context.effect, std::move(child), out);
    }
    if (kind == ElementKind::kMoleculeTransform) {
        out = std::make_shared<SpriteTransform>(context.pluginId, context.inData, context.suites, context.layerCentre,
                                                context.effect, std::move(child));
        // The transform is stored in out before init, so the caller keeps it even when init fails.
        return out->init();
    }
    // Any other kind leaves out as it was and reports no error.
    return 0;
}

std::unique_ptr<SpriteEffectorBase> makeEffector(int kind, const SpriteElementContext& context) {
    const auto standIn = effectorStandIns().find(kind);
    // As with generators, a registered maker is looked up before the built-in classes.
    if (standIn != effectorStandIns().end()) return standIn->second(context);
    const auto& c = context;
    switch (kind) {
        case kNoiseFieldKind: return std::make_unique<NoiseField>(c.pluginId, c.inData, c.suites, c.effect);
        case kEffectorKind: return std::make_unique<SpriteEffector>(c.pluginId, c.inData, c.suites, c.effect);
        case kTransitionKind:
            return std::make_unique<SpriteTransitionEffector>(c.pluginId, c.inData, c.suites, c.effect);
        case kDistortionKind: return std::make_unique<SpriteDistortion>(c.pluginId, c.inData, c.suites, c.effect);
        case kMapKind: return std::make_unique<SpriteMap>(c.pluginId, c.inData, c.suites, c.effect);
        // Kinds outside 24 to 28 build no effector.
        default: return nullptr;
    }
}

void setGeneratorStandIn(int kind, GeneratorMaker maker) { setStandIn(generatorStandIns(), kind, std::move(maker)); }

void setEffectorStandIn(int kind, EffectorMaker maker) { setStandIn(effectorStandIns(), kind, std::move(maker)); }

}  // namespace Common
