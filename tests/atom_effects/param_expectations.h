// Expected parameter definitions, one row per parameter, and the check of a host-side
// parameter against a row: type, name, identifier, flags, default (and current value),
// ranges, precision and display, popup items.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sim/project.h"

namespace AtomEffectTest {

// One expected row. Each builder fills only the fields its type uses and zeros the rest, and
// expectParam reads only those fields for that type.
struct ExpectedParam {
    int id;
    PF_ParamType type;
    std::string name;
    PF_ParamFlags flags;
    double dflt;   // popup item, checkbox, degrees, point x (percent), colour 0xAARRGGBB
    double dfltY;  // point y
    double validMin, validMax, sliderMin, sliderMax;
    // Decimal places of a float slider; zero in every other row.
    int precision;
    // true demands PF_ValueDisplayFlag_PERCENT in display_flags, and false demands 0.
    bool percent;
    // Popup text with items split by '|'; null for every other type.
    const char* items;
};

// Flags most builders default to; kST adds CANNOT_TIME_VARY for the rows that must not vary over
// time.
inline constexpr PF_ParamFlags kT = PF_ParamFlag_COLLAPSE_TWIRLY;
inline constexpr PF_ParamFlags kST = PF_ParamFlag_COLLAPSE_TWIRLY | PF_ParamFlag_CANNOT_TIME_VARY;

// Group starts always expect kT, so every topic is expected to open collapsed.
inline ExpectedParam groupStart(int id, std::string name) {
    return {id, PF_Param_GROUP_START, name, kT, 0, 0, 0, 0, 0, 0, 0, false, nullptr};
}
// Flags 0 and an empty name. A caller needing other flags sets them on the returned row, as
// noiseList does.
inline ExpectedParam groupEnd(int id) { return {id, PF_Param_GROUP_END, "", 0, 0, 0, 0, 0, 0, 0, 0, false, nullptr}; }
inline ExpectedParam popup(int id, std::string name, const char* items, int dflt, PF_ParamFlags flags = kT) {
    return {id, PF_Param_POPUP, name, flags, double(dflt), 0, 0, 0, 0, 0, 0, false, items};
}
// Unlike the other builders, flags default to 0 here.
inline ExpectedParam checkbox(int id, std::string name, bool dflt, PF_ParamFlags flags = 0) {
    return {id, PF_Param_CHECKBOX, name, flags, dflt ? 1.0 : 0.0, 0, 0, 0, 0, 0, 0, false, nullptr};
}
inline ExpectedParam intSlider(int id, std::string name, int dflt, int vMin, int vMax, int sMin, int sMax,
                                  PF_ParamFlags flags = kT) {
    return {id, PF_Param_SLIDER, name, flags, double(dflt), 0, double(vMin), double(vMax), double(sMin), double(sMax),
            0, false, nullptr};
}
// Flags are fixed at kT; percent is the only display option a row can choose.
inline ExpectedParam floatSlider(int id, std::string name, double dflt, double vMin, double vMax, double sMin,
                                    double sMax, int precision, bool percent = false) {
    return {id, PF_Param_FLOAT_SLIDER, name, kT, dflt, 0, vMin, vMax, sMin, sMax, precision, percent, nullptr};
}
inline ExpectedParam angle(int id, std::string name, double degrees) {
    return {id, PF_Param_ANGLE, name, kT, degrees, 0, 0, 0, 0, 0, 0, false, nullptr};
}
inline ExpectedParam point(int id, std::string name, double x, double y) {
    return {id, PF_Param_POINT, name, kT, x, y, 0, 0, 0, 0, 0, false, nullptr};
}
inline ExpectedParam color(int id, std::string name, unsigned argb) {
    return {id, PF_Param_COLOR, name, kT, double(argb), 0, 0, 0, 0, 0, 0, false, nullptr};
}

// Checks type, name, id, flags and a zero ui_flags for every row, then the fields of its type.
// Types without a case, such as group rows, stop after the common checks.
inline void expectParam(const Sim::Param& param, const ExpectedParam& e) {
    const PF_ParamDef& def = param.def;
    EXPECT_EQ(def.param_type, e.type);
    EXPECT_EQ(std::string(def.name), e.name);
    EXPECT_EQ(def.uu.id, e.id);
    EXPECT_EQ(def.flags, e.flags);
    EXPECT_EQ(def.ui_flags, 0);
    switch (e.type) {
        case PF_Param_POPUP:
            EXPECT_EQ(def.u.pd.dephault, e.dflt);
            // The current value must equal the default, so this check holds only on an effect
            // nothing has set yet.
            EXPECT_EQ(def.u.pd.value, e.dflt);
            EXPECT_EQ(param.itemText, e.items);
            // The choice count is one more than the number of '|' separators: "Fill|Stroke|Fill &
            // Stroke" has two, so 3. The "(-" items count as choices too, giving "Repeater Type"
            // 15.
            EXPECT_EQ(def.u.pd.num_choices, 1 + std::count(param.itemText.begin(), param.itemText.end(), '|'));
            break;
        case PF_Param_CHECKBOX:
            EXPECT_EQ(def.u.bd.dephault, e.dflt);
            EXPECT_EQ(def.u.bd.value, e.dflt);
            EXPECT_EQ(param.itemText, "");  // an empty label
            break;
        case PF_Param_SLIDER:
            EXPECT_EQ(def.u.sd.dephault, e.dflt);
            EXPECT_EQ(def.u.sd.value, e.dflt);
            EXPECT_EQ(def.u.sd.valid_min, e.validMin);
            EXPECT_EQ(def.u.sd.valid_max, e.validMax);
            EXPECT_EQ(def.u.sd.slider_min, e.sliderMin);
            EXPECT_EQ(def.u.sd.slider_max, e.sliderMax);
            break;
        case PF_Param_FLOAT_SLIDER:
            // The default is held as a float, so the row's double is narrowed before comparing;
            // value is compared as a double.
            EXPECT_EQ(def.u.fs_d.dephault, static_cast<float>(e.dflt));
            EXPECT_EQ(def.u.fs_d.value, e.dflt);
            EXPECT_EQ(def.u.fs_d.valid_min, static_cast<float>(e.validMin));
            EXPECT_EQ(def.u.fs_d.valid_max, static_cast<float>(e.validMax));
            EXPECT_EQ(def.u.fs_d.slider_min, static_cast<float>(e.sliderMin));
            EXPECT_EQ(def.u.fs_d.slider_max, static_cast<float>(e.sliderMax));
            EXPECT_EQ(def.u.fs_d.precision, e.precision);
            EXPECT_EQ(def.u.fs_d.display_flags, e.percent ? PF_ValueDisplayFlag_PERCENT : 0);
            EXPECT_EQ(def.u.fs_d.curve_tolerance, 0.05f);
            EXPECT_EQ(def.u.fs_d.fs_flags, 0);
            break;
        case PF_Param_ANGLE:
            // Angles are 16.16 fixed point, so 90 degrees must read 5898240.
            EXPECT_EQ(def.u.ad.dephault, e.dflt * 65536);
            EXPECT_EQ(def.u.ad.value, e.dflt * 65536);
            break;
        case PF_Param_POINT:
            // Points are 16.16 fixed point too, so x = 20 must read 1310720.
            EXPECT_EQ(def.u.td.x_dephault, e.dflt * 65536);
            EXPECT_EQ(def.u.td.y_dephault, e.dfltY * 65536);
            EXPECT_EQ(def.u.td.x_value, e.dflt * 65536);
            EXPECT_EQ(def.u.td.y_value, e.dfltY * 65536);
            break;
        case PF_Param_COLOR: {
            // The row packs 0xAARRGGBB, and each shift then cast keeps one byte: 0xFFFF0000 gives
            // alpha 255, red 255, green 0 and blue 0.
            const auto argb = static_cast<unsigned>(e.dflt);
            const PF_Pixel expected{A_u_char(argb >> 24), A_u_char(argb >> 16), A_u_char(argb >> 8), A_u_char(argb)};
            // The default and the current colour are both checked against the same bytes.
            for (const PF_Pixel& p : {def.u.cd.dephault, def.u.cd.value}) {
                EXPECT_EQ(p.alpha, expected.alpha);
                EXPECT_EQ(p.red, expected.red);
                EXPECT_EQ(p.green, expected.green);
                EXPECT_EQ(p.blue, expected.blue);
            }
            break;
        }
        default: break;
    }
}

}  // namespace AtomEffectTest
