/*
 * Lays out repeater copies along a rounded rectangle or a regular polygon. bind registers the
 * layout's streams, and prepare caches per frame the copy count, the downsample, the outline
 * sampler and the "Rotation" turn. copy, childTime, copyRotation and position then read only that
 * cache, so prepare must run before any of them for the same frame. A copy's point is taken at an
 * even share of "Central Angle", then it is turned with its offset about the downsampled centre.
 */
#include "Atom/OutlineLayout.h"

#include <algorithm>

#include "Atom/ParameterUnits.h"
#include "Positioner/PolygonPositioner.h"
#include "Positioner/RectanglePositioner.h"

namespace Common {

using namespace RepeaterGroup;

namespace {

// Degrees to a share of the whole outline: 90 gives 0.25 and 360 gives 1.
double shareOfTurn(double degrees) { return degrees / 360.0; }

}  // namespace

// Binding stops at the first non-zero error. Each shape binds only its own streams, so the other
// shape's fields keep their defaults. Central Angle is read as a share of a turn, Offset X as a
// fraction (50 gives 0.5) and Rotation in radians.
int OutlineLayout::bind(int base, LayoutBinder& add) {
    int err = bindBasics(base, add);
    if (shape_ == Shape::Polygon) {
        if (err == 0) err = add(base + kSides, sides, {});
        if (err == 0) err = add(base + kCentralAngle, centralAngle, shareOfTurn);
        if (err == 0) err = add(base + kRadius, radius, {});
    } else {
        if (err == 0) err = add(base + kCentralAngle, centralAngle, shareOfTurn);
        if (err == 0) err = add(base + kWidth, width, {});
        if (err == 0) err = add(base + kHeight, height, {});
        if (err == 0) err = add(base + kBorderRadius, borderRadius, {});
    }
    if (err == 0) err = add(base + kOffsetX, offsetX, Units::percent);
    if (err == 0) err = add(base + kRotation, rotation, Units::radians);
    if (err == 0) err = add(base + kAutoRotate, autoRotate, {});
    return err;
}

// Lengths take the horizontal downsample factor alone. A negative rectangle side counts as 0,
// so the perimeter is never negative.
std::function<OutlinePosition(double)> OutlineLayout::positioner(const StaticParameters& sp) const {
    const double ds = sp.downsample.x;
    if (shape_ == Shape::Polygon) {
        return PolygonPositioner(inData_, sides, radius * ds, offsetX);
    }
    // With width 100, height -20 and a downsample of 0.5, the rectangle is 50 by 0.
    return RectanglePositioner(std::max(width, 0.0) * ds, std::max(height, 0.0) * ds, borderRadius * ds, offsetX);
}

// t is not read and the result is always 0. All count_ copies sit in one row and all are drawn.
int OutlineLayout::prepare(double, const StaticParameters& sp, LayoutCounts& counts) {
    count_ = copyCount(numberX);
    downsample_ = sp.downsample;
    outline_ = positioner(sp);
    turn_ = turnOf(math_, rotation);
    counts = LayoutCounts{count_, count_, 1, 1, count_};
    return 0;
}

LayoutCopy OutlineLayout::copy(const LayoutRow&, int k) const {
    LayoutCopy c = rowCopy(k, k, k, count_, count_);
    // With "Central Angle" 360° (share 1) and 4 copies, the shares are 0, 0.25, 0.5 and 0.75, so
    // the last copy does not land on the first. With 180° they are 0, 0.125, 0.25 and 0.375.
    const OutlinePosition at = outline_(centralAngle * k / count_);
    c.place = {at.x, at.y};
    c.angle = at.angle;
    return c;
}

// Delays follow the main and X orders through delayedTime, and the scatter time is taken off
// afterwards.
double OutlineLayout::childTime(double t, const OrderPositions& order, double scatterTime) const {
    return delayedTime(t, order.main, delay, order.x, delayX) - scatterTime;
}

double OutlineLayout::copyRotation(const LayoutRow&, const LayoutCopy& copy, double scatterRotation) const {
    // Without "Auto Rotate" only the scatter turn is kept. With it, "Rotation" and the outline's
    // angle at the copy's point are added.
    return autoRotate ? scatterRotation + rotation + copy.angle : scatterRotation;
}

// The scatter and transition offsets turn with the outline.
Orvane::Vector2<double> OutlineLayout::position(const LayoutRow&, const LayoutCopy& copy,
                                                const Orvane::Vector2<double>& offset) const {
    // The downsampled centre is added after the turn, so "Rotation" pivots the outline about the
    // "Repeater Center".
    const Orvane::Vector2<double> p = Orvane::multiplyComponents(offset, downsample_) + copy.place;
    return Orvane::multiplyComponents(center, downsample_) + turn_(p);
}

}  // namespace Common
