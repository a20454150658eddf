// The Molecule Transporter effect: "Number[/sec]", ten molecule slots, an emitter and a
// collector shape (a transporter block each), scatter, Motion and the sprite settings. It
// renders nothing itself: the Molecules effect reads its parameters and builds a transporter
// generator from them. Its guides are the two shapes, the emitter's first.
#include <iterator>

#include "Atom/GroupUiUpdate.h"
#include "ElementCommands.h"
#include "OrvaneGui.h"
#include "OrvaneSpriteTransporter.h"
#include "Sprite/GeneratorEffect.h"
#include "Sprite/MoleculeSlotParams.h"
#include "Sprite/MoleculeTransporterParams.h"
#include "Sprite/SharedParamRows.h"
#include "Sprite/TransporterParams.h"
#include "orvane/plugin/entry.h"

namespace SpriteTransporter {

namespace {

using namespace Common;
using namespace Param;

constexpr const char* kMatchName = "OrvaneMoleculeTransporter";

static_assert(kGuideStyle + kGuiParamCount == kGuideEnd, "the guide style fills its group");
static_assert(kEmitterBase + TransporterBlock::kCount == kEmitterEnd, "the emitter block fills its group");
static_assert(kCollectorBase + TransporterBlock::kCount == kCollectorEnd, "the collector block fills its group");

constexpr double kMillion = 1000000;

constexpr ParamRow positionZ(const char* name) { return floatSlider(name, 0, -kMillion, kMillion, -100, 100, 1); }

static_assert(std::size(kBirthRateHeadRows) == kFirstSlot - 1, "the head, up to the slots");

// The end of the group before, then a shape's centre (x in percent of the layer) and its group.
constexpr std::array<ParamRow, 4> shapeHeadRows(const char* position, const char* zName, const char* group,
                                                double x) {
    return {{collapsedGroupEnd(), point(position, x, 50), positionZ(zName), groupStart(group)}};
}
// 245 .. 248 and 275 .. 278.
constexpr auto kEmitterRows = shapeHeadRows("Emitter Position", "Emitter Position Z", "Emitter", 25);
constexpr auto kCollectorRows = shapeHeadRows("Collector Position", "Collector Position Z", "Collector", 75);
static_assert(kMoleculesEnd + kEmitterRows.size() == kEmitterBase, "up to the emitter block");
static_assert(kEmitterEnd + kCollectorRows.size() == kCollectorBase, "up to the collector block");

// 305 .. 325: the end of the collector's group and "Scatter", closed.
constexpr std::array<ParamRow, 21> scatterGroupRows() {
    std::array<ParamRow, 21> rows{{collapsedGroupEnd()}};
    const auto scatter = scatterRows(100000);
    for (std::size_t i = 0; i < scatter.size(); ++i) rows[i + 1] = scatter[i];
    rows.back().flags = kTwirly;
    return rows;
}
constexpr auto kScatterRows = scatterGroupRows();
static_assert(kCollectorEnd + kScatterRows.size() == kMotion, "up to Motion");

static_assert(kMotion + std::size(kMotionRows) == kTransporterSeed, "Motion, then the sprite settings");

// 345 .. 372.
constexpr auto kSpriteRows = flyingSpriteRows("Transporter Seed");
static_assert(kTransporterSeed + std::size(kSpriteRows) == kGuideStyle, "up to the guide style");

// A refused parameter or group ends the list at once (a later one would sit at a shifted
// position); the count is declared once every parameter is in.
PF_Err paramsSetup(PF_InData* in_data, PF_OutData* out_data) {
    PF_Err err = addParamRows(in_data, kBirthRateHeadRows, kNumber);
    if (!err) err = addMoleculeSlotParams(in_data, kSlots);
    if (!err) err = addParamRows(in_data, kEmitterRows, kMoleculesEnd);
    if (!err) err = TransporterParamsSetup(in_data, kEmitterBase, "Emitter");
    if (!err) err = addParamRows(in_data, kCollectorRows, kEmitterEnd);
    if (!err) err = TransporterParamsSetup(in_data, kCollectorBase, "Collector");
    if (!err) err = addParamRows(in_data, kScatterRows, kCollectorEnd);
    if (!err) err = addParamRows(in_data, kMotionRows, kMotion);
    if (!err) err = addParamRows(in_data, kSpriteRows, kTransporterSeed);
    if (!err) err = GuiParamsSetup(in_data, kGuideStyle);
    if (!err) err = addParamRow(in_data, collapsedGroupEnd(), kGuideEnd);
    if (err) return err;
    err = registerGuideUi(in_data);
    if (!err) err = nameOptionsButton(in_data, out_data);
    out_data->num_params = kCount;
    return err;
}

// The interface is refreshed whatever happens, so the host shows what did change.
PF_Err updateParamsUi(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]) {
    out_data->out_flags |= PF_OutFlag_REFRESH_UI;
    if (!groupInParams(in_data, params, 1, kCount - 1)) return PF_Err_INVALID_INDEX;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    int pluginId = 0;
    PF_Err err = elementPluginId(in_data, suites, pluginId);
    if (!err) {
        err = updateMoleculeSlotsUi(pluginId, in_data, suites, params, kSlots, params[kMoleculeNumber]->u.sd.value,
                                    params[kMoleculeMode]->u.pd.value, MoleculeSlotTiming::kLifeOnly);
    }
    if (!err) err = TransporterUpdateParams(pluginId, in_data, suites, params, kEmitterBase);
    if (!err) err = TransporterUpdateParams(pluginId, in_data, suites, params, kCollectorBase);
    return err;
}

Orvane::Vector3<double> centreOf(PF_ParamDef* params[], int position, int positionZ) {
    const PF_PointDef& p = params[position]->u.td;
    return {p.x_value / 65536.0, p.y_value / 65536.0, params[positionZ]->u.fs_d.value};
}

PF_Err handleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                   PF_EventExtra* extra) {
    if (!extra || extra->e_type != PF_Event_DRAW) return PF_Err_NONE;
    if (!groupInParams(in_data, params, 1, kCount - 1)) return PF_Err_INVALID_INDEX;
    const PF_Err err = TransporterHandleEvent(in_data, out_data, params, output, extra, kEmitterBase, kGuideStyle,
                                              centreOf(params, kEmitterPosition, kEmitterPositionZ));
    if (err) return err;
    return TransporterHandleEvent(in_data, out_data, params, output, extra, kCollectorBase, kGuideStyle,
                                  centreOf(params, kCollectorPosition, kCollectorPositionZ));
}

constexpr ElementEffectDescriptor kEffect{kMatchName,     kGeneratorOutFlags, kGeneratorOutFlags2,
                                          paramsSetup,    updateParamsUi,     handleEvent};

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace SpriteTransporter

ORVANE_EXPORT PF_Err EntryPointFuncSpriteTransporter(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                     PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runElementCommand(SpriteTransporter::kEffect, cmd, in_data, out_data, params, output, extra);
}
