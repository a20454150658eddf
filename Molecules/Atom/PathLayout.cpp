/*
 * Places repeater copies along one mask, or along all masks joined, by arc length. prepare resets
 * the frame's state, builds the path placement and then checks out either the chosen mask or all
 * masks. For one mask it also sets the spacing, the slide and the copy count. copy then samples
 * the mask at a distance, and childTime adds the slide's shift to the orders. A failure or an
 * empty mask leaves zero counts, so no copies are asked for.
 */
#include "Atom/PathLayout.h"

namespace Common {

using namespace RepeaterGroup;

int PathLayout::bind(int base, LayoutBinder& add) {
    return bindAround(base, add, [&] {
        // The popup value is 1-based; slotIndex makes it 0-based.
        int err = add(base + kPath, pathIndex, slotIndex);
        if (err == 0) err = add(base + kAllPaths, allPaths, {});
        return err;
    });
}

int PathLayout::prepare(double t, const StaticParameters& sp, LayoutCounts& counts) {
    // Everything is cleared first, so an early return leaves zero counts and no mask from an
    // earlier frame.
    counts = LayoutCounts{};
    mask_ = nullptr;
    allMasks_ = nullptr;
    count_ = copyCount(numberX);
    placement_ = PathPlacement(math_, pathTransform, center, sp);
    return allPaths ? prepareAll(t, sp, counts) : prepareOne(t, sp, counts);
}

int PathLayout::prepareOne(double t, const StaticParameters& sp, LayoutCounts& counts) {
    const bool inSlots = pathIndex >= 0 && pathIndex < int(sp.paths.size());
    mask_ = inSlots ? sp.paths[std::size_t(pathIndex)].get() : nullptr;
    // A missing mask, or a count below 1, returns no error and no copies.
    if (!mask_ || count_ < 1) {
        return 0;
    }
    bool open = false;
    int err = mask_->update(t);
    if (err == 0) err = mask_->getTotalLength(&length_);
    if (err == 0) err = mask_->isOpen(&open);
    // Check-out, length and open-state errors are returned as they are. An empty mask returns 0
    // with zero counts.
    if (err != 0 || mask_->empty()) {
        return err;
    }
    // With length 100 and 5 copies, an open mask gets spacing 25 and copies at 0, 25 … 100, so
    // both ends are used. A closed mask gets spacing 20 and stops at 80, since 100 is the start
    // again. An open mask with one copy uses the whole length.
    spacing_ = open && count_ > 1 ? length_ / (count_ - 1) : length_ / count_;
    int drawn = count_;
    if (open) {
        const Slide slide = slideOf(math_, count_, offsetX);
        fraction_ = slide.fraction;
        shift_ = -slide.whole;
        // When the slide has a fractional part, one copy fewer is drawn.
        drawn = count_ > 1 && slide.fractional() ? count_ - 1 : count_;
    } else {
        // On a closed mask the slide counts in spacing slots: 4 copies with Offset X 0.5 move by 2
        // slots.
        fraction_ = count_ * offsetX;
        shift_ = 0;
    }
    counts = LayoutCounts{count_, count_, 1, 1, drawn};
    return 0;
}

// Over all masks no spacing is kept: copy works from the total length and Offset X directly.
int PathLayout::prepareAll(double t, const StaticParameters& sp, LayoutCounts& counts) {
    allMasks_ = sp.allMasks.get();
    if (!allMasks_ || count_ < 1) {
        return 0;
    }
    int err = allMasks_->update(t);
    if (err == 0) err = allMasks_->getTotalLength(&length_);
    if (err != 0 || allMasks_->empty()) {
        return err;
    }
    shift_ = 0;
    counts = LayoutCounts{count_, count_, 1, 1, count_};
    return 0;
}

LayoutCopy PathLayout::copy(const LayoutRow&, int k) const {
    // The shift gives a slid copy the identity it kept before the slide. Its colour index is that
    // identity wrapped into the count.
    const std::int64_t identity = k + shift_;
    LayoutCopy c = rowCopy(k, identity, wrapIndex(identity, count_), count_, count_);
    Orvane::PathPoint point{};
    // Over all masks, with 4 copies, length 200 and Offset X 0.1, copy 1 sits at (0.25 + 0.1) ×
    // 200 = 70.
    const int status = mask_ ? mask_->getPathPoint((k + fraction_) * spacing_, true, &point)
                             : allMasks_->getPathPoint((double(k) / count_ + offsetX) * length_, true, &point);
    // The look-up status goes onto the copy together with its point and angle.
    placeOnPath(math_, status, point, c);
    return c;
}

double PathLayout::childTime(double t, const OrderPositions& order, double scatterTime) const {
    // The same shift is added to both orders, so slid copies keep the delays of their identities.
    return delayedTime(t, order.main + shift_, delay, order.x + shift_, delayX) - scatterTime;
}

}  // namespace Common
