// The command scope's smart pre-render and render check-outs: layer requests,
// layer pixels and the output world.
#include "sim/command_scope.h"
#include "sim/host.h"
#include "sim/layer_source.h"

namespace Sim {

// Registers a layer check-out under checkoutId. The world made here only sizes the result
// rectangles and is then dropped. The stored entry holds no world, so checkoutLayerPixels makes
// the pixels again when asked.
PF_Err CommandScope::checkoutLayer(PF_ParamIndex index, A_long checkoutId, const PF_RenderRequest* req, A_long time,
                                   A_u_long timeScale, PF_CheckoutResult* result) {
    PF_Err err = PF_Err_NONE;
    std::shared_ptr<World> world;
    // A zero timeScale gives 0 seconds here, so the division is never done; the call still fails
    // below with PF_Err_BAD_CALLBACK_PARAM.
    const double seconds = timeScale ? static_cast<double>(time) / timeScale : 0.0;
    if (auto fault = host_.faults().onCall(Call::CheckoutLayer)) {
        err = *fault;
    } else if (!req || !result || timeScale == 0) {
        err = PF_Err_BAD_CALLBACK_PARAM;
    } else if (index < 0 || index >= static_cast<PF_ParamIndex>(effect_->params().size()) ||
               effect_->params()[index].def.param_type != PF_Param_LAYER) {
        err = PF_Err_INVALID_INDEX;
    } else {
        world = layerWorld(index, seconds);
        *result = PF_CheckoutResult{};
        const PF_LRect whole = world ? PF_LRect{0, 0, world->width(), world->height()} : PF_LRect{};
        // For the input layer (index 0), a rectangle set in the setup replaces the world's full
        // bounds.
        const PF_LRect rect = index == 0 && setup_.inputResultRect ? *setup_.inputResultRect : whole;
        result->result_rect = rect;
        result->max_result_rect = rect;
        result->par = {1, 1};
        // The reference size is the rectangle's right and bottom: {0, 0, 640, 480} gives 640 by
        // 480.
        result->ref_width = rect.right;
        result->ref_height = rect.bottom;
        // A repeated checkoutId overwrites the earlier entry and drops any pixels it held.
        layerCheckouts_[checkoutId] = {index, seconds, nullptr};
    }
    // Every call is logged, failures included, with the error it returned. Request fields are read
    // only when req is non-null.
    std::lock_guard<std::mutex> lock(host_.records().mutex);
    host_.records().layerCheckouts.push_back(
        {index, checkoutId, req ? req->rect : PF_LRect{}, time, err, req && req->preserve_rgb_of_zero_alpha});
    return err;
}

// When the plug-in's pre-render output breaks a rule, this logs a host message rather than
// failing. An empty result rectangle passes both checks.
void CommandScope::checkPreRenderOutput() {
    const auto empty = [](const PF_LRect& r) { return r.left >= r.right || r.top >= r.bottom; };
    const auto within = [&](const PF_LRect& inner, const PF_LRect& outer) {
        return empty(inner) || (inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
                                inner.bottom <= outer.bottom);
    };
    const PF_LRect& result = preOutput_.result_rect;
    std::string complaint;
    if (!within(result, preOutput_.max_result_rect)) {
        complaint = "pre-render result rectangle outside its maximum result rectangle";
    } else if (!(preOutput_.flags & PF_RenderOutputFlag_RETURNS_EXTRA_PIXELS) &&
               !within(result, preInput_.output_request.rect)) {
        complaint = "pre-render result rectangle outside the request without returns-extra-pixels";
    }
    if (complaint.empty()) return;
    std::lock_guard<std::mutex> lock(host_.records().mutex);
    host_.records().hostMessages.push_back(effect_->matchName() + ": " + complaint);
}

PF_Err CommandScope::checkoutLayerPixels(A_long checkoutId, PF_EffectWorld** pixels) {
    if (!pixels) return PF_Err_BAD_CALLBACK_PARAM;
    *pixels = nullptr;
    if (auto fault = host_.faults().onCall(Call::CheckoutLayerPixels)) return *fault;
    auto it = layerCheckouts_.find(checkoutId);
    if (it == layerCheckouts_.end()) {
        std::lock_guard<std::mutex> lock(host_.records().mutex);
        host_.records().hostMessages.push_back("pixels of checkout id " + std::to_string(checkoutId) +
                                               " asked for without a checkout_layer");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    // Pixels are made on the first request and kept until checkinLayerPixels resets them, so a
    // second request without a check-in returns the same world.
    if (!it->second.world) it->second.world = layerWorld(it->second.index, it->second.time);
    if (it->second.world) *pixels = it->second.world->def();
    else if (host_.faults().abortRaised()) return PF_Interrupt_CANCEL;  // the user's stop kept them from being made
    return PF_Err_NONE;
}

PF_Err CommandScope::checkinLayerPixels(A_long checkoutId) {
    auto it = layerCheckouts_.find(checkoutId);
    if (it == layerCheckouts_.end()) return PF_Err_BAD_CALLBACK_PARAM;
    // Check-in keeps the entry, so the same id can ask for pixels again and they are remade.
    it->second.world.reset();
    return PF_Err_NONE;
}

PF_Err CommandScope::checkoutOutput(PF_EffectWorld** output) {
    if (!output) return PF_Err_BAD_CALLBACK_PARAM;
    *output = nullptr;
    if (auto fault = host_.faults().onCall(Call::CheckoutOutput)) return *fault;
    // The output world is made once per scope at the input's size and the setup depth; later calls
    // return the same world.
    if (!output_) output_ = outputWorld(host_, inputWidth_, inputHeight_, setup_.depth);
    if (!output_) return PF_Interrupt_CANCEL;  // the user's stop came while it was made
    *output = output_->def();
    return PF_Err_NONE;
}

}  // namespace Sim
