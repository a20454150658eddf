// The Molecule Exploder effect: "Explode" keyframes, ten molecule slots, the exploder block
// at 251 and the flight of the released sprites. It renders nothing itself: the Molecules
// effect reads its parameters and builds the exploder generator from them.
#include <iterator>

#include "Common/ParamRows.h"
#include "ElementCommands.h"
#include "OrvaneGui.h"
#include "Sprite/ExploderParams.h"
#include "Sprite/GeneratorParamRows.h"
#include "Sprite/MoleculeExploderParams.h"
#include "Sprite/MoleculeSlotParams.h"
#include "orvane/plugin/entry.h"

namespace SpriteExploder {

namespace {

using namespace Common;
using namespace Param;

// The match name, returned by getPluginName and used in kEffect.
constexpr const char* kMatchName = "OrvaneMoleculeExploder";

constexpr A_long kOutFlags = PF_OutFlag_I_DO_DIALOG | PF_OutFlag_CUSTOM_UI | PF_OutFlag_I_AM_OBSOLETE |
                             PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_SEND_UPDATE_PARAMS_UI;
constexpr A_long kOutFlags2 =
    PF_OutFlag2_REVEALS_ZERO_ALPHA | PF_OutFlag2_SUPPORTS_SMART_RENDER | PF_OutFlag2_FLOAT_COLOR_AWARE;
// The assert fixes both flag words, so changing a flag means changing these asserted values and
// the record they match.
static_assert(kOutFlags == 0x06208020 && kOutFlags2 == 0x1480, "the registry record states these words");

// Positions 1 .. 6.
constexpr ParamRow kHeadRows[] = {
    checkbox("Explode", false),
    intSlider("Number", 5, 0, 10000000, 1, 20),
    floatSlider("Delay(sec)", 0, 0, 3000, 0, 10, 6),
    popup("Molecule Mode", "Sequential|Random", 1, 0),
    groupStart("Molecules"),
    intSlider("Molecule Number", 1, 1, 10, 1, 10, kStaticTwirly),
};
// Six head rows at 1 to 6 put the first slot at 7.
static_assert(1 + std::size(kHeadRows) == kFirstSlot, "the slots follow the head");

// The slots end just before "Position": the position right after them holds the placement rows'
// group end, which closes the "Molecules" group.
static_assert(kSlots.end() + 1 == kPosition, "the slots close the Molecules group");

// Positions 247 .. 250.
constexpr ParamRow kPlacementRows[] = {
    collapsedGroupEnd(),
    point("Position", 50, 50),
    floatSlider("Position Z", 0, -kMillion, kMillion, -500, 500, 1),
    groupStart("Exploder"),
};

constexpr ParamRow velocity(const char* name) { return floatSlider(name, 0, -kMillion, kMillion, -100, 100, 1); }
constexpr ParamRow scatterShare(const char* name) { return percentSlider(name, 0, -10000, 10000, -100, 100, 1); }
// An opacity-style percent from 0 to 100, with its own default.
constexpr ParamRow opacity(const char* name, double dephault) {
    return percentSlider(name, dephault, 0, 100, 0, 100, 1);
}
// A percent factor with a default of 100, allowed from 0 to 10000.
constexpr ParamRow factor(const char* name) { return percentSlider(name, 100, 0, 10000, 0, 200, 1); }
constexpr ParamRow seed(const char* name) { return intSlider(name, 0, -1000000, 1000000, 0, 10); }

// Positions 367 .. 384.
constexpr ParamRow kFlightRows[] = {
    collapsedGroupEnd(),
    groupStart("Velocities"),
    velocity("Velocity X"),
    velocity("Velocity Y"),
    velocity("Velocity Z"),
    scatterShare("Scatter Velocity"),
    velocity("Inherent Velocity"),
    scatterShare("Scatter Inherent Velocity"),
    velocity("Omnidirectional Velocity"),
    scatterShare("Scatter Omni. Velocity"),
    percentSlider("Resistance Coefficient", 0, 0, 100000, 0, 100, 1),
    checkbox("Resist Orientation", true),
    collapsedGroupEnd(),
    groupStart("Acceleration"),
    velocity("Acceleration X"),
    velocity("Acceleration Y"),
    velocity("Acceleration Z"),
    collapsedGroupEnd(),
};
// The block and the flight rows together must reach exactly to the Motion topic.
static_assert(kBlock + ExploderBlock::kCount + std::size(kFlightRows) == kMotion, "the Motion topic follows");

// Positions 404 .. 431.
constexpr ParamRow kSettingRows[] = {
    seed("Exploder Seed"),
    checkbox("Seed Changes Key by Key", true),
    checkbox("Reverse", false, kTwirly),
    percentSlider("Scale", 100, -100000, 100000, 0, 100, 2),
    checkbox("Graphic Scaling Only", false, kTwirly),
    angle("Rotation", 0),
    groupStart("Orientations"),
    angle("Orientation X", 0),
    angle("Orientation Y", 0),
    angle("Orientation Z", 0),
    angle("Orientation Speed X", 0),
    angle("Orientation Speed Y", 0),
    angle("Orientation Speed Z", 0),
    angle("Scatter Orientation Speed X", 0),
    angle("Scatter Orientation Speed Y", 0),
    angle("Scatter Orientation Speed Z", 0),
    opacity("Min Scatter Orientation Speed", 0),
    checkbox("Transform Orientation", true),
    collapsedGroupEnd(),
    opacity("Opacity", 100),
    color("Color", kOpaqueWhite),
    opacity("Color Opacity", 0),
    angle("Hue", 0),
    factor("Lightness"),
    factor("Saturation"),
    seed("Seed"),
    checkbox("On", true, kTwirly),
    groupStart("Guide"),
};
static_assert(kMotion + std::size(kMotionRows) + std::size(kSettingRows) == kGuide, "the guide style follows");
// The collapsed end after the guide style is the last parameter, so kParamCount counts it.
static_assert(kGuide + kGuiParamCount + 1 == kParamCount, "the guide group closes the list");

// The count is declared whatever happened, so the host sees the whole list it may hold.
PF_Err paramsSetup(PF_InData* in_data, PF_OutData* out_data) {
    // The rows are added in index order; the first error skips every later step and is returned.
    PF_Err err = addParamRows(in_data, kHeadRows, 1);
    if (!err) err = addMoleculeSlotParams(in_data, kSlots);
    if (!err) err = addParamRows(in_data, kPlacementRows, kPosition - 1);
    if (!err) err = ExploderParamsSetup(in_data, kBlock);
    if (!err) err = addParamRows(in_data, kFlightRows, kBlock + ExploderBlock::kCount);
    if (!err) err = addParamRows(in_data, kMotionRows, kMotion);
    if (!err) err = addParamRows(in_data, kSettingRows, kMotion + int(std::size(kMotionRows)));
    if (!err) err = GuiParamsSetup(in_data, kGuide);
    if (!err) err = addParamRow(in_data, collapsedGroupEnd(), kGuide + kGuiParamCount);
    if (!err) err = registerGuideUi(in_data);
    if (!err) err = nameOptionsButton(in_data, out_data);
    // Set even after an error.
    out_data->num_params = kParamCount;
    return err;
}

// The interface is refreshed whatever happens, so the host shows what did change.
PF_Err updateParamsUi(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]) {
    // The refresh is requested before the guard below, so it is set even when the call fails.
    out_data->out_flags |= PF_OutFlag_REFRESH_UI;
    // The host's list must hold every parameter before any index up to kParamCount is read.
    if (!params || in_data->num_params < kParamCount) return PF_Err_INVALID_INDEX;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    int pluginId = 0;
    PF_Err err = elementPluginId(in_data, suites, pluginId);
    if (!err) {
        // The slot rows are shown by "Molecule Number" and "Molecule Mode", with life-only timing.
        err = updateMoleculeSlotsUi(pluginId, in_data, suites, params, kSlots, params[kMoleculeNumber]->u.sd.value,
                                    params[kMoleculeMode]->u.pd.value, MoleculeSlotTiming::kLifeOnly);
    }
    // The exploder block is updated only after the slots succeeded.
    if (!err) err = ExploderUpdateParams(pluginId, in_data, suites, params, kBlock, false);
    return err;
}

PF_Err handleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef*,
                   PF_EventExtra* extra) {
    // Only draw events are handled; other events return with no error.
    if (!extra || extra->e_type != PF_Event_DRAW) return PF_Err_NONE;
    if (!params || in_data->num_params < kParamCount) return PF_Err_INVALID_INDEX;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    int pluginId = 0;
    const PF_Err err = elementPluginId(in_data, suites, pluginId);
    if (err) return err;
    // The point's coordinates are fixed-point with 16 fractional bits, so they are divided by
    // 65536 to give pixels.
    const PF_PointDef& p = params[kPosition]->u.td;
    const Orvane::Vector3<double> position(p.x_value / 65536.0, p.y_value / 65536.0, params[kPositionZ]->u.fs_d.value);
    // Unlike the emitter, the exploder passes no output layer and no orientation, only the
    // position.
    return ExploderHandleEvent(pluginId, in_data, out_data, params, nullptr, extra, kBlock, kGuide, position);
}

// Unlike the generator descriptors, this one carries its own out-flag words.
constexpr ElementEffectDescriptor kEffect{kMatchName, kOutFlags, kOutFlags2, paramsSetup, updateParamsUi, handleEvent};

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace SpriteExploder

ORVANE_EXPORT PF_Err EntryPointFuncSpriteExploder(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                  PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    // Every host command goes to the shared element runner with kEffect.
    return Common::runElementCommand(SpriteExploder::kEffect, cmd, in_data, out_data, params, output, extra);
}
