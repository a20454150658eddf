// The generators and effectors of the sprite modes, built by element kind ("Atom Type"
// position minus one) during the element scan. A kind without a class builds nothing and
// its element is skipped. Test builds may stand a class of their own in for a kind.
#pragma once

#include <functional>
#include <memory>

#include "AEGP_SuiteHandler.h"
#include "SpriteEffector/SpriteEffectorBase.h"
#include "Sprite/SpriteGenerator.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/vector.h"
#include "pf_effect.h"

namespace Common {

// What every sprite element is built on.
struct SpriteElementContext {
    int pluginId;
    PF_InData* inData;
    AEGP_SuiteHandler& suites;
    Orvane::Vector2<double> layerCentre;  // of the layer that carries the element
    std::shared_ptr<Orvane::EffectHandle> effect;
};

namespace ElementKind {
constexpr int kFirstLeafGenerator = 15;  // Locus, Point, Transporter, Exploder, Emitter
constexpr int kLastLeafGenerator = 19;
constexpr int kLocus = 15;
constexpr int kPoint = 16;
constexpr int kTransporter = 17;
constexpr int kExploder = 18;
constexpr int kEmitter = 19;
constexpr int kMoleculeRepeater = 21;
constexpr int kMoleculeTransform = 22;
constexpr int kFirstEffector = 24;  // Noise Field, Effector, Transition Effector, Distortion, Map
constexpr int kLastEffector = 28;
}  // namespace ElementKind

using GeneratorMaker = std::function<std::shared_ptr<SpriteGenerator>(const SpriteElementContext&)>;
using EffectorMaker = std::function<std::unique_ptr<SpriteEffectorBase>(const SpriteElementContext&)>;

// The leaf generator of a kind, not yet initialised; null for a kind without a class.
std::shared_ptr<SpriteGenerator> makeLeafGenerator(int kind, const SpriteElementContext& context);
// The wrapping generator of a kind around child, initialised; out stays null for a kind
// without a class. The error of the wrapper's set-up.
int makeWrappingGenerator(int kind, const SpriteElementContext& context, std::shared_ptr<SpriteGenerator> child,
                          std::shared_ptr<SpriteGenerator>& out);
// The effector of a kind, not yet initialised; null for a kind without a class.
std::unique_ptr<SpriteEffectorBase> makeEffector(int kind, const SpriteElementContext& context);

// Test builds only: the class built for a kind in place of its own (an empty maker removes
// the stand-in). Process-wide; set before any command runs.
void setGeneratorStandIn(int kind, GeneratorMaker maker);
void setEffectorStandIn(int kind, EffectorMaker maker);

}  // namespace Common
