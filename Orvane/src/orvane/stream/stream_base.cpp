/*
 * StreamBase owns at most one host stream reference in stream_. Each init overload first disposes
 * any stream already held, then asks the host for a new one from an effect parameter, a layer, a
 * parent stream, a mask or a mask property. held() forgets the reference when the host call
 * failed, and the destructor disposes whatever is still held. The remaining methods act on the
 * held stream: its hidden flag, keyframe count and times, expression state and expression text.
 */
#include <algorithm>
#include <vector>

#include "aegp_effect_suites.h"
#include "aegp_pf_interface_suite.h"
#include "orvane/stream/stream.h"
#include "orvane/utility/first_error.h"

namespace Orvane {

StreamBase::StreamBase(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites)
    : pluginId_(pluginId), in_data_(in_data), suites_(suites) {}

StreamBase::~StreamBase() { dispose(); }

PF_Err StreamBase::dispose() {
    if (!stream_) return PF_Err_NONE;
    // stream_ is cleared before disposing, so a failed dispose is never retried and stream_ never
    // names a disposed reference.
    AEGP_StreamRefH held = stream_;
    stream_ = nullptr;
    return suites_.StreamSuite9()->AEGP_DisposeStream(held);
}

// A reference the host failed to deliver is never held (nor disposed later).
PF_Err StreamBase::held(PF_Err err) {
    if (err) stream_ = nullptr;
    return err;
}

PF_Err StreamBase::init(AEGP_EffectRefH effect, int parameterIndex) {
    // If dispose fails, the old reference is already forgotten and no new one is taken.
    if (PF_Err err = dispose()) return err;
    return held(suites_.StreamSuite9()->AEGP_GetNewEffectStreamByIndex(pluginId_, effect, parameterIndex, &stream_));
}

PF_Err StreamBase::init(AEGP_LayerH layer, int which) {
    if (PF_Err err = dispose()) return err;
    return held(suites_.StreamSuite9()->AEGP_GetNewLayerStream(pluginId_, layer, which, &stream_));
}

PF_Err StreamBase::init(AEGP_StreamRefH child) {
    if (PF_Err err = dispose()) return err;
    suites_.StreamSuite9();  // a refusal throws before a stream is held that nothing could dispose
    return held(suites_.DynamicStreamSuite5()->AEGP_GetNewParentStreamRef(pluginId_, child, &stream_));
}

PF_Err StreamBase::init(AEGP_MaskRefH mask) {
    if (PF_Err err = dispose()) return err;
    suites_.StreamSuite9();  // as above
    return held(suites_.DynamicStreamSuite5()->AEGP_GetNewStreamRefForMask(pluginId_, mask, &stream_));
}

PF_Err StreamBase::init(AEGP_MaskRefH mask, int which) {
    if (PF_Err err = dispose()) return err;
    return held(suites_.StreamSuite9()->AEGP_GetNewMaskStream(pluginId_, mask, which, &stream_));
}

PF_Err StreamBase::setHidden(AEGP_EffectRefH, bool hidden) const {
    const AEGP_DynamicStreamSuite5* dynamic = suites_.DynamicStreamSuite5();
    AEGP_DynStreamFlags flags = 0;
    const PF_Err err = dynamic->AEGP_GetDynamicStreamFlags(stream_, &flags);
    const bool isHidden = (flags & AEGP_DynStreamFlag_HIDDEN) != 0;
    // When the flag already matches, no write is made; a query error is returned without writing.
    if (err || isHidden == hidden) return err;
    // The effect argument plays no part here; the flag is set on stream_ itself.
    return dynamic->AEGP_SetDynamicStreamFlag(stream_, AEGP_DynStreamFlag_HIDDEN, false, hidden);
}

PF_Err StreamBase::hide(AEGP_EffectRefH effect) const { return setHidden(effect, true); }
PF_Err StreamBase::show(AEGP_EffectRefH effect) const { return setHidden(effect, false); }

PF_Err StreamBase::withCallingEffect(bool hidden) const {
    const AEGP_EffectSuite2* effects = suites_.EffectSuite2();  // before the reference is taken
    AEGP_EffectRefH effect = nullptr;
    PF_Err err = suites_.PFInterfaceSuite1()->AEGP_GetNewEffectForEffect(pluginId_, in_data_->effect_ref, &effect);
    if (!err) err = setHidden(effect, hidden);
    // The effect reference is disposed whenever it was obtained, even if setHidden failed.
    if (effect) err = firstError(err, effects->AEGP_DisposeEffect(effect));
    return err;
}

PF_Err StreamBase::hide() const { return withCallingEffect(true); }
PF_Err StreamBase::show() const { return withCallingEffect(false); }

PF_Err StreamBase::getKeyframeNum(int& count) const {
    A_long n = 0;
    const PF_Err err = suites_.KeyframeSuite4()->AEGP_GetStreamNumKFs(stream_, &n);
    // count is 0 on error.
    count = err ? 0 : n;
    return err;
}

PF_Err StreamBase::getKeyframeTime(int index, short timeMode, A_Time& time) const {
    const PF_Err err = suites_.KeyframeSuite4()->AEGP_GetKeyframeTime(stream_, index, timeMode, &time);
    // On error the time becomes zero over a scale of 1, so it never has a zero denominator.
    if (err) time = {0, 1};
    return err;
}

PF_Err StreamBase::getExpressionState(unsigned char& enabled) const {
    A_Boolean state = false;
    const PF_Err err = suites_.StreamSuite9()->AEGP_GetExpressionState(pluginId_, stream_, &state);
    enabled = err ? 0 : state;
    return err;
}

PF_Err StreamBase::setExpressionState(unsigned char enabled) const {
    return suites_.StreamSuite9()->AEGP_SetExpressionState(pluginId_, stream_, enabled);
}

PF_Err StreamBase::getExpression(std::string& text) const {
    AEGP_MemHandle handle = nullptr;
    PF_Err err = suites_.StreamSuite9()->AEGP_GetExpression(pluginId_, stream_, &handle);
    // Without a handle there is nothing to free.
    if (!handle) return err;
    const AEGP_MemorySuite1* memory = suites_.MemorySuite1();
    AEGP_MemSize size = 0;
    if (!err) err = memory->AEGP_GetMemHandleSize(handle, &size);
    void* bytes = nullptr;
    if (!err) err = memory->AEGP_LockMemHandle(handle, &bytes);
    if (!err && bytes) {
        // The extra zero byte terminates the copy. text ends at the first zero byte, so a zero
        // inside the expression would cut it short.
        std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
        std::copy_n(static_cast<const char*>(bytes), size, buffer.begin());
        text = buffer.data();
        // Unlock happens only after a successful lock, while the handle is freed on every path
        // past this point.
        err = memory->AEGP_UnlockMemHandle(handle);
    }
    return firstError(err, memory->AEGP_FreeMemHandle(handle));
}

PF_Err StreamBase::setExpression(const std::string& text) const {
    return suites_.StreamSuite9()->AEGP_SetExpression(pluginId_, stream_, text.c_str());
}

}  // namespace Orvane
