// The callback tables of PF_InData: interaction (parameters, abort, progress,
// custom UI), utilities (copy, fill, transfer-rect, handles) and the ANSI table,
// whose maths are the C library's own functions, so results match libm bit for bit.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "sim/command_scope.h"
#include "sim/host.h"
#include "sim/internal/pixel_ops.h"
#include "sim/internal/suites.h"

namespace Sim {

namespace {

// A reference tied to a command scope answers with that scope's host. A null reference falls back
// to the active host, so utility callbacks work outside a command too.
Host* hostOf(PF_ProgPtr ref) {
    CommandScope* scope = CommandScope::of(ref);
    return scope ? &scope->host() : Host::active();
}

// ---- interaction ---------------------------------------------------------
PF_Err checkoutParam(PF_ProgPtr ref, PF_ParamIndex index, A_long time, A_long step, A_u_long scale,
                     PF_ParamDef* param) {
    // Parameter callbacks need a scope; without one they return PF_Err_BAD_CALLBACK_PARAM and do
    // nothing.
    CommandScope* scope = CommandScope::of(ref);
    return scope ? scope->checkoutParam(index, time, step, scale, param) : PF_Err_BAD_CALLBACK_PARAM;
}

PF_Err checkinParam(PF_ProgPtr ref, PF_ParamDef* param) {
    CommandScope* scope = CommandScope::of(ref);
    return scope ? scope->checkinParam(param) : PF_Err_BAD_CALLBACK_PARAM;
}

PF_Err addParam(PF_ProgPtr ref, PF_ParamIndex index, PF_ParamDef* def) {
    CommandScope* scope = CommandScope::of(ref);
    return scope ? scope->addParam(index, def) : PF_Err_BAD_CALLBACK_PARAM;
}

PF_Err abortCallback(PF_ProgPtr ref) {
    Host* host = hostOf(ref);
    // The result is whatever the fault injector's pollAbort gives, which lets a test simulate a
    // user abort.
    return host ? host->faults().pollAbort() : PF_Err_BAD_CALLBACK_PARAM;
}

// The counts are ignored and only the abort state is reported, so a plug-in that polls progress
// still sees an injected abort.
PF_Err progress(PF_ProgPtr ref, A_long, A_long) { return abortCallback(ref); }

PF_Err registerUi(PF_ProgPtr ref, PF_CustomUIInfo* info) {
    Host* host = hostOf(ref);
    if (!host || !info) return PF_Err_BAD_CALLBACK_PARAM;
    // The records are shared with worker threads, hence the lock. The info is copied, so the
    // plug-in's struct need not outlive the call.
    std::lock_guard<std::mutex> lock(host->records().mutex);
    host->records().registeredUi.push_back(*info);
    return PF_Err_NONE;
}

// ---- utilities -----------------------------------------------------------
PF_Err copy(PF_ProgPtr ref, PF_EffectWorld* src, PF_EffectWorld* dst, PF_Rect* srcRect, PF_Rect* dstRect) {
    Host* host = hostOf(ref);
    if (!host || !src || !dst) return PF_Err_BAD_CALLBACK_PARAM;
    // A fault scheduled for Call::Copy is returned before any pixel is touched.
    if (auto err = host->faults().onCall(Call::Copy)) return *err;
    // The host's thread pool and user-stop state are passed along, so the copy can be split across
    // workers and stopped early.
    return copyRect(*src, *dst, srcRect, dstRect, &host->threads(), host->userStop());
}

PF_Err fill(PF_ProgPtr ref, const PF_Pixel* color, const PF_Rect* rect, PF_EffectWorld* world) {
    Host* host = hostOf(ref);
    if (!host || !color || !world) return PF_Err_BAD_CALLBACK_PARAM;
    if (auto err = host->faults().onCall(Call::Fill)) return *err;
    return fillRect(*world, *color, rect, &host->threads(), host->userStop());
}

PF_Err transfer(PF_ProgPtr ref, PF_Quality quality, PF_ModeFlags modeFlags, PF_Field field, const PF_Rect* srcRect,
                const PF_EffectWorld* src, const PF_CompositeMode* mode, const PF_MaskWorld* mask, A_long destX,
                A_long destY, PF_EffectWorld* dst) {
    Host* host = hostOf(ref);
    if (!host) return PF_Err_BAD_CALLBACK_PARAM;
    PF_Err err = PF_Err_NONE;
    // The injected fault is checked before the null checks, so a scheduled fault wins even when
    // the arguments are bad.
    if (auto fault = host->faults().onCall(Call::TransferRect)) {
        err = *fault;
    } else if (!src || !dst || !mode) {
        err = PF_Err_BAD_CALLBACK_PARAM;
    } else {
        err = transferRect(*src, *dst, srcRect, *mode, mask, destX, destY, &host->threads(), host->userStop());
    }
    // Every transfer is recorded with its result, failed or not; a null mode records a
    // default-constructed composite mode.
    TransferRecord record{quality, modeFlags, field, {}, mode ? *mode : PF_CompositeMode{}, mask != nullptr,
                          destX, destY, err};
    // With no source rectangle the whole source is recorded; with no source either, an empty
    // rectangle.
    record.sourceRect = srcRect ? *srcRect : (src ? PF_Rect{0, 0, src->width, src->height} : PF_Rect{});
    std::lock_guard<std::mutex> lock(host->records().mutex);
    host->records().transfers.push_back(record);
    return err;
}

// The order must match PF_UtilCallbacks. The nested ANSI table points at the C library functions
// themselves, so plug-in maths give exactly libm's results.
const PF_UtilCallbacks kUtils = {
    copy,
    fill,
    transfer,
    hostNewHandle,
    hostLockHandle,
    hostUnlockHandle,
    hostDisposeHandle,
    hostGetHandleSize,
    {::atan, ::atan2, ::ceil, ::cos, ::exp, ::fabs, ::floor, ::fmod, ::hypot, ::log, ::log10, ::pow, ::sin, ::sqrt,
     ::tan, std::sprintf, std::strcpy, ::asin, ::acos},
};

// The single checkout_layer callback forwards to the scope with its checkout id; the unnamed
// A_long argument is ignored.
const PF_PreRenderCallbacks kPreRender = {
    [](PF_ProgPtr ref, PF_ParamIndex index, A_long id, const PF_RenderRequest* req, A_long time, A_long,
       A_u_long scale, PF_CheckoutResult* result) -> PF_Err {
        CommandScope* scope = CommandScope::of(ref);
        return scope ? scope->checkoutLayer(index, id, req, time, scale, result) : PF_Err_BAD_CALLBACK_PARAM;
    }};

const PF_SmartRenderCallbacks kSmartRender = {
    [](PF_ProgPtr ref, A_long id, PF_EffectWorld** pixels) -> PF_Err {
        CommandScope* scope = CommandScope::of(ref);
        // The out-pointer is cleared on failure, so the plug-in never reads a stale world.
        if (!scope) {
            if (pixels) *pixels = nullptr;
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        return scope->checkoutLayerPixels(id, pixels);
    },
    [](PF_ProgPtr ref, A_long id) -> PF_Err {
        CommandScope* scope = CommandScope::of(ref);
        return scope ? scope->checkinLayerPixels(id) : PF_Err_BAD_CALLBACK_PARAM;
    },
    [](PF_ProgPtr ref, PF_EffectWorld** output) -> PF_Err {
        CommandScope* scope = CommandScope::of(ref);
        if (!scope) {
            // The output pointer is cleared the same way when there is no scope.
            if (output) *output = nullptr;
            return PF_Err_BAD_CALLBACK_PARAM;
        }
        return scope->checkoutOutput(output);
    }};

}  // namespace

const PF_UtilCallbacks& utilCallbacks() { return kUtils; }

// Returned by value, unlike the other tables: each scope copies it into PF_InData::inter.
PF_InteractCallbacks interactCallbacks() {
    return {checkoutParam, checkinParam, addParam, abortCallback, progress, registerUi};
}

const PF_PreRenderCallbacks& preRenderCallbacks() { return kPreRender; }
const PF_SmartRenderCallbacks& smartRenderCallbacks() { return kSmartRender; }

}  // namespace Sim
