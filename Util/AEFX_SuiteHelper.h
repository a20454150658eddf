// Suite acquisition outside the suite handler: failures are reported through the
// out data's return message (with the display-error flag) instead of a throw.
#pragma once

#include <cstdint>

#include "drawbot_suites.h"
#include "pf_effect.h"

// A null message selects "Not able to acquire AEFX Suite.". On failure *suite is null.
PF_Err AEFX_AcquireSuite(PF_InData* in_data, PF_OutData* out_data, const char* name, int32_t version,
                         const char* error_message, const void** suite);

template <typename Table>
PF_Err AEFX_AcquireSuite(PF_InData* in_data, PF_OutData* out_data, const char* name, int32_t version,
                         const char* error_message, const Table** suite) {
    const void* table = nullptr;
    const PF_Err err = AEFX_AcquireSuite(in_data, out_data, name, version, error_message, &table);
    *suite = static_cast<const Table*>(table);
    return err;
}

// A null message selects "Not able to release AEFX Suite.".
PF_Err AEFX_ReleaseSuite(PF_InData* in_data, PF_OutData* out_data, const char* name, int32_t version,
                         const char* error_message);

// Acquires Draw, Supplier, Surface and Path (version 1) into the record, stopping at
// the first refusal; suites acquired before it stay acquired (and in the record).
PF_Err AEFX_AcquireDrawbotSuites(PF_InData* in_data, PF_OutData* out_data, DRAWBOT_Suites* suites);

// Releases exactly the suites the record holds and clears them, so a partial
// acquisition is undone without releasing what was never acquired.
PF_Err AEFX_ReleaseDrawbotSuites(PF_InData* in_data, PF_OutData* out_data, DRAWBOT_Suites* suites);
