/*
 * Registers effect parameters with the host. Each add* function fills the caller's PF_ParamDef
 * with a type, an id, a name and defaults taken from a ParameterDef, then appends it after the
 * last parameter added. Calls therefore fix the order of parameters in the panel, and
 * addTopic/addTopicEnd bracket a group. Values given as doubles are turned into the host's 16.16
 * fixed point with saturation. Fields not set here keep whatever the caller's def already held.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include "orvane/color.h"
#include "orvane/plugin/parameter.h"

namespace Orvane::Plugin {

namespace {

// Index -1 asks add_param to append after the last parameter added.
constexpr PF_ParamIndex kAppend = -1;
constexpr A_short kDisplayPercent = PF_ValueDisplayFlag_PERCENT;

// Truncates toward zero into the 32-bit range; NaN gives 0.
PF_Fixed saturateToLong(double v) {
    // NaN is the only value unequal to itself.
    if (!(v == v)) return 0;
    constexpr double lowest = std::numeric_limits<PF_Fixed>::min();
    constexpr double highest = std::numeric_limits<PF_Fixed>::max();
    // Out-of-range input clamps rather than overflows. For example, 40000 degrees times 65536 is
    // 2,621,440,000, which is above the largest 32-bit value, so it gives the maximum.
    if (v <= lowest) return std::numeric_limits<PF_Fixed>::min();
    if (v >= highest) return std::numeric_limits<PF_Fixed>::max();
    return static_cast<PF_Fixed>(v);
}

// 16.16 fixed point: 90 degrees becomes 90 * 65536 = 5,898,240.
PF_Fixed degreesToFixed(double degrees) { return saturateToLong(degrees * 65536.0); }

// Whole pixels: truncated first, then shifted into 16.16.
PF_Fixed pixelsToFixed(double pixels) { return saturateToLong(std::trunc(pixels) * 65536.0); }

void setHeader(PF_InData* in_data, PF_ParamDef& def, PF_ParamType type, int id, const char* name) {
    def.param_type = type;
    def.uu.id = id;
    // A null name leaves def.name as the caller left it, as for a group end.
    if (!name) return;
    // The host's name field holds 31 characters and the terminator.
    char bounded[sizeof(def.name)] = {};
    // strnlen bounds the read of name, and at most size-1 bytes are copied into the zeroed buffer,
    // so bounded always ends in a terminator; longer names are cut.
    std::memcpy(bounded, name, strnlen(name, sizeof(bounded) - 1));
    in_data->utils->ansi.strcpy(def.name, bounded);
}

PF_Err append(PF_InData* in_data, PF_ParamDef& def) {
    return in_data->inter.add_param(in_data->effect_ref, kAppend, &def);
}

PF_Err addFloatSlider(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param, int precision,
                      A_short displayFlags) {
    setHeader(in_data, def, PF_Param_FLOAT_SLIDER, param.index, param.name);
    PF_FloatSliderDef& fs = def.u.fs_d;
    // value keeps the double, while the default and the bounds are narrowed to PF_FpShort.
    fs.value = param.defaultValue.real;
    fs.dephault = static_cast<PF_FpShort>(param.defaultValue.real);
    fs.valid_min = static_cast<PF_FpShort>(param.validMin.real);
    fs.valid_max = static_cast<PF_FpShort>(param.validMax.real);
    fs.slider_min = static_cast<PF_FpShort>(param.sliderMin.real);
    fs.slider_max = static_cast<PF_FpShort>(param.sliderMax.real);
    fs.precision = static_cast<A_short>(precision);
    fs.curve_tolerance = 0;
    // Zero flags leave display_flags as the caller's def had them.
    if (displayFlags) fs.display_flags = displayFlags;
    return append(in_data, def);
}

}  // namespace

PF_Err addTopic(PF_InData* in_data, PF_ParamDef& def, int id, const char* name) {
    setHeader(in_data, def, PF_Param_GROUP_START, id, name);
    return append(in_data, def);
}

PF_Err addTopicEnd(PF_InData* in_data, PF_ParamDef& def, int id) {
    setHeader(in_data, def, PF_Param_GROUP_END, id, nullptr);
    return append(in_data, def);
}

PF_Err addLayer(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param) {
    setHeader(in_data, def, PF_Param_LAYER, param.index, param.name);
    def.u.ld.dephault = param.defaultValue.integer;
    return append(in_data, def);
}

PF_Err addSlider(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param) {
    setHeader(in_data, def, PF_Param_SLIDER, param.index, param.name);
    PF_SliderDef& sd = def.u.sd;
    // The current value and the default start equal.
    sd.value = sd.dephault = param.defaultValue.integer;
    sd.valid_min = param.validMin.integer;
    sd.valid_max = param.validMax.integer;
    sd.slider_min = param.sliderMin.integer;
    sd.slider_max = param.sliderMax.integer;
    // Empty strings in both text fields.
    sd.value_str[0] = '\0';
    sd.value_desc[0] = '\0';
    return append(in_data, def);
}

PF_Err addAngle(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param) {
    setHeader(in_data, def, PF_Param_ANGLE, param.index, param.name);
    // Degrees go through the same 16.16 conversion, so 45.5 degrees becomes 2,981,888.
    def.u.ad.value = def.u.ad.dephault = degreesToFixed(param.defaultValue.real);
    return append(in_data, def);
}

PF_Err addCheckbox(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param, const char* comment) {
    setHeader(in_data, def, PF_Param_CHECKBOX, param.index, param.name);
    def.u.bd.value = def.u.bd.dephault = param.defaultValue.boolean;
    // The pointer itself is stored in def.
    def.u.bd.nameptr = comment;
    return append(in_data, def);
}

PF_Err addColor(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param) {
    setHeader(in_data, def, PF_Param_COLOR, param.index, param.name);
    const ParameterUnionValue::Rgb& rgb = param.defaultValue.color;
    def.u.cd.value = def.u.cd.dephault = PF_Pixel(Color<float>(1.0f, rgb.red, rgb.green, rgb.blue));
    return append(in_data, def);
}

PF_Err addPoint(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param, bool restrictBounds) {
    setHeader(in_data, def, PF_Param_POINT, param.index, param.name);
    PF_PointDef& td = def.u.td;
    // Truncated before scaling: 12.7 becomes 12 and then 786,432, and -3.9 becomes -3.
    td.x_value = td.x_dephault = pixelsToFixed(param.defaultValue.point.x);
    td.y_value = td.y_dephault = pixelsToFixed(param.defaultValue.point.y);
    td.restrict_bounds = restrictBounds;
    return append(in_data, def);
}

PF_Err addPoint3D(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param) {
    setHeader(in_data, def, PF_Param_POINT_3D, param.index, param.name);
    PF_Point3DDef& p = def.u.point3d_d;
    // 3D points are stored as given, with no fixed-point conversion.
    p.x_value = p.x_dephault = param.defaultValue.point3D.x;
    p.y_value = p.y_dephault = param.defaultValue.point3D.y;
    p.z_value = p.z_dephault = param.defaultValue.point3D.z;
    return append(in_data, def);
}

PF_Err addPopup(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param, const char* items) {
    setHeader(in_data, def, PF_Param_POPUP, param.index, param.name);
    PF_PopupDef& pd = def.u.pd;
    // The number of choices comes from validMax, so a validMax of 4 gives four entries.
    pd.num_choices = static_cast<A_short>(param.validMax.integer);
    pd.dephault = static_cast<A_short>(param.defaultValue.integer);
    pd.value = pd.dephault;
    pd.namesptr = items;
    return append(in_data, def);
}

PF_Err addFloat(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param, int precision) {
    return addFloatSlider(in_data, def, param, precision, 0);
}

PF_Err addPercent(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param, int precision) {
    // Same as addFloat, except that the slider shows its value as a percentage.
    return addFloatSlider(in_data, def, param, precision, kDisplayPercent);
}

PF_Err addPath(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param) {
    setHeader(in_data, def, PF_Param_PATH, param.index, param.name);
    def.u.path_d.dephault = param.defaultValue.integer;
    return append(in_data, def);
}

}  // namespace Orvane::Plugin
