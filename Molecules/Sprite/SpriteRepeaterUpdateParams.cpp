// Visibility and greying of the Molecule Repeater group by its current settings.
#include "Atom/GroupUiUpdate.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "Sprite/SpriteRepeaterUi.h"

namespace Common {

namespace {

// A namespace of its own for reading the offsets unqualified: a unity build shares the anonymous
// namespace with the other sources of the folder.
namespace RepeaterGroupVisibility {

using namespace SpriteRepeaterGroup;
namespace Type = SpriteRepeaterType;

// One column per layout: Point, Line, Curve, Circle, Spiral, Polygon, Rectangle, Path,
// Text Layer, Grid, Layer, Plane, Disk, Cuboid, Sphere, Sphere(Surface). S shown, H hidden;
// D shown only in the Distance random mode and N only in the Number random mode.
constexpr VisibilityRow kVisibility[] = {
    {kPoint1, "HHSHHHHHHHHHHHHH"},         {kPoint2, "HHSHHHHHHHHHHHHH"},
    {kPoint3, "HHSHHHHHHHHHHHHH"},         {kPoint4, "HHSHHHHHHHHHHHHH"},
    {kPath, "HHHHHHHSHHHHHHHH"},           {kAllPaths, "HHHHHHHSHHHHHHHH"},
    {kTextLayer, "HHHHHHHHSHHHHHHH"},      {kOutlineIndex, "HHHHHHHHSHHHHHHH"},
    {kAllOutlines, "HHHHHHHHSHHHHHHH"},    {kPathTransform, "HHSHHHHSSHHHHHHH"},
    {kLayer, "HHHHHHHHHHSHHHHH"},          {kLayerDetails, "HHHHHHHHHHSHHHHH"},
    {kRandomMode, "HHHHHHHHHHHSSSSS"},     {kRandomDistance, "HHHHHHHHHHHDDDDD"},
    {kRandomSeed, "HHHHHHHHHHHSSSSS"},     {kNumberX, "SSSSSSSSSSSNNNNN"},
    {kWidth, "HSHHHHSHHSHSHSHH"},          {kAlignmentX, "HSHHHHHHHSSHHHHH"},
    {kOffsetX, "HHSSHSSSSHHHHHHH"},        {kNumberY, "HHHSHHHHHSSHHHHH"},
    {kHeight, "HSHHHHSHHSHSHSHH"},         {kAlignmentY, "HSHHHHHHHSSHHHHH"},
    {kOffsetY, "HHHSHHHHHHHHHHHH"},        {kNumberZ, "HHHHHHHHHSSHHHHH"},
    {kDepth, "HSSSSSSSSSSHHSHH"},          {kAlignmentZ, "HSSSSSSSSSSHHHHH"},
    {kBorderRadius, "HHHHHHSHHHHHHHHH"},   {kEvenRowOffset, "HHHHHHHHHSHHHHHH"},
    {kSides, "HHHHHSHHHHHHHHHH"},          {kCentralAngle, "HHSSSSSSSHHHHHHH"},
    {kRadius, "HHHSSSHHHHHHSHSS"},         {kRadius2, "HHHSSHHHHHHHHHHH"},
    {kAutoRotate, "HHSSSSSSSHHHHHHH"},
};

// The column of each "Repeater Type" value 1..20; separators (-1) change nothing.
constexpr int kColumnOfType[Type::kCount] = {0, -1, 1, 2, 3, 4, 5, 6, 7, 8, -1, 9, 10, -1, 11, 12, -1, 13, 14, 15};

// Layouts without an orientation of their own to follow.
bool withoutAutoOrient(A_long type) { return type == Type::kPoint || type == Type::kGrid || type == Type::kLayer; }

class GroupUpdate : private GroupUiUpdate {
public:
    using GroupUiUpdate::GroupUiUpdate;

    PF_Err run(bool hasChild) {
        const A_long type = value(kType);
        const int axes = getSpriteRepeaterDimensiosn(int(type) - 1);
        PF_Err err = initEffect();
        if (!err) err = applyLayout(type);
        if (!err) err = greyColorTransition(kColorTransitionMode, kColorTransitionPer, kColorTransitionSeed);
        if (!err) err = show(kOrderYTopic, axes >= 2);
        if (!err) err = show(kTransitionYTopic, axes >= 2);
        if (!err) err = show(kOrderZTopic, axes >= 3);
        if (!err) err = show(kTransitionZTopic, axes >= 3);
        if (!err) err = applyChild(type, hasChild);
        if (!err) err = show(kDelay, hasChild);
        if (!err) err = show(kDelayX, hasChild);
        if (!err) err = show(kDelayY, hasChild && axes >= 2);
        if (!err) err = show(kDelayZ, hasChild && axes >= 3);
        return err;
    }

private:
    // Opens the parameter's stream and shows or hides it.
    PF_Err show(int offset, bool shown) {
        const PF_Err err = bind(offset);
        return err ? err : setShown(streams_.back(), shown);
    }

    PF_Err applyLayout(A_long type) {
        if (type < 1 || type > Type::kCount || kColumnOfType[type - 1] < 0) return PF_Err_NONE;
        const int column = kColumnOfType[type - 1];
        const A_long randomMode = value(kRandomMode);
        PF_Err err = PF_Err_NONE;
        for (const VisibilityRow& row : kVisibility) {
            if (err) break;
            err = show(row.offset, shownInCell(row.columns[column], randomMode));
            if (!err && type == Type::kPath && row.offset == kPath) err = grey(kPath, value(kAllPaths) != 0);
            if (!err && type == Type::kTextLayer && row.offset == kOutlineIndex) {
                err = grey(kOutlineIndex, value(kAllOutlines) != 0);
            }
        }
        return err;
    }

    // Orientation inputs matter only where instances are handed back as seeds (no child).
    PF_Err applyChild(A_long type, bool hasChild) {
        const bool autoOrientShown = !hasChild && !withoutAutoOrient(type);
        PF_Err err = show(kAxisAutoOrient, !hasChild);
        if (!err) err = show(kAutoOrient, autoOrientShown);
        if (!err) err = show(kScatterOrientations, !hasChild);
        if (!err && !hasChild) err = grey(kAxisAutoOrient, autoOrientShown && value(kAutoOrient) != 0);
        return err;
    }
};

}  // namespace RepeaterGroupVisibility

}  // namespace

PF_Err SpriteRepeaterUpdateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                                  int base, bool hasChild) {
    if (!groupInParams(in_data, params, base, SpriteRepeaterGroup::kCount)) return PF_Err_INVALID_INDEX;
    return RepeaterGroupVisibility::GroupUpdate(pluginId, in_data, suites, params, base).run(hasChild);
}

}  // namespace Common
