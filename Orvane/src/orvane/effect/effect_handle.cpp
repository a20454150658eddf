/*
 * Holds at most one AEGP effect reference and wraps effect suite calls on it. Each init or apply
 * first disposes the held reference. A reference is cleared when the host call meant to deliver it
 * fails, so dispose frees only what was delivered, and the destructor disposes whatever is still
 * held. The name and index calls reach the effect's stream group through a temporary
 * EffectGroupStream. It opens the first parameter's stream and its parent, disposes both in
 * finish, and combines errors so the first one wins.
 */
#include "orvane/effect/effect_handle.h"

#include <algorithm>
#include <vector>

#include "aegp_pf_interface_suite.h"
#include "orvane/stream/stream.h"
#include "orvane/utility/first_error.h"

namespace Orvane {

namespace {

// The effect's own stream group, reached as the parent of its first parameter.
struct EffectGroupStream {
    EffectGroupStream(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect)
        : parameter(pluginId, in_data, suites), group(pluginId, in_data, suites) {
        // Index 1 is the first parameter after the input layer at index 0.
        err = parameter.init(effect, 1);
        // The group is looked up only when the parameter stream was obtained, and err keeps the
        // first failure.
        if (!err) err = group.init(parameter.get());
    }
    // Both streams given back; the first error of all.
    PF_Err finish(PF_Err err) {
        // The group is given back before the parameter it was reached from. Both dispose calls run
        // even when err is already set.
        err = firstError(err, group.dispose());
        return firstError(err, parameter.dispose());
    }

    StreamBase parameter;
    StreamBase group;
    PF_Err err;
};

}  // namespace

EffectHandle::EffectHandle(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites)
    : pluginId_(pluginId), in_data_(in_data), suites_(suites) {}

EffectHandle::~EffectHandle() { dispose(); }

// A reference the host failed to deliver is never held (nor disposed later).
PF_Err EffectHandle::held(PF_Err err) {
    // Clearing the handle stops the destructor or a later init from disposing a reference the host
    // never gave.
    if (err) effect_ = nullptr;
    return err;
}

PF_Err EffectHandle::init() {
    if (PF_Err err = dispose()) return err;
    suites_.EffectSuite3();  // a refusal throws before a reference is held that nothing could dispose
    return held(suites_.PFInterfaceSuite1()->AEGP_GetNewEffectForEffect(pluginId_, in_data_->effect_ref, &effect_));
}

PF_Err EffectHandle::init(AEGP_EffectRefH effect) {
    suites_.EffectSuite3();  // as above
    // Unlike the other inits, the new reference is adopted even when disposing the old one failed,
    // and that error is still returned.
    const PF_Err err = dispose();
    effect_ = effect;
    return err;
}

PF_Err EffectHandle::init(AEGP_LayerH layer, int index) {
    if (PF_Err err = dispose()) return err;
    return held(suites_.EffectSuite3()->AEGP_GetLayerEffectByIndex(pluginId_, layer, index, &effect_));
}

PF_Err EffectHandle::dispose() {
    if (!effect_) return PF_Err_NONE;
    AEGP_EffectRefH held = effect_;
    // Cleared before the host call, so a failed dispose is never repeated on the same reference.
    effect_ = nullptr;
    return suites_.EffectSuite3()->AEGP_DisposeEffect(held);
}

PF_Err EffectHandle::apply(int key) {
    AEGP_LayerH layer = nullptr;
    // Uses the layer of the effect instance that is running this call.
    const PF_Err err = suites_.PFInterfaceSuite1()->AEGP_GetEffectLayer(in_data_->effect_ref, &layer);
    return err ? err : apply(layer, key);
}

PF_Err EffectHandle::apply(AEGP_LayerH layer, int key) {
    if (PF_Err err = dispose()) return err;
    return held(suites_.EffectSuite3()->AEGP_ApplyEffect(pluginId_, layer, key, &effect_));
}

PF_Err EffectHandle::getEffectFlags(int& flags) const {
    AEGP_EffectFlags value = 0;
    const PF_Err err = suites_.EffectSuite3()->AEGP_GetEffectFlags(effect_, &value);
    // On failure, the output is set to 0.
    flags = err ? 0 : value;
    return err;
}

PF_Err EffectHandle::setEffectFlags(int mask, int flags) const {
    return suites_.EffectSuite3()->AEGP_SetEffectFlags(effect_, mask, flags);
}

PF_Err EffectHandle::reorder(int index) const { return suites_.EffectSuite3()->AEGP_ReorderEffect(effect_, index); }

PF_Err EffectHandle::getKey(int& key) const {
    AEGP_InstalledEffectKey value = 0;
    const PF_Err err = suites_.EffectSuite3()->AEGP_GetInstalledKeyFromLayerEffect(effect_, &value);
    key = err ? 0 : value;
    return err;
}

PF_Err EffectHandle::getName(std::u16string& name) const {
    EffectGroupStream effect(pluginId_, in_data_, suites_, effect_);
    PF_Err err = effect.err;
    AEGP_MemHandle handle = nullptr;
    if (!err) err = suites_.StreamSuite9()->AEGP_GetStreamName(pluginId_, effect.group.get(), false, &handle);
    // The name handle is freed whenever one was returned, even if a later step failed.
    if (handle) {
        const AEGP_MemorySuite1* memory = suites_.MemorySuite1();
        AEGP_MemSize size = 0;
        if (!err) err = memory->AEGP_GetMemHandleSize(handle, &size);
        void* bytes = nullptr;
        if (!err) err = memory->AEGP_LockMemHandle(handle, &bytes);
        if (!err && bytes) {
            const auto* units = static_cast<const char16_t*>(bytes);
            // The size is in bytes at two per unit. The name stops at the first zero unit or at
            // the end of the handle.
            const std::size_t count = size / 2;
            name.assign(units, std::find(units, units + count, u'\0'));
            // Unlocked only when the lock succeeded.
            err = memory->AEGP_UnlockMemHandle(handle);
        }
        err = firstError(err, memory->AEGP_FreeMemHandle(handle));
    }
    return effect.finish(err);
}

PF_Err EffectHandle::setName(const std::u16string& name) const {
    EffectGroupStream effect(pluginId_, in_data_, suites_, effect_);
    PF_Err err = effect.err;
    if (!err) {
        // The u16string's units are passed as the host's UTF-16 type without conversion, and c_str
        // supplies the terminator.
        err = suites_.DynamicStreamSuite5()->AEGP_SetStreamName(effect.group.get(),
                                                                reinterpret_cast<const A_UTF16Char*>(name.c_str()));
    }
    return effect.finish(err);
}

PF_Err EffectHandle::getIndex(int& index) const {
    EffectGroupStream effect(pluginId_, in_data_, suites_, effect_);
    PF_Err err = effect.err;
    A_long value = 0;
    if (!err) err = suites_.DynamicStreamSuite5()->AEGP_GetStreamIndexInParent(effect.group.get(), &value);
    // On failure, the index is set to 0.
    index = err ? 0 : value;
    return effect.finish(err);
}

}  // namespace Orvane
