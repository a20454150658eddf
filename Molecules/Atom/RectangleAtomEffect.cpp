// The Rectangle atom effect: its own rows; the rest is shared with the Cross atom and the
// shared atom commands.
#include "Atom/AtomEffectNames.h"
#include "Atom/GreyOut.h"
#include "Atom/RectangleAtomParams.h"
#include "Atom/TurnedAtomEffect.h"
#include "orvane/plugin/entry.h"

namespace RectangleAtom {

namespace {

// Also returned by getPluginName.
constexpr const char* kMatchName = "OrvaneRectangleAtom";

// The rows start at kPosition; width and height fill the two length slots that follow.
constexpr Common::ParamRow kRectangleRows[] = {
    Common::point("Position", 50, 50),
    Common::floatSlider("Width", 400, 0, 100000, 0, 500, 1),
    Common::floatSlider("Height", 300, 0, 100000, 0, 500, 1),
};

// The shared turned-atom helper adds these rows starting at kPosition.
PF_Err addRectangleParams(PF_InData* in_data) {
    return Common::addTurnedParams<Param::kPosition>(in_data, kRectangleRows);
}

// Only the fill/stroke rows need greying; none of the rectangle's own rows depend on another.
PF_Err greyRectangleParams(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    return Common::greyFillStroke(in_data, suites, params, Param::kFillStroke);
}

// Built by the helper shared with the other turned atoms, so only the name and the two callbacks
// differ.
constexpr Common::AtomEffectDescriptor kRectangleAtom =
    Common::turnedAtomDescriptor<Param::kPosition>(kMatchName, addRectangleParams, greyRectangleParams);

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace RectangleAtom

ORVANE_EXPORT PF_Err EntryPointFuncRectangleAtom(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                 PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runAtomCommand(RectangleAtom::kRectangleAtom, cmd, in_data, out_data, params, output, extra);
}
