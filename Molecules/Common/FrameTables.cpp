/*
 * Counts, against one frame's bound, the table entries that running walks have admitted and the
 * entries that built tables hold. A Walk adds to walking_ in admit and gives all of it back when
 * it is destroyed. reserve and release move held_, and before held_ grows, reserve asks the joined
 * keepers in turn to let go of idle tables.
 */
#include "Common/FrameTables.h"

#include <algorithm>

#include "Refusals.h"

namespace Common {

FrameTables::Walk::~Walk() {
    // Gives back every entry this walk admitted, however many admit calls added them.
    if (frame_) frame_->walking_ -= entries_;
}

int FrameTables::Walk::admit(unsigned long long entries, const char* element) {
    if (!frame_) return 0;
    // The walks in progress never hold more than the bound.
    if (entries > frame_->bound_ - frame_->walking_) {
        return refuseWork(element, Bound::FrameOrderEntries, frame_->bound_);
    }
    frame_->walking_ += entries;
    entries_ += entries;
    return 0;
}

void FrameTables::leave(Keeper* keeper) {
    keepers_.erase(std::remove(keepers_.begin(), keepers_.end(), keeper), keepers_.end());
}

void FrameTables::reserve(unsigned long long entries) {
    for (Keeper* keeper : keepers_) {
        // The fit is checked again before each keeper, so keepers after the point where the table
        // fits are not asked.
        if (held_ + entries <= bound_) break;
        keeper->letGoIdle(held_ + entries - bound_);
    }
    // The entries count as held even if every keeper was asked and the total still passes the
    // bound.
    held_ += entries;
}

}  // namespace Common
