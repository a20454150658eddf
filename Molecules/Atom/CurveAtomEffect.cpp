// The Curve atom effect: its parameters, their greying and its yellow guide along the curve;
// the shared atom commands do the rest.
#include "Atom/AtomEffect.h"
#include "Atom/AtomEffectNames.h"
#include "Atom/CurveAtomParams.h"
#include "Atom/RepeaterUi.h"
#include "Atom/StrokeParamRows.h"
#include "orvane/plugin/entry.h"

namespace CurveAtom {

namespace {

constexpr const char* kMatchName = "OrvaneCurveAtom";

// These rows are added from kType onward: "Type" at 2 (default 1, Normal), then "Point 1" to
// "Point 4" at 3 to 6.
constexpr Common::ParamRow kCurveRows[] = {
    Common::popup("Type", "Normal|Faded", 1),
    Common::point("Point 1", 35, 50),
    Common::point("Point 2", 45, 40),
    Common::point("Point 3", 55, 60),
    Common::point("Point 4", 65, 50),
};
// The five rows must fill kType up to kLength, 7 − 2 = 5. The stroke rows must end where
// "Fill/Stroke" begins, which makes kStrokeRowCount 20 − 7 = 13.
static_assert(sizeof(kCurveRows) / sizeof(kCurveRows[0]) == Param::kLength - Param::kType &&
                  Param::kLength + Common::kStrokeRowCount == Param::kFillStroke,
              "the stroke and outline rows follow");

// The guide pen is near-full red and green, with no blue, fully opaque, and has a width of 2.0.
constexpr Common::GuidePen kCurvePen{{0.95f, 0.95f, 0.0f, 1.0f}, 2.0f};

PF_Err addCurveParams(PF_InData* in_data) {
    const PF_Err err = Common::addParamRows(in_data, kCurveRows, Param::kType);
    // The stroke rows are added only when the curve rows succeeded.
    return err ? err : Common::addStrokeRows(in_data, Param::kLength);
}

PF_Err greyCurveParams(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    // Greying is keyed on the "Type" popup at kType, which chooses between the normal and faded
    // forms.
    return Common::greyStrokeParams<Param>(in_data, suites, params, Param::kType);
}

PF_Err drawCurveGuide(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef*,
                      PF_EventExtra* extra) {
    // The guide follows the four points that start at kPoint1.
    return Common::BezierGuideHandleEvent(in_data, out_data, params, extra, Param::kPoint1, kCurvePen);
}

constexpr Common::AtomEffectDescriptor kCurveAtom =
    Common::shapeAtomEffect(kMatchName, Param::kParamCount, Param::kWipe, Param::kRepeaterBase, addCurveParams,
                            Common::addFillStrokeSettings, greyCurveParams, drawCurveGuide);

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace CurveAtom

ORVANE_EXPORT PF_Err EntryPointFuncCurveAtom(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                             PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    // Every host command runs through the shared atom runner with this descriptor.
    return Common::runAtomCommand(CurveAtom::kCurveAtom, cmd, in_data, out_data, params, output, extra);
}
