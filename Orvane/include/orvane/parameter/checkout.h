// Single parameter check-outs at the command's time. Each checks the parameter
// back in, writes the value (converted from a cleared definition when the check-out
// fails) and returns the host's result.
#pragma once

#include "AEGP_SuiteHandler.h"
#include "orvane/color.h"
#include "orvane/vector.h"
#include "pf_effect.h"

namespace Orvane {

inline constexpr double kFixedToDouble = 1.0 / 65536.0;
inline constexpr double kDegreesToRadians = 0.017453292519943295;

// Checks the parameter out into `def` and back in; `def` is cleared when the check-out fails.
PF_Err checkoutParameter(PF_InData* in_data, int index, PF_ParamDef& def);

PF_Err checkoutSliderParam(PF_InData* in_data, int index, int& value);
PF_Err checkoutPopupParam(PF_InData* in_data, int index, int& value);
PF_Err checkoutPathParam(PF_InData* in_data, int index, unsigned& pathId);
PF_Err checkoutCheckboxParam(PF_InData* in_data, int index, bool& value);
// Alpha 1; red, green and blue are the bytes / 255.
PF_Err checkoutColorParam(PF_InData* in_data, int index, Color<float>& color);

template <typename T>
PF_Err checkoutAngleParam(PF_InData* in_data, int index, T& angle, bool radians) {
    PF_ParamDef def;
    const PF_Err err = checkoutParameter(in_data, index, def);
    const double degrees = def.u.ad.value * kFixedToDouble;
    angle = static_cast<T>(radians ? degrees * kDegreesToRadians : degrees);
    return err;
}

template <typename T>
PF_Err checkoutPointParam(PF_InData* in_data, int index, Vector2<T>& point) {
    PF_ParamDef def;
    const PF_Err err = checkoutParameter(in_data, index, def);
    point = Vector2<T>(static_cast<T>(def.u.td.x_value * kFixedToDouble),
                       static_cast<T>(def.u.td.y_value * kFixedToDouble));
    return err;
}

// For float the value is converted first and scaled in single precision.
template <typename T>
PF_Err checkoutFloatParam(PF_InData* in_data, int index, T& value, T scale) {
    PF_ParamDef def;
    const PF_Err err = checkoutParameter(in_data, index, def);
    value = static_cast<T>(def.u.fs_d.value) * scale;
    return err;
}

template <typename T>
PF_Err checkoutPoint3DParam(PF_InData* in_data, int index, Vector3<T>& point) {
    PF_ParamDef def;
    const PF_Err err = checkoutParameter(in_data, index, def);
    const PF_Point3DDef& p = def.u.point3d_d;
    point = Vector3<T>(static_cast<T>(p.x_value), static_cast<T>(p.y_value), static_cast<T>(p.z_value));
    return err;
}

// Greys the parameter out (or back in) in the Effect Controls.
PF_Err grayOutParameter(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[], int index, bool gray);

}  // namespace Orvane
