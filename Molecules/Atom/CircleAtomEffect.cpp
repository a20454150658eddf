// The Circle atom effect: its parameters and their greying; the shared atom commands
// do the rest.
#include "Atom/AtomEffect.h"
#include "Atom/AtomEffectNames.h"
#include "Atom/CircleAtomParams.h"
#include "Atom/GreyOut.h"
#include "Common/ParamRows.h"
#include "orvane/plugin/entry.h"

namespace CircleAtom {

namespace {

// The one name that both getPluginName and the descriptor report.
constexpr const char* kMatchName = "OrvaneCircleAtom";

using namespace Param;

// Popup values start at 1: Normal is 1, Faded 2.
enum CircleType { kNormal = 1 };

// The rows are added in order from index kType, so each row's position must match its Param index.
constexpr Common::ParamRow kCircleRows[] = {
    Common::popup("Type", "Normal|Faded", kNormal),
    Common::point("Position", 50, 50),
    Common::floatSlider("Size", 300, 0, 100000, 0, 500, 1),
    Common::percentSlider("Scale", 100, 0, 100000, 0, 100, 2),
    Common::percentSlider("Inner Radius", 0, 0, 100, 0, 100, 2),
    Common::percentSlider("Central Angle", 100, 0, 100, 0, 100, 2),
    Common::percentSlider("Alignment", 50, 0, 100, 0, 100, 1),
    Common::angle("Phase", 0),
    Common::floatSlider("Power", 2, 0.00001, 100, 1, 3, 2),
    Common::checkbox("Invert", false),
    Common::popup("Fill/Stroke", "Fill|Stroke|Fill & Stroke", 1),
    Common::color("Fill Color", {255, 255, 0, 0}),
    Common::color("Stroke Color", {255, 255, 255, 255}),
    Common::floatSlider("Stroke Width", 20, 0, 10000, 0, 50, 1),
    Common::percentSlider("Opacity", 100, 0, 100, 0, 100, 1),
};
// The 15 rows must fill kType up to kWipe (2 to 16). A row added without its index, or the
// reverse, fails to compile.
static_assert(sizeof(kCircleRows) / sizeof(kCircleRows[0]) == kWipe - kType, "the wipe topic follows");

PF_Err addCircleParams(PF_InData* in_data) { return Common::addParamRows(in_data, kCircleRows, kType); }

// Normal circles use the arc and fill/stroke parameters, faded ones the fade's.
PF_Err greyCircleParams(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    // Any type other than Normal is treated as faded.
    const bool faded = params[kType]->u.pd.value != kNormal;
    // Each pair names a parameter and whether it is greyed. The arc parameters and Fill/Stroke
    // grey out for faded circles, and Power and Invert for normal ones.
    PF_Err err = Common::applyGreyStates(in_data, suites, params,
                                         {{kCentralAngle, faded},
                                          {kAlignment, faded},
                                          {kPhase, faded},
                                          {kPower, !faded},
                                          {kInvert, !faded},
                                          {kFillStroke, faded}});
    if (err) return err;
    // For normal circles, greyFillStroke derives the colour and width states from the Fill/Stroke
    // choice.
    if (!faded) return Common::greyFillStroke(in_data, suites, params, kFillStroke);
    // A faded circle uses only the fill colour, so the stroke rows are greyed.
    return Common::applyGreyStates(in_data, suites, params,
                                   {{kFillColor, false}, {kStrokeColor, true}, {kStrokeWidth, true}});
}

// Written out field by field; it matches what shapeAtomEffect would build with these arguments and
// no own event handler.
constexpr Common::AtomEffectDescriptor kCircleAtom{
    kMatchName,
    Common::AtomEffectKind::Shape,
    Common::kAtomOutFlags,
    Common::kAtomOutFlags2,
    kParamCount,
    kWipe,
    kRepeaterBase,
    addCircleParams,
    Common::addFillStrokeSettings,
    greyCircleParams,
    nullptr,
};

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace CircleAtom

// Every host command for the Circle atom goes through runAtomCommand with this descriptor.
ORVANE_EXPORT PF_Err EntryPointFuncCircleAtom(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                              PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runAtomCommand(CircleAtom::kCircleAtom, cmd, in_data, out_data, params, output, extra);
}
