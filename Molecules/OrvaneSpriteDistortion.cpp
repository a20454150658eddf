// The Distortion element: its parameters with three coordinate expressions, their
// visibility by "Distortion Type", and the guide of its axes, distortion and zone; the
// Molecules effect runs its sprite logic (SpriteEffector/SpriteDistortion.h).
#include <cmath>
#include <iterator>
#include <vector>

#include "Common/ParamRows.h"
#include "CustomData/CoordinateExpressionData.h"
#include "ElementCommands.h"
#include "SpriteEffector/EffectorElement.h"
#include "SpriteEffector/EffectorGuide.h"
#include "SpriteEffector/EffectorParamRows.h"
#include "SpriteEffector/SpriteDistortion.h"
#include "SpriteEffector/ZoneParams.h"
#include "orvane/plugin/entry.h"

namespace SpriteDistortion {

namespace {

using namespace Param;
using Common::ParamRow;
namespace Type = SpriteDistortion;
namespace Expressions = Common::CoordinateExpressionData;

// The match name, returned by getPluginName and handed to the kDistortion descriptor.
constexpr const char* kMatchName = "OrvaneMoleculeDistortion";
// Index k of the two arrays below belongs to the parameter at kXExpression + k, so the three
// arrays must keep the same order as the X, Y and Z expression parameters.
constexpr int kExpressionCount = 3;
constexpr const char* kDefaultTexts[kExpressionCount] = {"x", "y", "z"};
constexpr const char* kExpressionNames[kExpressionCount] = {"X Expression", "Y Expression", "Z Expression"};

// The five rows are added one after another from kDistortionType, so their order must match the
// Param indices from kDistortionType through kReferenceLength that showTypeInputs and
// drawDistortion read.
constexpr ParamRow kTypeRows[] = {
    Common::popup("Distortion Type", "Twist|Bend|Wave|Expression", Type::kTwist, Common::kStaticTwirly),
    Common::popup("Wave Type", "Linear|Radial", Type::kLinear),
    Common::floatSlider("Wave Height", 0, -100000, 100000, -500, 500, 1),
    Common::angle("Distortion Phase", 0),
    Common::floatSlider("Reference Length", 500, 1, 100000, 500, 1500, 1),
};
// The three expression parameters must sit right after "Reference Length": addExpression adds them
// at the next free position, and their ids are taken as kXExpression + k.
static_assert(kDistortionType + std::size(kTypeRows) == kXExpression, "the expressions follow");

// The eight variables A to H share one default and one set of limits.
constexpr ParamRow variable(const char* name) { return Common::floatSlider(name, 0, -10000000, 10000000, -10, 10, 5); }

// The group start, eight variables, collapsed end and "Auto Orient" make eleven rows, added from
// kVariables.
constexpr ParamRow kVariableRows[] = {
    Common::groupStart("Variables"),
    variable("A"),
    variable("B"),
    variable("C"),
    variable("D"),
    variable("E"),
    variable("F"),
    variable("G"),
    variable("H"),
    Common::collapsedEnd(),
    Common::checkbox("Auto Orient", true, Common::kTwirly),
};
// The rows must fill exactly from kVariables up to kOn, so a row added here needs the Param
// indices shifted to match.
static_assert(sizeof(kVariableRows) / sizeof(kVariableRows[0]) == kOn - kVariables, "\"On\" follows");

// An expression parameter with its title drawn by the parameter itself; the host owns the
// default value once the parameter is added.
PF_Err addExpression(PF_InData* in_data, PF_OutData* out_data, int k) {
    // Zero-initialised, so every field not set below is left at zero.
    PF_ParamDef def{};
    def.param_type = PF_Param_ARBITRARY_DATA;
    def.uu.id = kXExpression + k;
    def.flags = Common::kStaticTwirly;
    def.ui_flags = PF_PUI_TOPIC;
    in_data->utils->ansi.strcpy(def.name, kExpressionNames[k]);
    def.u.arb_d.id = static_cast<A_short>(kXExpression + k);
    PF_Handle dephault = nullptr;
    // The default handle holds the expression's default text ("x", "y" or "z"); if it can't be
    // made, no parameter is added and the error returns.
    PF_Err err = Expressions::NewDefaultData(in_data, out_data, nullptr, &dephault, kDefaultTexts[k]);
    if (err) return err;
    def.u.arb_d.dephault = dephault;
    // The index -1 appends, so this lands at kXExpression + k only if every earlier parameter was
    // added in order.
    err = in_data->inter.add_param(in_data->effect_ref, -1, &def);
    // After a refused add the host never took the handle, so it is disposed here.
    if (err && dephault) in_data->utils->host_dispose_handle(dephault);
    return err;
}

// The zone group, axes rows, type rows, three expressions and variables are added in index order;
// each step runs only if all before it succeeded, and the first error is returned.
PF_Err addParams(PF_InData* in_data, PF_OutData* out_data) {
    PF_Err err = Common::addZoneGroup(in_data, kZoneFirst);
    if (!err) err = Common::addParamRows(in_data, Common::kAxesGroupRows, kAxes);
    if (!err) err = Common::addParamRows(in_data, kTypeRows, kDistortionType);
    for (int k = 0; !err && k < kExpressionCount; ++k) err = addExpression(in_data, out_data, k);
    if (!err) err = Common::addParamRows(in_data, kVariableRows, kVariables);
    return err;
}

// The mode's parameters by "Distortion Type"; any other value changes nothing.
PF_Err showTypeInputs(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    const A_long type = params[kDistortionType]->u.pd.value;
    if (type < Type::kTwist || type > Type::kExpression) return PF_Err_NONE;
    // Wave shows "Wave Type" and "Wave Height"; Twist, Bend and Wave show "Distortion Phase",
    // "Reference Length" and "Auto Orient"; only Expression shows the three expressions and the
    // "Variables" group.
    const bool expression = type == Type::kExpression, wave = type == Type::kWave;
    return Common::showParams(pluginId, in_data, suites, params,
                              {{kWaveType, wave},
                               {kWaveHeight, wave},
                               {kDistortionPhase, !expression},
                               {kReferenceLength, !expression},
                               {kAutoOrient, !expression},
                               {kXExpression, expression},
                               {kYExpression, expression},
                               {kZExpression, expression},
                               {kVariables, expression}});
}

PF_Err updateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    // The zone parameters come first; if they fail, the type's visibility is left as it was.
    const PF_Err err = Common::ZoneUpdateParams(pluginId, in_data, suites, params, kZoneFirst);
    return err ? err : showTypeInputs(pluginId, in_data, suites, params);
}

PF_Err expressionEvents(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                        PF_EventExtra* extra) {
    // The suite handler lives only in the inner scope, so it is gone before the expression
    // handlers run.
    int pluginId = 0;
    {
        AEGP_SuiteHandler suites(in_data->pica_basicP);
        if (const PF_Err err = Common::elementPluginId(in_data, suites, pluginId)) return err;
    }
    PF_Err err = PF_Err_NONE;
    // Each expression parameter gets the same event in turn, X, then Y, then Z; the first error
    // stops the rest.
    for (int k = 0; !err && k < kExpressionCount; ++k) {
        err = Expressions::HandleEvent(pluginId, in_data, out_data, params, output, extra, kXExpression + k);
    }
    return err;
}

// The distortion's shape along the axes: 21 strokes across it, or 11 rings of a radial wave.
PF_Err drawDistortion(Common::GuiDrawer& drawer, const PF_InData* in_data, PF_ParamDef* params[],
                      const Common::GuiDrawer::Point& c, const Common::E& a, const Common::GuideStyle& style) {
    using Point = Common::GuiDrawer::Point;
    constexpr double kTwoPi = 6.283185307179586;
    const auto& ansi = in_data->utils->ansi;
    const double length = Common::floatOf(params, kReferenceLength);
    const double phase = Common::radiansOf(params, kDistortionPhase);
    const double height = Common::floatOf(params, kWaveHeight);
    // Half the length of each stroke; with a height of 1080 it is 432, so each stroke spans 864
    // pixels.
    const double h = 0.4 * in_data->height;
    const A_long type = params[kDistortionType]->u.pd.value;
    const bool radial = params[kWaveType]->u.pd.value == Type::kRadial;
    // The radial wave draws rings with radius r = k * length / 10 for k = 0 to 10, each lifted
    // along z by height * sin(2*pi*r / length + phase). With length 500 and k = 5, r = 250, the
    // ring is 500 across, and its lift is height * sin(pi + phase).
    if (type == Type::kWave && radial) {
        PF_Err err = PF_Err_NONE;
        for (int k = 0; !err && k <= 10; ++k) {
            const double r = k * length / 10;
            const double y = height * ansi.sin(r * kTwoPi / length + phase);
            err = drawer.drawStrokeRing(c + a.z * y, a, 2 * r, 2 * r, style.color, style.width);
        }
        return err;
    }
    // Expression, and any value outside the first three types, draws no shape; a linear Wave goes
    // on to the strokes below.
    if (type < Type::kTwist || type > Type::kWave) return PF_Err_NONE;
    PF_Err err = PF_Err_NONE;
    // 21 strokes at s = j * length / 10 run from -length to +length; with length 500, s is -500,
    // -450, and so on up to 500.
    for (int j = -10; !err && j <= 10; ++j) {
        const double s = j * length / 10;
        Point middle, across;
        // Twist keeps each stroke's centre on the x axis and turns the stroke about it by theta =
        // phase * s / length, so the end strokes turn by -phase and +phase.
        if (type == Type::kTwist) {
            const double theta = phase * s / length;
            middle = c + a.x * s;
            across = a.y * (h * ansi.cos(theta)) + a.z * (h * ansi.sin(theta));
        } else if (type == Type::kBend) {
            const double theta = phase * s / length;
            middle = c + a.x * (s * ansi.cos(theta)) + a.z * (s * ansi.sin(theta));
            across = a.y * h;
        } else {
            middle = c + a.x * s + a.z * (height * ansi.sin(s * kTwoPi / length + phase));
            across = a.y * h;
        }
        // Each stroke runs from middle + across to middle - across, 2h long.
        err = drawer.drawStroke(middle + across, middle - across, style.color, style.width);
    }
    return err;
}

// The centre and axes, the distortion's shape, then the zone.
PF_Err drawGuide(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_EventExtra* extra) {
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    PF_Err err = PF_Err_NONE;
    {
        // The drawer is scoped so it is destroyed before the zone handles the event.
        Common::GuiDrawer drawer(in_data, out_data, extra, suites);
        err = drawer.init();
        if (!err) {
            const Common::GuideStyle style = Common::guideStyleOf(params, kGuideFirst);
            const Common::GuiDrawer::Point c = Common::pointOf(params, kZoneFirst + Common::ZoneParam::kCenter,
                                                               kZoneFirst + Common::ZoneParam::kCenterZ);
            const Common::E a = Common::frameOf(params, kAxisX, kAxisY, kAxisZ);
            err = drawer.drawPoint(c, style.color, 5.0f);
            // The three gizmos lead with x, -y and z in turn, each with its own colour.
            if (!err) err = drawer.drawGizmo(c, a.x, a.y, a.z, {1, 1, 0, 0}, style.width);
            if (!err) err = drawer.drawGizmo(c, -a.y, a.x, a.z, {1, 0, 1, 0}, style.width);
            if (!err) err = drawer.drawGizmo(c, a.z, a.x, a.y, {1, 0, 0, 1}, style.width);
            if (!err) err = drawDistortion(drawer, in_data, params, c, a, style);
        }
    }
    // The event is marked handled even when drawing failed.
    extra->evt_out_flags = PF_EO_HANDLED_EVENT;
    if (err) return err;
    // The zone is drawn only after the axes and shape succeed; it gets no output layer.
    return Common::ZoneHandleEvent(in_data, out_data, params, nullptr, extra, kZoneFirst, kGuideFirst);
}

PF_Err arbitraryCallback(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                         PF_ArbParamsExtra* extra) {
    PF_Err err = PF_Err_NONE;
    // Each expression's arbitrary-data handler is called in turn with its own index; the first
    // error stops the rest.
    for (int k = 0; !err && k < kExpressionCount; ++k) {
        err = Expressions::HandleData(in_data, out_data, params, output, extra, kXExpression + k);
    }
    return err;
}

// The match name, the "On" index, the element's callbacks, and flags for composition, layer and
// effect use.
constexpr Common::EffectorElement kDistortion{
    kMatchName, kOn,          0,         PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER | PF_CustomEFlag_EFFECT,
    addParams,  updateParams, expressionEvents, drawGuide,
    arbitraryCallback};
// These asserts catch a parameter list whose length or guide position has drifted from the Param
// indices.
static_assert(kDistortion.paramCount() == kParamCount && kDistortion.guideBase() == kGuideFirst, "59 parameters");

}  // namespace

// The match name, by which this element is found.
const char* getPluginName() { return kMatchName; }

}  // namespace SpriteDistortion

// Every host command goes to the shared effector runner with this element's descriptor.
ORVANE_EXPORT PF_Err EntryPointFuncSpriteDistortion(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                    PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    return Common::runEffectorCommand(SpriteDistortion::kDistortion, cmd, in_data, out_data, params, output, extra);
}
