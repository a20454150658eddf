// Visibility and greying of the "Repeater" group by its current settings.
#include <iterator>

#include "Atom/GroupUiUpdate.h"
#include "Atom/RepeaterParams.h"
#include "Atom/RepeaterUi.h"

namespace Common {

namespace {

using namespace RepeaterGroup;

// One column per layout: Point, Line, Curve, Circle, Spiral, Polygon, Rectangle, Path,
// Text Layer, Grid, Plane, Disk. S shown, H hidden; D shown only in the Distance random
// mode and N only in the Number random mode.
constexpr VisibilityRow kVisibility[] = {
    {kPoint1, "HHSHHHHHHHHH"},        {kPoint2, "HHSHHHHHHHHH"},       {kPoint3, "HHSHHHHHHHHH"},
    {kPoint4, "HHSHHHHHHHHH"},        {kPath, "HHHHHHHSHHHH"},         {kAllPaths, "HHHHHHHSHHHH"},
    {kTextLayer, "HHHHHHHHSHHH"},     {kOutlineIndex, "HHHHHHHHSHHH"}, {kAllOutlines, "HHHHHHHHSHHH"},
    {kPathTransform, "HHSHHHHSSHHH"}, {kRandomMode, "HHHHHHHHHHSS"},   {kRandomDistance, "HHHHHHHHHHDD"},
    {kRandomSeed, "HHHHHHHHHHSS"},    {kNumberX, "SSSSSSSSSSNN"},      {kWidth, "HSHHHHSHHSSH"},
    {kAlignmentX, "HSHHHHHHHSHH"},    {kOffsetX, "HSSSSSSSSSSS"},      {kNumberY, "HHHSHHHHHSHH"},
    {kDelayY, "HHHSHHHHHSHH"},        {kHeight, "HHHHHHSHHSSH"},       {kAlignmentY, "HHHHHHHHHSHH"},
    {kOffsetY, "HHHSHHHHHSHH"},       {kBorderRadius, "HHHHHHSHHHHH"}, {kEvenRowOffset, "HHHHHHHHHSHH"},
    {kSides, "HHHHHSHHHHHH"},         {kCentralAngle, "HHHSSSHHHHHH"}, {kRadius, "HHHSSSHHHHHS"},
    {kRadius2, "HHHSSHHHHHHH"},       {kRotation, "HSHSSSSHHSSS"},     {kAutoRotate, "HSSSSSSSSSSS"},
    {kOrderYTopic, "HHHSHHHHHSHH"},   {kTransitionYTopic, "HHHSHHHHHSHH"},
};

// The column of each "Repeater Type" value 1..15; a separator takes the column after it.
constexpr int kColumnOfType[RepeaterType::kCount] = {0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 10, 10, 11};

// Shown only on the Repeater atom.
constexpr int kRepeaterAtomOnly[] = {kScatterSeed, kDrawMode, kDrawSeed};

class GroupUpdate : private GroupUiUpdate {
public:
    using GroupUiUpdate::GroupUiUpdate;

    PF_Err run(bool repeaterAtom) {
        PF_Err err = initEffect();
        for (const VisibilityRow& row : kVisibility) {
            if (err) break;
            err = bind(row.offset);
        }
        const A_long type = value(kType);
        if (!err && type >= 1 && type <= RepeaterType::kCount) err = applyLayout(type);
        if (!err) err = greyColorTransition(kColorTransitionMode, kColorTransitionPer, kColorTransitionSeed);
        if (!err) err = applyRepeaterAtomOnly(repeaterAtom);
        return err;
    }

private:
    // The streams of kVisibility are the first ones bound, in its order.
    PF_Err applyLayout(A_long type) {
        const int column = kColumnOfType[type - 1];
        const A_long randomMode = value(kRandomMode);
        PF_Err err = PF_Err_NONE;
        for (std::size_t i = 0; i < std::size(kVisibility) && !err; ++i) {
            const int offset = kVisibility[i].offset;
            err = setShown(streams_[i], shownInCell(kVisibility[i].columns[column], randomMode));
            if (!err && type == RepeaterType::kPath && offset == kPath) err = grey(kPath, value(kAllPaths) != 0);
            if (!err && type == RepeaterType::kTextLayer && offset == kOutlineIndex) {
                err = grey(kOutlineIndex, value(kAllOutlines) != 0);
            }
        }
        return err;
    }

    PF_Err applyRepeaterAtomOnly(bool repeaterAtom) {
        const std::size_t first = streams_.size();
        PF_Err err = PF_Err_NONE;
        for (const int offset : kRepeaterAtomOnly) {
            if (err) break;
            err = bind(offset);
        }
        for (std::size_t i = first; i < streams_.size() && !err; ++i) err = setShown(streams_[i], repeaterAtom);
        return err;
    }
};

}  // namespace

PF_Err RepeaterUpdateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                            int base, bool repeaterAtom) {
    if (!groupInParams(in_data, params, base, kCount)) return PF_Err_INVALID_INDEX;
    return GroupUpdate(pluginId, in_data, suites, params, base).run(repeaterAtom);
}

}  // namespace Common
