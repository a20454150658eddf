// Which Molecules parameters are greyed out: those the current Mode, switches and host
// version leave without effect. Nothing is ever hidden.
#include <utility>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "App/MoleculesCommands.h"
#include "orvane/parameter/checkout.h"
#include "orvane/utility/version.h"

namespace Molecules {

namespace {

// Hosts from this generation on offer a falloff override for lights.
constexpr int kFalloffOverrideGeneration = 4;

// A snapshot of every input decide() depends on, so its rules can be read and tested without the
// parameter array.
struct Deciding {
    int mode;
    bool allMolecules;
    bool shading;
    bool overrideFalloff;
    int motionBlur;
    bool overrideShutter;
    bool zDepth;
    bool infiniteTimeResolution;
    bool falloffOverrideHost;
};

// Reads params directly; updateParamsUI has already checked that the array exists and holds
// kParamCount entries. falloffOverrideHost comes from the host version, not from a parameter.
Deciding readDeciding(const PF_InData* in_data, PF_ParamDef* params[]) {
    const auto popup = [&](int index) { return static_cast<int>(params[index]->u.pd.value); };
    const auto checked = [&](int index) { return params[index]->u.bd.value != 0; };
    return {popup(kParamMode),
            checked(kParamAllMolecules),
            checked(kParamEnableShading),
            checked(kParamOverrideFalloff),
            popup(kParamMotionBlur),
            checked(kParamOverrideShutter),
            checked(kParamZDepth),
            checked(kParamInfiniteTimeResolution),
            Orvane::getAEGPVersion(in_data->version) >= kFalloffOverrideGeneration};
}

using Greying = std::vector<std::pair<int, bool>>;  // parameter index, greyed; in update order

void greyRange(Greying& greying, int first, int last, bool grey) {
    for (int index = first; index <= last; ++index) greying.emplace_back(index, grey);
}

// Builds the (index, greyed) list in the order it is applied. Example: in Mode Sprite with Enable
// Shading on, depthMode is false, so the shading topic, the checkbox and every parameter under it
// are greyed, whatever the checkbox says.
Greying decide(const Deciding& d) {
    const bool preview = d.mode == kModePreview;
    const bool depthMode = d.mode == kModeSpriteZ || d.mode == kModeTextureZ;
    const bool shadingOff = !depthMode || !d.shading;
    Greying g;
    g.emplace_back(kParamMolecule, !preview || d.allMolecules);
    g.emplace_back(kParamAllMolecules, !preview);
    g.emplace_back(kParamMapsTopic, preview);
    greyRange(g, kParamMap1, kParamMap1 + kSlotCount - 1, preview);
    g.emplace_back(kParamShadingTopic, !depthMode);
    g.emplace_back(kParamEnableShading, !depthMode);
    g.emplace_back(kParamAmbient, shadingOff);
    g.emplace_back(kParamDiffuse, shadingOff);
    // On an older host the checkbox is greyed, and the second term of falloffGrey is false, so
    // radius and distance stay editable whenever shading is on.
    g.emplace_back(kParamOverrideFalloff, shadingOff || !d.falloffOverrideHost);
    const bool falloffGrey = shadingOff || (d.falloffOverrideHost && !d.overrideFalloff);
    g.emplace_back(kParamFalloffRadius, falloffGrey);
    g.emplace_back(kParamFalloffDistance, falloffGrey);
    // A Motion Blur value outside Off..Comp Settings adds none of its four dependents, so their
    // greyed state stays as it was.
    if (d.motionBlur >= kMotionBlurOff && d.motionBlur <= kMotionBlurCompSettings) {
        const bool blurOff = d.motionBlur == kMotionBlurOff;
        g.emplace_back(kParamMotionBlurSamples, blurOff);
        g.emplace_back(kParamOverrideShutter, blurOff);
        g.emplace_back(kParamShutterAngle, blurOff || !d.overrideShutter);
        g.emplace_back(kParamShutterPhase, blurOff || !d.overrideShutter);
    }
    g.emplace_back(kParamPerspectiveAmount, !depthMode);
    g.emplace_back(kParamAutoRotate, d.mode != kModeSpriteZ);
    g.emplace_back(kParamZSorting, preview);
    // Both ranges take every index between the named ends, so they depend on those parameters
    // keeping consecutive indexes.
    greyRange(g, kParamVisibilityTopic, kParamZDepth, !depthMode);
    greyRange(g, kParamZDistance1, kParamZColor2, !depthMode || !d.zDepth);
    g.emplace_back(kParamTimeResolution, d.infiniteTimeResolution);
    g.emplace_back(kParamPrefix, preview);
    g.emplace_back(kParamBake, preview);
    return g;
}

}  // namespace

// The refresh flag is set before any update, so it stays set when an update fails part way, and
// the updates already made remain.
PF_Err updateParamsUI(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]) {
    if (!params || in_data->num_params < kParamCount) return PF_Err_BAD_CALLBACK_PARAM;
    out_data->out_flags |= PF_OutFlag_REFRESH_UI;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    for (const auto& [index, grey] : decide(readDeciding(in_data, params))) {
        if (const PF_Err err = Orvane::grayOutParameter(in_data, suites, params, index, grey)) return err;
    }
    return PF_Err_NONE;
}

}  // namespace Molecules
