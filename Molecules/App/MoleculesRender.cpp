// Smart pre-render and render of the Molecules effect: pre-render takes the rendering
// values at the frame's time and asks for at least the whole layer; render hands the
// values to the application object.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "AEGP_SuiteHandler.h"
#include "App/App.h"
#include "App/MoleculesCommands.h"
#include "Smart_Utils.h"
#include "aegp_layer_suite.h"
#include "aegp_pf_interface_suite.h"
#include "orvane/utility/host_handle.h"

namespace Molecules {

namespace {

// The effect's own layer, checked out once in pre-render under id 0.
constexpr PF_ParamIndex kInputLayer = 0;
constexpr A_long kInputCheckoutId = 0;

// The pre-render data: the rendering values, behind the function that disposes of the
// handle, so the deleter the host calls needs nothing else.
struct PreRenderData {
    // The dispose function is stored inside the block, so the deleter can free the handle without
    // a suite.
    void (*dispose)(PF_Handle);
    Orvane::Plugin::ParameterUnionValue values[kRenderParamCount];
};

// The host calls this with the pre_render_data handle; a null handle or an empty block is ignored.
void deletePreRenderData(void* data) {
    const auto handle = static_cast<PF_Handle>(data);
    if (handle && *handle) static_cast<PreRenderData*>(*handle)->dispose(handle);
}

// A layer size at the render's downsampling, in whole pixels; false for a zero denominator.
bool scaled(A_long size, const PF_RationalScale& factor, A_long* out) {
    // Example: width 1920 at 1/2 gives 960. The 64-bit product cannot overflow before the
    // division, and the clamp keeps the result within A_long.
    if (factor.den == 0) return false;
    const std::int64_t value = std::int64_t(size) * factor.num / std::int64_t(factor.den);
    *out = static_cast<A_long>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    return true;
}

// Text and shape layers may draw beyond their layer rectangle.
PF_Err growBounds(PF_InData* in_data, AEGP_SuiteHandler& suites, const PF_LRect& layerRect, PF_CheckoutResult& result) {
    AEGP_LayerH layer = nullptr;
    PF_Err err = suites.PFInterfaceSuite1()->AEGP_GetEffectLayer(in_data->effect_ref, &layer);
    AEGP_ObjectType type = AEGP_ObjectType_NONE;
    if (!err) err = suites.LayerSuite13()->AEGP_GetLayerObjectType(layer, &type);
    if (err) return err;
    // Only text and vector layers grow. result_rect is widened to cover the layer, and then
    // max_result_rect to cover result_rect; an empty result is left as it is.
    const bool drawsBeyond = type == AEGP_ObjectType_TEXT || type == AEGP_ObjectType_VECTOR;
    if (drawsBeyond && !IsEmptyRect(&result.result_rect)) {
        UnionLRect(&layerRect, &result.result_rect);
        UnionLRect(&result.result_rect, &result.max_result_rect);
    }
    return PF_Err_NONE;
}

}  // namespace

// The steps run in order: lock the globals, find the downsampled layer size, allocate the block
// and hand it to the host, read the values at the current time, then check out the input with a
// request widened to the whole layer.
PF_Err smartPreRender(PF_InData* in_data, PF_OutData*, PF_PreRenderExtra* extra) {
    if (!extra || !extra->input || !extra->output || !extra->cb) return PF_Err_BAD_CALLBACK_PARAM;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    const PF_HandleSuite2* handles = suites.HandleSuite2();
    const HandleLock lockedGlobals(handles, in_data->global_data);
    const GlobalData* globals = lockedGlobals.as<GlobalData>();
    if (!globals) return PF_Err_INTERNAL_STRUCT_DAMAGED;

    PF_LRect layerRect{0, 0, 0, 0};
    if (!scaled(in_data->width, in_data->downsample_x, &layerRect.right) ||
        !scaled(in_data->height, in_data->downsample_y, &layerRect.bottom)) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }

    // HostHandle frees the block if the function returns before release; once released, the block
    // is freed through the host's deleter.
    Orvane::HostHandle block(handles, sizeof(PreRenderData));
    const HandleLock lockedBlock(handles, block.get());
    PreRenderData* data = lockedBlock.as<PreRenderData>();
    if (!data) return PF_Err_OUT_OF_MEMORY;
    data->dispose = handles->host_dispose_handle;
    // From here on the host owns the block and disposes of it through the deleter.
    extra->output->pre_render_data = block.release();
    extra->output->delete_pre_render_data_func = deletePreRenderData;

    // After the hand-over, a failed checkout still leaves the block with the host, which frees it
    // through the deleter.
    PF_Err err = Orvane::Plugin::checkoutParams(in_data, globals->params, kRenderParamCount, data->values);
    if (err) return err;

    PF_RenderRequest request = extra->input->output_request;
    // Example: a request of (100,100)-(500,400) on a 960x540 layer becomes (0,0)-(960,540); edges
    // that already reach beyond the layer are kept.
    request.rect.left = std::min<A_long>(request.rect.left, 0);
    request.rect.top = std::min<A_long>(request.rect.top, 0);
    request.rect.right = std::max(request.rect.right, layerRect.right);
    request.rect.bottom = std::max(request.rect.bottom, layerRect.bottom);
    request.preserve_rgb_of_zero_alpha = true;
    extra->output->flags |= PF_RenderOutputFlag_RETURNS_EXTRA_PIXELS;

    PF_CheckoutResult result{};
    err = extra->cb->checkout_layer(in_data->effect_ref, kInputLayer, kInputCheckoutId, &request, in_data->current_time,
                                    in_data->time_step, in_data->time_scale, &result);
    // Grow Bounds is read from the values checked out just above.
    if (!err && data->values[kValueGrowBounds].boolean) err = growBounds(in_data, suites, layerRect, result);
    if (err) return err;
    // The results are merged into the output rects, not assigned.
    UnionLRect(&result.result_rect, &extra->output->result_rect);
    UnionLRect(&result.max_result_rect, &extra->output->max_result_rect);
    return PF_Err_NONE;
}

// Pairs each rendering definition's index and kind with its value from pre-render, then runs the
// application object over them. All three locks outlive app, which is declared after them.
PF_Err smartRender(PF_InData* in_data, PF_OutData* out_data, PF_SmartRenderExtra* extra) {
    if (!extra || !extra->input || !in_data->global_data) return PF_Err_BAD_CALLBACK_PARAM;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    const PF_HandleSuite2* handles = suites.HandleSuite2();
    const HandleLock lockedGlobals(handles, in_data->global_data);
    GlobalData* globals = lockedGlobals.as<GlobalData>();
    const HandleLock lockedPreRender(handles, static_cast<PF_Handle>(extra->input->pre_render_data));
    const PreRenderData* preRender = lockedPreRender.as<PreRenderData>();
    if (!globals || !preRender) return PF_Err_BAD_CALLBACK_PARAM;

    Orvane::HostHandle valuesHandle(handles, sizeof(Orvane::Plugin::ParameterValue) * kRenderParamCount);
    const HandleLock lockedValues(handles, valuesHandle.get());
    // Viewed as the whole array type, so as<> checks the handle size against all kRenderParamCount
    // entries.
    auto* values = lockedValues.as<Orvane::Plugin::ParameterValue[kRenderParamCount]>();
    if (!values) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    for (int k = 0; k < kRenderParamCount; ++k) {
        (*values)[k] = {globals->params[k].index, globals->params[k].kind, preRender->values[k]};
    }
    const std::unique_ptr<Common::App> app =
        Common::App::create(&globals->common, in_data, out_data, extra, *values, false);
    return app->execute();
}

}  // namespace Molecules
