/*
 * Lays out repeater copies on concentric rings: nx_ copies per ring spread over Central Angle, and
 * ny_ rings from Radius toward Radius 2. prepare must run first, because row, copy, angleOf and
 * position read only the counts, radii and turn it caches.
 */
#include "Atom/CircleLayout.h"

#include "Atom/ParameterUnits.h"

namespace Common {

namespace {

constexpr double kRadiansPerTurn = 6.283185307179586;

}  // namespace

using namespace RepeaterGroup;

int CircleLayout::bind(int base, LayoutBinder& add) {
    int err = bindBasics(base, add);
    if (err == 0) err = add(base + kCentralAngle, centralAngle, Units::radians);
    if (err == 0) err = add(base + kRadius, radius, {});
    if (err == 0) err = add(base + kRadius2, radius2, {});
    if (err == 0) err = add(base + kOffsetX, offsetX, Units::percent);
    if (err == 0) err = add(base + kNumberY, numberY, {});
    if (err == 0) err = add(base + kDelayY, delayY, {});
    if (err == 0) err = add(base + kOffsetY, offsetY, Units::percent);
    if (err == 0) err = add(base + kRotation, rotation, Units::radians);
    if (err == 0) err = add(base + kAutoRotate, autoRotate, {});
    return err;
}

// One ring sits at "Radius": "Radius 2" and "Offset Y" then play no part.
int CircleLayout::prepare(double, const StaticParameters& sp, LayoutCounts& counts) {
    nx_ = copyCount(numberX);
    ny_ = copyCount(numberY);
    // Widening to 64 bits before multiplying keeps large copy counts from overflowing int.
    total_ = std::int64_t(nx_) * ny_;
    downsample_ = sp.downsample;
    // Radii are scaled by the horizontal downsample factor: Radius 200 at half resolution gives
    // r1_ 100.
    r1_ = radius * sp.downsample.x;
    ringSpacing_ = radius2 * sp.downsample.x - r1_;
    ringsTurn_ = offsetY * kRadiansPerTurn;
    counts = LayoutCounts{total_, nx_, ny_, ny_, nx_};
    return 0;
}

LayoutRow CircleLayout::row(int r) const { return LayoutRow{r, r, r, double(ny_)}; }

LayoutCopy CircleLayout::copy(const LayoutRow& row, int k) const {
    return twoAxisCopy(k, k, k, row.slot, nx_, total_);
}

double CircleLayout::childTime(double t, const OrderPositions& order, double scatterTime) const {
    return delayedTime(t, order.main, delay, order.x, delayX) - order.y * delayY - scatterTime;
}

double CircleLayout::angleOf(const LayoutRow& row, const LayoutCopy& copy) const {
    // Rings turn by even shares of Offset Y, and the last ring turns by all of it. With ny_ 3 and
    // Offset Y 25% (π/2), ring 1 turns π/4.
    const double ringTurn = ny_ > 1 ? row.slot * ringsTurn_ / (ny_ - 1) : 0.0;
    // Dividing by nx_ rather than nx_ - 1 keeps a full-turn Central Angle from placing the last
    // copy on top of the first.
    return centralAngle * copy.slot / nx_ + offsetX * kRadiansPerTurn + ringTurn + rotation;
}

double CircleLayout::copyRotation(const LayoutRow& row, const LayoutCopy& copy, double scatterRotation) const {
    // With Auto Rotate, each copy also turns by its own placement angle.
    return autoRotate ? scatterRotation + angleOf(row, copy) : scatterRotation;
}

Orvane::Vector2<double> CircleLayout::position(const LayoutRow& row, const LayoutCopy& copy,
                                               const Orvane::Vector2<double>& offset) const {
    const double theta = angleOf(row, copy);
    // With r1_ 100, a spacing of 50 and ny_ 3, the rings lie at 100, 125 and 150.
    const double ring = ny_ > 1 ? r1_ + row.slot * ringSpacing_ / (ny_ - 1) : r1_;
    // The offset and centre are scaled per axis by the downsample factor; the ring vector is
    // already in downsampled pixels.
    return Orvane::multiplyComponents(offset + center, downsample_) +
           ring * Orvane::Vector2<double>(math_.cos(theta), math_.sin(theta));
}

}  // namespace Common
