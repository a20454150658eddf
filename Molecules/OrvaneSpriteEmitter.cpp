// The Molecule Emitter effect: the birth rate, ten molecule slots, the emitter block at 249
// and the flight and looks of the emitted sprites. It renders nothing itself: the Molecules
// effect reads its parameters and builds the emitter generator from them.
#include <iterator>

#include "Common/GenerateR.h"
#include "ElementCommands.h"
#include "OrvaneGui.h"
#include "OrvaneSpriteEmitter.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/EmitterParams.h"
#include "Sprite/GeneratorEffect.h"
#include "Sprite/GeneratorParamRows.h"
#include "Sprite/MoleculeEmitterParams.h"
#include "Sprite/MoleculeSlotParams.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/plugin/entry.h"
#include "orvane/stream/stream.h"

namespace SpriteEmitter {

namespace {

using namespace Param;
using namespace Common;

// The match name, returned by getPluginName and used in the kEffect descriptor.
constexpr const char* kMatchName = "OrvaneMoleculeEmitter";

constexpr ParamRow velocity(const char* name) { return floatSlider(name, 0, -kMillion, kMillion, -100, 100, 1); }
constexpr ParamRow share(const char* name) { return percentSlider(name, 0, -10000, 10000, -100, 100, 1); }

// The head has exactly kFirstSlot - 1 rows, so the molecule slots start right after it.
static_assert(std::size(kBirthRateHeadRows) == kFirstSlot - 1, "the head, up to the slots");

// 245 .. 248.
constexpr ParamRow kPlacementRows[] = {
    collapsedGroupEnd(),
    point("Position", 50, 50),
    floatSlider("Position Z", 0, -kMillion, kMillion, -100, 100, 1),
    groupStart("Emitter"),
};
// The four placement rows must end exactly where the emitter block starts.
static_assert(std::size(kPlacementRows) == kBlock - kMoleculesEnd, "up to the emitter block");

// 337 .. 356.
constexpr ParamRow kFlightRows[] = {
    collapsedGroupEnd(),
    groupStart("Velocities"),
    velocity("Velocity X"),
    velocity("Velocity Y"),
    velocity("Velocity Z"),
    share("Scatter Velocity"),
    velocity("Inherent Velocity"),
    share("Scatter Inherent Velocity"),
    velocity("Omnidirectional Velocity"),
    share("Scatter Omni. Velocity"),
    share("Velocity From Motion"),
    share("Scatter Velocity From Motion"),
    percentSlider("Resistance Coefficient", 0, 0, 100000, 0, 100, 1),
    checkbox("Resist Orientation", true),
    collapsedGroupEnd(),
    groupStart("Acceleration"),
    velocity("Acceleration X"),
    velocity("Acceleration Y"),
    velocity("Acceleration Z"),
    collapsedGroupEnd(),
};
// The flight rows fill from the end of the emitter block up to the Motion topic.
static_assert(kBlockEnd + std::size(kFlightRows) == kMotion, "the Motion topic follows");

// 376 .. 403.
constexpr auto kLookRows = flyingSpriteRows("Emitter Seed");
static_assert(kBlock + EmitterOffset::kCount == kBlockEnd, "the block closes before the flight");
static_assert(kMotion + std::size(kMotionRows) + std::size(kLookRows) == kGuide, "the guide style follows");
static_assert(kGuide + kGuiParamCount + 1 == kCount, "the guide group closes the list");

// A refused direct parameter ends the list at once (a later one would sit at a shifted
// position). A refused block or guide group leaves the direct rows after it in place but
// skips the guide, the interface registration and the options button.
PF_Err paramsSetup(PF_InData* in_data, PF_OutData* out_data) {
    // The head, slots and placement rows are direct parameters: any refusal among them returns at
    // once, before the parameter count is set.
    PF_Err err = addParamRows(in_data, kBirthRateHeadRows, kNumber);
    if (!err) err = addMoleculeSlotParams(in_data, kSlots);
    if (!err) err = addParamRows(in_data, kPlacementRows, kMoleculesEnd);
    if (err) return err;
    // The block's error is held in pending rather than returned, so the flight, motion and look
    // rows still go in at their fixed positions.
    PF_Err pending = EmitterParamsSetup(in_data, kBlock);
    if (!err) err = addParamRows(in_data, kFlightRows, kBlockEnd);
    if (!err) err = addParamRows(in_data, kMotionRows, kMotion);
    if (!err) err = addParamRows(in_data, kLookRows, kMotion + int(std::size(kMotionRows)));
    if (err) return err;
    // The guide style is added only if nothing is pending.
    if (!pending) pending = GuiParamsSetup(in_data, kGuide);
    // The closing group end is added at its fixed position even when the guide style was skipped.
    if ((err = addParamRow(in_data, collapsedGroupEnd(), kGuide + kGuiParamCount))) return err;
    if (!pending) pending = registerGuideUi(in_data);
    if (!pending) pending = nameOptionsButton(in_data, out_data);
    // The count is set before the pending error returns, so the host gets the full list length
    // even when the block, guide, interface registration or options button failed.
    out_data->num_params = kCount;
    return pending;
}

PF_Err updateParamsUi(PF_InData* in_data, PF_ParamDef* params[]) {
    // The host's list must hold every parameter before any index up to kCount is read.
    if (!params || in_data->num_params < kCount) return PF_Err_INVALID_INDEX;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    int pluginId = 0;
    PF_Err err = elementPluginId(in_data, suites, pluginId);
    if (!err) {
        // The slot rows are shown by "Molecule Number" and "Molecule Mode", with life-only timing.
        err = updateMoleculeSlotsUi(pluginId, in_data, suites, params, kSlots, params[kMoleculeNumber]->u.sd.value,
                                    params[kMoleculeMode]->u.pd.value, MoleculeSlotTiming::kLifeOnly);
    }
    if (!err) err = EmitterUpdateParams(pluginId, in_data, suites, params, kBlock, false);
    return err;
}

// The turn that "Auto Orient" gives the emitter: its Z axis along the motion of "Position"
// over the next frame; the identity when the position stands still.
PF_Err autoOrientation(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites,
                       Orvane::Matrix4<double>& orientation) {
    Orvane::EffectHandle self(pluginId, in_data, suites);
    Orvane::Stream<AEGP_TwoDVal> position(pluginId, in_data, suites);
    Orvane::Stream<double> positionZ(pluginId, in_data, suites);
    PF_Err err = self.init();
    if (!err) err = position.init(self.get(), kPosition);
    if (!err) err = positionZ.init(self.get(), kPositionZ);
    // The step is taken as its absolute value, so the second sample always lies one frame later in
    // time, even when time_step is negative.
    const A_long step = in_data->time_step < 0 ? -in_data->time_step : in_data->time_step;
    Orvane::Vector3<double> p[2];
    for (int k = 0; k < 2 && !err; ++k) {
        // The first sample is at the current time, the second one step later.
        const A_Time t{in_data->current_time + k * step, in_data->time_scale};
        AEGP_TwoDVal xy{};
        double z = 0.0;
        err = position.getValue(t, AEGP_LTimeMode_LayerTime, false, &xy);
        if (!err) err = positionZ.getValue(t, AEGP_LTimeMode_LayerTime, false, &z);
        // The sample is stored even after a failed read, but the orientation below is set only if
        // every read succeeded.
        p[k] = {xy.x, xy.y, z};
    }
    // The Z axis is turned onto the position's change over that one frame.
    if (!err) orientation = turnZOnto(p[1] - p[0]);
    return err;
}

PF_Err handleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                   PF_EventExtra* extra) {
    // Only draw events are handled; any other event returns with no error.
    if (!extra || extra->e_type != PF_Event_DRAW) return PF_Err_NONE;
    if (!params || in_data->num_params < kCount) return PF_Err_INVALID_INDEX;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    int pluginId = 0;
    PF_Err err = elementPluginId(in_data, suites, pluginId);
    // The point's coordinates are fixed-point with 16 fractional bits; an x_value of 3276800 gives
    // 50 pixels.
    const PF_PointDef& p = params[kPosition]->u.td;
    const Orvane::Vector3<double> position(p.x_value / 65536.0, p.y_value / 65536.0, params[kPositionZ]->u.fs_d.value);
    Orvane::Matrix4<double> orientation;
    // The orientation is sampled only while "Auto Orient" is on and the plugin id was found;
    // otherwise the default-constructed matrix goes on.
    if (!err && params[kAutoOrient]->u.bd.value) err = autoOrientation(pluginId, in_data, suites, orientation);
    if (err) return err;
    return EmitterHandleEvent(pluginId, in_data, out_data, params, output, extra, kBlock, kGuide, orientation,
                              position);
}

// The emitter has no user-changed-parameter handler, so that slot is null.
constexpr GeneratorEffectDescriptor kEffect{kMatchName, paramsSetup, updateParamsUi, nullptr, handleEvent};

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace SpriteEmitter

ORVANE_EXPORT PF_Err EntryPointFuncSpriteEmitter(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                 PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    // Every host command goes to the shared generator runner with kEffect.
    return Common::runGeneratorCommand(SpriteEmitter::kEffect, cmd, in_data, out_data, params, output, extra);
}
