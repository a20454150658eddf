// The custom UI of the UTF-16 text parameter in the Effect Controls window.
#include <cstring>
#include <string>

#include "orvane/custom_data/arbitrary_stream.h"
#include "orvane/custom_data/custom_ui_frame.h"
#include "orvane/custom_data/script_dialog.h"
#include "orvane/custom_data/text_data_utf16.h"
#include "orvane/custom_data/text_param_ui.h"
#include "stored_text.h"
#include "text_dialog.h"

namespace Orvane {

namespace {

// Builds the label to draw: the stored text, or a placeholder when it is empty, at half opacity
// when the parameter is disabled.
CustomUI::Label label(PF_InData* in_data, const PF_ParamDef& param) {
    UTF16String text = StoredText::read(HandleMemory(in_data), param.u.arb_d.value);
    if (text.empty()) text = convertUTF8toUTF16<unsigned short>("(empty)");
    return {text, CustomUI::isDisabled(param) ? 0.5f : 1.0f};
}

// Stores the text into the parameter of the effect that runs the command.
PF_Err storeText(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, int paramIndex, const UTF16String& text) {
    TextDataUTF16::Data data;
    // The text goes through the fixed Data buffer, so it is cut to the stored limit before SetData
    // sees it.
    StoredText::write(data.units, sizeof data.units, text);
    return ArbitraryStream::withCommandEffect(pluginId, *in_data, suites, [&](AEGP_EffectRefH effect) {
        return TextDataUTF16::SetData(pluginId, in_data, suites, effect, paramIndex, &data);
    });
}

PF_Err editText(int pluginId, PF_InData* in_data, PF_OutData* out_data, const PF_ParamDef& param, int paramIndex) {
    const auto script = [&] {
        // The name is bounded by its buffer because it need not be zero-terminated.
        return TextDialog::script(std::string(param.name, strnlen(param.name, sizeof param.name)),
                                  StoredText::read(HandleMemory(in_data), param.u.arb_d.value));
    };
    const auto accept = [&](AEGP_SuiteHandler& suites, const std::string& reply) {
        const auto text = TextDialog::newText(reply);
        // Cancel, or any reply not starting with '1', yields no text and no error, and the
        // parameter is left as it was.
        return text ? storeText(pluginId, in_data, suites, paramIndex, *text) : PF_Err_NONE;
    };
    return ScriptDialog::edit(pluginId, *in_data, *out_data, script, accept);
}

}  // namespace

PF_Err TextDataUTF16::HandleEvent(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                  PF_LayerDef*, PF_EventExtra* extra, int paramIndex) {
    // Both callbacks capture this call's arguments by reference and are only used within
    // handleEvent.
    const CustomUI::TextParam ui{
        [&](const PF_ParamDef& param) { return label(in_data, param); },
        [&](const PF_ParamDef& param) { return editText(pluginId, in_data, out_data, param, paramIndex); }};
    return CustomUI::handleEvent(in_data, out_data, params, extra, paramIndex, ui);
}

}  // namespace Orvane
