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

// A maker per shape class, typed as building an Emitter, so one table can hold every shape's
// constructor.
template <typename Shape>
constexpr ShapeMaker<Emitter> makeEmitter = makeShape<Emitter, Shape>;

// By "Emitter Type" value 1..14; separators build the Point shape.
constexpr ShapeMaker<Emitter> kEmitterShapes[] = {
    makeEmitter<PointEmitter>,  makeEmitter<PointEmitter>,         makeEmitter<LineEmitter>,
    makeEmitter<PathEmitter>,   makeEmitter<TextLayerEmitter>,     makeEmitter<PointEmitter>,
    makeEmitter<PlaneEmitter>,  makeEmitter<LayerEmitter>,         makeEmitter<DiskEmitter>,
    makeEmitter<RingEmitter>,   makeEmitter<PointEmitter>,         makeEmitter<CuboidEmitter>,
    makeEmitter<SphereEmitter>, makeEmitter<SphereSurfaceEmitter>,
};
// Value v picks the v-th entry: 3 builds LineEmitter, 10 builds RingEmitter, and 1, 2, 6 and 11
// all build PointEmitter. A type added without a shape fails to compile here.
static_assert(std::size(kEmitterShapes) == EmitterType::kCount, "one shape per item");

}  // namespace

int Emitter::create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                    std::shared_ptr<Orvane::EffectHandle> effect, int paramBase, std::unique_ptr<Emitter>& out) {
    // The constructor arguments are bundled once for whichever maker the popup value selects, read
    // at paramBase + kType.
    return createShape(kEmitterShapes, {pluginId, inData, suites, std::move(effect), paramBase},
                       paramBase + EmitterOffset::kType, out);
}

}  // namespace Common
