/*
 * Describes the transporter block's 26 parameters as a table of rows in offset order and appends
 * them under the caller's prefix. Rows must stand in the same order as the TransporterBlock
 * offsets, because parameters are later read as base + offset. " Type" cannot vary in time, so the
 * factory's choice of shape holds for the whole layer. Most rows start collapsed.
 */
#include "Sprite/TransporterParams.h"

#include <iterator>

#include "Common/ParamRows.h"

namespace Common {

namespace {

// The "(-" items are popup separators at positions 2, 6 and 10, the gaps left in TransporterType.
// The remaining positions match its values, so the default kCuboid selects "Cuboid".
constexpr const char* kTypeItems = "Point|(-|Line|Path|Text Layer|(-|Plane|Disk|Ring|(-|Cuboid|Sphere|Sphere(Surface)";
constexpr PF_ParamFlags kCollapsed = PF_ParamFlag_START_COLLAPSED;

// The block in order; names follow the caller's prefix (the group ends stay unnamed).
constexpr ParamRow kRows[] = {
    popup(" Type", kTypeItems, TransporterType::kCuboid, PF_ParamFlag_CANNOT_TIME_VARY | kCollapsed),
    groupStart(" Axes", kCollapsed),
    angle(" X Axis", 0, kCollapsed),
    angle(" Y Axis", 0, kCollapsed),
    angle(" Z Axis", 0, kCollapsed),
    groupEnd(),
    popup(" Path", kPathItems, 1, kCollapsed),
    popup(" Text Layer", kTextLayerItems, 1, kCollapsed),
    groupStart(" Path Transform", kCollapsed),
    point(" Path Anchor Point", 50, 50, kCollapsed),
    point(" Path Position", 50, 50, kCollapsed),
    percentSlider(" Path Scale", 100, -100000, 100000, 0, 100, 2, kCollapsed),
    angle(" Path Rotation", 0, kCollapsed),
    groupEnd(),
    checkbox(" Use Number", false),
    intSlider(" Number X", 10, 1, 10000000, 1, 20, kCollapsed),
    floatSlider(" Width", 500, -100000, 100000, 0, 500, 1, kCollapsed),
    percentSlider(" Alignment X", 50, -100000, 100000, 0, 100, 2, kCollapsed),
    percentSlider(" Even Row Offset", 0, -1000000, 1000000, 0, 100, 1, kCollapsed),
    intSlider(" Number Y", 10, 1, 10000000, 1, 20, kCollapsed),
    floatSlider(" Height", 500, -100000, 100000, 0, 500, 1, kCollapsed),
    percentSlider(" Alignment Y", 50, -100000, 100000, 0, 100, 2, kCollapsed),
    intSlider(" Number Z", 1, 1, 10000000, 1, 20, kCollapsed),
    floatSlider(" Depth", 500, -100000, 100000, 0, 500, 1, kCollapsed),
    percentSlider(" Alignment Z", 50, -100000, 100000, 0, 100, 2, kCollapsed),
    intSlider(" Seed", 0, -1000000, 1000000, 0, 10, kCollapsed),
};
// Only the count is checked. A row moved out of order still compiles but is then read at the wrong
// offset.
static_assert(std::size(kRows) == TransporterBlock::kCount, "one row per block parameter");

}  // namespace

// Passes each row's suffix with the prefix; the naming and the stop on the first refused parameter
// are done by addPrefixedParamRows.
PF_Err TransporterParamsSetup(PF_InData* in_data, int base, const std::string& prefix) {
    return addPrefixedParamRows(in_data, kRows, base, prefix);
}

}  // namespace Common
