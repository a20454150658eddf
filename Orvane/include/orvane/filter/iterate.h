// Host-thread iteration: one host call runs piece i of n on a filter or a range
// worker. Nothing may unwind onto a host worker thread.
#pragma once

#include <type_traits>

#include "AEGP_SuiteHandler.h"
#include "orvane/filter/filter.h"
#include "orvane/plugin/entry.h"
#include "pf_suites.h"

namespace Orvane {

// The reference constant handed to the host; lives on the caller's stack for the call.
template <typename T>
struct IterationRecord {
    bool pollAbort;
    PF_InData* in_data;
    T* target;
};

// Targets: a filter (its `filter`), a worker returning nothing, or a worker returning
// a host error code; workers are called with (i, n). Thread 0 polls the host's abort
// first and returns its code without running the piece.
template <typename T>
PF_Err iterate_generic_func(void* refcon, A_long thread_index, A_long i, A_long iterations) {
    const auto* record = static_cast<const IterationRecord<T>*>(refcon);
    if (thread_index == 0 && record->pollAbort) {
        const PF_Err aborted = record->in_data->inter.abort(record->in_data->effect_ref);
        if (aborted) return aborted;
    }
    return guardCommand([&]() -> PF_Err {
        T& target = *record->target;
        if constexpr (std::is_base_of_v<Filter::FilterBase, T>) {
            return target.filter(i, iterations);
        } else if constexpr (std::is_void_v<std::invoke_result_t<T&, int, int>>) {
            target(i, iterations);
            return PF_Err_NONE;
        } else {
            return target(i, iterations);
        }
    });
}

// Runs the target on the host's threads, one piece per processor.
template <typename T>
PF_Err iterateOnHostThreads(AEGP_SuiteHandler& suites, PF_InData* in_data, T& target) {
    IterationRecord<T> record{true, in_data, &target};
    return suites.Iterate8Suite1()->iterate_generic(-1, &record, &iterate_generic_func<T>);
}

}  // namespace Orvane
