// The factory of the transporter shapes: the class of " Type" at the command's time.
#include <iterator>

#include "Sprite/ShapeFactory.h"
#include "Sprite/TransporterParams.h"
#include "Sprite/TransporterShapes.h"

namespace Common {

namespace {

template <typename Shape>
constexpr ShapeMaker<Transporter> make = makeShape<Transporter, Shape>;

// By " Type" value 1..13; separators build the Point shape.
constexpr ShapeMaker<Transporter> kShapes[] = {
    make<PointTransporter>,  make<PointTransporter>,  make<LineTransporter>,   make<PathTransporter>,
    make<TextLayerTransporter>, make<PointTransporter>, make<PlaneTransporter>, make<DiskTransporter>,
    make<RingTransporter>,   make<PointTransporter>,  make<CuboidTransporter>, make<SphereTransporter>,
    make<SphereSurfaceTransporter>,
};
static_assert(std::size(kShapes) == TransporterType::kCount, "one shape per item");

}  // namespace

int Transporter::create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                        std::shared_ptr<Orvane::EffectHandle> effect, int base, std::unique_ptr<Transporter>& out) {
    return createShape(kShapes, {pluginId, inData, suites, std::move(effect), base}, base + TransporterBlock::kType,
                       out);
}

}  // namespace Common
