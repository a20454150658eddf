// The Molecule Exploder effect: "Explode" keyframes, ten molecule slots, the exploder block
// at 251 and the flight of the released sprites. It renders nothing itself: the Molecules
// effect reads its parameters and builds the exploder generator from them.
#include <iterator>
#include <string>

#include "Common/ParamRows.h"
#include "ElementCommands.h"
#include "OrvaneGui.h"
#include "Sprite/ExploderParams.h"
#include "Sprite/ExploderSlots.h"
#include "Sprite/GeneratorParamRows.h"
#include "Sprite/MoleculeExploderParams.h"
#include "orvane/plugin/entry.h"

namespace {

using namespace Common;
using namespace SpriteExploder::Param;

constexpr const char* kMatchName = "OrvaneMoleculeExploder";

constexpr A_long kOutFlags = PF_OutFlag_I_DO_DIALOG | PF_OutFlag_CUSTOM_UI | PF_OutFlag_I_AM_OBSOLETE |
                             PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_SEND_UPDATE_PARAMS_UI;
constexpr A_long kOutFlags2 =
    PF_OutFlag2_REVEALS_ZERO_ALPHA | PF_OutFlag2_SUPPORTS_SMART_RENDER | PF_OutFlag2_FLOAT_COLOR_AWARE;
static_assert(kOutFlags == 0x06208020 && kOutFlags2 == 0x1480, "the registry record states these words");

constexpr PF_Pixel kWhite{255, 255, 255, 255};
constexpr const char* kMoleculeItems =
    "Molecule 1|Molecule 2|Molecule 3|Molecule 4|Molecule 5|Molecule 6|Molecule 7|Molecule 8|Molecule 9|Molecule 10";

// Positions 1 .. 6.
constexpr ParamRow kHeadRows[] = {
    checkbox("Explode", false),
    intSlider("Number", 5, 0, 10000000, 1, 20),
    floatSlider("Delay(sec)", 0, 0, 3000, 0, 10, 6),
    popup("Molecule Mode", "Sequential|Random", 1, 0),
    groupStart("Molecules"),
    intSlider("Molecule Number", 1, 1, 10, 1, 10, kStaticTwirly),
};
static_assert(1 + std::size(kHeadRows) == kFirstSlot, "the slots follow the head");

// One slot; each name is followed by the slot's number (and the tail "(sec)" where a row
// has one). The ID popup's default is the slot's own molecule.
constexpr ParamRow kSlotRows[] = {
    groupStart("Molecule "),
    popup("Molecule ID ", kMoleculeItems, 1, kStaticTwirly),
    intSlider("Molecule Times ", 1, 1, 10000, 1, 5, kStaticTwirly),
    floatSlider("Molecule Probability ", 1, 0.00001, 100000, 0.01, 10, 2, kStaticTwirly),
    secondsSlider("Molecule In Point ", 0, -3000, 3000, -10, 10, 5),
    secondsSlider("Molecule Duration ", 1, -3000, 3000, -10, 10, 5),
    secondsSlider("Molecule Life ", 1, 0, 3000, 0, 10, 5),
    groupStart("Molecule Transform "),
    percentSlider("Molecule Scale ", 100, 0, 100000, 0, 100, 2, kStaticTwirly),
    angle("Molecule Rotation ", 0, kStaticTwirly),
    percentSlider("Molecule Opacity ", 100, 0, 100, 0, 100, 1, kStaticTwirly),
    color("Molecule Color ", kWhite, kStaticTwirly),
    percentSlider("Molecule Color Opacity ", 0, 0, 100, 0, 100, 1, kStaticTwirly),
    angle("Molecule Hue ", 0, kStaticTwirly),
    percentSlider("Molecule Lightness ", 100, 0, 10000, 0, 200, 1, kStaticTwirly),
    percentSlider("Molecule Saturation ", 100, 0, 10000, 0, 200, 1, kStaticTwirly),
    groupEnd(),
    groupStart("Molecule Details "),
    popup("Molecule Loop Type ", "One Shot|Loop|Pingpong|Random Sampling", 1),
    floatSlider("Molecule Loop ", 1, 0, 1000, 1, 5, 2),
    checkbox("Molecule Randomize Start Time ", false),
    intSlider("Molecule Start Time Seed ", 0, -1000000, 1000000, 0, 10),
    collapsedGroupEnd(),
    collapsedGroupEnd(),
};
static_assert(std::size(kSlotRows) == kSlotStride, "24 rows a slot");
static_assert(kFirstSlot + kSlotCount * kSlotStride + 1 == kPosition, "the slots close the Molecules group");

// Positions 247 .. 250.
constexpr ParamRow kPlacementRows[] = {
    collapsedGroupEnd(),
    point("Position", 50, 50),
    floatSlider("Position Z", 0, -kMillion, kMillion, -500, 500, 1),
    groupStart("Exploder"),
};

constexpr ParamRow velocity(const char* name) { return floatSlider(name, 0, -kMillion, kMillion, -100, 100, 1); }
constexpr ParamRow scatterShare(const char* name) { return percentSlider(name, 0, -10000, 10000, -100, 100, 1); }
constexpr ParamRow opacity(const char* name, double dephault) {
    return percentSlider(name, dephault, 0, 100, 0, 100, 1);
}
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
    color("Color", kWhite),
    opacity("Color Opacity", 0),
    angle("Hue", 0),
    factor("Lightness"),
    factor("Saturation"),
    seed("Seed"),
    checkbox("On", true, kTwirly),
    groupStart("Guide"),
};
static_assert(kMotion + std::size(kMotionRows) + std::size(kSettingRows) == kGuide, "the guide style follows");
static_assert(kGuide + kGuiParamCount + 1 == kParamCount, "the guide group closes the list");

