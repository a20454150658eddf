/*
 * Binds the spiral parameters, fetches the spiral's point list from a cache and places each copy
 * on it. The constructor gives the cache a loader that computes the list with spiralPoints while
 * polling the host for an abort. bind marks the cache fixed when none of the shape parameters is
 * animated; prepare then looks up the list for the current key into points_ and stores the slide
 * and downsample factors that copy, childTime and position use.
 */
#include "Atom/SpiralLayout.h"

#include "Atom/ParameterUnits.h"

namespace Common {

using namespace RepeaterGroup;

SpiralLayout::SpiralLayout(PF_InData* inData) : inData_(inData), math_(inData) {
    // Called by the cache on a miss; it fills out for the requested key.
    spiralCache_.loader = [this](SpiralKey key, std::vector<SpiralValue>* out) {
        const auto pollAbort = [this] {
            // Without inData or an abort callback the poll always reports no abort.
            return inData_ && inData_->inter.abort ? inData_->inter.abort(inData_->effect_ref) : 0;
        };
        return spiralPoints(key, math_, pollAbort, *out);
    };
}

int SpiralLayout::bind(int base, LayoutBinder& add) {
    int err = bindBasics(base, add);
    if (err == 0) err = add(base + kCentralAngle, centralAngle, Units::radians);
    if (err == 0) err = add(base + kRadius, radius, {});
    if (err == 0) err = add(base + kRadius2, radius2, {});
    if (err == 0) err = add(base + kOffsetX, offsetX, Units::percent);
    if (err == 0) err = add(base + kRotation, rotation, Units::radians);
    if (err == 0) err = add(base + kAutoRotate, autoRotate, {});
    bool shapeAnimated = false;
    for (int offset : {kNumberX, kCentralAngle, kRadius, kRadius2, kOffsetX}) {
        // The short-circuit stops querying once one parameter is found animated.
        shapeAnimated = shapeAnimated || add.animated(base + offset);
    }
    // The fixed flag is set only when every bind succeeded.
    spiralCache_.fixed = err == 0 && !shapeAnimated;
    return err;
}

int SpiralLayout::prepare(double, const StaticParameters& sp, LayoutCounts& counts) {
    count_ = copyCount(numberX);
    counts = LayoutCounts{};
    // Fewer than one copy leaves zero counts and never touches the cache.
    if (count_ < 1) {
        return 0;
    }
    // A cache or sampling error is returned with the counts still zero.
    if (const int err = spiralCache_.get(SpiralKey{count_, centralAngle, radius, radius2, offsetX})) {
        return err;
    }
    slide_ = slideOf(math_, count_, offsetX).whole;
    downsample_ = sp.downsample;
    counts = LayoutCounts{count_, count_, 1, 1, static_cast<int>(points_.size())};
    return 0;
}

LayoutCopy SpiralLayout::copy(const LayoutRow&, int k) const {
    // Sliding shifts each copy's identity, e.g. with a slide of 2, copy 0 gets identity -2 and the
    // slot that -2 wraps to within the copy count.
    const std::int64_t identity = k - slide_;
    return rowCopy(k, identity, wrapIndex(identity, count_), count_, count_);
}

double SpiralLayout::childTime(double t, const OrderPositions& order, double scatterTime) const {
    // The order positions are shifted by the same slide, so delays follow the copy's identity
    // rather than its index.
    return delayedTime(t, order.main - slide_, delay, order.x - slide_, delayX) - scatterTime;
}

double SpiralLayout::copyRotation(const LayoutRow&, const LayoutCopy& copy, double scatterRotation) const {
    return autoRotate ? scatterRotation + angleOf(copy) : scatterRotation;
}

// The scatter and transition offsets are not turned with the spiral.
Orvane::Vector2<double> SpiralLayout::position(const LayoutRow&, const LayoutCopy& copy,
                                               const Orvane::Vector2<double>& offset) const {
    const double a = angleOf(copy);
    // The radius is scaled by the horizontal downsample factor only.
    const double r = points_[std::size_t(copy.slot)].radius * downsample_.x;
    return Orvane::multiplyComponents(center + offset, downsample_) +
           r * Orvane::Vector2<double>(math_.cos(a), math_.sin(a));
}

}  // namespace Common
