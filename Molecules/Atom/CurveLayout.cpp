/*
 * Lays out the Curve repeater. prepare takes the curve for the four points from the cache,
 * building it on a miss. It also computes the slide from "Offset X" and the path placement. copy
 * then maps each slot to a point along that curve. childTime delays a copy by its order position
 * shifted by the whole slide. prepare must run before copy, because copy reads curve_.
 */
#include "Atom/CurveLayout.h"

#include <new>

#include "Atom/ParameterUnits.h"

namespace Common {

using namespace RepeaterGroup;

CurveLayout::CurveLayout(const PF_InData* inData) : PathFollowingLayout(inData) {
    // A failed allocation becomes PF_Err_OUT_OF_MEMORY, so no exception leaves the loader.
    curveCache_.loader = [](CurveKey key, std::shared_ptr<Curve>* out) {
        try {
            *out = std::make_shared<Curve>(key.points);
        } catch (const std::bad_alloc&) {
            return int(PF_Err_OUT_OF_MEMORY);
        }
        return int(PF_Err_NONE);
    };
}

int CurveLayout::bind(int base, LayoutBinder& add) {
    int err = add(base + kCenter, center, {});
    for (int i = 0; i < 4 && err == 0; ++i) err = add(base + kPoint1 + i, points[i], {});
    if (err == 0) err = pathTransform.bind(base, add);
    if (err == 0) err = add(base + kDelay, delay, {});
    if (err == 0) err = add(base + kNumberX, numberX, {});
    if (err == 0) err = add(base + kDelayX, delayX, {});
    if (err == 0) err = add(base + kOffsetX, offsetX, Units::percent);
    if (err == 0) err = add(base + kAutoRotate, autoRotate, {});
    return err;
}

int CurveLayout::prepare(double, const StaticParameters& sp, LayoutCounts& counts) {
    count_ = copyCount(numberX);
    counts = LayoutCounts{};
    // A "Number X" below 1 leaves the counts zeroed and fetches no curve.
    if (count_ < 1) {
        return 0;
    }
    if (const int err = curveCache_.get(CurveKey{{points[0], points[1], points[2], points[3]}})) {
        return err;
    }
    slide_ = slideOf(math_, count_, offsetX);
    placement_ = PathPlacement(math_, pathTransform, center, sp);
    // A fractional slide draws one copy fewer. For example, 5 copies slid by 0.3 draw 4.
    const int drawn = count_ > 1 && slide_.fractional() ? count_ - 1 : count_;
    counts = LayoutCounts{count_, count_, 1, 1, drawn};
    return 0;
}

// Fractions o / (N - 1), as on a line: both ends of the curve hold a copy.
LayoutCopy CurveLayout::copy(const LayoutRow&, int k) const {
    // The identity shifts back by the whole slide, and wrapIndex folds it into 0 to count − 1 for
    // the order and colour lookups.
    const std::int64_t identity = k - slide_.whole;
    LayoutCopy c = rowCopy(k, identity, wrapIndex(identity, count_), count_ > 1 ? count_ - 1 : 1, count_);
    // With 5 copies and no slide, k = 4 gives 4 / 4 = 1.0, the curve's end. A single copy sits at
    // its slide fraction.
    const double along = count_ > 1 ? (k + slide_.fraction) / (count_ - 1) : k + slide_.fraction;
    Orvane::PathPoint point{};
    const int status = curve_->getPathPoint(along, &point);
    // The curve's direction is its unit tangent (tx, ty): the copy turns by atan2(tx, -ty).
    placeOnPath(math_, status, point, c);
    return c;
}

double CurveLayout::childTime(double t, const OrderPositions& order, double scatterTime) const {
    // The main order and the X order both shift by the whole slide, so a copy keeps its delay as
    // it slides.
    return delayedTime(t, order.main - slide_.whole, delay, order.x - slide_.whole, delayX) - scatterTime;
}

}  // namespace Common
