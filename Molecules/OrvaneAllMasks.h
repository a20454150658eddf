// All masks of the effect's layer taken as one long path, in the layer's mask
// order. The masks are read at the first update and sampled at the grid times of
// the process-wide time resolution. Every operation returns a host error code.
#pragma once

#include <memory>
#include <vector>

#include "OrvaneMask.h"

namespace Common {

class AllMasks {
public:
    // A new, uninitialised object in out when the layer has masks (out is left
    // unchanged otherwise); the count query's code. layer must be the effect's own
    // layer: its masks are checked out through the effect.
    static PF_Err create(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer,
                         std::unique_ptr<AllMasks>& out);

    AllMasks(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer);

    PF_Err init();
    PF_Err update(double time);

    PF_Err getMaskNum(int* count) const;
    // An index outside the masks measured by the last update gives 0 and PF_Err_INVALID_INDEX.
    PF_Err getMaskLength(int mask, double* length) const;
    PF_Err getTotalLength(double* length) const;
    // No mask holds a segment (Mask::empty): nothing lies along them.
    bool empty() const;
    // That mask's point (PF_Err_INVALID_INDEX for an index outside the masks).
    PF_Err getPathPoint(int mask, double length, bool wrap, Orvane::PathPoint* point);
    // Over all masks as one path, passing over the masks without a segment; before a
    // successful update (no table) or when empty: PF_Err_BAD_CALLBACK_PARAM, nothing evaluated.
    PF_Err getPathPoint(double length, bool wrap, Orvane::PathPoint* point);

private:
    int pluginId_;
    PF_InData* in_data_;
    AEGP_SuiteHandler& suites_;
    AEGP_LayerH layer_;
    bool initialised_ = false;
    int maskCount_ = 0;
    std::vector<std::unique_ptr<Mask>> masks_;
    std::vector<double> cumulativeLengths_;
    double lastTime_ = -86400.0;
};

}  // namespace Common
