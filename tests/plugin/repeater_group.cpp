// A pass-through effect carrying the Molecule Repeater group where Molecule Point keeps it,
// after 275 plain sliders, so the group's childless form can be driven through the host.
#include "Common/ParamRows.h"
#include "Sprite/SpriteRepeater.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "orvane/default/command.h"
#include "orvane/plugin/entry.h"
#include "test_effect.h"

namespace {

constexpr int kGroupBase = Common::SpriteRepeater::kEmbeddedBase;
constexpr int kRepeaterGroupParamCount = kGroupBase + Common::SpriteRepeaterGroup::kCount;

PF_Err addRepeaterGroupParameters(PF_InData* in_data, PF_OutData* out_data) {
    constexpr Common::ParamRow kFiller = Common::floatSlider("Filler", 0, -1000, 1000, -10, 10, 1);
    PF_Err err = PF_Err_NONE;
    for (int id = 1; id < kGroupBase && !err; ++id) err = Common::addParamRow(in_data, kFiller, id);
    if (!err) err = Common::SpriteRepeaterParamsSetup(in_data, kGroupBase);
    out_data->num_params = kRepeaterGroupParamCount;
    return err;
}

}  // namespace

ORVANE_EXPORT PF_Err EntryPointFuncTestRepeaterGroup(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                     PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    static const TestEffects::TestEffect effect{TestEffects::kTestRepeaterGroup, addRepeaterGroupParameters,
                                                Orvane::Default::SmartRender};
    return TestEffects::runCommand(effect, cmd, in_data, out_data, params, output, extra);
}
