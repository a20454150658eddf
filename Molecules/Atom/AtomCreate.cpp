// The factory of the shape atoms: element kind -> atom class and the index of its "Repeater"
// group.
#include <memory>
#include <utility>
#include <vector>

#include "Atom/Atom.h"
#include "Atom/CircleAtom.h"
#include "Atom/CrossAtom.h"
#include "Atom/CurveAtom.h"
#include "Atom/LayerAtom.h"
#include "Atom/LineAtom.h"
#include "Atom/NoiseAtom.h"
#include "Atom/PathAtom.h"
#include "Atom/PolygonAtom.h"
#include "Atom/QuadrangleAtom.h"
#include "Atom/RectangleAtom.h"
#include "Atom/Repeater.h"
#include "Atom/TriangleAtom.h"

namespace Common {

namespace {

using Maker = std::shared_ptr<Atom> (*)(int, PF_InData*, AEGP_SuiteHandler&, std::shared_ptr<Orvane::EffectHandle>);

// Each table row instantiates this for one class, giving a plain function that fits Maker.
template <typename Shape>
std::shared_ptr<Atom> make(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                           std::shared_ptr<Orvane::EffectHandle> effect) {
    return std::make_shared<Shape>(pluginId, inData, suites, std::move(effect));
}

struct ShapeKind {
    Maker make;
    int repeaterBase;  // index of "Repeater Type", the start of the atom's own Repeater group
    const char* name;
};

// Indexed by element kind, so the row order is the kind numbering 0..10.
constexpr ShapeKind kShapeKinds[] = {
    {make<LineAtom::Atom>, 46, "Line Atom"},
    {make<CrossAtom::Atom>, 34, "Cross Atom"},
    {make<CurveAtom::Atom>, 46, "Curve Atom"},
    {make<PathAtom::Atom>, 49, "Path Atom"},
    {make<TriangleAtom::Atom>, 32, "Triangle Atom"},
    {make<QuadrangleAtom::Atom>, 33, "Quadrangle Atom"},
    {make<RectangleAtom::Atom>, 33, "Rectangle Atom"},
    {make<CircleAtom::Atom>, 38, "Circle Atom"},
    {make<PolygonAtom::Atom>, 40, "Polygon Atom"},
    {make<NoiseAtom::Atom>, 53, "Noise Atom"},
    {make<LayerAtom::Atom>, 36, "Layer Atom"},
};
constexpr unsigned kShapeKindCount = sizeof(kShapeKinds) / sizeof(kShapeKinds[0]);

}  // namespace

int Atom::create(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                 std::shared_ptr<Orvane::EffectHandle> effect, int kind, std::shared_ptr<Atom>& out) {
    const unsigned k = static_cast<unsigned>(kind);
    // The cast makes negative kinds fail the same bound as kinds 11 and up. Both return success
    // with out untouched.
    if (k >= kShapeKindCount) return A_Err_NONE;

    // The atom gets a copy of the handle so that the repeater can take the original. Both then
    // share one effect.
    const std::shared_ptr<Atom> atom = kShapeKinds[k].make(pluginId, inData, suites, effect);
    if (const int err = atom->init()) return err;

    std::vector<std::shared_ptr<Atom>> children{atom};
    std::shared_ptr<Atom> repeater;
    // The molecule index, repeater type and new-group flag are read from the atom, so this call
    // runs only after its init has succeeded.
    const int err = Repeater::create(pluginId, inData, suites, layerCentre, std::move(effect), atom->moleculeIndex,
                                     atom->repeaterType, kShapeKinds[k].repeaterBase, atom->newGroup,
                                     std::move(children), repeater);
    repeater->name = kShapeKinds[k].name;
    // A repeater whose init failed stays out of the molecule.
    if (!err) out = std::move(repeater);
    return err;
}

}  // namespace Common
