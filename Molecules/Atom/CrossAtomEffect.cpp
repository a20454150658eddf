// The Cross atom effect: its own rows and greying; the rest is shared with the Rectangle
// atom and the shared atom commands.
#include "Atom/AtomEffectNames.h"
#include "Atom/CrossAtomParams.h"
#include "Atom/GreyOut.h"
#include "Atom/TurnedAtomEffect.h"
#include "orvane/plugin/entry.h"

namespace CrossAtom {

namespace {

constexpr const char* kMatchName = "OrvaneCrossAtom";

enum FillStroke { kFill = 1, kStroke = 2 };

constexpr Common::ParamRow kCrossRows[] = {
    Common::popup("Cap", "Butt|Round", 1),
    Common::point("Position", 50, 50),
    Common::floatSlider("Length", 100, 0, 100000, 0, 300, 1),
    Common::floatSlider("Thickness", 30, 0, 100000, 0, 100, 1),
};

PF_Err addCrossParams(PF_InData* in_data) { return Common::addTurnedParams<Param::kPosition>(in_data, kCrossRows); }

// Unlike the other outlines, every value but Stroke shows the fill colour and every value
// but Fill the stroke's.
PF_Err greyCrossParams(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    const int fillStroke = params[Param::kFillStroke]->u.pd.value;
    return Common::applyGreyStates(in_data, suites, params,
                                   {{Param::kFillColor, fillStroke == kStroke},
                                    {Param::kStrokeColor, fillStroke == kFill},
                                    {Param::kStrokeWidth, fillStroke == kFill}});
}

constexpr Common::AtomEffectDescriptor kCrossAtom =
    Common::turnedAtomDescriptor<Param::kPosition>(kMatchName, addCrossParams, greyCrossParams);

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace CrossAtom

ORVANE_EXPORT PF_Err EntryPointFuncCrossAtom(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                             PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runAtomCommand(CrossAtom::kCrossAtom, cmd, in_data, out_data, params, output, extra);
}
