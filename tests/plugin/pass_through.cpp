// A pass-through effect with one parameter of each common kind, added from a
// definition table through the framework's add functions.
#include <iterator>

#include "orvane/default/command.h"
#include "orvane/plugin/entry.h"
#include "orvane/plugin/parameter.h"
#include "test_effect.h"

namespace {

using Orvane::Plugin::ParameterDef;
using Orvane::Plugin::ParameterUnionValue;

// Parameter indices in host order. kInput is the input layer at 0, and kParamCount (8) counts it
// too.
enum ParamIndex { kInput, kAmount, kEnabled, kMode, kScale, kAngle, kCenter, kTint, kParamCount };

// One row per parameter after the input, in index order, each carrying its own index. Values that
// a kind does not use are left empty.
const ParameterDef kParams[] = {
    {"Amount", Orvane::Plugin::kKindInteger, kAmount, ParameterUnionValue::fromInteger(10),
     ParameterUnionValue::fromInteger(0), ParameterUnionValue::fromInteger(100), ParameterUnionValue::fromInteger(0),
     ParameterUnionValue::fromInteger(50)},
    {"Enabled", Orvane::Plugin::kKindCheckbox, kEnabled, ParameterUnionValue::fromBool(true), {}, {}, {}, {}},
    {"Mode", Orvane::Plugin::kKindPopup, kMode, ParameterUnionValue::fromInteger(2), {},
     ParameterUnionValue::fromInteger(3), {}, {}},
    {"Scale", Orvane::Plugin::kKindFloat, kScale, ParameterUnionValue::fromDouble(1.5),
     ParameterUnionValue::fromDouble(-10), ParameterUnionValue::fromDouble(10), ParameterUnionValue::fromDouble(0),
     ParameterUnionValue::fromDouble(2)},
    {"Angle", Orvane::Plugin::kKindAngle, kAngle, ParameterUnionValue::fromDouble(45.5), {}, {}, {}, {}},
    {"Center", Orvane::Plugin::kKindPoint, kCenter, ParameterUnionValue::fromPoint(10.9, -3.7), {}, {}, {}, {}},
    {"Tint", Orvane::Plugin::kKindColor, kTint, ParameterUnionValue::fromColor(1.0f, 0.5f, 0.0f), {}, {}, {}, {}},
};
// The table must have one row for every index except kInput, so an index added without a row stops
// the build.
static_assert(std::size(kParams) == kParamCount - 1);

PF_Err addPassThroughParameters(PF_InData* in_data, PF_OutData* out_data) {
    using namespace Orvane::Plugin;
    PF_Err err = PF_Err_NONE;
    // Each adder gets a fresh zeroed PF_ParamDef. After the first error, the remaining adders are
    // skipped and that error is returned.
    const auto add = [&](auto&& adder) {
        if (err) return;
        PF_ParamDef def{};
        err = adder(def);
    };
    // kParams is read by position, so these calls follow the table's order: Amount, Enabled, Mode,
    // Scale, Angle, Center, Tint.
    add([&](PF_ParamDef& def) { return addSlider(in_data, def, kParams[0]); });
    add([&](PF_ParamDef& def) { return addCheckbox(in_data, def, kParams[1], "On"); });
    add([&](PF_ParamDef& def) { return addPopup(in_data, def, kParams[2], "One|Two|Three"); });
    add([&](PF_ParamDef& def) { return addFloat(in_data, def, kParams[3], 2); });
    add([&](PF_ParamDef& def) { return addAngle(in_data, def, kParams[4]); });
    add([&](PF_ParamDef& def) { return addPoint(in_data, def, kParams[5], false); });
    add([&](PF_ParamDef& def) { return addColor(in_data, def, kParams[6]); });
    // This is set even when an add has failed.
    out_data->num_params = kParamCount;
    return err;
}

}  // namespace

ORVANE_EXPORT PF_Err EntryPointFuncTestPassThrough(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                   PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    // Rendering is left to the framework's default SmartRender; only the parameter setup is this
    // file's own.
    static const TestEffects::TestEffect effect{TestEffects::kTestPassThrough, addPassThroughParameters,
                                                Orvane::Default::SmartRender};
    return TestEffects::runCommand(effect, cmd, in_data, out_data, params, output, extra);
}
