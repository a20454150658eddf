// Entry-point plumbing: export macro and the exception barrier every command runs inside.
#pragma once

#include <new>

#include "orvane/plugin/refusal.h"
#include "pf_effect.h"

// PE files ignore the visibility attribute: only what is marked dllexport is exported.
#ifdef _WIN32
#define ORVANE_EXPORT extern "C" __declspec(dllexport)
#else
#define ORVANE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace Orvane {

// Runs one command and turns anything thrown into a host error code: an integer
// stays the code, std::bad_alloc is out of memory (with that reason), anything else is
// internal damage. Nothing may unwind into the host.
template <typename Command>
PF_Err guardCommand(Command&& command) noexcept {
    try {
        return command();
    } catch (int err) {
        return err;
    } catch (const std::bad_alloc&) {
        return refuse(PF_Err_OUT_OF_MEMORY, kOutOfMemory);
    } catch (...) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
}

// An entry point's command: guarded as above, and a bound that refused its work shows why in the out data.
template <typename Command>
PF_Err guardCommand(PF_OutData* out_data, Command&& command) noexcept {
    const RefusalScope refusal;
    return refusal.finish(guardCommand(command), out_data);
}

}  // namespace Orvane
