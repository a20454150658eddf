// Visibility and greying of a source-shape block by its current settings.
#include "Atom/GroupUiUpdate.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/ExploderParams.h"
#include "Sprite/ShapeBlockUi.h"

namespace Common {

namespace {

// A namespace of its own for reading the offsets unqualified: a unity build shares the anonymous
// namespace with the other sources of the folder.
namespace ShapeBlockVisibility {

using namespace ExploderBlock;
namespace Type = ExploderType;

// The emitter block keeps the exploder block's offsets up to its colour transition.
constexpr bool sameOffsets() {
    const int pairs[][2] = {{EmitterOffset::kType, kType},
                            {EmitterOffset::kAxisAutoOrient, kAxisAutoOrient},
                            {EmitterOffset::kPath, kPath},
                            {EmitterOffset::kLayerDetails, kLayerDetails},
                            {EmitterOffset::kLayerMapColorOpacity, kLayerMapColorOpacity},
                            {EmitterOffset::kUseNumber, kUseNumber},
                            {EmitterOffset::kAutoRotate, kAutoRotate},
                            {EmitterOffset::kAutoOrient, kAutoOrient},
                            {EmitterOffset::kColorTransitionMode, kColorTransitionMode},
                            {EmitterOffset::kColorTransitionPer, kColorTransitionPer},
                            {EmitterOffset::kColorTransitionSeed, kColorTransitionSeed},
                            {EmitterType::kLayer, Type::kLayer},
                            {EmitterType::kCount, Type::kCount}};
    for (const auto& pair : pairs) {
        if (pair[0] != pair[1]) return false;
    }
    return true;
}
static_assert(sameOffsets(), "one layout for both blocks");

// One column per shape: Point, Line, Path, Text Layer, Plane, Layer, Disk, Ring, Cuboid,
// Sphere, Sphere(Surface). S shown, H hidden, g shown and greyed while "Use Number" is off.
constexpr VisibilityRow kVisibility[] = {
    {kPath, "HHSHHHHHHHH"},        {kTextLayer, "HHHSHHHHHHH"},   {kPathTransform, "HHSSHHHHHHH"},
    {kLayer, "HHHHHSHHHHH"},       {kLayerDetails, "HHHHHSHHHHH"}, {kNumberX, "HgggggggggH"},
    {kWidth, "HSHHSHSSSSS"},       {kAlignmentX, "HSHHHHHHHHH"},  {kEvenRowOffset, "HHHHgHgHgHH"},
    {kNumberY, "HHHHgggHggg"},     {kHeight, "HSHHSHSSSSS"},      {kAlignmentY, "HSHHHHHHHHH"},
    {kNumberZ, "HHHHHHHHggg"},     {kDepth, "HSHHHHHHSSS"},       {kAlignmentZ, "HSHHHHHHHHH"},
    {kAutoRotate, "HHSSHHSSHHH"},
};

static_assert(everyRowHasColumns(kVisibility, 11), "one column per shape");

// The column of each "Exploder Type" value 1..14; a separator acts as the item after it.
constexpr int kColumnOfType[Type::kCount] = {0, 1, 1, 2, 3, 4, 4, 5, 6, 7, 8, 8, 9, 10};
constexpr int kPointColumn = 0;
constexpr int kLayerColumn = 5;

class BlockUpdate : private GroupUiUpdate {
public:
    using GroupUiUpdate::GroupUiUpdate;

    PF_Err run(ColorTransitionItems items) {
        const A_long type = value(kType);
        PF_Err err = initEffect();
        if (!err) err = applyShape(type);
        if (!err) err = applyAutoOrient(type);
        if (!err && items == ColorTransitionItems::kNormalPerRandom) {
            err = greyColorTransition(kColorTransitionMode, kColorTransitionPer, kColorTransitionSeed);
        }
        if (!err && items == ColorTransitionItems::kPerRandom) err = greyPerOrSeed();
        return err;
    }

private:
    // Per greys the seed and Random the count; any other value changes nothing.
    PF_Err greyPerOrSeed() {
        const A_long mode = value(kColorTransitionMode);
        if (mode != 1 && mode != 2) return PF_Err_NONE;
        const PF_Err err = grey(kColorTransitionPer, mode == 2);
        return err ? err : grey(kColorTransitionSeed, mode == 1);
    }

    PF_Err show(int offset, bool shown) {
        const PF_Err err = bind(offset);
        return err ? err : setShown(streams_.back(), shown);
    }

    PF_Err applyShape(A_long type) {
        if (type < 1 || type > Type::kCount) return PF_Err_NONE;
        const int column = kColumnOfType[type - 1];
        const bool numbered = value(kUseNumber) != 0;
        PF_Err err = grey(kUseNumber, column == kPointColumn);
        for (const VisibilityRow& row : kVisibility) {
            if (err) break;
            const char cell = row.columns[column];
            err = show(row.offset, cell != 'H');
            if (!err && cell == 'g') err = grey(row.offset, !numbered);
            if (!err && row.offset == kLayerDetails && column == kLayerColumn) err = greyLayerDetails();
        }
        return err;
    }

    PF_Err greyLayerDetails() {
        const bool frozen = value(kFreezeFrame) != 0;
        PF_Err err = grey(kStretch, frozen);
        if (!err) err = grey(kTimeOffset, frozen);
        if (!err) err = grey(kTimeFraction, !frozen);
        if (!err) err = greyWhileOff(kLayerMapScaleOn, kLayerMapScaleChannel, kLayerMapGraphicScalingOnly);
        if (!err) err = greyWhileOff(kLayerMapOpacityOn, kLayerMapOpacityChannel, kLayerMapOpacityOffset);
        if (!err) err = greyWhileOff(kLayerMapColorOn, kLayerMapColorOpacity, kLayerMapColorOpacity);
        return err;
    }

    // Greys first .. last while the switch is off.
    PF_Err greyWhileOff(int switchOffset, int first, int last) {
        const bool off = value(switchOffset) == 0;
        PF_Err err = PF_Err_NONE;
        for (int offset = first; !err && offset <= last; ++offset) err = grey(offset, off);
        return err;
    }

    // The Point shape has no outward vector to follow.
    PF_Err applyAutoOrient(A_long type) {
        const bool point = type == Type::kPoint;
        PF_Err err = show(kAutoOrient, !point);
        if (!err) err = grey(kAxisAutoOrient, !point && value(kAutoOrient) != 0);
        return err;
    }
};

}  // namespace ShapeBlockVisibility

}  // namespace

PF_Err updateShapeBlockUi(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                          int base, int count, ColorTransitionItems items) {
    if (!groupInParams(in_data, params, base, count)) return PF_Err_INVALID_INDEX;
    return ShapeBlockVisibility::BlockUpdate(pluginId, in_data, suites, params, base).run(items);
}

}  // namespace Common
