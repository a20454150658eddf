// The Layer atom effect: its parameters and their greying; the shared atom commands do the
// rest.
#include <iterator>

#include "Atom/AtomEffect.h"
#include "Atom/AtomEffectNames.h"
#include "Atom/GreyOut.h"
#include "Atom/LayerAtomParams.h"
#include "Common/ParamRows.h"
#include "orvane/plugin/entry.h"

namespace LayerAtom {

namespace {

// Serves as both the effect's match name and its plugin name.
constexpr const char* kMatchName = "OrvaneLayerAtom";

using namespace Param;

// Rows are added in order from kLayer, so each row's place must match Param::Index; Layer defaults
// to item 1 and Color Mode to HLS.
constexpr Common::ParamRow kLayerRows[] = {
    Common::popup("Layer", "Layer 1|Layer 2|Layer 3|Layer 4|Layer 5|Layer 6|Layer 7|Layer 8|Layer 9|Layer 10", 1),
    Common::checkbox("Freeze Frame", false),
    Common::percentSlider("Stretch", 100, 0.001, 10000, 50, 200, 2),
    Common::secondsSlider("Time Offset", 0, -3000, 3000, -10, 10, 5),
    Common::percentSlider("Time(%)", 0, 0, 100, 0, 100, 2),
    Common::point("Position", 50, 50),
    Common::floatSlider("Size", 300, 0, 100000, 0, 500, 1),
    Common::percentSlider("Scale", 100, -100000, 100000, 0, 100, 2),
    Common::angle("Rotation", 0),
    Common::percentSlider("Opacity", 100, 0, 100, 0, 100, 1),
    Common::popup("Color Mode", "HLS|Tint|Fill", kHls),
    Common::angle("Hue", 0),
    Common::percentSlider("Lightness", 100, 0, 10000, 0, 200, 1),
    Common::percentSlider("Saturation", 100, 0, 10000, 0, 200, 1),
    Common::color("Color", {255, 255, 0, 0}),
};
// Keeps the fifteen rows equal to the indices from kLayer 2 up to the Wipe topic at 17.
static_assert(std::size(kLayerRows) == kWipe - kLayer, "the wipe topic follows");

// Added in kBlendWithColor, kApplyHlsToColor order.
constexpr Common::ParamRow kLayerSettingsRows[] = {
    Common::percentSlider("Blend with Color", 100, 0, 100, 0, 100, 1),
    Common::checkbox("Apply HLS to Color", true),
};

PF_Err addLayerParams(PF_InData* in_data) { return Common::addParamRows(in_data, kLayerRows, kLayer); }

// settingsBase is the settings topic; its rows start one past it.
PF_Err addLayerSettings(PF_InData* in_data, int settingsBase) {
    return Common::addParamRows(in_data, kLayerSettingsRows, settingsBase + 1);
}

// A frozen frame is chosen by "Time(%)", a playing one by "Stretch" and "Time Offset(sec)";
// the HLS mode uses "Hue", "Lightness" and "Saturation", Tint and Fill the "Color".
PF_Err greyLayerParams(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    // Freeze Frame greys Stretch and Time Offset, and when it is off Time(%) is greyed.
    const bool frozen = params[kFreezeFrame]->u.bd.value != 0;
    PF_Err err = Common::applyGreyStates(in_data, suites, params,
                                         {{kStretch, frozen}, {kTimeOffset, frozen}, {kTimePercent, !frozen}});
    // A failed time greying stops before the colour controls are touched.
    if (err) return err;
    const A_long mode = params[kColorMode]->u.pd.value;
    // Any Color Mode value other than the three items leaves the colour controls as they are.
    if (mode != kHls && mode != kTint && mode != kFill) return PF_Err_NONE;
    const bool hls = mode == kHls;
    return Common::applyGreyStates(in_data, suites, params,
                                   {{kHue, !hls}, {kLightness, !hls}, {kSaturation, !hls}, {kColor, hls}});
}

// Ties the parameter count, the wipe topic, the repeater base and the three callbacks into the
// shared shape-atom commands.
constexpr Common::AtomEffectDescriptor kLayerAtom =
    Common::shapeAtomEffect(kMatchName, kParamCount, kWipe, kRepeaterBase, addLayerParams, addLayerSettings,
                            greyLayerParams);

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace LayerAtom

// Every host command goes through the shared atom command handler with this descriptor.
ORVANE_EXPORT PF_Err EntryPointFuncLayerAtom(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                             PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runAtomCommand(LayerAtom::kLayerAtom, cmd, in_data, out_data, params, output, extra);
}
