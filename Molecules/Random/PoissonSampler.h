// What the Poisson-disk samplers share: a generator re-seeded for every run (so
// repeated runs give the same points), the per-run state and the active-list rounds
// with the user's abort polled after each one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

#include "Random/PoissonGrid.h"
#include "orvane/xorshift.h"
#include "pf_effect.h"

namespace Common {

template <typename Point>
struct PoissonState {
    PoissonState(const GridIndex& counts, std::vector<Point>& out_) : grid(counts), out(out_) {}

    // Takes p when it lies in the frame's box and no accepted point is too close.
    bool acceptIfFree(const GridFrame<Point>& frame, const Point& p) {
        if (!frame.contains(p)) {
            return false;
        }
        const GridIndex cell = frame.cellOf(p);
        if (!grid.isFarFromAll(cell, p, frame.distance2)) {
            return false;
        }
        accept(cell, p);
        return true;
    }

    void accept(const GridIndex& cell, const Point& p) {
        grid.store(cell, p);
        active.push_back(p);
        out.push_back(p);
    }

    PoissonGrid<Point> grid;
    std::vector<Point> active;  // accepted points that may still have room around them
    std::vector<Point>& out;
};

class PoissonSampler {
public:
    // The generator starts from seed 0; every run re-seeds it from seed.
    PoissonSampler(PF_InData* in_data, int seed) : in_data_(in_data), random_(0), seed_(seed) {}

protected:
    void reseed() { random_ = Orvane::Xorshift(seed_); }
    double uniform() { return random_.uniform(); }

    // The host's answer to "has the user cancelled?"; 0 without an abort callback.
    PF_Err pollAbort() const {
        return in_data_ && in_data_->inter.abort ? in_data_->inter.abort(in_data_->effect_ref) : PF_Err_NONE;
    }

    // Until the active list is empty: pick an active point, make all tries around it
    // (attempt(p) adds at most one point), retire it when none was added. Tries
    // below 1 retire every point at once.
    template <typename Point, typename Attempt>
    PF_Err runRounds(PoissonState<Point>& state, int tries, Attempt attempt) {
        while (!state.active.empty()) {
            const std::size_t n = state.active.size();
            const std::size_t i = std::min(static_cast<std::size_t>(static_cast<double>(n) * uniform()), n - 1);
            const Point p = state.active[i];
            bool added = false;
            for (int k = 0; k < tries; ++k) {
                added = attempt(p) || added;
            }
            if (!added) {
                state.active.erase(state.active.begin() + static_cast<std::ptrdiff_t>(i));
            }
            if (const PF_Err err = pollAbort()) {
                return err;
            }
        }
        return PF_Err_NONE;
    }

    // One run; memory the grid or the point lists cannot get ends it with
    // PF_Err_OUT_OF_MEMORY, keeping the points found so far.
    template <typename Run>
    static PF_Err guardMemory(Run run) {
        try {
            return run();
        } catch (const std::bad_alloc&) {
            return PF_Err_OUT_OF_MEMORY;
        }
    }

private:
    PF_InData* in_data_;
    Orvane::Xorshift random_;
    int seed_;
};

}  // namespace Common
