// The factory of the transporter shapes: the class of " Type" at the command's time.
#include <iterator>

#include "Sprite/ShapeFactory.h"
#include "Sprite/TransporterParams.h"
#include "Sprite/TransporterShapes.h"

namespace Common {

namespace {

// One ShapeMaker constant per shape class, built by makeShape for the Transporter base.
template <typename Shape>
constexpr ShapeMaker<Transporter> makeTransporter = makeShape<Transporter, Shape>;

// By " Type" value 1..13; separators build the Point shape.
constexpr ShapeMaker<Transporter> kTransporterShapes[] = {
    makeTransporter<PointTransporter>,         makeTransporter<PointTransporter>,
    makeTransporter<LineTransporter>,          makeTransporter<PathTransporter>,
    makeTransporter<TextLayerTransporter>,     makeTransporter<PointTransporter>,
    makeTransporter<PlaneTransporter>,         makeTransporter<DiskTransporter>,
    makeTransporter<RingTransporter>,          makeTransporter<PointTransporter>,
    makeTransporter<CuboidTransporter>,        makeTransporter<SphereTransporter>,
    makeTransporter<SphereSurfaceTransporter>,
};
// Ties the table's length to the 13 popup values. Example: kCuboid = 11 selects the 11th entry,
// CuboidTransporter, and separator values 2, 6 and 10 fall on Point entries.
static_assert(std::size(kTransporterShapes) == TransporterType::kCount, "one shape per item");

}  // namespace

// createShape gets the constructor arguments and the index of the block's " Type" parameter. The
// effect handle is moved into those arguments.
int Transporter::create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                        std::shared_ptr<Orvane::EffectHandle> effect, int base, std::unique_ptr<Transporter>& out) {
    return createShape(kTransporterShapes, {pluginId, inData, suites, std::move(effect), base},
                       base + TransporterBlock::kType, out);
}

}  // namespace Common
