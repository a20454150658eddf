/*
 * Builds the emitter block's parameter rows from shared tables at compile time and appends them in
 * offset order. Static asserts check that each section ends exactly where the next offset begins.
 * The layer details and scatter rows are copied with their checkboxes allowed to animate. The
 * colour-transition rows are copied with the mode limited to Per and Random. Control updates and
 * guide events go to the shared shape-block helpers.
 */
#include "Sprite/EmitterParams.h"

#include <array>
#include <iterator>

#include "Common/ParamRows.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/ShapeBlockUi.h"
#include "Sprite/SharedParamRows.h"

namespace Common {

namespace {

// The prefixed head rows end exactly at kLayerDetails, so the details can be appended right after
// them.
static_assert(kShapeBlockHeadCount == EmitterOffset::kLayerDetails, "the layer details follow the layer popup");

// The emitter's checkboxes may all be animated.
template <std::size_t N>
constexpr std::array<ParamRow, N> timeVaryingCheckboxes(const ParamRow* rows) {
    // Rows are copied one by one. Only checkbox rows lose the cannot-time-vary flag; every other
    // row keeps its flags. rows must hold at least N entries.
    std::array<ParamRow, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = rows[i];
        if (out[i].type == PF_Param_CHECKBOX) out[i].flags &= ~PF_ParamFlag_CANNOT_TIME_VARY;
    }
    return out;
}

// Offsets 26 .. 45.
constexpr auto kDetailsRows = timeVaryingCheckboxes<std::size(kLayerDetailsRows)>(kLayerDetailsRows);
static_assert(EmitterOffset::kLayerDetails + std::size(kDetailsRows) == EmitterOffset::kUseNumber,
              "the shape inputs follow the details");

static_assert(EmitterOffset::kUseNumber + std::size(kShapeBlockSizeRows) == EmitterOffset::kColorTransition,
              "the colour transition follows");

// Offsets 59 .. 67: the shared group, whose mode offers Per and Random only.
constexpr std::array<ParamRow, std::size(kColorTransitionRows)> colorTransitionRows() {
    std::array<ParamRow, std::size(kColorTransitionRows)> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = kColorTransitionRows[i];
    // Only the mode row's items change; its index is the mode offset minus the group's first
    // offset.
    rows[EmitterOffset::kColorTransitionMode - EmitterOffset::kColorTransition].items = "Per|Random";
    return rows;
}
constexpr auto kEmitterTransitionRows = colorTransitionRows();
static_assert(EmitterOffset::kColorTransition + std::size(kEmitterTransitionRows) == EmitterOffset::kScatter,
              "the scatter follows");

// Offsets 68 .. 87.
constexpr auto kSharedScatterRows = scatterRows(100000);
constexpr auto kEmitterScatterRows = timeVaryingCheckboxes<kSharedScatterRows.size()>(kSharedScatterRows.data());
static_assert(EmitterOffset::kScatter + std::size(kEmitterScatterRows) == EmitterOffset::kCount,
              "the scatter closes the block");

}  // namespace

// Sections go in offset order: head and sizes take the "Emitter" prefix, while details, colour
// transition and scatter keep their shared names. Once err is set, the later calls are skipped.
PF_Err EmitterParamsSetup(PF_InData* in_data, int base) {
    using namespace EmitterOffset;
    PF_Err err = addPrefixedParamRows(in_data, kShapeBlockHeadRows, base, "Emitter");
    if (!err) err = addParamRows(in_data, kDetailsRows, base + kLayerDetails);
    if (!err) err = addPrefixedParamRows(in_data, kShapeBlockSizeRows, base + kUseNumber, "Emitter");
    if (!err) err = addParamRows(in_data, kEmitterTransitionRows, base + kColorTransition);
    if (!err) err = addParamRows(in_data, kEmitterScatterRows, base + kScatter);
    return err;
}

PF_Err EmitterUpdateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                           int base, bool) {
    // The Per/Random item set keeps the mode popup in step with the rows added at setup.
    return updateShapeBlockUi(pluginId, in_data, suites, params, base, EmitterOffset::kCount,
                              ColorTransitionItems::kPerRandom);
}

PF_Err EmitterHandleEvent(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                          PF_LayerDef*, PF_EventExtra* extra, int base, int guide,
                          const Orvane::Matrix4<double>& orientation, Orvane::Vector3<double> position) {
    return handleShapeBlockEvent(pluginId, in_data, out_data, params, extra, base, guide, orientation, position);
}

}  // namespace Common
