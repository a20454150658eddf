/*
 * Allocates, locks, sizes and frees handles. It uses the host's handle callbacks when every one of
 * them is present, and its own heap-backed handles otherwise. The choice is fixed at construction,
 * so a handle must be locked and freed by a HandleMemory built from the same in_data. LockedHandle
 * locks in its constructor, reads the size only when locking returned bytes, and unlocks in its
 * destructor.
 */
#include "orvane/custom_data/handle_memory.h"

#include <new>

namespace Orvane {

namespace {

// An own handle: PF_Handle points at the data pointer, as a host handle does.
struct OwnHandle {
    void* data;
    A_HandleSize size;
};

OwnHandle* own(PF_Handle handle) { return reinterpret_cast<OwnHandle*>(handle); }

bool hasAllCallbacks(const PF_UtilCallbacks* utils) {
    // If any one callback is missing, all handles fall back to the heap, so host and heap handles
    // are never mixed.
    return utils && utils->host_new_handle && utils->host_lock_handle && utils->host_unlock_handle &&
           utils->host_dispose_handle && utils->host_get_handle_size;
}

}  // namespace

HandleMemory::HandleMemory(const PF_InData* in_data)
    : host_(in_data && hasAllCallbacks(in_data->utils) ? in_data->utils : nullptr) {}

PF_Handle HandleMemory::allocate(A_HandleSize size) const {
    if (host_) return host_->host_new_handle(size);
    // The nothrow allocations turn a failure into a null handle instead of an exception.
    auto* handle = new (std::nothrow) OwnHandle{nullptr, size};
    if (!handle) return nullptr;
    // The bytes are zero-filled, so a new handle reads as empty text.
    handle->data = new (std::nothrow) unsigned char[size]();
    if (!handle->data) {
        delete handle;
        return nullptr;
    }
    return reinterpret_cast<PF_Handle>(handle);
}

void* HandleMemory::lock(PF_Handle handle) const {
    if (!handle) return nullptr;
    // Heap handles need no locking: the data pointer is returned directly, and unlock does nothing
    // for them.
    return host_ ? host_->host_lock_handle(handle) : own(handle)->data;
}

void HandleMemory::unlock(PF_Handle handle) const {
    if (handle && host_) host_->host_unlock_handle(handle);
}

A_HandleSize HandleMemory::size(PF_Handle handle) const {
    if (!handle) return 0;
    return host_ ? host_->host_get_handle_size(handle) : own(handle)->size;
}

void HandleMemory::dispose(PF_Handle handle) const {
    if (!handle) return;
    if (host_) {
        host_->host_dispose_handle(handle);
        return;
    }
    delete[] static_cast<unsigned char*>(own(handle)->data);
    delete own(handle);
}

LockedHandle::LockedHandle(const HandleMemory& memory, PF_Handle handle) : memory_(memory), handle_(handle) {
    bytes_ = static_cast<unsigned char*>(memory_.lock(handle_));
    // The size stays at its initial value when the lock gave no bytes, so callers must check
    // bytes() first.
    if (bytes_) size_ = static_cast<std::size_t>(memory_.size(handle_));
}

LockedHandle::~LockedHandle() {
    if (bytes_) memory_.unlock(handle_);
}

}  // namespace Orvane
