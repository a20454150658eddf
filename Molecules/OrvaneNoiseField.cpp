// The Noise Field element: its parameters, greying and axes guide; the Molecules effect runs
// its sprite logic (SpriteEffector/NoiseField.h).
#include "Atom/GreyOut.h"
#include <iterator>

#include "Common/ParamRows.h"
#include "SpriteEffector/EffectorElement.h"
#include "SpriteEffector/EffectorGuide.h"
#include "SpriteEffector/EffectorParamRows.h"
#include "SpriteEffector/NoiseField.h"
#include "SpriteEffector/ZoneParams.h"
#include "orvane/plugin/entry.h"

namespace NoiseField {

namespace {

using namespace Param;
using Common::ParamRow;

constexpr const char* kMatchName = "OrvaneNoiseField";
// Popup choices are separated by '|', and direction rows pass the choice count of 2 that matches
// them.
constexpr const char* kDirections = "One Direction|Both Directions";

constexpr ParamRow direction(const char* name) { return Common::popup(name, kDirections, 2); }
constexpr ParamRow evolution(const char* name) {
    return Common::floatSlider(name, 0, -10000000, 10000000, 0, 10, 3);
}
constexpr ParamRow offset(const char* name) { return Common::floatSlider(name, 0, -100000, 100000, -100, 100, 1); }
constexpr ParamRow factor(const char* name) { return Common::percentSlider(name, 0, -10000, 10000, -100, 100, 1); }
constexpr ParamRow depth(const char* name) { return Common::floatSlider(name, 0, -1000000, 1000000, -100, 100, 1); }
constexpr ParamRow noiseScale(const char* name) { return Common::percentSlider(name, 100, -1000000, 100000, 0, 100, 2); }

// Rows map one to one onto the indices from kNoiseDetails. The inner transform group closes before
// Noise Details does, and the uniform-scaling checkbox carries its own twirly flag.
constexpr ParamRow kNoiseRows[] = {
    Common::groupStart("Noise Details"),
    Common::groupStart("Noise Transform"),
    Common::point("Noise Anchor Point", 50, 50),
    depth("Noise Anchor Point Z"),
    Common::point("Noise Position", 50, 50),
    depth("Noise Position Z"),
    Common::checkbox("Noise Uniform Scaling", true, Common::kTwirly),
    noiseScale("Noise Scale X"),
    noiseScale("Noise Scale Y"),
    noiseScale("Noise Scale Z"),
    Common::angle("Noise X Rotation", 0),
    Common::angle("Noise Y Rotation", 0),
    Common::angle("Noise Z Rotation", 0),
    Common::collapsedEnd(),
    evolution("Noise Evolution"),
    Common::floatSlider("Noise Evolution Cycle", 10, 1, 1000, 1, 20, 1),
    Common::percentSlider("Noise Evolution Overlap", 20, 0, 100, 0, 100, 1),
    Common::intSlider("Noise Seed", 0, 0, 1000000, 0, 10),
    Common::collapsedEnd(),
};
// Only the count is checked, so a row moved without its index still compiles.
static_assert(sizeof(kNoiseRows) / sizeof(kNoiseRows[0]) == kZone - kNoiseDetails, "the zone group follows");

// Added from kTimeDirection, so each row's position must equal its parameter index. The colour
// rows have no direction popup.
constexpr ParamRow kAmountRows[] = {
    direction("Time Direction"),
    Common::floatSlider("Time(sec)", 0, -3000, 3000, -10, 10, 5),
    evolution("Time Evolution"),
    direction("X Direction"),
    offset("X"),
    evolution("X Evolution"),
    direction("Y Direction"),
    offset("Y"),
    evolution("Y Evolution"),
    direction("Z Direction"),
    offset("Z"),
    evolution("Z Evolution"),
    direction("R Direction"),
    offset("R"),
    evolution("R Evolution"),
    Common::groupStart("R Details"),
    Common::checkbox("Use Zone Center", true),
    Common::point("R Center", 50, 50),
    depth("R Center Z"),
    Common::collapsedEnd(),
    direction("Scale Direction"),
    factor("Scale"),
    evolution("Scale Evolution"),
    Common::checkbox("Graphic Scaling Only", false, PF_ParamFlag_CANNOT_TIME_VARY),
    direction("Rotation Direction"),
    Common::angle("Rotation", 0),
    evolution("Rotation Evolution"),
    direction("Opacity Direction"),
    factor("Opacity"),
    evolution("Opacity Evolution"),
    Common::color("Color", {255, 255, 0, 0}),
    Common::percentSlider("Color Opacity", 0, 0, 10000, 0, 100, 1),
    evolution("Color Evolution"),
    direction("Hue Direction"),
    Common::angle("Hue", 0),
    evolution("Hue Evolution"),
    direction("Lightness Direction"),
    factor("Lightness"),
    evolution("Lightness Evolution"),
    direction("Saturation Direction"),
    factor("Saturation"),
    evolution("Saturation Evolution"),
};
// Adding a row without moving kOn fails here.
static_assert(kTimeDirection + std::size(kAmountRows) == kOn, "the rows run from \"Time Direction\" to \"On\"");

PF_Err addParams(PF_InData* in_data, PF_OutData*) {
    // The groups go in index order: noise details, zone, axes, then amounts. The first failure
    // stops the rest.
    PF_Err err = Common::addParamRows(in_data, kNoiseRows, kNoiseDetails);
    if (!err) err = Common::addZoneGroup(in_data, kZoneFirst);
    if (!err) err = Common::addParamRows(in_data, Common::kAxesGroupRows, kAxes);
    if (!err) err = Common::addParamRows(in_data, kAmountRows, kTimeDirection);
    return err;
}

PF_Err updateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    // Both checkbox values are read before any greying, so every call below sees the same state.
    const bool uniform = params[kUniformScaling]->u.bd.value != 0;
    const bool useZoneCenter = params[kUseZoneCenter]->u.bd.value != 0;
    // Each pair names a row and the checkbox value that decides its greying. The Y and Z scales
    // follow Noise Uniform Scaling, and the R centre rows follow Use Zone Center.
    PF_Err err = Common::applyGreyStates(in_data, suites, params, {{kScaleY, uniform}, {kScaleZ, uniform}});
    // The zone group applies its own greying between the two calls.
    if (!err) err = Common::ZoneUpdateParams(pluginId, in_data, suites, params, kZoneFirst);
    if (!err) err = Common::applyGreyStates(in_data, suites, params, {{kRCenter, useZoneCenter}, {kRCenterZ, useZoneCenter}});
    return err;
}

PF_Err drawGuide(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_EventExtra* extra) {
    // The axes guide takes the zone, the zone-centre checkbox, the axes and the guide style group
    // from these indices.
    return Common::drawAxesGuide(in_data, out_data, params, extra, {kZoneFirst, kUseZoneCenter, kAxisX, kGuideFirst});
}

// Custom UI events are requested for both the composition and the layer windows.
constexpr Common::EffectorElement kNoiseField{kMatchName, kOn,      kZoneFirst, PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER,
                                              addParams,  updateParams, nullptr, drawGuide,
                                              nullptr};
// Ties the element's derived parameter count and guide base to the index constants, so a row added
// without updating them fails to build.
static_assert(kNoiseField.paramCount() == kParamCount && kNoiseField.guideBase() == kGuideFirst, "101 parameters");

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace NoiseField

ORVANE_EXPORT PF_Err EntryPointFuncNoiseField(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                              PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    // Every command goes to the shared effector runner, which works from this element's callbacks
    // and indices.
    return Common::runEffectorCommand(NoiseField::kNoiseField, cmd, in_data, out_data, params, output, extra);
}
