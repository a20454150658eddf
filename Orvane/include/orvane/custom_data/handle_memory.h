// Memory handles of arbitrary-data parameters: the host's handle callbacks of the
// command, or the framework's own handles when the host offers none.
#pragma once

#include <cstddef>

#include "pf_effect.h"

namespace Orvane {

class HandleMemory {
public:
    // The host's callbacks are used only when the in data carries all five.
    explicit HandleMemory(const PF_InData* in_data);

    // Zero-filled; null when the memory cannot be had.
    PF_Handle allocate(A_HandleSize size) const;
    void* lock(PF_Handle handle) const;
    void unlock(PF_Handle handle) const;
    A_HandleSize size(PF_Handle handle) const;
    void dispose(PF_Handle handle) const;

private:
    const PF_UtilCallbacks* host_;  // null: own handles
};

// A handle locked for the lifetime of the object. bytes() is null when the handle
// is null or the lock failed; size() is the handle's real size (0 then).
class LockedHandle {
public:
    LockedHandle(const HandleMemory& memory, PF_Handle handle);
    ~LockedHandle();
    LockedHandle(const LockedHandle&) = delete;
    LockedHandle& operator=(const LockedHandle&) = delete;

    unsigned char* bytes() const { return bytes_; }
    std::size_t size() const { return size_; }

private:
    const HandleMemory& memory_;
    PF_Handle handle_;
    unsigned char* bytes_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace Orvane
