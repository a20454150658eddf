// The Cross atom effect: its parameters and their greying; the shared atom commands do
// the rest.
#include "Atom/AtomEffect.h"
#include "Atom/AtomEffectNames.h"
#include "Atom/CrossAtomParams.h"
#include "Atom/GreyOut.h"
#include "Atom/OutlineParamRows.h"
#include "orvane/plugin/entry.h"

namespace {

constexpr const char* kMatchName = "OrvaneCrossAtom";

using namespace CrossAtom::Param;

enum FillStroke { kFill = 1, kStroke = 2 };

constexpr Common::ParamRow kCrossRows[] = {
    Common::popup("Cap", "Butt|Round", 1),
    Common::point("Position", 50, 50),
    Common::floatSlider("Length", 100, 0, 100000, 0, 300, 1),
    Common::floatSlider("Thickness", 30, 0, 100000, 0, 100, 1),
    Common::percentSlider("Scale", 100, 0, 100000, 0, 100, 2),
    Common::angle("Phase", 0),
};
static_assert(sizeof(kCrossRows) / sizeof(kCrossRows[0]) == kFillStroke - kCap, "the outline rows follow");

PF_Err addCrossParams(PF_InData* in_data) {
    if (const PF_Err err = Common::addParamRows(in_data, kCrossRows, kCap)) return err;
    return Common::addParamRows(in_data, Common::kOutlineRows, kFillStroke);
}

// Unlike the other outlines, every value but Stroke shows the fill colour and every value
// but Fill the stroke's.
PF_Err greyCrossParams(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    const int fillStroke = params[kFillStroke]->u.pd.value;
    return Common::applyGreyStates(in_data, suites, params,
                                   {{kFillColor, fillStroke == kStroke},
                                    {kStrokeColor, fillStroke == kFill},
                                    {kStrokeWidth, fillStroke == kFill}});
}

constexpr Common::AtomEffectDescriptor kCrossAtom{
    kMatchName,
    Common::AtomEffectKind::Shape,
    Common::kAtomOutFlags,
    Common::kAtomOutFlags2,
    kParamCount,
    kWipe,
    kRepeaterBase,
    addCrossParams,
    Common::addFillStrokeSettings,
    greyCrossParams,
    nullptr,
};

}  // namespace

namespace CrossAtom {
const char* getPluginName() { return kMatchName; }
}  // namespace CrossAtom

ORVANE_EXPORT PF_Err EntryPointFuncCrossAtom(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                             PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runAtomCommand(kCrossAtom, cmd, in_data, out_data, params, output, extra);
}
