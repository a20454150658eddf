// The Rectangle atom effect: its parameters and their greying; the shared atom
// commands do the rest.
#include "Atom/AtomEffect.h"
#include "Atom/AtomEffectNames.h"
#include "Atom/GreyOut.h"
#include "Atom/OutlineParamRows.h"
#include "Atom/RectangleAtomParams.h"
#include "orvane/plugin/entry.h"

namespace {

constexpr const char* kMatchName = "OrvaneRectangleAtom";

using namespace RectangleAtom::Param;

constexpr Common::ParamRow kRectangleRows[] = {
    Common::point("Position", 50, 50),
    Common::floatSlider("Width", 400, 0, 100000, 0, 500, 1),
    Common::floatSlider("Height", 300, 0, 100000, 0, 500, 1),
    Common::percentSlider("Scale", 100, 0, 100000, 0, 100, 2),
    Common::angle("Phase", 0),
};
static_assert(sizeof(kRectangleRows) / sizeof(kRectangleRows[0]) == kFillStroke - kPosition, "the outline rows follow");

PF_Err addRectangleParams(PF_InData* in_data) {
    if (const PF_Err err = Common::addParamRows(in_data, kRectangleRows, kPosition)) return err;
    return Common::addParamRows(in_data, Common::kOutlineRows, kFillStroke);
}

PF_Err greyRectangleParams(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    return Common::greyFillStroke(in_data, suites, params, kFillStroke);
}

constexpr Common::AtomEffectDescriptor kRectangleAtom{
    kMatchName,
    Common::AtomEffectKind::Shape,
    Common::kAtomOutFlags,
    Common::kAtomOutFlags2,
    kParamCount,
    kWipe,
    kRepeaterBase,
    addRectangleParams,
    Common::addFillStrokeSettings,
    greyRectangleParams,
    nullptr,
};

}  // namespace

namespace RectangleAtom {
const char* getPluginName() { return kMatchName; }
}  // namespace RectangleAtom

ORVANE_EXPORT PF_Err EntryPointFuncRectangleAtom(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                 PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runAtomCommand(kRectangleAtom, cmd, in_data, out_data, params, output, extra);
}
