/*
 * Registers the guide style group as three appended parameters: a colour defaulting to yellow,
 * then float sliders for opacity and stroke width. Each parameter's identifier equals its index,
 * so GuiParamsSetup(in_data, 20) yields identifiers 20, 21 and 22.
 */
#include <cstring>

#include "OrvaneGui.h"

namespace Common {

namespace {

// -1 asks the host to append after the parameters already added.
constexpr PF_ParamIndex kAppend = -1;
// Style values cannot be keyframed, and each row starts collapsed.
constexpr PF_ParamFlags kGuiFlags = PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_COLLAPSE_TWIRLY;
constexpr PF_FpShort kCurveTolerance = 0.05f;
constexpr PF_Pixel kYellow{255, 255, 255, 0};  // alpha, red, green, blue

struct FloatMember {
    const char* name;
    PF_FpShort dephault, validMin, validMax, sliderMin, sliderMax;
    A_short displayFlags;
};

constexpr FloatMember kOpacity{"Opacity", 100, 0, 100, 0, 100, PF_ValueDisplayFlag_PERCENT};
constexpr FloatMember kStrokeWidth{"Stroke Width", 1.5f, 0, 10, 1, 5, 0};

// Zeroed first so that every field not set here or by the caller reaches the host as 0.
PF_ParamDef emptyDef(PF_InData* in_data, int index, const char* name) {
    PF_ParamDef def;
    std::memset(&def, 0, sizeof def);
    def.uu.id = index;
    def.flags = kGuiFlags;
    in_data->utils->ansi.strcpy(def.name, name);
    return def;
}

PF_Err addColor(PF_InData* in_data, int index) {
    PF_ParamDef def = emptyDef(in_data, index, "Color");
    def.param_type = PF_Param_COLOR;
    def.u.cd.value = def.u.cd.dephault = kYellow;
    return in_data->inter.add_param(in_data->effect_ref, kAppend, &def);
}

PF_Err addFloat(PF_InData* in_data, int index, const FloatMember& m) {
    PF_ParamDef def = emptyDef(in_data, index, m.name);
    def.param_type = PF_Param_FLOAT_SLIDER;
    PF_FloatSliderDef& fs = def.u.fs_d;
    fs.value = fs.dephault = m.dephault;
    fs.valid_min = m.validMin;
    fs.valid_max = m.validMax;
    fs.slider_min = m.sliderMin;
    fs.slider_max = m.sliderMax;
    // One decimal place, as in the 1.5 default stroke width.
    fs.precision = 1;
    fs.display_flags = m.displayFlags;
    fs.curve_tolerance = kCurveTolerance;
    fs.useExponent = false;
    return in_data->inter.add_param(in_data->effect_ref, kAppend, &def);
}

}  // namespace

PF_Err GuiParamsSetup(PF_InData* in_data, int firstIndex) {
    PF_Err err = addColor(in_data, firstIndex + kGuiColor);
    if (!err) err = addFloat(in_data, firstIndex + kGuiOpacity, kOpacity);
    // Stops at the first failed addition, so the later members are not added.
    if (!err) err = addFloat(in_data, firstIndex + kGuiStrokeWidth, kStrokeWidth);
    return err;
}

}  // namespace Common
