// The Map element: its parameters (the "Scale" group start keeps the identifier 49), their
// greying, and the guide box of the map under its transform; the Molecules effect runs its
// sprite logic (SpriteEffector/SpriteMap.h).
#include <optional>

#include "Atom/GreyOut.h"
#include "Common/ParamRows.h"
#include "ElementCommands.h"
#include "OrvaneGui.h"
#include "SpriteEffector/EffectorElement.h"
#include "SpriteEffector/EffectorGuide.h"
#include "SpriteEffector/EffectorParamRows.h"
#include "SpriteEffector/SpriteMap.h"
#include "orvane/parameter/checkout.h"
#include "orvane/plugin/entry.h"

namespace SpriteMap {

namespace {

using namespace Param;
using Common::ParamRow;

// Builds the Map element's parameter list, greys its inputs from their current values, and draws a
// guide box for the chosen map. addParams registers the head rows, then the "Scale" group start
// under its fixed identifier, then the tail rows, so each row lands at the index its Param
// constant names; the static_asserts check these sizes. updateParams greys each property group
// listed in kGreyGroups, then the map time, scale and depth inputs. drawGuide looks up the
// element's plug-in id and hands it to SpriteMapHandleEvent, which asks for the map's size and
// strokes a transformed cuboid. kMapElement bundles these callbacks for runEffectorCommand.
constexpr const char* kMatchName = "OrvaneMoleculeMap";
constexpr const char* kChannels = "Brightness|Red|Green|Blue|Alpha|Lightness|Saturation|Saturation(Cone)||Luminance";
constexpr int kChannelItems = 9;
constexpr const char* kModes = "Relative|Absolute";

// Row builders shared by the property groups below, so the matching inputs of every group get the
// same defaults and ranges.
constexpr ParamRow onFlag(const char* name) { return Common::checkbox(name, false); }
// Every group's channel popup uses the one item list in kChannels, with its item count given
// separately, and starts on item 1.
constexpr ParamRow channel(const char* name) { return Common::popupOf(name, kChannels, kChannelItems, 1); }
constexpr ParamRow mode(const char* name) { return Common::popup(name, kModes, 1); }
constexpr ParamRow depth(const char* name) { return Common::floatSlider(name, 0, -1000000, 1000000, -100, 100, 1); }
constexpr ParamRow mapScale(const char* name) { return Common::percentSlider(name, 100, -1000000, 100000, 0, 100, 2); }
constexpr ParamRow offset(const char* name) { return Common::percentSlider(name, 50, -10000, 10000, 0, 100, 1); }
constexpr ParamRow move(const char* name) { return Common::floatSlider(name, 0, -100000, 100000, -100, 100, 1); }
constexpr ParamRow factor(const char* name) { return Common::percentSlider(name, 0, -10000, 10000, -100, 100, 1); }
constexpr ParamRow factorOffset(const char* name) { return Common::percentSlider(name, 0, -10000, 10000, 0, 100, 1); }

// Rows added in order from kMap. Inserting or removing a row shifts the index of every later
// parameter, including those that updateParams and the guide read through Param constants.
constexpr ParamRow kHeadRows[] = {
    Common::popup("Map", "Map 1|Map 2|Map 3|Map 4|Map 5|Map 6|Map 7|Map 8|Map 9|Map 10", 1),
    Common::checkbox("Freeze Frame", false),
    Common::percentSlider("Stretch", 100, 0.001, 10000, 50, 200, 2),
    Common::floatSlider("Map Time Offset(sec)", 0, -3000, 3000, -10, 10, 5),
    Common::percentSlider("Map Time(%)", 0, 0, 100, 0, 100, 2),
    Common::groupStart("Map Details"),
    Common::groupStart("Map Transform"),
    Common::point("Map Anchor Point", 50, 50),
    depth("Map Anchor Point Z"),
    Common::point("Map Position", 50, 50),
    depth("Map Position Z"),
    Common::checkbox("Map Uniform Scaling", true, Common::kTwirly),
    mapScale("Map Scale X"),
    mapScale("Map Scale Y"),
    mapScale("Map Scale Z"),
    Common::angle("Map X Rotation", 0),
    Common::angle("Map Y Rotation", 0),
    Common::angle("Map Z Rotation", 0),
    Common::collapsedEnd(),
    Common::floatSlider("Depth", 200, 0, 1000000, 100, 300, 1),
    Common::checkbox("Infinite Depth", true, Common::kTwirly),
    Common::popup("Wrap", "None|Edge|Repeat|Mirror", 1),
    Common::groupEnd(),
    // Molecule ID, Time, X, Y, Z
    Common::groupStart("Molecule ID"),
    onFlag("Molecule ID On"),
    channel("Molecule ID Channel"),
    Common::popup("Molecule ID", Common::kMoleculeItems, 1),
    Common::percentSlider("Molecule ID Threshold", 50, -10000, 10000, 0, 100, 1),
    Common::groupEnd(),
    Common::groupStart("Time"),
    onFlag("Time On"),
    channel("Time Channel"),
    Common::floatSlider("Time(sec)", 0, -3000, 3000, -10, 10, 5),
    offset("Time Offset"),
    Common::groupEnd(),
    Common::groupStart("X"),
    onFlag("X On"),
    channel("X Channel"),
    move("X"),
    offset("X Offset"),
    Common::groupEnd(),
    Common::groupStart("Y"),
    onFlag("Y On"),
    channel("Y Channel"),
    move("Y"),
    offset("Y Offset"),
    Common::groupEnd(),
    Common::groupStart("Z"),
    onFlag("Z On"),
    channel("Z Channel"),
    move("Z"),
    offset("Z Offset"),
    Common::groupEnd(),
};
// The head rows must end just before kScaleGroup, so the separately added "Scale" group start
// lands on its own index.
static_assert(sizeof(kHeadRows) / sizeof(kHeadRows[0]) == kScaleGroup - kMap, "\"Scale\" follows");

// After the "Scale" group start, which is added with its own identifier.
constexpr ParamRow kTailRows[] = {
    onFlag("Scale On"),
    channel("Scale Channel"),
    mode("Scale Mode"),
    factor("Scale"),
    factorOffset("Scale Offset"),
    Common::checkbox("Graphic Scaling Only", false, PF_ParamFlag_CANNOT_TIME_VARY),
    Common::groupEnd(),
    Common::groupStart("Rotation"),
    onFlag("Rotation On"),
    channel("Rotation Channel"),
    Common::angle("Rotation", 0),
    Common::groupEnd(),
    Common::groupStart("Orientations"),
    onFlag("Orientation On"),
    channel("Orientation Channel"),
    Common::angle("Orientation X", 0),
    Common::angle("Orientation Y", 0),
    Common::angle("Orientation Z", 0),
    Common::groupEnd(),
    Common::groupStart("Opacity"),
    onFlag("Opacity On"),
    channel("Opacity Channel"),
    mode("Opacity Mode"),
    factor("Opacity"),
    factorOffset("Opacity Offset"),
    Common::groupEnd(),
    Common::groupStart("Color"),
    onFlag("Color On"),
    Common::percentSlider("Color Opacity", 0, 0, 10000, 0, 100, 1),
    Common::groupEnd(),
    Common::groupStart("Hue"),
    onFlag("Hue On"),
    channel("Hue Channel"),
    Common::angle("Hue", 0),
    Common::groupEnd(),
    Common::groupStart("Lightness"),
    onFlag("Lightness On"),
    channel("Lightness Channel"),
    mode("Lightness Mode"),
    factor("Lightness"),
    factorOffset("Lightness Offset"),
    Common::groupEnd(),
    Common::groupStart("Saturation"),
    onFlag("Saturation On"),
    channel("Saturation Channel"),
    mode("Saturation Mode"),
    factor("Saturation"),
    factorOffset("Saturation Offset"),
    Common::groupEnd(),
};
// The tail rows fill kScaleGroup + 1 up to kOn - 1, so the element's trailing parameters begin at
// kOn.
static_assert(sizeof(kTailRows) / sizeof(kTailRows[0]) == kOn - kScaleGroup - 1, "\"On\" follows");

// The three steps run in a fixed order, and an error skips the later ones. The "Scale" group start
// takes kScaleGroupId rather than the next identifier, which is why the list is split around it.
PF_Err addParams(PF_InData* in_data, PF_OutData*) {
    PF_Err err = Common::addParamRows(in_data, kHeadRows, kMap);
    if (!err) err = Common::addParamRow(in_data, Common::groupStart("Scale"), kScaleGroupId);
    if (!err) err = Common::addParamRows(in_data, kTailRows, kScaleGroup + 1);
    return err;
}

// A property group greyed while its on flag is off; its offset also while its mode is not
// Absolute.
struct GreyGroup {
    // Index of the group start. The on flag is at start + 1, and the members follow from start +
    // 2.
    int start;
    // For example, X has 3: its channel, move and offset rows at start + 2 through start + 4.
    int members;  // after the on flag
    // For Scale, 3 reaches Scale Mode (start + 3). The offset greyed by the mode is then start +
    // 5, "Scale Offset", and the member count stops before it.
    int modeOffset;  // from the start; 0 without a mode
};

// Counts match the group rows above. Molecule ID has channel, ID and threshold. Orientation has
// channel and three angles. Color has only Color Opacity. "Graphic Scaling Only" sits after Scale
// Offset and is never greyed here.
constexpr GreyGroup kGreyGroups[] = {
    {kMoleculeIdGroup, 3, 0}, {kTimeGroup, 3, 0},  {kXGroup, 3, 0},          {kYGroup, 3, 0},
    {kZGroup, 3, 0},          {kScaleGroup, 3, 3}, {kRotationGroup, 2, 0},   {kOrientationGroup, 4, 0},
    {kOpacityGroup, 3, 3},    {kColorGroup, 1, 0}, {kHueGroup, 2, 0},        {kLightnessGroup, 3, 3},
    {kSaturationGroup, 3, 3},
};

// Greys the group start and its members while the on flag is off. It then greys the offset while
// the flag is off or the mode is not Absolute. For example, with Opacity on in Relative mode, the
// channel, mode and value stay enabled and Opacity Offset is greyed. Greying stops at the first
// error.
PF_Err greyGroup(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[], const GreyGroup& g) {
    const bool off = params[g.start + 1]->u.bd.value == 0;
    PF_Err err = Orvane::grayOutParameter(in_data, suites, params, g.start, off);
    for (int k = 0; !err && k < g.members; ++k) {
        err = Orvane::grayOutParameter(in_data, suites, params, g.start + 2 + k, off);
    }
    if (!err && g.modeOffset) {
        // The mode popup sits at start + modeOffset, and its offset sits two rows later.
        const bool absolute = params[g.start + g.modeOffset]->u.pd.value == SpriteMap::kAbsolute;
        err = Orvane::grayOutParameter(in_data, suites, params, g.start + g.modeOffset + 2, off || !absolute);
    }
    return err;
}

// Groups are greyed first, in table order. Freeze Frame then greys Stretch and Map Time Offset
// while on, and Map Time(%) while off. Uniform scaling greys the Y and Z scales, since the guide
// then uses X for all three axes. Infinite Depth greys Depth.
PF_Err updateParams(int, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    PF_Err err = PF_Err_NONE;
    for (const GreyGroup& g : kGreyGroups) {
        if (!err) err = greyGroup(in_data, suites, params, g);
    }
    // Once a group fails, no further parameters are read or greyed.
    if (err) return err;
    const bool frozen = params[kFreezeFrame]->u.bd.value != 0;
    const bool uniform = params[kUniformScaling]->u.bd.value != 0;
    return Common::applyGreyStates(in_data, suites, params,
                                   {{kStretch, frozen},
                                    {kMapTimeOffset, frozen},
                                    {kMapTime, !frozen},
                                    {kScaleY, uniform},
                                    {kScaleZ, uniform},
                                    {kDepth, params[kInfiniteDepth]->u.bd.value != 0}});
}

// Without global data there is no plug-in id to find the Molecules effect with.
PF_Err requireGlobalData(PF_InData* in_data, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, PF_EventExtra*) {
    return in_data->global_data ? PF_Err_NONE : PF_Err_INTERNAL_STRUCT_DAMAGED;
}

// The suite handler lives in its own block, so it ends before SpriteMapHandleEvent builds its own.
// No layer is passed on.
PF_Err drawGuide(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_EventExtra* extra) {
    int pluginId = 0;
    {
        AEGP_SuiteHandler suites(in_data->pica_basicP);
        // A failed plug-in id lookup returns its error without drawing.
        if (const PF_Err err = Common::elementPluginId(in_data, suites, pluginId)) return err;
    }
    return Common::SpriteMapHandleEvent(pluginId, in_data, out_data, params, nullptr, extra);
}

// Bundles the match name, kOn, the event flags for composition, layer and effect windows, and the
// callbacks for runEffectorCommand.
constexpr Common::EffectorElement kMapElement{
    kMatchName, kOn,          0,       PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER | PF_CustomEFlag_EFFECT,
    addParams,  updateParams, requireGlobalData, drawGuide,
    nullptr};
// The element derives its parameter count and guide base from its fields. These must equal
// kParamCount and kGuideFirst, because the guide style is read from kGuideFirst.
static_assert(kMapElement.paramCount() == kParamCount && kMapElement.guideBase() == kGuideFirst, "123 parameters");

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace SpriteMap

namespace Common {

// Only guide-draw events are handled. Others return at once without touching evt_out_flags. When
// no size comes back, nothing is drawn but the event is still marked handled.
PF_Err SpriteMapHandleEvent(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef** params,
                            PF_LayerDef*, PF_EventExtra* extra) {
    namespace Param = ::SpriteMap::Param;
    if (!isGuideDraw(extra)) return PF_Err_NONE;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    std::optional<Orvane::Vector2<int>> size;
    // The "Map" popup is 1-based (items 1 to 10), so subtracting one gives slot 0 to 9.
    PF_Err err = getMoleculesMapSize(pluginId, in_data, suites, params[Param::kMap]->u.pd.value - 1, size);
    if (!err && size) {
        using Point = GuiDrawer::Point;
        // The map's corners are placed around the layer centre. For example, a 200x100 map on a
        // 1920x1080 layer spans (860,490) to (1060,590) before the transform.
        const double hw = size->x * 0.5, hh = size->y * 0.5;
        const Point c(in_data->width * 0.5, in_data->height * 0.5, 0.0);
        const bool uniform = params[Param::kUniformScaling]->u.bd.value != 0;
        // Percent becomes a factor, so 100 gives 1.0. With uniform scaling, X is used on all three
        // axes.
        const double sx = floatOf(params, Param::kScaleX) * 0.01;
        const Point scale =
            uniform ? Point(sx, sx, sx)
                    : Point(sx, floatOf(params, Param::kScaleY) * 0.01, floatOf(params, Param::kScaleZ) * 0.01);
        const Orvane::Matrix4<double> m =
            placementMatrix(pointOf(params, Param::kAnchorPoint, Param::kAnchorPointZ), scale,
                            {radiansOf(params, Param::kRotationX), radiansOf(params, Param::kRotationY),
                             radiansOf(params, Param::kRotationZ)},
                            pointOf(params, Param::kPosition, Param::kPositionZ));
        // The four corners go through the placement matrix. Width is then the q1 to q2 edge and
        // height the q1 to q3 edge, so rotation does not change the measured size.
        const Point q1 = Orvane::transformPoint(m, c + Point(-hw, -hh, 0));
        const Point q2 = Orvane::transformPoint(m, c + Point(hw, -hh, 0));
        const Point q3 = Orvane::transformPoint(m, c + Point(-hw, hh, 0));
        const Point q4 = Orvane::transformPoint(m, c + Point(hw, hh, 0));
        // The 1e-6 floor keeps the box non-degenerate when a scale is 0.
        const double width = std::max((q2 - q1).length(), 1e-6), height = std::max((q3 - q1).length(), 1e-6);
        const Point centre = (q1 + q2 + q3 + q4) * 0.25;
        // Infinite Depth replaces the Depth value with 0.9 times the layer width. For example, a
        // 1920-wide layer gives 1728.
        const double boxDepth =
            params[Param::kInfiniteDepth]->u.bd.value ? 0.9 * in_data->width : floatOf(params, Param::kDepth);
        // Colour and stroke width come from the guide parameters that start at kGuideFirst.
        const GuideStyle style = guideStyleOf(params, Param::kGuideFirst);
        GuiDrawer drawer(in_data, out_data, extra, suites);
        err = drawer.init();
        if (!err) err = drawer.drawStrokeCuboid(centre, E{}.rotate(m), width, height, boxDepth, style.color, style.width);
    }
    // Marked handled even when no size came back or drawing failed. The drawing error, if any, is
    // still returned.
    extra->evt_out_flags = PF_EO_HANDLED_EVENT;
    return err;
}

}  // namespace Common

// Every host command goes through runEffectorCommand with kMapElement.
ORVANE_EXPORT PF_Err EntryPointFuncSpriteMap(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                             PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runEffectorCommand(SpriteMap::kMapElement, cmd, in_data, out_data, params, output, extra);
}
