// Parameter lists of the element effects written as tables: one row per parameter, added
// to the host in table order with an identifier of the caller's choosing. Every row
// is added with ui flags 0 and its current value equal to its default.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "pf_effect.h"

namespace Common {

inline constexpr PF_ParamFlags kTwirly = PF_ParamFlag_COLLAPSE_TWIRLY;
inline constexpr PF_ParamFlags kStaticTwirly = PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_COLLAPSE_TWIRLY;

struct ParamRow {
    PF_ParamType type;
    const char* name;  // the name before the caller's suffix
    const char* tail;  // appended after the suffix ("(sec)"); null for none
    PF_ParamFlags flags;
    double dephault;  // popup item, checkbox 0 / 1, degrees, point x (percent of the layer)
    double dephaultY;  // point y
    double validMin, validMax, sliderMin, sliderMax;
    int precision;  // float sliders
    bool percent;   // float sliders: percent display
    const char* items;  // popups
    PF_Pixel color;     // colours
    int itemCount = 0;  // popups declaring fewer items than their string holds; 0: all of them
};

// Popup items that several groups offer.
inline constexpr const char* kPathItems = "Path 1|Path 2|Path 3|Path 4|Path 5|Path 6|Path 7|Path 8|Path 9|Path 10";
inline constexpr const char* kTextLayerItems =
    "Text Layer 1|Text Layer 2|Text Layer 3|Text Layer 4|Text Layer 5|Text Layer 6|Text Layer 7|Text Layer 8|"
    "Text Layer 9|Text Layer 10";
inline constexpr const char* kOrderItems = "Normal|Inverse|Random";

// Float sliders of the atom effects share one curve tolerance.
inline constexpr PF_FpShort kAtomCurveTolerance = 0.05f;

constexpr ParamRow groupStart(const char* name, PF_ParamFlags flags = kTwirly) {
    return {PF_Param_GROUP_START, name, nullptr, flags, 0, 0, 0, 0, 0, 0, 0, false, nullptr, {}};
}
constexpr ParamRow groupEnd() {
    return {PF_Param_GROUP_END, "", nullptr, 0, 0, 0, 0, 0, 0, 0, 0, false, nullptr, {}};
}
constexpr ParamRow popup(const char* name, const char* items, int dephault, PF_ParamFlags flags = kTwirly) {
    return {PF_Param_POPUP, name, nullptr, flags, double(dephault), 0, 0, 0, 0, 0, 0, false, items, {}};
}
// A popup that offers only the first itemCount items of its string.
constexpr ParamRow popupOf(const char* name, const char* items, int itemCount, int dephault,
                           PF_ParamFlags flags = kTwirly) {
    ParamRow row = popup(name, items, dephault, flags);
    row.itemCount = itemCount;
    return row;
}
constexpr ParamRow checkbox(const char* name, bool dephault, PF_ParamFlags flags = 0) {
    return {PF_Param_CHECKBOX, name, nullptr, flags, dephault ? 1.0 : 0.0, 0, 0, 0, 0, 0, 0, false, nullptr, {}};
}
constexpr ParamRow intSlider(const char* name, int dephault, int validMin, int validMax, int sliderMin, int sliderMax,
                             PF_ParamFlags flags = kTwirly) {
    return {PF_Param_SLIDER, name, nullptr, flags, double(dephault), 0, double(validMin), double(validMax),
            double(sliderMin), double(sliderMax), 0, false, nullptr, {}};
}
constexpr ParamRow floatSlider(const char* name, double dephault, double validMin, double validMax, double sliderMin,
                               double sliderMax, int precision, PF_ParamFlags flags = kTwirly) {
    return {PF_Param_FLOAT_SLIDER, name, nullptr, flags, dephault, 0, validMin, validMax, sliderMin, sliderMax,
            precision, false, nullptr, {}};
}
constexpr ParamRow percentSlider(const char* name, double dephault, double validMin, double validMax,
                                 double sliderMin, double sliderMax, int precision, PF_ParamFlags flags = kTwirly) {
    return {PF_Param_FLOAT_SLIDER, name, nullptr, flags, dephault, 0, validMin, validMax, sliderMin, sliderMax,
            precision, true, nullptr, {}};
}
// A float slider whose name ends in "(sec)" after the caller's suffix.
constexpr ParamRow secondsSlider(const char* name, double dephault, double validMin, double validMax,
                                 double sliderMin, double sliderMax, int precision, PF_ParamFlags flags = kTwirly) {
    return {PF_Param_FLOAT_SLIDER, name, "(sec)", flags, dephault, 0, validMin, validMax, sliderMin, sliderMax,
            precision, false, nullptr, {}};
}
constexpr ParamRow angle(const char* name, double degrees, PF_ParamFlags flags = kTwirly) {
    return {PF_Param_ANGLE, name, nullptr, flags, degrees, 0, 0, 0, 0, 0, 0, false, nullptr, {}};
}
// x and y in percent of the layer's width and height.
constexpr ParamRow point(const char* name, double x, double y, PF_ParamFlags flags = kTwirly) {
    return {PF_Param_POINT, name, nullptr, flags, x, y, 0, 0, 0, 0, 0, false, nullptr, {}};
}
constexpr ParamRow color(const char* name, PF_Pixel argb, PF_ParamFlags flags = kTwirly) {
    return {PF_Param_COLOR, name, nullptr, flags, 0, 0, 0, 0, 0, 0, 0, false, nullptr, argb};
}

// Appends one row with identifier id; its name is the row's name, then suffix, then its
// tail, cut to the host's 31 characters. The host's error code.
PF_Err addParamRow(PF_InData* in_data, const ParamRow& row, int id, const char* suffix = "");

// Appends the rows with identifiers firstId, firstId + 1, ...; stops at the first
// refused row and returns its code.
PF_Err addParamRows(PF_InData* in_data, const ParamRow* rows, std::size_t count, int firstId, const char* suffix = "");

// As addParamRows, where a row whose name starts with a space names a member of a block: the caller's prefix goes
// before it ("Exploder" and " Type" make "Exploder Type"). Other rows keep their own names.
PF_Err addPrefixedParamRows(PF_InData* in_data, const ParamRow* rows, std::size_t count, int firstId,
                            const std::string& prefix);
template <std::size_t N>
PF_Err addPrefixedParamRows(PF_InData* in_data, const ParamRow (&rows)[N], int firstId, const std::string& prefix) {
    return addPrefixedParamRows(in_data, rows, N, firstId, prefix);
}
template <std::size_t N>
PF_Err addPrefixedParamRows(PF_InData* in_data, const std::array<ParamRow, N>& rows, int firstId,
                            const std::string& prefix) {
    return addPrefixedParamRows(in_data, rows.data(), N, firstId, prefix);
}

template <std::size_t N>
PF_Err addParamRows(PF_InData* in_data, const ParamRow (&rows)[N], int firstId, const char* suffix = "") {
    return addParamRows(in_data, rows, N, firstId, suffix);
}
template <std::size_t N>
PF_Err addParamRows(PF_InData* in_data, const std::array<ParamRow, N>& rows, int firstId, const char* suffix = "") {
    return addParamRows(in_data, rows.data(), N, firstId, suffix);
}

}  // namespace Common
