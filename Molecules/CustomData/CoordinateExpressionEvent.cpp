// The custom UI of the coordinate-expression parameter in the Effect Controls window.
#include <cstring>
#include <string>

#include "CustomData/CoordinateExpressionData.h"
#include "CustomData/CoordinateExpressionDialog.h"
#include "CustomData/StoredExpression.h"
#include "orvane/custom_data/arbitrary_stream.h"
#include "orvane/custom_data/custom_ui_frame.h"
#include "orvane/custom_data/script_dialog.h"
#include "orvane/custom_data/text_param_ui.h"

namespace Common::CoordinateExpressionData {

namespace {

using Orvane::HandleMemory;
namespace CustomUI = Orvane::CustomUI;

// What the title row shows: "(empty)" at full strength, or the text, dimmed by half
// when it does not parse; a disabled parameter is dimmed by half again.
CustomUI::Label label(PF_InData* in_data, const PF_ParamDef& param) {
    const std::string text = StoredExpression::read(HandleMemory(in_data), param.u.arb_d.value);
    Expression unused;
    const bool dimmed = !text.empty() && !parseExpression(text, unused);
    return {StoredExpression::toUTF16(text.empty() ? std::string("(empty)") : text),
            (CustomUI::isDisabled(param) ? 0.5f : 1.0f) * (dimmed ? 0.5f : 1.0f)};
}

// Stores the text into the parameter of the effect that runs the command.
PF_Err storeText(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, int paramIndex, const std::string& text) {
    Data data;
    StoredExpression::write(data.text, sizeof data.text, text);
    return Orvane::ArbitraryStream::withCommandEffect(pluginId, *in_data, suites, [&](AEGP_EffectRefH effect) {
        return SetData(pluginId, in_data, suites, effect, paramIndex, &data);
    });
}

PF_Err editText(int pluginId, PF_InData* in_data, PF_OutData* out_data, const PF_ParamDef& param, int paramIndex) {
    const auto script = [&] {
        return CoordinateExpressionDialog::script(std::string(param.name, strnlen(param.name, sizeof param.name)),
                                                  StoredExpression::read(HandleMemory(in_data), param.u.arb_d.value));
    };
    const auto accept = [&](AEGP_SuiteHandler& suites, const std::string& reply) {
        const auto text = CoordinateExpressionDialog::newText(reply);
        return text ? storeText(pluginId, in_data, suites, paramIndex, *text) : PF_Err_NONE;
    };
    return Orvane::ScriptDialog::edit(pluginId, *in_data, *out_data, script, accept);
}

}  // namespace

PF_Err HandleEvent(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef*,
                   PF_EventExtra* extra, int paramIndex) {
    const CustomUI::TextParam ui{
        [&](const PF_ParamDef& param) { return label(in_data, param); },
        [&](const PF_ParamDef& param) { return editText(pluginId, in_data, out_data, param, paramIndex); }};
    return CustomUI::handleEvent(in_data, out_data, params, extra, paramIndex, ui);
}

}  // namespace Common::CoordinateExpressionData
