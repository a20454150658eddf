// What the mask and path suites serve: live mask references, checked-out paths,
// text outline sets with their paths, and segment-length preparations; the log of
// path check-outs; and the leak lines of everything still live.
//
// A path is checked out (PF Path Query) or belongs to a text outline set (AEGP Text
// Layer) and stays valid until checked in or its set is disposed; a preparation is
// valid while its path is. Positions are stored as delivered (already at the
// command's downsampling). A live path never changes, so the measure of each of its
// segments at a frequency is made once and shared by every call that evaluates it.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host_api.h"
#include "sim/bezier_length.h"
#include "sim/masks.h"

namespace Sim {

class Layer;

struct MaskRef {
    Layer* layer;
    AEGP_MaskIDVal id;
};

// One PF_CheckoutPath call, as passed, with its result.
struct PathCheckoutRecord {
    PF_PathID id;
    A_long time;
    A_long timeStep;
    A_u_long timeScale;
    PF_Err result;
    bool checkedIn = false;
};

struct SegmentPrep {
    PF_PathOutlinePtr path;
    A_long segment;
    A_long frequency;
    std::shared_ptr<const SegmentMeasure> measure;
};

class PathServices {
public:
    AEGP_MaskRefH newMaskRef(MaskRef ref);
    // Null for a handle that is not live.
    const MaskRef* maskRef(AEGP_MaskRefH h) const;
    bool disposeMaskRef(AEGP_MaskRefH h);

    // Logs every check-out; a path only when result is 0.
    PF_PathOutlinePtr checkOut(const PathCheckoutRecord& record, BezierPath path);
    // False when the path is not checked out under that identifier.
    bool checkIn(PF_PathID id, PF_PathOutlinePtr path);

    AEGP_TextOutlinesH newOutlines(const std::vector<BezierPath>& paths);
    // -1 for a handle that is not live.
    A_long outlineCount(AEGP_TextOutlinesH h) const;
    // Null for a bad handle or index.
    PF_PathOutlinePtr outline(AEGP_TextOutlinesH h, A_long index) const;
    bool disposeOutlines(AEGP_TextOutlinesH h);

    // A live path; null when it is not live.
    std::shared_ptr<const BezierPath> path(PF_PathOutlinePtr p) const;
    // The measure of a segment of a live path at a frequency; null when the path is not live or has no such
    // segment.
    std::shared_ptr<const SegmentMeasure> measure(PF_PathOutlinePtr p, A_long segment, A_long frequency) const;

    PF_PathSegPrepPtr newPrep(SegmentPrep prep);
    // A copy of a live preparation whose path is still live; empty otherwise.
    std::optional<SegmentPrep> prep(PF_PathSegPrepPtr h) const;
    bool disposePrep(PF_PathSegPrepPtr h);

    std::vector<PathCheckoutRecord> checkouts() const;
    void clearLog();
    std::vector<std::string> leaks() const;

private:
    struct LivePath {
        std::shared_ptr<const BezierPath> path;
        PF_PathID id;          // checked out under this identifier; 0 for outline paths
        const void* outlines;  // owning outline set, null for checked-out paths
        std::size_t record;    // index in checkouts_ of a checked-out path
        // Made on first use, by (segment, frequency).
        std::map<std::pair<A_long, A_long>, std::shared_ptr<const SegmentMeasure>> measures;
    };
    struct OutlineSet {
        std::vector<PF_PathOutlinePtr> paths;
    };

    mutable std::mutex mutex_;
    std::map<const void*, std::unique_ptr<MaskRef>> maskRefs_;
    std::map<const void*, std::unique_ptr<LivePath>> paths_;
    std::map<const void*, std::unique_ptr<OutlineSet>> outlineSets_;
    std::map<const void*, std::unique_ptr<SegmentPrep>> preps_;
    std::vector<PathCheckoutRecord> checkouts_;
};

}  // namespace Sim
