// The Polygon atom effect: its parameters and their greying; the shared atom commands do
// the rest.
#include "Atom/AtomEffect.h"
#include "Atom/AtomEffectNames.h"
#include "Atom/GreyOut.h"
#include "Atom/OutlineParamRows.h"
#include "Atom/PolygonAtomParams.h"
#include "orvane/plugin/entry.h"

namespace PolygonAtom {

namespace {

// Also returned by getPluginName.
constexpr const char* kMatchName = "OrvanePolygonAtom";

// The popup's values start at 1, so Normal is 1 and any other value is treated as Faded.
enum PolygonType { kNormal = 1 };

// The rows follow the indices from kType to kInvert, in order.
constexpr Common::ParamRow kPolygonRows[] = {
    Common::popup("Type", "Normal|Faded", kNormal),
    Common::point("Position", 50, 50),
    Common::floatSlider("Size", 300, 0, 100000, 0, 500, 1),
    Common::percentSlider("Scale", 100, 0, 100000, 0, 100, 2),
    Common::intSlider("Sides", 5, 3, 100, 3, 12),
    Common::percentSlider("Starness", 0, 0, 100, 0, 100, 2),
    Common::percentSlider("Inner Radius", 0, 0, 100, 0, 100, 2),
    Common::percentSlider("Central Angle", 100, 0, 100, 0, 100, 2),
    Common::percentSlider("Alignment", 50, 0, 100, 0, 100, 1),
    Common::angle("Phase", 0),
    Common::floatSlider("Power", 2, 0.00001, 100, 1, 3, 2),
    Common::checkbox("Invert", false),
};
// These 12 rows fill indices 2 to 13, so the outline rows must start at kFillStroke, which is 14.
static_assert(sizeof(kPolygonRows) / sizeof(kPolygonRows[0]) == Param::kFillStroke - Param::kType,
              "the outline rows follow");

// The polygon rows are added from kType and the shared outline rows from kFillStroke. The first
// error stops the adding.
PF_Err addPolygonParams(PF_InData* in_data) {
    if (const PF_Err err = Common::addParamRows(in_data, kPolygonRows, Param::kType)) return err;
    return Common::addParamRows(in_data, Common::kOutlineRows, Param::kFillStroke);
}

// Normal polygons use the star, sector and fill/stroke parameters, faded ones the fade's;
// "Inner Radius" and "Phase" serve both.
PF_Err greyPolygonParams(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    // Any Type other than Normal counts as Faded.
    const bool faded = params[Param::kType]->u.pd.value != kNormal;
    // Each pair greys its parameter when the flag is true: the star, sector and outline controls
    // for Faded, and the fade controls for Normal.
    PF_Err err = Common::applyGreyStates(in_data, suites, params,
                                         {{Param::kStarness, faded},
                                          {Param::kCentralAngle, faded},
                                          {Param::kAlignment, faded},
                                          {Param::kPower, !faded},
                                          {Param::kInvert, !faded},
                                          {Param::kFillStroke, faded}});
    if (err) return err;
    // On Normal, the fill/stroke rows are greyed by the shared rule for the chosen mode.
    if (!faded) return Common::greyFillStroke(in_data, suites, params, Param::kFillStroke);
    // On Faded, the fill colour stays live while the stroke colour and stroke width are greyed.
    return Common::applyGreyStates(
        in_data, suites, params,
        {{Param::kFillColor, false}, {Param::kStrokeColor, true}, {Param::kStrokeWidth, true}});
}

// The fields are positional: the match name, the shape kind, the shared out flags, the parameter
// count, the wipe and repeater bases, then the callbacks that add the rows, add the settings and
// grey the rows. The last slot is null.
constexpr Common::AtomEffectDescriptor kPolygonAtom{
    kMatchName,
    Common::AtomEffectKind::Shape,
    Common::kAtomOutFlags,
    Common::kAtomOutFlags2,
    Param::kParamCount,
    Param::kWipe,
    Param::kRepeaterBase,
    addPolygonParams,
    Common::addFillStrokeSettings,
    greyPolygonParams,
    nullptr,
};

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace PolygonAtom

// Every host command is forwarded to the shared atom command runner along with this effect's
// descriptor.
ORVANE_EXPORT PF_Err EntryPointFuncPolygonAtom(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                               PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runAtomCommand(PolygonAtom::kPolygonAtom, cmd, in_data, out_data, params, output, extra);
}
