// The field makers on the host's threads in runs of discs, each run's work spent on an abort budget after it. One
// iteration over every disc polls once, before it starts, while its work grows with the discs' size: a stroke of a
// sprite scaled up a thousand times has thousands of discs that each cover the whole output, billions of cell
// visits. A run holds about one poll's worth of work, so the user's abort is heard after a bounded amount of it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "Drawer/FieldMaker.h"
#include "orvane/filter/iterate.h"
#include "orvane/utility/abort_budget.h"

namespace Drawer {

// Cells visited per unit of the abort budget (a unit is a few microseconds of work); each disc counts one cell more,
// so that discs that miss the area still count.
inline constexpr std::int64_t kFieldCellsPerAbortUnit = 1024;

// Runs Maker (DistanceMaker or AlphaMaker) over all the discs of `params`: each run holds discs until their cells
// reach kUnitsPerPoll units and there is one disc for each of `threads` host threads (so that a run of discs that
// each cover the area still gives every thread a share), then spends its units on the budget. At least one run,
// also for no discs. The first error of an iteration or of the budget's poll is returned.
template <typename Maker, typename Parameters>
PF_Err makeInRuns(AEGP_SuiteHandler& suites, PF_InData* in_data, Orvane::AbortBudget& budget, int threads,
                  const Parameters& params) {
    constexpr std::int64_t kRunCells = Orvane::AbortBudget::kUnitsPerPoll * kFieldCellsPerAbortUnit;
    const std::size_t count = params.points->size();
    const std::size_t shares = static_cast<std::size_t>(std::max(threads, 1));
    std::size_t first = 0;
    do {
        std::size_t last = first;
        std::int64_t cells = 0;
        while (last < count && (cells < kRunCells || last - first < shares)) {
            cells += Maker::cellsOf(params, last++) + 1;
        }
        Maker maker(&params, DiscRun{first, last});
        if (const PF_Err err = Orvane::iterateOnHostThreads(suites, in_data, maker)) return err;
        const std::int64_t units = (cells + kFieldCellsPerAbortUnit - 1) / kFieldCellsPerAbortUnit;
        if (const PF_Err err = budget.spend(in_data, units)) return err;
        first = last;
    } while (first < count);
    return PF_Err_NONE;
}

}  // namespace Drawer
