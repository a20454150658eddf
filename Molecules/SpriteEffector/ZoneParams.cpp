/*
 * Declares the zone group's parameter rows and keeps their visibility in step with the Zone Mode
 * popup. Setup adds the rows from base onward. On an update, shownIn turns the mode into flags for
 * radius, sizes, falloff and rotations. showParams then walks the resulting (index, shown) pairs
 * through Visibility, which binds each parameter's stream and sets its shown flag. The update must
 * use the base that setup used.
 */
#include "SpriteEffector/ZoneParams.h"

#include "Atom/GroupUiUpdate.h"
#include "Common/ParamRows.h"

namespace Common {

namespace {

// Row order must follow the ZoneParam offsets, because the update reads the mode at base + kMode
// and shows or hides by base + offset.
constexpr ParamRow kZoneRows[] = {
    popup("Zone Mode", "Whole|(-|Half Spcae|Line|Sphere|Cuboid", ZoneMode::kWhole, kStaticTwirly),
    point("Zone Center", 50, 50),
    floatSlider("Zone Center Z", 0, -1000000, 1000000, -100, 100, 1),
    floatSlider("Zone Radius", 200, 0, 1000000, 100, 300, 1),
    floatSlider("Zone Width", 200, 0, 1000000, 100, 300, 1),
    floatSlider("Zone Height", 200, 0, 1000000, 100, 300, 1),
    floatSlider("Zone Depth", 200, 0, 1000000, 100, 300, 1),
    floatSlider("Zone Falloff Distance", 100, 0, 1000000, 0, 300, 1),
    floatSlider("Zone Power", 1, 0.00001, 100, 1, 3, 2),
    checkbox("Zone Invert", false),
    angle("Zone X Rotation", 0),
    angle("Zone Y Rotation", 0),
    angle("Zone Z Rotation", 0),
};
static_assert(sizeof(kZoneRows) / sizeof(kZoneRows[0]) == ZoneParam::kCount, "one row per zone member");

// Which of radius, sizes, falloff and rotations each mode shows; Whole and anything else none.
struct ZoneShown {
    bool radius, sizes, falloff, rotations;
};

// Whole (1), the separator value 2 and any unknown value all fall to the default and hide all four
// groups. Center, Center Z, Power and Invert are never listed, so their visibility is left as it
// is.
ZoneShown shownIn(A_long mode) {
    switch (mode) {
        case ZoneMode::kHalfSpace: return {false, false, true, true};
        case ZoneMode::kLine: return {true, false, true, true};
        case ZoneMode::kSphere: return {true, false, true, false};
        case ZoneMode::kCuboid: return {false, true, true, true};
        default: return {false, false, false, false};
    }
}

class Visibility : private GroupUiUpdate {
public:
    using GroupUiUpdate::GroupUiUpdate;

    // Returns the first error from initEffect, bind or setShown, and the pairs after it are left
    // untouched. setShown acts on the newest stream in streams_, so each bind must come right
    // before its own setShown.
    PF_Err run(std::initializer_list<std::pair<int, bool>> shown) {
        PF_Err err = initEffect();
        for (const auto& [index, show] : shown) {
            if (err) break;
            err = bind(index);
            if (!err) err = setShown(streams_.back(), show);
        }
        return err;
    }
};

}  // namespace

PF_Err ZoneParamsSetup(PF_InData* in_data, int base) { return addParamRows(in_data, kZoneRows, base); }

PF_Err ZoneUpdateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef** params, int base) {
    using namespace ZoneParam;
    // When groupInParams refuses the group, PF_Err_INVALID_INDEX is returned before the mode is
    // read or anything is changed.
    if (!groupInParams(in_data, params, base, kCount)) return PF_Err_INVALID_INDEX;
    // Example: Sphere (5) shows the radius and falloff, and hides width, height, depth and the
    // three rotations.
    const ZoneShown s = shownIn(params[base + kMode]->u.pd.value);
    return showParams(pluginId, in_data, suites, params,
                      {{base + kRadius, s.radius},
                       {base + kWidth, s.sizes},
                       {base + kHeight, s.sizes},
                       {base + kDepth, s.sizes},
                       {base + kFalloff, s.falloff},
                       {base + kRotationX, s.rotations},
                       {base + kRotationY, s.rotations},
                       {base + kRotationZ, s.rotations}});
}

PF_Err showParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef** params,
                  std::initializer_list<std::pair<int, bool>> shown) {
    return Visibility(pluginId, in_data, suites, params, 0).run(shown);
}

}  // namespace Common
