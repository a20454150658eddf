/*
 * Places the copies of a Line repeater. bind ties the public fields to streams at offsets from a
 * base, and prepare turns them into per-frame values: count, spacing, alignment in slots, slide
 * and direction. copy, childTime, copyRotation and position read those cached values, so prepare
 * must run first on each frame.
 */
#include "Atom/LineLayout.h"

#include "Atom/ParameterUnits.h"

namespace Common {

using namespace RepeaterGroup;

int LineLayout::bind(int base, LayoutBinder& add) {
    int err = bindBasics(base, add);
    if (err == 0) err = add(base + kWidth, width, {});
    if (err == 0) err = add(base + kAlignmentX, alignmentX, Units::percent);
    if (err == 0) err = add(base + kOffsetX, offsetX, Units::percent);
    if (err == 0) err = add(base + kRotation, rotation, Units::radians);
    if (err == 0) err = add(base + kAutoRotate, autoRotate, {});
    return err;
}

int LineLayout::prepare(double, const StaticParameters& sp, LayoutCounts& counts) {
    count_ = copyCount(numberX);
    downsample_ = sp.downsample;
    // For example, a width of 300 with 4 copies and downsample.x 0.5 gives 300 / 3 * 0.5 = 50
    // output pixels per slot, and alignmentX 0.5 puts alignment_ at 1.5 slots.
    spacing_ = count_ > 1 ? width / (count_ - 1) * sp.downsample.x : 0.0;
    alignment_ = alignmentX * (count_ - 1);
    slide_ = slideOf(math_, count_, offsetX);
    direction_ = {math_.cos(rotation), math_.sin(rotation)};
    // A fractional slide draws one copy fewer.
    const int drawn = count_ > 1 && slide_.fractional() ? count_ - 1 : count_;
    counts = LayoutCounts{count_, count_, 1, 1, drawn};
    return 0;
}

// Fractions o / (n - 1): the ends of the order sample the ranges at 0 and 1.
LayoutCopy LineLayout::copy(const LayoutRow&, int k) const {
    // The whole part of the slide shifts the copy's identity, which is then wrapped into 0..count_
    // - 1.
    const std::int64_t identity = k - slide_.whole;
    return rowCopy(k, identity, wrapIndex(identity, count_), count_ > 1 ? count_ - 1 : 1, count_);
}

double LineLayout::childTime(double t, const OrderPositions& order, double scatterTime) const {
    // Both order positions lose the whole slide, so a copy keeps its delay as it moves along the
    // line.
    return delayedTime(t, order.main - slide_.whole, delay, order.x - slide_.whole, delayX) - scatterTime;
}

double LineLayout::copyRotation(const LayoutRow&, const LayoutCopy&, double scatterRotation) const {
    return autoRotate ? scatterRotation + rotation : scatterRotation;
}

// The scatter and transition offsets are not turned with the line.
Orvane::Vector2<double> LineLayout::position(const LayoutRow&, const LayoutCopy& copy,
                                             const Orvane::Vector2<double>& offset) const {
    // For example, slot 0 with no fraction, alignment_ 1.5 and spacing 50 gives along = -75, that
    // is 75 pixels back along the direction from the downsampled centre.
    const double along = (copy.slot + slide_.fraction - alignment_) * spacing_;
    return Orvane::multiplyComponents(center + offset, downsample_) + along * direction_;
}

}  // namespace Common
