#include "OrvaneCommonParams.h"

#include <cmath>
#include <cstring>

#include "App/MoleculesEffect.h"
#include "App/MoleculesParams.h"
#include "orvane/blend_index.h"
#include "orvane/colorsys.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/parameter/checkout.h"
#include "orvane/stream/stream.h"

namespace Common {

namespace {

constexpr PF_ParamIndex kAppend = -1;
constexpr PF_ParamFlags kStatic = PF_ParamFlag_CANNOT_TIME_VARY;
constexpr PF_ParamFlags kTwirly = PF_ParamFlag_COLLAPSE_TWIRLY;
constexpr PF_FpShort kWipeCurveTolerance = 0.05f;

enum class Kind { Popup, Checkbox, Percent, IntSlider, Angle };

// One member of a group. Ranges apply to sliders; items to popups.
struct Member {
    const char* name;
    Kind kind;
    double dephault;
    double validMin, validMax;
    double sliderMin, sliderMax;
    const char* items;
    PF_ParamFlags flags;
};

constexpr const char* kMoleculeIdItems =
    "Molecule 1|Molecule 2|Molecule 3|Molecule 4|Molecule 5|Molecule 6|Molecule 7|Molecule 8|Molecule 9|Molecule 10";
constexpr const char* kTargetItems = "Last Atom|Last Group(Parent)|Last Group(Copy)|All Groups";

constexpr Member kCommonMembers[kCommonParamCount] = {
    {"Molecule ID", Kind::Popup, 1, 0, 0, 0, 0, kMoleculeIdItems, kStatic | kTwirly},
};

constexpr Member kShapeMembers[kShapeParamCount] = {
    {"On", Kind::Checkbox, 1, 0, 0, 0, 0, nullptr, 0},
    {"New Group", Kind::Checkbox, 0, 0, 0, 0, 0, nullptr, kStatic},
};

constexpr Member kEffectorMembers[kEffectorParamCount] = {
    {"Target", Kind::Popup, 2, 0, 0, 0, 0, kTargetItems, kStatic | kTwirly},
};

constexpr Member kWipeMembers[kWipeParamCount] = {
    {"Wipe Completion", Kind::Percent, 0, 0, 100, 0, 100, nullptr, kTwirly},
    {"Wipe Delay", Kind::Percent, 0, 0, 10000, 0, 100, nullptr, kTwirly},
    {"Wipe Type", Kind::Popup, 1, 0, 0, 0, 0, "Linear|Radial|Angular", kTwirly},
    {"Wipe Division Number", Kind::IntSlider, 1, 1, 1000, 1, 10, nullptr, kTwirly},
    {"Wipe Alignment", Kind::Percent, 0, 0, 100, 0, 100, nullptr, kTwirly},
    {"Wipe Direction", Kind::Angle, 90, 0, 0, 0, 0, nullptr, kTwirly},
    {"Wipe Center X", Kind::Percent, 50, -10000, 10000, 0, 100, nullptr, kTwirly},
    {"Wipe Center Y", Kind::Percent, 50, -10000, 10000, 0, 100, nullptr, kTwirly},
    {"Wipe Order", Kind::Popup, 1, 0, 0, 0, 0, "Normal|Inverse|Random", kTwirly},
    {"Wipe Order Seed", Kind::IntSlider, 0, 0, 1000000, 0, 10, nullptr, kTwirly},
    {"Wipe Easing Type", Kind::Popup, 1, 0, 0, 0, 0, "Linear|Quad|Cubic|Quart|Quint|Expo|Circ|Sine|Bounce", kTwirly},
    {"Wipe Easing Mode", Kind::Popup, 1, 0, 0, 0, 0, "In|Out|InOut", kTwirly},
};

A_short countItems(const char* items) {
    A_short count = 1;
    for (const char* c = items; *c; ++c) count += (*c == '|');
    return count;
}

void fillValue(const Member& m, PF_ParamDef& def) {
    switch (m.kind) {
        case Kind::Popup:
            def.param_type = PF_Param_POPUP;
            def.u.pd.num_choices = countItems(m.items);
            def.u.pd.dephault = static_cast<A_short>(m.dephault);
            def.u.pd.value = def.u.pd.dephault;
            def.u.pd.namesptr = m.items;
            break;
        case Kind::Checkbox:
            def.param_type = PF_Param_CHECKBOX;
            def.u.bd.value = def.u.bd.dephault = static_cast<A_long>(m.dephault);
            def.u.bd.nameptr = "";
            break;
        case Kind::Percent: {
            def.param_type = PF_Param_FLOAT_SLIDER;
            PF_FloatSliderDef& fs = def.u.fs_d;
            fs.value = m.dephault;
            fs.dephault = static_cast<PF_FpShort>(m.dephault);
            fs.valid_min = static_cast<PF_FpShort>(m.validMin);
            fs.valid_max = static_cast<PF_FpShort>(m.validMax);
            fs.slider_min = static_cast<PF_FpShort>(m.sliderMin);
            fs.slider_max = static_cast<PF_FpShort>(m.sliderMax);
            fs.precision = 1;
            fs.display_flags = PF_ValueDisplayFlag_PERCENT;
            fs.curve_tolerance = kWipeCurveTolerance;
            fs.useExponent = false;
            break;
        }
        case Kind::IntSlider: {
            def.param_type = PF_Param_SLIDER;
            PF_SliderDef& sd = def.u.sd;
            sd.value = sd.dephault = static_cast<A_long>(m.dephault);
            sd.valid_min = static_cast<A_long>(m.validMin);
            sd.valid_max = static_cast<A_long>(m.validMax);
            sd.slider_min = static_cast<A_long>(m.sliderMin);
            sd.slider_max = static_cast<A_long>(m.sliderMax);
            break;
        }
        case Kind::Angle:
            def.param_type = PF_Param_ANGLE;
            def.u.ad.value = def.u.ad.dephault = static_cast<PF_Fixed>(m.dephault) * PF_FIXED_ONE;
            break;
    }
}

template <std::size_t N>
PF_Err addGroup(PF_InData* in_data, int firstIndex, const Member (&members)[N]) {
    for (std::size_t pos = 0; pos < N; ++pos) {
        PF_ParamDef def;
        std::memset(&def, 0, sizeof def);
        def.uu.id = firstIndex + static_cast<int>(pos);
        def.flags = members[pos].flags;
        in_data->utils->ansi.strcpy(def.name, members[pos].name);
        fillValue(members[pos], def);
        const PF_Err err = in_data->inter.add_param(in_data->effect_ref, kAppend, &def);
        if (err) return err;
    }
    return PF_Err_NONE;
}

// Which of direction, centre X and centre Y a wipe type uses.
struct WipeUse {
    bool direction, centerX, centerY;
};
constexpr WipeUse kWipeUse[] = {
    {true, false, false},  // 1 linear
    {false, true, true},   // 2 radial
    {true, true, true},    // 3 angular
};

constexpr int kBlendOfPopup[] = {
    Orvane::Blend::kNormal,     Orvane::Blend::kNormal,     Orvane::Blend::kAdd,        Orvane::Blend::kMultiply,
    Orvane::Blend::kScreen,     Orvane::Blend::kOverlay,    Orvane::Blend::kSoftLight,  Orvane::Blend::kHardLight,
    Orvane::Blend::kHardLight,  Orvane::Blend::kDodge,      Orvane::Blend::kBurn,       Orvane::Blend::kBurn,
    Orvane::Blend::kDarken,     Orvane::Blend::kLighten,    Orvane::Blend::kDifference, Orvane::Blend::kExclusion,
    Orvane::Blend::kExclusion,  Orvane::Blend::kHue,        Orvane::Blend::kSaturation, Orvane::Blend::kLuminosity,
};
constexpr int kBlendingModeItems = sizeof(kBlendOfPopup) / sizeof(kBlendOfPopup[0]);

// The second item of the Molecules refresh popup ("Refresh Cache?|Execute") asks it to
// render again.
constexpr double kRefreshExecute = 2.0;

// Sets the refresh popup of the layer's effect at `index` when that effect is a
// Molecules effect.
PF_Err refreshIfMolecules(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer,
                          int index) {
    Orvane::EffectHandle effect(pluginId, in_data, suites);
    PF_Err err = effect.init(layer, index);
    int key = 0;
    if (!err) err = effect.getKey(key);
    if (err || key == 0) return err;
    A_char matchName[AEGP_MAX_EFFECT_MATCH_NAME_SIZE + 1] = {};
    err = suites.EffectSuite3()->AEGP_GetEffectMatchName(key, matchName);
    if (err || std::strcmp(matchName, Molecules::getPluginName()) != 0) return err;
    Orvane::Stream<double> refresh(pluginId, in_data, suites);
    err = refresh.init(effect.get(), Molecules::kParamRefreshCache);
    const A_Time now{in_data->current_time, in_data->time_scale};
    if (!err) err = refresh.setValue(now, AEGP_LTimeMode_LayerTime, kRefreshExecute);
    return err;
}

}  // namespace

PF_Err CommonParamsSetup(PF_InData* in_data, int firstIndex) { return addGroup(in_data, firstIndex, kCommonMembers); }

PF_Err ShapeParamsSetup(PF_InData* in_data, int firstIndex) { return addGroup(in_data, firstIndex, kShapeMembers); }

PF_Err EffectorParamsSetup(PF_InData* in_data, int firstIndex) {
    return addGroup(in_data, firstIndex, kEffectorMembers);
}

PF_Err WipeParamsSetup(PF_InData* in_data, int firstIndex) { return addGroup(in_data, firstIndex, kWipeMembers); }

PF_Err WipeUpdateParams(int, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[], int firstIndex) {
    if (!params || firstIndex < 0 || firstIndex > in_data->num_params - kWipeParamCount) return PF_Err_INVALID_INDEX;
    const PF_ParamDef* type = params[firstIndex + kWipeType];
    if (!type) return PF_Err_INVALID_INDEX;
    const A_long wipeType = type->u.pd.value;
    if (wipeType < 1 || wipeType > 3) return PF_Err_NONE;
    const WipeUse& use = kWipeUse[wipeType - 1];
    const struct {
        int pos;
        bool used;
    } members[] = {{kWipeDirection, use.direction}, {kWipeCenterX, use.centerX}, {kWipeCenterY, use.centerY}};
    for (const auto& member : members) {
        const int index = firstIndex + member.pos;
        if (!params[index]) return PF_Err_INVALID_INDEX;
        const PF_Err err = Orvane::grayOutParameter(in_data, suites, params, index, !member.used);
        if (err) return err;
    }
    return PF_Err_NONE;
}

int convertBlendingMode(int popupValue) {
    if (popupValue < 1 || popupValue > kBlendingModeItems) return Orvane::Blend::kNormal;
    return kBlendOfPopup[popupValue - 1];
}

Orvane::Color<float> applyHls(const Orvane::Color<float>& color, const Orvane::Color<float>& shift) {
    constexpr float kEpsilon = 1e-6f;
    if (std::fabs(shift.red) < kEpsilon && std::fabs(1.0f - shift.green) < kEpsilon &&
        std::fabs(1.0f - shift.blue) < kEpsilon) {
        return color;
    }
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
    for (A_long index = 0; index < effectCount && !err; ++index) {
        err = refreshIfMolecules(pluginId, in_data, suites, layer, index);
    }
    return err;
}

}  // namespace Common
