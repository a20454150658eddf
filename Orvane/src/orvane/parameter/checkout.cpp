/*
 * Reads effect parameter values at the current time. It checks out a copy of the parameter and
 * checks it straight back in, and small typed wrappers each pull one field of the union.
 * grayOutParameter toggles a parameter's disabled flag through a UI update.
 */
#include "orvane/parameter/checkout.h"

namespace Orvane {

PF_Err checkoutParameter(PF_InData* in_data, int index, PF_ParamDef& def) {
    // Starting from a zeroed def means a failed checkout leaves every field at zero.
    def = PF_ParamDef{};
    PF_Err err = in_data->inter.checkout_param(in_data->effect_ref, index, in_data->current_time, in_data->time_step,
                                               in_data->time_scale, &def);
    if (err) {
        def = PF_ParamDef{};
        return err;
    }
    // Only plain values are read, and they stay valid in our copy after the check-in.
    PF_ParamDef checkedOut = def;
    return in_data->inter.checkin_param(in_data->effect_ref, &checkedOut);
}

PF_Err checkoutSliderParam(PF_InData* in_data, int index, int& value) {
    PF_ParamDef def;
    const PF_Err err = checkoutParameter(in_data, index, def);
    // The value is written even on error, and it is then the zeroed def's field. The same holds
    // for each wrapper below.
    value = def.u.sd.value;
    return err;
}

PF_Err checkoutPopupParam(PF_InData* in_data, int index, int& value) {
    PF_ParamDef def;
    const PF_Err err = checkoutParameter(in_data, index, def);
    value = def.u.pd.value;
    return err;
}

PF_Err checkoutPathParam(PF_InData* in_data, int index, unsigned& pathId) {
    PF_ParamDef def;
    const PF_Err err = checkoutParameter(in_data, index, def);
    pathId = def.u.path_d.path_id;
    return err;
}

PF_Err checkoutCheckboxParam(PF_InData* in_data, int index, bool& value) {
    PF_ParamDef def;
    const PF_Err err = checkoutParameter(in_data, index, def);
    value = def.u.bd.value != 0;
    return err;
}

PF_Err checkoutColorParam(PF_InData* in_data, int index, Color<float>& color) {
    PF_ParamDef def;
    const PF_Err err = checkoutParameter(in_data, index, def);
    const PF_Pixel& p = def.u.cd.value;
    // Alpha is fixed at 1, and each 8-bit channel is divided by 255; red 128, for example, gives
    // about 0.502.
    color = Color<float>(1.0f, p.red / 255.0f, p.green / 255.0f, p.blue / 255.0f);
    return err;
}

PF_Err grayOutParameter(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[], int index, bool gray) {
    // A copy is changed, so the host's params entry stays as it was; only the disabled bit
    // differs.
    PF_ParamDef copy = *params[index];
    if (gray) {
        copy.ui_flags |= PF_PUI_DISABLED;
    } else {
        copy.ui_flags &= ~PF_PUI_DISABLED;
    }
    return suites.ParamUtilsSuite2()->PF_UpdateParamUI(in_data->effect_ref, index, &copy);
}

}  // namespace Orvane
