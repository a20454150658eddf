/*
 * Converts host parameter defs into ParameterUnionValue entries chosen by each ParameterDef's
 * kind. copyParams reads from the params array the host passed to the current call. checkoutParams
 * checks each parameter out at the current time instead. Both go through readParameterValue, and
 * kinds outside the value range are skipped.
 */
#include "orvane/parameter/checkout.h"
#include "orvane/plugin/parameter.h"

namespace Orvane::Plugin {

namespace {

// Relies on the value-carrying kinds forming one contiguous range from kKindInteger to kKindColor.
bool hasValue(int32_t kind) { return kind >= kKindInteger && kind <= kKindColor; }

// Stores a checked-out host parameter's value by kind; kinds without a value leave it untouched.
void readParameterValue(const PF_ParamDef& def, int32_t kind, ParameterUnionValue& value) {
    switch (kind) {
        case kKindInteger:
            // The integer kind serves both sliders and path parameters, with a path id cast to
            // int32_t.
            value.integer = def.param_type == PF_Param_PATH ? static_cast<int32_t>(def.u.path_d.path_id)
                                                             : def.u.sd.value;
            break;
        case kKindCheckbox:
            value.boolean = def.u.bd.value != 0;
            break;
        case kKindPopup:
            value.integer = def.u.pd.value;
            break;
        case kKindFloat:
            value.real = def.u.fs_d.value;
            break;
        case kKindAngle:
            // Angles are held in 16.16 fixed point and scaled to double by kFixedToDouble.
            value.real = def.u.ad.value * kFixedToDouble;
            break;
        case kKindPoint:
            value.point = {def.u.td.x_value * kFixedToDouble, def.u.td.y_value * kFixedToDouble};
            break;
        case kKindPoint3D:
            value.point3D = {def.u.point3d_d.x_value, def.u.point3d_d.y_value, def.u.point3d_d.z_value};
            break;
        case kKindColor:
            // 8-bit channels are scaled to 0..1, so 255 becomes 1.0.
            value.color = {def.u.cd.value.red / 255.0f, def.u.cd.value.green / 255.0f, def.u.cd.value.blue / 255.0f};
            break;
        default:
            break;
    }
}

}  // namespace

PF_Err copyParams(PF_ParamDef* params[], const ParameterDef* defs, int count, ParameterValue* values) {
    for (int i = 0; i < count; ++i) {
        values[i].index = defs[i].index;
        values[i].kind = defs[i].kind;
        // defs[i].index selects the host parameter; values[i] stays aligned with defs[i].
        const PF_ParamDef* host = hasValue(defs[i].kind) ? params[defs[i].index] : nullptr;
        if (host) readParameterValue(*host, defs[i].kind, values[i].value);
    }
    return PF_Err_NONE;
}

PF_Err checkoutParams(PF_InData* in_data, const ParameterDef* defs, int count, ParameterUnionValue* values) {
    PF_Err result = PF_Err_NONE;
    // The loop stops at the first error: earlier entries are already written, and later ones are
    // left untouched.
    for (int i = 0; i < count && !result; ++i) {
        if (!hasValue(defs[i].kind)) continue;
        PF_ParamDef def;
        result = checkoutParameter(in_data, defs[i].index, def);
        if (!result) readParameterValue(def, defs[i].kind, values[i]);
    }
    return result;
}

}  // namespace Orvane::Plugin
