/*
 * Supplies the Path layout's source. It binds the slot and the "All Paths" switch, picks either
 * one mask or all masks from the render's static parameters on each call, and reads points from
 * whichever it picked.
 */
#include "Sprite/SpritePathRepeater.h"

#include "Sprite/SpriteRepeaterParams.h"

namespace Common {

int SpritePathRepeater::bindSource() {
    using namespace SpriteRepeaterGroup;
    const int b = paramBase_;
    // The slot input is stored minus one, so slot 1 becomes index 0; an index outside sp.paths
    // leaves no mask and nothing is placed.
    int err = addStream<int>(ownStreams_, b + kPath, pathIndex_, [](int v) { return v - 1; });
    if (!err) err = addStream<bool>(ownStreams_, b + kAllPaths, allPaths_, {});
    return err;
}

int SpritePathRepeater::openSource(double time, const StaticParameters& sp, bool* found, double* length) {
    // Both pointers are cleared on each call, so a choice from an earlier call is not carried
    // over.
    mask_ = nullptr;
    allMasks_ = nullptr;
    if (allPaths_) {
        allMasks_ = sp.allMasks.get();
    } else if (pathIndex_ >= 0 && pathIndex_ < int(sp.paths.size())) {
        mask_ = sp.paths[std::size_t(pathIndex_)].get();
    }
    if (!mask_ && !allMasks_) return 0;
    int err = mask_ ? mask_->update(time) : allMasks_->update(time);
    if (!err) err = mask_ ? mask_->getTotalLength(length) : allMasks_->getTotalLength(length);
    *found = !(mask_ ? mask_->empty() : allMasks_->empty());
    return err;
}

int SpritePathRepeater::pointAt(double length, Orvane::PathPoint* point) {
    return mask_ ? mask_->getPathPoint(length, true, point) : allMasks_->getPathPoint(length, true, point);
}

}  // namespace Common
