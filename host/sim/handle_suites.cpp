// Host memory for plug-ins: the handle callbacks (PF_UtilCallbacks and "PF Handle
// Suite" 2 share them) and "AEGP Memory Suite" 1.
#include "sim/host.h"
#include "sim/internal/suites.h"

namespace Sim {

// Without an active host, or when the fault injector fires for NewHandle, this returns null the
// same way a real allocation failure does.
PF_Handle hostNewHandle(A_HandleSize size) {
    Host* host = Host::active();
    if (!host || host->faults().onCall(Call::NewHandle)) return nullptr;
    return host->handles().newHandle(size, host->settings().maxAllocation);
}

void* hostLockHandle(PF_Handle h) {
    Host* host = Host::active();
    if (!host || host->faults().onCall(Call::LockHandle)) return nullptr;
    return host->handles().lock(h);
}

void hostUnlockHandle(PF_Handle h) {
    // Unlock, dispose and size have no fault hook and do nothing, or return 0, when no host is
    // active.
    if (Host* host = Host::active()) host->handles().unlock(h);
}

void hostDisposeHandle(PF_Handle h) {
    if (Host* host = Host::active()) host->handles().dispose(h);
}

A_HandleSize hostGetHandleSize(PF_Handle h) {
    Host* host = Host::active();
    return host ? host->handles().size(h) : 0;
}

namespace {

PF_Err hostResizeHandle(A_HandleSize size, PF_Handle* h) {
    Host* host = Host::active();
    if (!host) return PF_Err_BAD_CALLBACK_PARAM;
    // An injected fault's error is returned as it is, before the ledger sees the handle, so *h
    // stays unchanged.
    if (auto err = host->faults().onCall(Call::ResizeHandle)) return *err;
    return host->handles().resize(size, h, host->settings().maxAllocation);
}

// The initialisers follow the field order of PF_HandleSuite2. The free functions above are shared
// with PF_UtilCallbacks.
const PF_HandleSuite2 kHandleSuite2 = {hostNewHandle,     hostLockHandle,    hostUnlockHandle,
                                       hostDisposeHandle, hostGetHandleSize, hostResizeHandle};

A_Err newMemHandle(AEGP_PluginID, const A_char*, AEGP_MemSize size, AEGP_MemFlag flags, AEGP_MemHandle* memPH) {
    if (!memPH) return A_Err_PARAMETER;
    *memPH = nullptr;
    Host* host = Host::active();
    if (!host) return A_Err_GENERIC;
    if (auto err = host->faults().onCall(Call::NewMemHandle)) return *err;
    *memPH = host->handles().newMemHandle(size, flags & AEGP_MemFlag_CLEAR, host->settings().maxAllocation);
    return *memPH ? A_Err_NONE : A_Err_ALLOC;
}

A_Err freeMemHandle(AEGP_MemHandle memH) {
    Host* host = Host::active();
    return host ? host->handles().freeMem(memH) : A_Err_GENERIC;
}

A_Err lockMemHandle(AEGP_MemHandle memH, void** ptr) {
    if (!ptr) return A_Err_PARAMETER;
    *ptr = nullptr;
    Host* host = Host::active();
    if (!host) return A_Err_GENERIC;
    if (auto err = host->faults().onCall(Call::LockMemHandle)) return *err;
    *ptr = host->handles().lockMem(memH);
    // The ledger returns null for an unknown handle, and that is reported as a parameter error
    // rather than an allocation failure.
    return *ptr ? A_Err_NONE : A_Err_PARAMETER;
}

A_Err unlockMemHandle(AEGP_MemHandle memH) {
    Host* host = Host::active();
    return host ? host->handles().unlockMem(memH) : A_Err_GENERIC;
}

A_Err getMemHandleSize(AEGP_MemHandle memH, AEGP_MemSize* size) {
    Host* host = Host::active();
    return host ? host->handles().memSize(memH, size) : A_Err_GENERIC;
}

const AEGP_MemorySuite1 kMemorySuite1 = {newMemHandle, freeMemHandle, lockMemHandle, unlockMemHandle,
                                         getMemHandleSize};

}  // namespace

// Both tables live for the whole program, so the registry can hold their addresses.
void addHandleSuites(SuiteRegistry& registry) {
    registry.add(kPFHandleSuite, kPFHandleSuiteVersion2, &kHandleSuite2);
    registry.add(kAEGPMemorySuite, kAEGPMemorySuiteVersion1, &kMemorySuite1);
}

}  // namespace Sim
