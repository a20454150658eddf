// The Molecule Locus effect: a trail of one molecule along the recent path of a moving point
// (its "Position", a mask path, all masks or a text layer's outlines). It renders nothing
// itself: the Molecules effect builds a locus generator from its parameters. It draws the
// trail of "Position" as its guide and bakes a path's movement into "Position" keyframes.
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include <boost/rational.hpp>

#include "Atom/GroupUiUpdate.h"
#include "ElementCommands.h"
#include "OrvaneCommonParams.h"
#include "OrvaneGui.h"
#include "OrvaneSpriteLocus.h"
#include "Sprite/GeneratorEffect.h"
#include "Sprite/GeneratorParamRows.h"
#include "Sprite/LocusBake.h"
#include "Sprite/MoleculeLocusParams.h"
#include "orvane/plugin/entry.h"
#include "orvane/stream/stream.h"

namespace SpriteLocus {

namespace {

using namespace Param;
using namespace Common;

// The match name, returned by getPluginName and used in kEffect.
constexpr const char* kMatchName = "OrvaneMoleculeLocus";

// Supervised popups ("Position Type" and the bake popup) make the host report a change to them, so
// the bake can run and the interface can be refreshed when the type changes.
constexpr PF_ParamFlags kSupervisedStatic = kStaticTwirly | PF_ParamFlag_SUPERVISE;

// 2 .. 55.
constexpr ParamRow kRows[] = {
    intSlider("Number", 10, 0, 10000000, 1, 50),
    floatSlider("Duration(sec)", 1, -3000, 3000, 0, 5, 5),
    popup("Position Type", "Normal|Path|Text Layer", 1, kSupervisedStatic),
    point("Position", 50, 50),
    popup("Path", kPathItems, 1, kStaticTwirly),
    checkbox("All Paths", false),
    popup("Text Layer", kTextLayerItems, 1, kStaticTwirly),
    intSlider("Outline Index", 0, 0, 10000, 0, 10),
    checkbox("All Outlines", true),
    percentSlider("Path Position", 0, -kMillion, kMillion, 0, 100, 2),
    popup("", "Bake Path Position?|Execute", 1, kSupervisedStatic),
    groupStart("Path Transform"),
    point("Path Transform Anchor Point", 50, 50, kStaticTwirly),
    point("Path Transform Position", 50, 50, kStaticTwirly),
    percentSlider("Path Transform Scale", 100, -100000, 100000, 0, 100, 2, kStaticTwirly),
    angle("Path Transform Rotation", 0, kStaticTwirly),
    groupEnd(),
    floatSlider("Position Z", 0, -kMillion, kMillion, -100, 100, 1),
    percentSlider("Scale", 100, 0, 100000, 0, 100, 2),
    checkbox("Graphic Scaling Only", false, kTwirly),
    angle("Rotation", 0),
    checkbox("Auto Rotate", false),
    groupStart("Orientations"),
    angle("Orientation X", 0),
    angle("Orientation Y", 0),
    angle("Orientation Z", 0),
    checkbox("Transform Orientation", true),
    collapsedGroupEnd(),
    checkbox("Auto Orient", false),
    percentSlider("Opacity", 100, 0, 100, 0, 100, 1),
    color("Color", kOpaqueWhite),
    percentSlider("Color Opacity", 0, 0, 100, 0, 100, 1),
    angle("Hue", 0),
    percentSlider("Lightness", 100, 0, 10000, 0, 200, 1),
    percentSlider("Saturation", 100, 0, 10000, 0, 200, 1),
    intSlider("Seed", 0, -1000000, 1000000, 0, 10),
    groupStart("Transition"),
    floatSlider("Transition In Point(sec)", 0, -3000, 3000, -10, 10, 5),
    floatSlider("Transition Duration(sec)", 1, -3000, 3000, -10, 10, 5),
    floatSlider("Transition Time(sec)", 0, -3000, 3000, -10, 10, 5),
    checkbox("Transition Override Time", false, kStaticTwirly),
    point("Transition Position", 50, 50),
    floatSlider("Transition Position Z", 0, -100000, 100000, -100, 100, 1),
    percentSlider("Transition Scale", 100, 0, 100000, 0, 100, 2),
    checkbox("Trans. Graphic Scaling Only", false),
    angle("Transition Rotation", 0),
    percentSlider("Transition Opacity", 100, 0, 100, 0, 100, 1),
    angle("Transition Hue", 0),
    percentSlider("Transition Lightness", 100, 0, 10000, 0, 200, 1),
    percentSlider("Transition Saturation", 100, 0, 10000, 0, 200, 1),
    groupEnd(),
    popup("Order", "Ascending|Descending", 2, kStaticTwirly),
    checkbox("On", true),
    groupStart("Guide"),
};
// The rows must fill exactly from kNumber up to the guide style.
static_assert(std::size(kRows) == kGuideStyle - kNumber, "up to the guide style");

// A failed group ends the list at once (a later parameter would sit at a shifted position);
// the count is declared once every parameter is in.
PF_Err paramsSetup(PF_InData* in_data, PF_OutData* out_data) {
    // The shared common parameters come first, at the molecule-id position, then the rows, the
    // guide style and the closing group end.
    PF_Err err = CommonParamsSetup(in_data, SpriteLocus::Param::kMoleculeId);
    if (!err) err = addParamRows(in_data, kRows, kNumber);
    if (!err) err = GuiParamsSetup(in_data, kGuideStyle);
    if (!err) err = addParamRow(in_data, collapsedGroupEnd(), kGuideEnd);
    if (err) return err;
    // Registration and the options button run only once every parameter is in, and the count is
    // set even if they fail.
    err = registerGuideUi(in_data);
    if (!err) err = nameOptionsButton(in_data, out_data);
    out_data->num_params = kCount;
    return err;
}

// The group-update base provides initEffect, value, bind, grey, setShown and streams_. run shows
// or hides inputs by "Position Type" and greys the dependent ones.
class LocusUiUpdate : private GroupUiUpdate {
public:
    using GroupUiUpdate::GroupUiUpdate;

