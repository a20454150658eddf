// One mask path of the effect's layer, checked out from the host at the grid times
// of the process-wide time resolution and measured segment by segment with the
// host's path suites. Lengths are in the host's units at the command's
// downsampling; positions, derivatives and vertices are returned in full-size
// layer pixels. Every operation returns a host error code (0 = none).
#pragma once

#include <memory>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "orvane/path_point.h"
#include "pf_path_suites.h"

namespace Common {

class Mask {
public:
    // The mask of the effect's layer with that path identifier in out (replacing what
    // out held), initialised. Without such a mask (path id 0 included) out is left
    // unchanged and the search's code returned.
    static PF_Err create(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, unsigned pathId,
                         std::unique_ptr<Mask>& out);

    // t on the grid of the time resolution: floor(t / R) x R, the last grid time not
    // after t even where the division rounds across a step (so a grid time maps to
    // itself); t itself when the resolution is unusable (0 or less, not finite),
    // which counts as infinite.
    static double gridTime(double t);

    Mask(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, unsigned pathId);
    ~Mask();
    Mask(const Mask&) = delete;
    Mask& operator=(const Mask&) = delete;

    // Decides whether the outline varies over time (constant when that cannot be read).
    PF_Err init(int maskIndex);
    PF_Err update(double time) { return checkOutPath(time); }
    // Holds the path of time's grid step; a constant mask keeps the first one it holds.
    PF_Err checkOutPath(double time);
    PF_Err checkInPath();

    PF_Err isOpen(bool* open) const;
    PF_Err getSegmentNum(int* count) const;
    // No segment held: an open path of one vertex (the pen's first click) or no path. Nothing
    // lies along it, so its users place and draw nothing, as for a missing mask.
    bool empty() const { return segmentCount_ == 0; }
    // An index outside the segments gives 0 and PF_Err_INVALID_INDEX.
    PF_Err getSegmentLength(int segment, double* length);
    PF_Err getTotalLength(double* length);
    PF_Err calculateLength();
    // The point at a length from the start. With wrap the length runs round the path
    // (an open path's end included); without, it is held at the start and the end.
    // Empty: PF_Err_BAD_CALLBACK_PARAM, nothing evaluated.
    PF_Err getPathPoint(double length, bool wrap, Orvane::PathPoint* point);
    PF_Err getVertex(int vertexIndex, Orvane::PathVertex* vertex);

private:
    PF_Err evaluate(int segment, double local, Orvane::PathPoint* point);

    int pluginId_;
    PF_InData* in_data_;
    AEGP_SuiteHandler& suites_;
    double downsampleX_;
    double downsampleY_;
    unsigned pathId_;
    bool constant_ = true;
    double lastTime_ = 0.0;
    PF_PathOutlinePtr path_ = nullptr;
    int segmentCount_ = 0;
    std::vector<PF_PathSegPrepPtr> preparations_;
    bool open_ = false;
    std::vector<double> cumulativeLengths_;
};

}  // namespace Common
