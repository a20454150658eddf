/*
 * Adds the exploder block's parameters table by table at base plus each offset, and passes the
 * block's control updates and guide events to the shared shape-block helpers. The static asserts
 * check when it builds that each table's length puts the next table exactly at the offset its
 * identifier names. A table that grows or shrinks then fails to build instead of moving every
 * later parameter.
 */
#include "Sprite/ExploderParams.h"

#include <iterator>

#include "Common/ParamRows.h"
#include "Sprite/ShapeBlockUi.h"
#include "Sprite/SharedParamRows.h"

namespace Common {

namespace {

static_assert(kShapeBlockHeadCount == ExploderBlock::kLayerDetails, "the layer details follow the layer popup");
static_assert(ExploderBlock::kLayerDetails + std::size(kLayerDetailsRows) == ExploderBlock::kUseNumber,
              "the shape inputs follow the details");

// The head, details, size and colour transition rows fill every position up to kTransition - 1,
// where the first transition group opens.
static_assert(ExploderBlock::kUseNumber + std::size(kShapeBlockSizeRows) + std::size(kColorTransitionRows) ==
                  ExploderBlock::kTransition - 1,
              "the transition group follows the colour transition");

// One transition block; the suffix goes after each stem and before its tail.
constexpr auto kExploderTransitionRows = transitionRows(100000);
static_assert(ExploderBlock::kTransition + std::size(kExploderTransitionRows) + 2 == ExploderBlock::kTransition2,
              "two group rows between the blocks");

// Offsets 96 .. 115.
constexpr auto kExploderScatterRows = scatterRows(100000);
// The 1 is block 2's group end; the scatter rows follow it with no group of their own.
static_assert(ExploderBlock::kTransition2 + std::size(kExploderTransitionRows) + 1 + std::size(kExploderScatterRows) ==
                  ExploderBlock::kCount,
              "the scatter closes the block");

PF_Err addTransitionBlock(PF_InData* in_data, int first, const char* suffix) {
    return addParamRows(in_data, kExploderTransitionRows, first, suffix);
}

}  // namespace

PF_Err ExploderParamsSetup(PF_InData* in_data, int base) {
    using namespace ExploderBlock;
    // The calls run in offset order because the rows are appended, and only the head and size rows
    // take the "Exploder" prefix.
    PF_Err err = addPrefixedParamRows(in_data, kShapeBlockHeadRows, base, "Exploder");
    if (!err) err = addParamRows(in_data, kLayerDetailsRows, base + kLayerDetails);
    if (!err) err = addPrefixedParamRows(in_data, kShapeBlockSizeRows, base + kUseNumber, "Exploder");
    if (!err) err = addParamRows(in_data, kColorTransitionRows, base + kUseNumber + int(std::size(kShapeBlockSizeRows)));
    if (!err) err = addParamRow(in_data, groupStart("Transition"), base + kTransition - 1);
    if (!err) err = addTransitionBlock(in_data, base + kTransition, "");
    // Both asserts force twelve rows per transition block, so this group end sits at 69 + 12 = 81
    // and the second group opens at 82.
    if (!err) err = addParamRow(in_data, groupEnd(), base + kTransition + int(std::size(kExploderTransitionRows)));
    if (!err) err = addParamRow(in_data, groupStart("Transition2"), base + kTransition2 - 1);
    if (!err) err = addTransitionBlock(in_data, base + kTransition2, " 2");
    if (!err) err = addParamRow(in_data, groupEnd(), base + kTransition2 + int(std::size(kExploderTransitionRows)));
    if (!err) {
        // 83 + 12 + 1 = 96, the first position after block 2's group end.
        err = addParamRows(in_data, kExploderScatterRows,
                           base + kTransition2 + int(std::size(kExploderTransitionRows)) + 1);
    }
    return err;
}

PF_Err ExploderUpdateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                            int base, bool) {
    // The trailing flag is not read here; the block's parameter count and the colour transition
    // item set go to the shared updater.
    return updateShapeBlockUi(pluginId, in_data, suites, params, base, ExploderBlock::kCount,
                              ColorTransitionItems::kNormalPerRandom);
}

PF_Err ExploderHandleEvent(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                           PF_LayerDef*, PF_EventExtra* extra, int base, int guide, Orvane::Vector3<double> position) {
    return handleShapeBlockEvent(pluginId, in_data, out_data, params, extra, base, guide, {}, position);
}

}  // namespace Common
