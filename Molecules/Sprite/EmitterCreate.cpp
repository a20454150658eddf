// The factory of the emitter shapes: the class of "Emitter Type" at the command's time.
#include <iterator>

#include "Sprite/CuboidEmitter.h"
#include "Sprite/DiskEmitter.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/LayerEmitter.h"
#include "Sprite/LineEmitter.h"
#include "Sprite/PathEmitter.h"
#include "Sprite/PlaneEmitter.h"
#include "Sprite/PointEmitter.h"
#include "Sprite/ShapeFactory.h"
#include "Sprite/SphereEmitter.h"

namespace Common {

namespace {

template <typename Shape>
constexpr ShapeMaker<Emitter> make = makeShape<Emitter, Shape>;

// By "Emitter Type" value 1..14; separators build the Point shape.
constexpr ShapeMaker<Emitter> kShapes[] = {
    make<PointEmitter>, make<PointEmitter>,  make<LineEmitter>,   make<PathEmitter>,          make<TextLayerEmitter>,
    make<PointEmitter>, make<PlaneEmitter>,  make<LayerEmitter>,  make<DiskEmitter>,          make<RingEmitter>,
    make<PointEmitter>, make<CuboidEmitter>, make<SphereEmitter>, make<SphereSurfaceEmitter>,
};
static_assert(std::size(kShapes) == EmitterType::kCount, "one shape per item");

}  // namespace

int Emitter::create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                    std::shared_ptr<Orvane::EffectHandle> effect, int paramBase, std::unique_ptr<Emitter>& out) {
    return createShape(kShapes, {pluginId, inData, suites, std::move(effect), paramBase},
                       paramBase + EmitterOffset::kType, out);
}

}  // namespace Common
