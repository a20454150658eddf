/*
 * Repeats every copy at the "Repeater Center". prepare caches the copy count and the downsample,
 * and copy numbers the copies in one row. Timing applies the main and X delays linearly. Rotation
 * is the scatter turn alone, and position is the centre plus the copy's offset, downsampled per
 * axis.
 */
#include "Atom/PointLayout.h"

namespace Common {

int PointLayout::prepare(double, const StaticParameters& sp, LayoutCounts& counts) {
    count_ = copyCount(numberX);
    downsample_ = sp.downsample;
    // All copies are in one row, and all are drawn.
    counts = LayoutCounts{count_, count_, 1, 1, count_};
    return 0;
}

// Fractions o / n: the last copy samples its transition ranges at (n - 1) / n, never at 1.
LayoutCopy PointLayout::copy(const LayoutRow&, int k) const { return rowCopy(k, k, k, double(count_), count_); }

// The delays grow linearly with the orders. At t 2, with both orders 3, delay 0.5, Delay X 0.1 and
// no scatter, this gives 2 - 1.5 - 0.3 = 0.2.
double PointLayout::childTime(double t, const OrderPositions& order, double scatterTime) const {
    return t - order.main * delay - order.x * delayX - scatterTime;
}

// There is no path or outline to follow, so only the scatter turn applies.
double PointLayout::copyRotation(const LayoutRow&, const LayoutCopy&, double scatterRotation) const {
    return scatterRotation;
}

Orvane::Vector2<double> PointLayout::position(const LayoutRow&, const LayoutCopy&,
                                              const Orvane::Vector2<double>& offset) const {
    // The offset is added before downsampling. Centre (100,50) with offset (10,0) at 0.5 gives
    // (55,25).
    return {(center.x + offset.x) * downsample_.x, (center.y + offset.y) * downsample_.y};
}

}  // namespace Common
