/*
 * Provides default entry points for a pass-through effect. About writes a short text, and
 * GlobalSetup packs the version and registers with AEGP into a host global handle that
 * GlobalSetdown frees. PreRender checks out the input layer, and SmartRender copies it to the
 * output, or fills the output with transparent black when there is no input. PreRender and
 * SmartRender share checkout id 0, so SmartRender reads the pixels PreRender requested.
 */
#include "orvane/default/command.h"

#include "AEGP_SuiteHandler.h"
#include "Smart_Utils.h"
#include "orvane/utility/host_handle.h"

namespace Orvane::Default {

namespace {

// Shown by the host when an element registers; kept because saved setups may name it.
constexpr const char* kRegistrationName = "Error!";
// Index 0 is the effect's input layer.
constexpr PF_ParamIndex kInputLayer = 0;
constexpr A_long kInputCheckoutId = 0;

}  // namespace

A_u_long packVersion(const Version& version) {
    const auto field = [](int32_t value, A_u_long mask, int shift) {
        return (static_cast<A_u_long>(value) & mask) << shift;
    };
    // Bit layout: major 3 bits at 19, minor 4 at 15, bugFix 4 at 11, stage 2 at 9, build 9 at 0.
    // For example, 1.2.3 with stage 0 and build 1 gives 524288 + 65536 + 6144 + 1 = 595969. Larger
    // values wrap, so major 9 is stored as 1.
    return field(version.major, 7, 19) | field(version.minor, 15, 15) | field(version.bugFix, 15, 11) |
           field(version.stage, 3, 9) | field(version.build, 511, 0);
}

PF_Err About(const char* matchName, const char* year, const Version& version, PF_InData* in_data,
             PF_OutData* out_data, PF_ParamDef* /*params*/[], PF_LayerDef* /*output*/) {
    // Without utils, there is no sprintf to format the message.
    if (!in_data->utils) return PF_Err_BAD_CALLBACK_PARAM;
    // The precisions keep the text inside the 256-byte return message.
    in_data->utils->ansi.sprintf(out_data->return_msg, "%.160s, v%d.%d.%d\rCopyright %.16s Orvane",
                                 matchName ? matchName : "", version.major, version.minor, version.bugFix,
                                 year ? year : "");
    return PF_Err_NONE;
}

PF_Err GlobalSetup(const Version& version, A_long outFlags, A_long outFlags2, PF_InData* in_data,
                   PF_OutData* out_data, PF_ParamDef* /*params*/[], PF_LayerDef* /*output*/) {
    out_data->my_version = packVersion(version);
    out_data->out_flags = outFlags;
    out_data->out_flags2 = outFlags2;

    AEGP_SuiteHandler suites(in_data->pica_basicP);
    const PF_HandleSuite2* handles = suites.HandleSuite2();
    HostHandle global(handles, sizeof(GlobalData));
    // A failed allocation is reported as damaged data.
    if (!global.get()) return PF_Err_INTERNAL_STRUCT_DAMAGED;

    auto* data = static_cast<GlobalData*>(handles->host_lock_handle(global.get()));
    if (!data) return PF_Err_INTERNAL_STRUCT_DAMAGED;

    // Registration writes the plugin id straight into the locked global data.
    const A_Err err = suites.UtilitySuite7()->AEGP_RegisterWithAEGP(nullptr, kRegistrationName, &data->pluginId);
    // Unlocked whether registration failed or not.
    handles->host_unlock_handle(global.get());
    // The handle reaches out_data only when registration succeeded.
    if (!err) out_data->global_data = global.release();
    return err;
}

PF_Err GlobalSetdown(PF_InData* in_data) {
    // Only a handle set by a successful GlobalSetup is disposed.
    if (in_data->global_data) {
        AEGP_SuiteHandler suites(in_data->pica_basicP);
        suites.HandleSuite2()->host_dispose_handle(in_data->global_data);
    }
    return PF_Err_NONE;
}

PF_Err PreRender(PF_InData* in_data, PF_OutData* /*out_data*/, PF_PreRenderExtra* extra) {
    if (!extra || !extra->input || !extra->output || !extra->cb) return PF_Err_BAD_CALLBACK_PARAM;

    PF_RenderRequest request = extra->input->output_request;
    // The input is requested with the output's own request, except that colour under zero alpha is
    // kept.
    request.preserve_rgb_of_zero_alpha = true;
    PF_CheckoutResult checkout{};
    const PF_Err err = extra->cb->checkout_layer(in_data->effect_ref, kInputLayer, kInputCheckoutId, &request,
                                                 in_data->current_time, in_data->time_step, in_data->time_scale,
                                                 &checkout);
    if (!err) {
        // Output rectangles grow to cover the input's, since the output is a copy of it.
        UnionLRect(&checkout.result_rect, &extra->output->result_rect);
        UnionLRect(&checkout.max_result_rect, &extra->output->max_result_rect);
    }
    return err;
}

PF_Err SmartRender(PF_InData* in_data, PF_OutData* /*out_data*/, PF_SmartRenderExtra* extra) {
    if (!extra || !extra->cb || !in_data->utils) return PF_Err_BAD_CALLBACK_PARAM;

    PF_EffectWorld* input = nullptr;
    PF_Err err = extra->cb->checkout_layer_pixels(in_data->effect_ref, kInputCheckoutId, &input);
    if (err) return err;
    PF_EffectWorld* output = nullptr;
    err = extra->cb->checkout_output(in_data->effect_ref, &output);
    if (err) return err;
    if (!output) return PF_Err_BAD_CALLBACK_PARAM;

    if (!input) {
        // No input layer: the pass-through of nothing is a transparent frame.
        const PF_Pixel transparent{0, 0, 0, 0};
        return in_data->utils->fill(in_data->effect_ref, &transparent, nullptr, output);
    }
    // Null rectangles copy the whole input into the output.
    return in_data->utils->copy(in_data->effect_ref, input, output, nullptr, nullptr);
}

}  // namespace Orvane::Default
