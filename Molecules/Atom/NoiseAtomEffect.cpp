// The Noise atom effect: its parameters, its Settings rows for the highlight and shadow
// colours, and their greying; the shared atom commands do the rest.
#include <iterator>

#include "Atom/AtomEffect.h"
#include "Atom/AtomEffectNames.h"
#include "Atom/GreyOut.h"
#include "Atom/NoiseAtomParams.h"
#include "Common/ParamRows.h"
#include "orvane/plugin/entry.h"

namespace NoiseAtom {

namespace {

// getPluginName also returns this name.
constexpr const char* kMatchName = "OrvaneNoiseAtom";

using namespace Param;

// The rows run from kNoiseDetails up to just before kWipe, in the order NoiseAtom::init binds
// them. "Noise Transform" closes with the explicit group-end row, and "Noise Details" closes with
// groupEnd().
constexpr Common::ParamRow kNoiseRows[] = {
    Common::groupStart("Noise Details"),
    Common::groupStart("Noise Transform"),
    Common::point("Noise Anchor Point", 0, 0),
    Common::point("Noise Position", 0, 0),
    Common::checkbox("Noise Uniform Scaling", true, Common::kTwirly),
    // Projects store this range: its lower end is ten times the upper in size.
    Common::percentSlider("Noise Scale X", 100, -1000000, 100000, 0, 100, 2),
    Common::percentSlider("Noise Scale Y", 100, -1000000, 100000, 0, 100, 2),
    Common::angle("Noise Rotation", 0),
    {PF_Param_GROUP_END, "", nullptr, Common::kTwirly, 0, 0, 0, 0, 0, 0, 0, false, nullptr, {}},
    Common::intSlider("Noise Octaves", 4, 1, 30, 1, 8),
    Common::percentSlider("Noise Contrast", 100, 0, 100000, 0, 100, 1),
    Common::percentSlider("Noise Brightness", 0, -100000, 100000, -100, 100, 1),
    Common::floatSlider("Noise Evolution", 0, -10000000, 10000000, 0, 2, 3),
    Common::floatSlider("Noise Evolution Cycle", 5, 1, 1000, 1, 20, 1),
    Common::intSlider("Noise Seed", 0, 0, 1000000, 0, 10),
    Common::groupEnd(),
    Common::point("Position", 50, 50),
    Common::popup("Shape", "Rectangle|Circle", kRectangle),
    Common::floatSlider("Width", 400, 0, 100000, 0, 500, 1),
    Common::floatSlider("Height", 300, 0, 100000, 0, 500, 1),
    Common::angle("Phase", 0),
    Common::floatSlider("Radius", 200, 0, 100000, 0, 500, 1),
    Common::percentSlider("Scale", 100, 0, 100000, 0, 100, 2),
    Common::percentSlider("Inner Radius", 50, 0, 100, 0, 100, 2),
    Common::floatSlider("Power", 2, 0.00001, 100, 1, 3, 2),
    Common::color("Highlight Color", {255, 255, 255, 255}),
    Common::percentSlider("Highlight Opacity", 100, 0, 100, 0, 100, 1),
    Common::color("Shadow Color", {255, 0, 0, 0}),
    Common::percentSlider("Shadow Opacity", 0, 0, 100, 0, 100, 1),
    Common::percentSlider("Opacity", 100, 0, 100, 0, 100, 1),
};
// The row count must equal kWipe - kNoiseDetails so that the wipe rows begin exactly at kWipe.
static_assert(std::size(kNoiseRows) == kWipe - kNoiseDetails, "the wipe topic follows");

// Blend and HLS rows for each colour: highlight first, then shadow, matching the fill and stroke
// places the atom's settings use for them.
constexpr Common::ParamRow kNoiseSettingsRows[] = {
    Common::percentSlider("Blend with Highlight Color", 100, 0, 100, 0, 100, 1),
    Common::percentSlider("Blend with Shadow Color", 0, 0, 100, 0, 100, 1),
    Common::checkbox("Apply HLS to Highlight Color", true),
    Common::checkbox("Apply HLS to Shadow Color", true),
};

PF_Err addNoiseParams(PF_InData* in_data) { return Common::addParamRows(in_data, kNoiseRows, kNoiseDetails); }

// The rows start one past settingsBase, which is where NoiseAtom::init binds the Settings streams.
PF_Err addNoiseSettings(PF_InData* in_data, int settingsBase) {
    return Common::addParamRows(in_data, kNoiseSettingsRows, settingsBase + 1);
}

// "Noise Scale Y" is not used under uniform scaling (though still delivered); a circle has
// no width, height or phase, a rectangle no radius.
PF_Err greyNoiseParams(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    // "Noise Scale Y" is greyed whenever the uniform-scaling checkbox is set.
    PF_Err err = Common::applyGreyStates(in_data, suites, params,
                                         {{kNoiseScaleY, params[kNoiseUniformScaling]->u.bd.value != 0}});
    if (err) return err;
    const A_long shape = params[kShape]->u.pd.value;
    // An unknown shape keeps only the scale greying and leaves the shape rows as they are.
    if (shape != kRectangle && shape != kCircle) return PF_Err_NONE;
    const bool circle = shape == kCircle;
    // A circle greys Width, Height and Phase, and a rectangle greys Radius.
    return Common::applyGreyStates(in_data, suites, params,
                                   {{kWidth, circle}, {kHeight, circle}, {kPhase, circle}, {kRadius, !circle}});
}

// Plugs the Noise rows, Settings rows and greying into the shared shape-atom descriptor, which
// runAtomCommand uses for every command.
constexpr Common::AtomEffectDescriptor kNoiseAtom =
    Common::shapeAtomEffect(kMatchName, kParamCount, kWipe, kRepeaterBase, addNoiseParams, addNoiseSettings,
                            greyNoiseParams);

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace NoiseAtom

ORVANE_EXPORT PF_Err EntryPointFuncNoiseAtom(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                             PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    // Every host command is passed to the shared atom command runner with the Noise descriptor.
    return Common::runAtomCommand(NoiseAtom::kNoiseAtom, cmd, in_data, out_data, params, output, extra);
}
