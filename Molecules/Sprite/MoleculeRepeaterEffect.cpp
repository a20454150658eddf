// The Molecule Repeater effect: the repeater group at 1 after the input layer. It renders
// nothing itself: the Molecules effect reads its parameters and wraps the generator below it.
#include "ElementCommands.h"
#include "Sprite/MoleculeRepeaterEffect.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "Sprite/SpriteRepeaterUi.h"
#include "orvane/plugin/entry.h"

namespace {

constexpr const char* kMatchName = "OrvaneMoleculeRepeater";
constexpr Orvane::Default::Version kVersion{1, 0, 0, 3, 1};  // 1.0.0, release, build 1
constexpr int kGroupBase = 1;
constexpr int kParamCount = kGroupBase + Common::SpriteRepeaterGroup::kCount;
static_assert(kParamCount == 181, "the input layer and the group");

constexpr A_long kOutFlags = PF_OutFlag_I_DO_DIALOG | PF_OutFlag_CUSTOM_UI | PF_OutFlag_I_AM_OBSOLETE |
                             PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_SEND_UPDATE_PARAMS_UI;
constexpr A_long kOutFlags2 =
    PF_OutFlag2_REVEALS_ZERO_ALPHA | PF_OutFlag2_SUPPORTS_SMART_RENDER | PF_OutFlag2_FLOAT_COLOR_AWARE;
static_assert(kOutFlags == 0x06208020 && kOutFlags2 == 0x1480, "the registry record states these words");

// The count is declared whatever happened, so the host sees the whole list it may hold.
PF_Err paramsSetup(PF_InData* in_data, PF_OutData* out_data) {
    PF_Err err = Common::SpriteRepeaterParamsSetup(in_data, kGroupBase);
    if (!err) err = Common::registerGuideUi(in_data);
    if (!err) err = Common::nameOptionsButton(in_data, out_data);
    out_data->num_params = kParamCount;
    return err;
}

// The interface is refreshed whatever happens, so the host shows what did change.
PF_Err updateParamsUi(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]) {
    out_data->out_flags |= PF_OutFlag_REFRESH_UI;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    int pluginId = 0;
    PF_Err err = Common::elementPluginId(in_data, suites, pluginId);
    if (!err) err = Common::SpriteRepeaterUpdateParams(pluginId, in_data, suites, params, kGroupBase, true);
    return err;
}

PF_Err handleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                   PF_EventExtra* extra) {
    return Common::SpriteRepeaterHandleEvent(in_data, out_data, params, output, extra, kGroupBase);
}

constexpr Common::SpriteElementEffect kEffect{kMatchName, kVersion, kOutFlags, kOutFlags2,
                                              paramsSetup, updateParamsUi, handleEvent};

}  // namespace

namespace SpriteRepeater {
const char* getPluginName() { return kMatchName; }
}  // namespace SpriteRepeater

ORVANE_EXPORT PF_Err EntryPointFuncSpriteRepeater(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                  PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runSpriteElementCommand(kEffect, cmd, in_data, out_data, params, output, extra);
}
