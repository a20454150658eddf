// The Molecule Repeater effect: the repeater group at 1 after the input layer. It renders
// nothing itself: the Molecules effect reads its parameters and wraps the generator below it.
#include "ElementCommands.h"
#include "OrvaneSpriteRepeater.h"
#include "Sprite/GeneratorEffect.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "Sprite/SpriteRepeaterUi.h"
#include "orvane/plugin/entry.h"

namespace SpriteRepeater {

namespace {

constexpr const char* kMatchName = "OrvaneMoleculeRepeater";
constexpr int kGroupBase = 1;
constexpr int kParamCount = kGroupBase + Common::SpriteRepeaterGroup::kCount;
static_assert(kParamCount == 181, "the input layer and the group");

// The count is declared whatever happened, so the host sees the whole list it may hold.
PF_Err paramsSetup(PF_InData* in_data, PF_OutData* out_data) {
    PF_Err err = Common::SpriteRepeaterParamsSetup(in_data, kGroupBase);
    if (!err) err = Common::registerGuideUi(in_data);
    if (!err) err = Common::nameOptionsButton(in_data, out_data);
    out_data->num_params = kParamCount;
    return err;
}

PF_Err updateParamsUi(PF_InData* in_data, PF_ParamDef* params[]) {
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

constexpr Common::GeneratorEffectDescriptor kEffect{kMatchName, paramsSetup, updateParamsUi, nullptr, handleEvent};

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace SpriteRepeater

ORVANE_EXPORT PF_Err EntryPointFuncSpriteRepeater(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                  PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runGeneratorCommand(SpriteRepeater::kEffect, cmd, in_data, out_data, params, output, extra);
}