    PF_Err run() {
        // The effect must be set up before anything is bound; every later step runs only while err
        // is clear.
        PF_Err err = initEffect();
        switch (value(kPositionType)) {
            // Normal shows only "Position"; every path and text input, "Path Position", the bake
            // popup, "Path Transform" and "Auto Rotate" are hidden.
            case kTypeNormal:
                if (!err) err = show(kPosition, true);
                for (int index : {kPath, kAllPaths, kTextLayer, kOutlineIndex, kAllOutlines, kPathPosition, kBake,
                                  kPathTransform, kAutoRotate}) {
                    if (!err) err = show(index, false);
                }
                break;
            // Path hides "Position" and the text inputs, shows the path inputs, and greys "Path"
            // while "All Paths" is on.
            case kTypePath:
                if (!err) err = show(kPosition, false);
                if (!err) err = show(kPath, true);
                if (!err) err = show(kAllPaths, true);
                if (!err) err = grey(kPath, value(kAllPaths) != 0);
                for (int index : {kTextLayer, kOutlineIndex, kAllOutlines}) {
                    if (!err) err = show(index, false);
                }
                if (!err) err = showPathInputs();
                break;
            // Text Layer hides "Position" and the path inputs, shows the text inputs, and greys
            // "Outline Index" while "All Outlines" is on.
            case kTypeTextLayer:
                for (int index : {kPosition, kPath, kAllPaths}) {
                    if (!err) err = show(index, false);
                }
                for (int index : {kTextLayer, kOutlineIndex, kAllOutlines}) {
                    if (!err) err = show(index, true);
                }
                if (!err) err = grey(kOutlineIndex, value(kAllOutlines) != 0);
                if (!err) err = showPathInputs();
                break;
            // Any other type leaves visibility as it is, but "Transition Time" is still greyed
            // below.
            default: break;
        }
        // "Transition Time" is greyed unless "Transition Override Time" is on.
        if (!err) err = grey(kTransitionTime, value(kTransitionOverrideTime) == 0);
        return err;
    }

private:
    PF_Err show(int index, bool shown) {
        const PF_Err err = bind(index);
        // setShown acts on the stream bind just added for this index.
        return err ? err : setShown(streams_.back(), shown);
    }
    // Path and Text Layer share these four inputs.
    PF_Err showPathInputs() {
        PF_Err err = PF_Err_NONE;
        for (int index : {kPathPosition, kBake, kPathTransform, kAutoRotate}) {
            if (!err) err = show(index, true);
        }
        return err;
    }
};

PF_Err updateParamsUi(PF_InData* in_data, PF_ParamDef* params[]) {
    // Parameters 1 to kCount - 1 must be in the list before any index is read.
    if (!groupInParams(in_data, params, 1, kCount - 1)) return PF_Err_INVALID_INDEX;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    int pluginId = 0;
    PF_Err err = elementPluginId(in_data, suites, pluginId);
    // A fresh updater is built on each call, so no bound stream outlives it.
    if (!err) err = LocusUiUpdate(pluginId, in_data, suites, params, 0).run();
    return err;
}

// The bake runs only when the popup holds "Execute" (an undo or a script setting it back to
// rest bakes nothing); the popup always returns to rest.
PF_Err userChangedParam(PF_InData* in_data, PF_ParamDef* params[], const PF_UserChangedParamExtra* extra) {
    // Only a change to the bake popup matters; any other parameter returns at once.
    if (!extra || extra->param_index != kBake) return PF_Err_NONE;
    if (!groupInParams(in_data, params, 1, kCount - 1)) return PF_Err_INVALID_INDEX;
    PF_Err err = PF_Err_NONE;
    if (params[kBake]->u.pd.value == kBakeExecute) {
        AEGP_SuiteHandler suites(in_data->pica_basicP);
        int pluginId = 0;
        err = elementPluginId(in_data, suites, pluginId);
        if (!err) err = SpriteLocus::bakePosition(pluginId, in_data, suites, params);
    }
    // The popup goes back to rest even when the bake failed; the change flag makes the host take
    // the new value.
    params[kBake]->u.pd.value = kBakeRest;
    params[kBake]->uu.change_flags = PF_ChangeFlag_CHANGED_VALUE;
    return err;
}

// 300 segments give 301 sample points, both ends included.
constexpr int kTrailSegments = 300;
// Sample times are cut to whole 1/100000 s.
constexpr double kTrailTimeUnits = 100000.0;
constexpr float kMarkerSize = 5.0f;

// The last "Duration(sec)" seconds of "Position" and "Position Z": 301 samples, each time
// quantised to 1/100000 s. After a failed read the rest repeat the last values read.
PF_Err trailPoints(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, double duration,
                   std::vector<GuiDrawer::Point>& points) {
    Orvane::EffectHandle self(pluginId, in_data, suites);
    Orvane::Stream<AEGP_TwoDVal> position(pluginId, in_data, suites);
    Orvane::Stream<double> positionZ(pluginId, in_data, suites);
    PF_Err err = self.init();
    if (!err) err = position.init(self.get(), kPosition);
    if (!err) err = positionZ.init(self.get(), kPositionZ);
    // The current time in seconds; a time scale of zero gives 0.
    const double now = in_data->time_scale ? double(in_data->current_time) / in_data->time_scale : 0.0;
    AEGP_TwoDVal xy{};
    double z = 0.0;
    for (int i = 0; i <= kTrailSegments; ++i) {
        if (!err) {
            // Samples go back from now by duration * i / 300 and are cut toward zero. With now = 2
            // s, a duration of 1 and i = 150, this gives 1.5 s, or 150000 units, which the
            // rational reduces to 3/2 for the host time. A negative duration samples forward in
            // time.
            const double units = std::trunc((now - duration * i / kTrailSegments) * kTrailTimeUnits);
            const boost::rational<std::int64_t> t{std::int64_t(units), std::int64_t(kTrailTimeUnits)};
            const A_Time time{A_long(t.numerator()), A_u_long(t.denominator())};
            err = position.getValue(time, AEGP_LTimeMode_LayerTime, false, &xy);
            if (!err) err = positionZ.getValue(time, AEGP_LTimeMode_LayerTime, false, &z);
        }
        // A point is appended on every pass, so exactly 301 are added whatever fails.
        points.emplace_back(xy.x, xy.y, z);
    }
    return err;
}

PF_Err drawGuide(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_EventExtra* extra) {
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    int pluginId = 0;
    PF_Err err = elementPluginId(in_data, suites, pluginId);
    if (err) return err;
    // The guide opacity percent and the 8-bit channels are scaled to 0..1; 50% and a pure red give
    // (0.5, 1, 0, 0).
    const PF_Pixel& c = params[kGuideStyle + kGuiColor]->u.cd.value;
    const GuiDrawer::Color color(float(params[kGuideStyle + kGuiOpacity]->u.fs_d.value / 100.0), c.red / 255.0f,
                                 c.green / 255.0f, c.blue / 255.0f);
    const float width = float(params[kGuideStyle + kGuiStrokeWidth]->u.fs_d.value);
    // The position is fixed-point with 16 fractional bits, divided by 65536 below.
    const PF_PointDef& p = params[kPosition]->u.td;
    GuiDrawer drawer(in_data, out_data, extra, suites);
    err = drawer.init();
    if (!err) {
        // A marker is drawn at the current "Position" and "Position Z".
        err = drawer.drawPoint({p.x_value / 65536.0, p.y_value / 65536.0, params[kPositionZ]->u.fs_d.value}, color,
                               kMarkerSize);
    }
    std::vector<GuiDrawer::Point> trail;
    // The trail is read and drawn only after the marker succeeded.
    if (!err) err = trailPoints(pluginId, in_data, suites, params[kDuration]->u.fs_d.value, trail);
    if (!err) err = drawer.drawStroke(trail, color, width, false);
    return err;
}

// The trail of "Position" in the composition and layer windows; the path types draw nothing
// but still take the event.
PF_Err handleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef*,
                   PF_EventExtra* extra) {
    // A null extra is an error here, unlike in the other handlers.
    if (!extra) return PF_Err_BAD_CALLBACK_PARAM;
    if (extra->e_type != PF_Event_DRAW) return PF_Err_NONE;
    // Only window types up to PF_Window_LAYER are drawn; the unsigned cast also sends any negative
    // type past that bound.
    if (!extra->contextH || static_cast<A_u_long>(extra->contextH->w_type) > PF_Window_LAYER) return PF_Err_NONE;
    if (!groupInParams(in_data, params, 1, kCount - 1)) return PF_Err_INVALID_INDEX;
    // Only the Normal type draws; the path types skip drawing.
    const PF_Err err = params[kPositionType]->u.pd.value == kTypeNormal ? drawGuide(in_data, out_data, params, extra)
                                                                          : PF_Err_NONE;
    // The event is marked handled whatever the type, even after a failed draw.
    extra->evt_out_flags = PF_EO_HANDLED_EVENT;
    return err;
}

// The locus supplies all four callbacks, including the bake handler.
constexpr GeneratorEffectDescriptor kEffect{kMatchName, paramsSetup, updateParamsUi, userChangedParam, handleEvent};

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace SpriteLocus

// Every host command goes to the shared generator runner with kEffect.
ORVANE_EXPORT PF_Err EntryPointFuncSpriteLocus(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                               PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runGeneratorCommand(SpriteLocus::kEffect, cmd, in_data, out_data, params, output, extra);
}