constexpr ExploderSlotLayout kSlotLayout{kFirstSlot, kSlotStride};

// Slot rows with the slot's number; group ends take none. A name that the number would push
// past the host's 31 characters loses the blank before the number.
PF_Err addSlot(PF_InData* in_data, int slot) {
    const std::string number = std::to_string(slot + 1);
    const int first = kSlotLayout.at(slot, 0);
    PF_Err err = PF_Err_NONE;
    for (std::size_t k = 0; !err && k < std::size(kSlotRows); ++k) {
        ParamRow row = kSlotRows[k];
        std::string name = row.name;
        if (row.type == PF_Param_GROUP_END) {
            err = addParamRow(in_data, row, first + int(k));
            continue;
        }
        if (name.size() + number.size() > sizeof(PF_ParamDef{}.name) - 1 && name.back() == ' ') name.pop_back();
        row.name = name.c_str();
        if (int(k) == kSlotLayout.id) row.dephault = slot + 1;
        err = addParamRow(in_data, row, first + int(k), number.c_str());
    }
    return err;
}

// The count is declared whatever happened, so the host sees the whole list it may hold.
PF_Err paramsSetup(PF_InData* in_data, PF_OutData* out_data) {
    PF_Err err = addParamRows(in_data, kHeadRows, 1);
    for (int slot = 0; !err && slot < kSlotCount; ++slot) err = addSlot(in_data, slot);
    if (!err) err = addParamRows(in_data, kPlacementRows, kPosition - 1);
    if (!err) err = ExploderParamsSetup(in_data, kBlock);
    if (!err) err = addParamRows(in_data, kFlightRows, kBlock + ExploderBlock::kCount);
    if (!err) err = addParamRows(in_data, kMotionRows, kMotion);
    if (!err) err = addParamRows(in_data, kSettingRows, kMotion + int(std::size(kMotionRows)));
    if (!err) err = GuiParamsSetup(in_data, kGuide);
    if (!err) err = addParamRow(in_data, collapsedGroupEnd(), kGuide + kGuiParamCount);
    if (!err) err = registerGuideUi(in_data);
    if (!err) err = nameOptionsButton(in_data, out_data);
    out_data->num_params = kParamCount;
    return err;
}

A_long valueOf(PF_ParamDef* params[], int index) {
    const PF_ParamDef& def = *params[index];
    return def.param_type == PF_Param_SLIDER ? def.u.sd.value : def.u.pd.value;
}

// The interface is refreshed whatever happens, so the host shows what did change.
PF_Err updateParamsUi(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]) {
    out_data->out_flags |= PF_OutFlag_REFRESH_UI;
    if (!params || in_data->num_params < kParamCount) return PF_Err_INVALID_INDEX;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    int pluginId = 0;
    PF_Err err = elementPluginId(in_data, suites, pluginId);
    if (!err) {
        err = updateExploderSlotsUi(pluginId, in_data, suites, params, kSlotLayout,
                                    int(valueOf(params, kMoleculeMode)), int(valueOf(params, kMoleculeNumber)));
    }
    if (!err) err = ExploderUpdateParams(pluginId, in_data, suites, params, kBlock, false);
    return err;
}

PF_Err handleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef*,
                   PF_EventExtra* extra) {
    if (!extra || extra->e_type != PF_Event_DRAW) return PF_Err_NONE;
    if (!params || in_data->num_params < kParamCount) return PF_Err_INVALID_INDEX;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    int pluginId = 0;
    const PF_Err err = elementPluginId(in_data, suites, pluginId);
    if (err) return err;
    const PF_PointDef& p = params[kPosition]->u.td;
    const Orvane::Vector3<double> position(p.x_value / 65536.0, p.y_value / 65536.0, params[kPositionZ]->u.fs_d.value);
    return ExploderHandleEvent(pluginId, in_data, out_data, params, nullptr, extra, kBlock, kGuide, position);
}

constexpr ElementEffectDescriptor kEffect{kMatchName, kOutFlags, kOutFlags2, paramsSetup, updateParamsUi, handleEvent};

}  // namespace

namespace SpriteExploder {
const char* getPluginName() { return kMatchName; }
}  // namespace SpriteExploder

ORVANE_EXPORT PF_Err EntryPointFuncSpriteExploder(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                  PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return runElementCommand(kEffect, cmd, in_data, out_data, params, output, extra);
}
