/*
 * Builds the shared parameter groups from constant row tables and adds each at the caller's first
 * index, one row per offset of the group's enum. WipeUpdateParams looks up which wipe members the
 * chosen type uses and greys the others. convertBlendingMode and applyHls are pure lookups and
 * colour maths. RefreshCache walks every effect on the commanding effect's layer and, for each
 * whose match name is the Molecules plug-in name, sets that effect's refresh popup at the current
 * time.
 */
#include "OrvaneCommonParams.h"

#include <cmath>
#include <cstring>

#include "Common/MoleculesParams.h"
#include "Common/ParamRows.h"
#include "orvane/blend_index.h"
#include "orvane/colorsys.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/parameter/checkout.h"
#include "orvane/stream/stream.h"

namespace Common {

namespace {

// Keeps "New Group" from being animated; the wipe and effector rows have no such flag.
constexpr PF_ParamFlags kStatic = PF_ParamFlag_CANNOT_TIME_VARY;

constexpr const char* kMoleculeIdItems =
    "Molecule 1|Molecule 2|Molecule 3|Molecule 4|Molecule 5|Molecule 6|Molecule 7|Molecule 8|Molecule 9|Molecule 10";
constexpr const char* kTargetItems = "Last Atom|Last Group(Parent)|Last Group(Copy)|All Groups";

// Row order must follow the offset enums in the header, because each member's index is firstIndex
// plus its offset and saved projects depend on it.
constexpr ParamRow kCommonMembers[kCommonParamCount] = {
    popup("Molecule ID", kMoleculeIdItems, 1, kStaticTwirly),
};

constexpr ParamRow kShapeMembers[kShapeParamCount] = {
    checkbox("On", true),
    checkbox("New Group", false, kStatic),
};

constexpr ParamRow kEffectorMembers[kEffectorParamCount] = {
    popup("Target", kTargetItems, 2, kStaticTwirly),
};

// The third row must stay at offset kWipeType, since WipeUpdateParams reads the type popup from
// params[firstIndex + kWipeType].
constexpr ParamRow kWipeMembers[kWipeParamCount] = {
    percentSlider("Wipe Completion", 0, 0, 100, 0, 100, 1),
    percentSlider("Wipe Delay", 0, 0, 10000, 0, 100, 1),
    popup("Wipe Type", "Linear|Radial|Angular", 1),
    intSlider("Wipe Division Number", 1, 1, 1000, 1, 10),
    percentSlider("Wipe Alignment", 0, 0, 100, 0, 100, 1),
    angle("Wipe Direction", 90),
    percentSlider("Wipe Center X", 50, -10000, 10000, 0, 100, 1),
    percentSlider("Wipe Center Y", 50, -10000, 10000, 0, 100, 1),
    popup("Wipe Order", "Normal|Inverse|Random", 1),
    intSlider("Wipe Order Seed", 0, 0, 1000000, 0, 10),
    popup("Wipe Easing Type", "Linear|Quad|Cubic|Quart|Quint|Expo|Circ|Sine|Bounce", 1),
    popup("Wipe Easing Mode", "In|Out|InOut", 1),
};

// Which of direction, centre X and centre Y a wipe type uses.
struct WipeUse {
    bool direction, centerX, centerY;
};
// Indexed by wipe type minus one, so it needs one entry per item of the "Wipe Type" popup;
// WipeUpdateParams checks 1..3 before indexing.
constexpr WipeUse kWipeUse[] = {
    {true, false, false},  // 1 linear
    {false, true, true},   // 2 radial
    {true, true, true},    // 3 angular
};

// One entry per popup item, separators included; a separator repeats the blend before it, e.g.
// popup value 9 reads index 8, kHardLight, the same as value 8.
constexpr int kBlendOfPopup[] = {
    Orvane::Blend::kNormal,     Orvane::Blend::kNormal,     Orvane::Blend::kAdd,        Orvane::Blend::kMultiply,
    Orvane::Blend::kScreen,     Orvane::Blend::kOverlay,    Orvane::Blend::kSoftLight,  Orvane::Blend::kHardLight,
    Orvane::Blend::kHardLight,  Orvane::Blend::kDodge,      Orvane::Blend::kBurn,       Orvane::Blend::kBurn,
    Orvane::Blend::kDarken,     Orvane::Blend::kLighten,    Orvane::Blend::kDifference, Orvane::Blend::kExclusion,
    Orvane::Blend::kExclusion,  Orvane::Blend::kHue,        Orvane::Blend::kSaturation, Orvane::Blend::kLuminosity,
};
// Derived from the table (20 entries), so the range check in convertBlendingMode follows the table
// when it changes.
constexpr int kBlendingModeItems = sizeof(kBlendOfPopup) / sizeof(kBlendOfPopup[0]);

// The second item of the Molecules refresh popup ("Refresh Cache?|Execute") asks it to
// render again.
constexpr double kRefreshExecute = 2.0;

// Sets the refresh popup of the layer's effect at `index` when that effect is a
// Molecules effect.
PF_Err refreshIfMolecules(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer,
                          int index) {
    // Returns success without any change when the slot has no effect (key 0).
    Orvane::EffectHandle effect(pluginId, in_data, suites);
    PF_Err err = effect.init(layer, index);
    int key = 0;
    if (!err) err = effect.getKey(key);
    if (err || key == 0) return err;
    // One byte longer than the host maximum and zero-filled, so the name is terminated for strcmp.
    A_char matchName[AEGP_MAX_EFFECT_MATCH_NAME_SIZE + 1] = {};
    err = suites.EffectSuite3()->AEGP_GetEffectMatchName(key, matchName);
    // Effects of any other match name are passed over with no error.
    if (err || std::strcmp(matchName, Molecules::getPluginName()) != 0) return err;
    Orvane::Stream<double> refresh(pluginId, in_data, suites);
    err = refresh.init(effect.get(), Molecules::kParamRefreshCache);
    // The command's current time in its own time scale, applied as layer time.
    const A_Time now{in_data->current_time, in_data->time_scale};
    if (!err) err = refresh.setValue(now, AEGP_LTimeMode_LayerTime, kRefreshExecute);
    return err;
}

}  // namespace

PF_Err CommonParamsSetup(PF_InData* in_data, int firstIndex) {
    return addParamRows(in_data, kCommonMembers, firstIndex);
}

PF_Err ShapeParamsSetup(PF_InData* in_data, int firstIndex) { return addParamRows(in_data, kShapeMembers, firstIndex); }

PF_Err EffectorParamsSetup(PF_InData* in_data, int firstIndex) {
    return addParamRows(in_data, kEffectorMembers, firstIndex);
}

PF_Err WipeParamsSetup(PF_InData* in_data, int firstIndex) { return addParamRows(in_data, kWipeMembers, firstIndex); }

PF_Err WipeUpdateParams(int, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[], int firstIndex) {
    // firstIndex + kWipeParamCount may not exceed num_params, so every member index is inside
    // params; e.g. with 20 parameters firstIndex can be at most 8.
    if (!params || firstIndex < 0 || firstIndex > in_data->num_params - kWipeParamCount) return PF_Err_INVALID_INDEX;
    const PF_ParamDef* type = params[firstIndex + kWipeType];
    if (!type) return PF_Err_INVALID_INDEX;
    const A_long wipeType = type->u.pd.value;
    // An out-of-range type is not an error: the members keep their current state.
    if (wipeType < 1 || wipeType > 3) return PF_Err_NONE;
    const WipeUse& use = kWipeUse[wipeType - 1];
    const struct {
        int pos;
        bool used;
    } members[] = {{kWipeDirection, use.direction}, {kWipeCenterX, use.centerX}, {kWipeCenterY, use.centerY}};
    for (const auto& member : members) {
        const int index = firstIndex + member.pos;
        if (!params[index]) return PF_Err_INVALID_INDEX;
        // Passes true for members the type does not use; the first failure stops the loop, leaving
        // earlier members already changed.
        const PF_Err err = Orvane::grayOutParameter(in_data, suites, params, index, !member.used);
        if (err) return err;
    }
    return PF_Err_NONE;
}

int convertBlendingMode(int popupValue) {
    // Values such as 0 or 21 fall back to normal rather than an error.
    if (popupValue < 1 || popupValue > kBlendingModeItems) return Orvane::Blend::kNormal;
    return kBlendOfPopup[popupValue - 1];
}

Orvane::Color<float> applyHls(const Orvane::Color<float>& color, const Orvane::Color<float>& shift) {
    // An identity shift (hue offset 0, both factors 1) returns the colour as it is, skipping the
    // HLS round trip and its rounding.
    constexpr float kEpsilon = 1e-6f;
    if (std::fabs(shift.red) < kEpsilon && std::fabs(1.0f - shift.green) < kEpsilon &&
        std::fabs(1.0f - shift.blue) < kEpsilon) {
        return color;
    }
    // The HLS result keeps hue in red, lightness in green and saturation in blue; the hue is
    // offset and the other two scaled, with no clamping here.
    const Orvane::Color<float> hls = Orvane::Colorsys::rgbToHls(color);
    return Orvane::Colorsys::hlsToRgb(
        Orvane::Color<float>(color.alpha, hls.red + shift.red, hls.green * shift.green, hls.blue * shift.blue));
}

PF_Err RefreshCache(int pluginId, PF_InData* in_data, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    AEGP_LayerH layer = nullptr;
    PF_Err err = suites.PFInterfaceSuite1()->AEGP_GetEffectLayer(in_data->effect_ref, &layer);
    A_long effectCount = 0;
    if (!err) err = suites.EffectSuite3()->AEGP_GetLayerNumEffects(layer, &effectCount);
    // Stops at the first error; effects after it are not refreshed.
    for (A_long index = 0; index < effectCount && !err; ++index) {
        err = refreshIfMolecules(pluginId, in_data, suites, layer, index);
    }
    return err;
}

}  // namespace Common
