// The Molecule Repeater effect: the repeater group at 1 after the input layer. It renders
// nothing itself: the Molecules effect reads its parameters and wraps the generator below it.
#include "ElementCommands.h"
#include "Sprite/MoleculeRepeaterEffect.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "Sprite/SpriteRepeaterUi.h"
#include "orvane/default/command.h"
#include "orvane/plugin/entry.h"

namespace {

constexpr const char* kMatchName = "OrvaneMoleculeRepeater";
constexpr Orvane::Default::Version kVersion{1, 0, 0, 3, 1};  // 1.0.0, release, build 1
constexpr const char* kYear = "2016";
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

}  // namespace

namespace SpriteRepeater {
const char* getPluginName() { return kMatchName; }
}  // namespace SpriteRepeater

ORVANE_EXPORT PF_Err EntryPointFuncSpriteRepeater(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                  PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    if (!in_data || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    return Orvane::guardCommand([&]() -> PF_Err {
        switch (cmd) {
            case PF_Cmd_ABOUT:
                return Orvane::Default::About(kMatchName, kYear, kVersion, in_data, out_data, params, output);
            case PF_Cmd_GLOBAL_SETUP:
                return Orvane::Default::GlobalSetup(kVersion, kOutFlags, kOutFlags2, in_data, out_data, params,
                                                    output);
            case PF_Cmd_GLOBAL_SETDOWN: return Orvane::Default::GlobalSetdown(in_data);
            case PF_Cmd_PARAMS_SETUP: return paramsSetup(in_data, out_data);
            case PF_Cmd_DO_DIALOG: return Common::refreshCacheDialog(in_data, out_data, params, output);
            case PF_Cmd_USER_CHANGED_PARAM: out_data->out_flags |= PF_OutFlag_FORCE_RERENDER; return PF_Err_NONE;
            case PF_Cmd_UPDATE_PARAMS_UI: return updateParamsUi(in_data, out_data, params);
            case PF_Cmd_EVENT:
                return Common::SpriteRepeaterHandleEvent(in_data, out_data, params, output,
                                                         static_cast<PF_EventExtra*>(extra), kGroupBase);
            case PF_Cmd_SMART_PRE_RENDER:
                return Common::passThroughPreRender(in_data, static_cast<PF_PreRenderExtra*>(extra));
            case PF_Cmd_SMART_RENDER:
                return Orvane::Default::SmartRender(in_data, out_data, static_cast<PF_SmartRenderExtra*>(extra));
            default: return PF_Err_NONE;
        }
    });
}
