/*
 * Keeps the live mask references, checked-out paths, text outline sets and segment-length
 * preparations, each in a map keyed by the handle's pointer value, all behind one mutex. A
 * checked-out path stores the index of its log entry so that checkIn can mark that entry. An
 * outline path stores its owning set and is freed only together with it. Segment measures are
 * cached on each live path and go away with it. Preparations hold a shared measure of their own
 * and are checked against the live paths whenever they are read.
 */
#include "sim/path_services.h"

#include "sim/internal/handle_map.h"

namespace Sim {

AEGP_MaskRefH PathServices::newMaskRef(MaskRef ref) {
    std::lock_guard<std::mutex> lock(mutex_);
    return adopt<AEGP_MaskRefH>(maskRefs_, std::make_unique<MaskRef>(ref));
}

const MaskRef* PathServices::maskRef(AEGP_MaskRefH h) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lookup(maskRefs_, h);
}

bool PathServices::disposeMaskRef(AEGP_MaskRefH h) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The handle's value is the map key, so a handle that was already disposed or never issued
    // simply reports false.
    return maskRefs_.erase(reinterpret_cast<const void*>(h)) != 0;
}

PF_PathOutlinePtr PathServices::checkOut(const PathCheckoutRecord& record, BezierPath path) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The record is logged before the result is checked, so failed check-outs also appear in
    // checkouts().
    checkouts_.push_back(record);
    if (record.result != PF_Err_NONE) return nullptr;
    auto live = std::make_unique<LivePath>(LivePath{std::make_shared<const BezierPath>(std::move(path)), record.id,
                                                    nullptr, checkouts_.size() - 1, {}});
    return adopt<PF_PathOutlinePtr>(paths_, std::move(live));
}

bool PathServices::checkIn(PF_PathID id, PF_PathOutlinePtr p) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = paths_.find(reinterpret_cast<const void*>(p));
    // Outline paths are refused here, since they are freed only with their set. So is a path
    // checked out under a different identifier.
    if (found == paths_.end() || found->second->outlines || found->second->id != id) return false;
    // After clearLog the record is -1, so a path checked out earlier checks in without touching
    // the new log.
    if (found->second->record < checkouts_.size()) checkouts_[found->second->record].checkedIn = true;
    paths_.erase(found);
    return true;
}

AEGP_TextOutlinesH PathServices::newOutlines(const std::vector<BezierPath>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto set = std::make_unique<OutlineSet>();
    const void* owner = set.get();
    for (const BezierPath& path : paths) {
        // For an outline path, id and record are unused; what matters is that outlines names the
        // owning set.
        auto live = std::make_unique<LivePath>(LivePath{std::make_shared<const BezierPath>(path), 0, owner, 0, {}});
        set->paths.push_back(adopt<PF_PathOutlinePtr>(paths_, std::move(live)));
    }
    return adopt<AEGP_TextOutlinesH>(outlineSets_, std::move(set));
}

A_long PathServices::outlineCount(AEGP_TextOutlinesH h) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const OutlineSet* set = lookup(outlineSets_, h);
    return set ? static_cast<A_long>(set->paths.size()) : -1;
}

PF_PathOutlinePtr PathServices::outline(AEGP_TextOutlinesH h, A_long index) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const OutlineSet* set = lookup(outlineSets_, h);
    if (!set || index < 0 || index >= static_cast<A_long>(set->paths.size())) return nullptr;
    return set->paths[static_cast<std::size_t>(index)];
}

bool PathServices::disposeOutlines(AEGP_TextOutlinesH h) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = outlineSets_.find(reinterpret_cast<const void*>(h));
    if (found == outlineSets_.end()) return false;
    // Erasing the set's paths also drops their cached measures. After that, prep() reports any
    // preparation made on them as empty.
    for (PF_PathOutlinePtr p : found->second->paths) paths_.erase(reinterpret_cast<const void*>(p));
    outlineSets_.erase(found);
    return true;
}

std::shared_ptr<const BezierPath> PathServices::path(PF_PathOutlinePtr p) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const LivePath* live = lookup(paths_, p);
    // The returned shared pointer keeps the path alive for the caller even if it is checked in
    // while in use.
    return live ? live->path : nullptr;
}

std::shared_ptr<const SegmentMeasure> PathServices::measure(PF_PathOutlinePtr p, A_long segment,
                                                            A_long frequency) const {
    std::lock_guard<std::mutex> lock(mutex_);
    LivePath* live = lookup(paths_, p);
    if (!live || segment < 0 || segment >= live->path->segmentCount()) return nullptr;
    // operator[] inserts an empty slot the first time a segment and frequency are asked for. The
    // measure is built into that slot once and reused from then on.
    std::shared_ptr<const SegmentMeasure>& measure = live->measures[{segment, frequency}];
    if (!measure) measure = std::make_shared<const SegmentMeasure>(live->path->segment(segment), frequency);
    return measure;
}

PF_PathSegPrepPtr PathServices::newPrep(SegmentPrep prep) {
    std::lock_guard<std::mutex> lock(mutex_);
    return adopt<PF_PathSegPrepPtr>(preps_, std::make_unique<SegmentPrep>(std::move(prep)));
}

std::optional<SegmentPrep> PathServices::prep(PF_PathSegPrepPtr h) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const SegmentPrep* found = lookup(preps_, h);
    // A preparation whose path is no longer live reads as empty, although it stays in preps_ and
    // still counts in leaks().
    if (!found || !lookup(paths_, found->path)) return std::nullopt;
    return *found;
}

bool PathServices::disposePrep(PF_PathSegPrepPtr h) {
    std::lock_guard<std::mutex> lock(mutex_);
    return preps_.erase(reinterpret_cast<const void*>(h)) != 0;
}

std::vector<PathCheckoutRecord> PathServices::checkouts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return checkouts_;
}

void PathServices::clearLog() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Live paths lose their log index here, because checkouts_ is about to empty and a new entry
    // could reuse the same index.
    for (auto& entry : paths_) entry.second->record = static_cast<std::size_t>(-1);
    checkouts_.clear();
}

std::vector<std::string> PathServices::leaks() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> found;
    std::size_t checkedOut = 0;
    // Only checked-out paths are counted here; outline paths are reported through their sets.
    for (const auto& entry : paths_) checkedOut += entry.second->outlines ? 0 : 1;
    if (!maskRefs_.empty()) found.push_back(std::to_string(maskRefs_.size()) + " mask references not disposed");
    if (checkedOut) found.push_back(std::to_string(checkedOut) + " paths not checked in");
    if (!outlineSets_.empty()) found.push_back(std::to_string(outlineSets_.size()) + " text outlines not disposed");
    if (!preps_.empty()) found.push_back(std::to_string(preps_.size()) + " segment length preparations not cleaned up");
    return found;
}

}  // namespace Sim
