/*
 * Lays out the Grid repeater. prepare sizes an X axis from "Number X" over "Width" and a Y axis
 * from "Number Y" over "Height", each with its spacing, alignment, slide and drawn count. It also
 * stores the turn for "Rotation". row and copy then label slots with identities shifted by the
 * whole slides. position places a copy at the centre plus its turned column, row and offset.
 * prepare must run before the other calls.
 */
#include "Atom/GridLayout.h"

#include "Atom/ParameterUnits.h"

namespace Common {

using namespace RepeaterGroup;

int GridLayout::bind(int base, LayoutBinder& add) {
    int err = bindBasics(base, add);
    if (err == 0) err = add(base + kWidth, width, {});
    if (err == 0) err = add(base + kAlignmentX, alignmentX, Units::percent);
    if (err == 0) err = add(base + kOffsetX, offsetX, Units::percent);
    if (err == 0) err = add(base + kNumberY, numberY, {});
    if (err == 0) err = add(base + kDelayY, delayY, {});
    if (err == 0) err = add(base + kHeight, height, {});
    if (err == 0) err = add(base + kAlignmentY, alignmentY, Units::percent);
    if (err == 0) err = add(base + kEvenRowOffset, evenRowOffset, Units::percent);
    if (err == 0) err = add(base + kOffsetY, offsetY, Units::percent);
    if (err == 0) err = add(base + kRotation, rotation, Units::radians);
    if (err == 0) err = add(base + kAutoRotate, autoRotate, {});
    return err;
}

// Both spacings take the horizontal downsample factor: lengths scale by it alone.
GridLayout::Axis GridLayout::axis(int number, double size, double alignment, double offset,
                                  double downsample) const {
    Axis a;
    a.count = copyCount(number);
    // Example: 5 copies over a width of 100 with downsample 0.5 give 100 / 4 · 0.5 = 12.5. A
    // single copy gets spacing 0.
    a.spacing = a.count > 1 ? size / (a.count - 1) * downsample : 0.0;
    // Alignment is measured in slots. For example, 50% of 5 copies is 2, so slot 2 sits on the
    // centre.
    a.alignment = alignment * (a.count - 1);
    a.slide = slideOf(math_, a.count, offset);
    a.drawn = a.count > 1 && a.slide.fractional() ? a.count - 1 : a.count;
    return a;
}

int GridLayout::prepare(double, const StaticParameters& sp, LayoutCounts& counts) {
    x_ = axis(numberX, width, alignmentX, offsetX, sp.downsample.x);
    y_ = axis(numberY, height, alignmentY, offsetY, sp.downsample.x);
    // The product is taken in 64 bits, because both counts may reach 10,000,000.
    total_ = std::int64_t(x_.count) * y_.count;
    downsample_ = sp.downsample;
    turn_ = turnOf(math_, rotation);
    counts = LayoutCounts{total_, x_.count, y_.count, y_.drawn, x_.drawn};
    return 0;
}

LayoutRow GridLayout::row(int r) const {
    const std::int64_t identity = r - y_.slide.whole;
    // wrapIndex keeps the Y lookup inside 0 to y count − 1 even when the slid identity is
    // negative.
    return LayoutRow{r, identity, wrapIndex(identity, y_.count), double(y_.count)};
}

LayoutCopy GridLayout::copy(const LayoutRow& row, int k) const {
    const std::int64_t identity = k - x_.slide.whole;
    // The main lookup runs row by row, lookupX + lookupY · x count, and the colour follows it.
    return twoAxisCopy(k, identity, wrapIndex(identity, x_.count), row.lookupY, x_.count, total_);
}

// The slides re-label the X and Y delays only; the main order position is the slot's.
double GridLayout::childTime(double t, const OrderPositions& order, double scatterTime) const {
    return delayedTime(t, order.main, delay, order.x - x_.slide.whole, delayX) -
           double(order.y - y_.slide.whole) * delayY - scatterTime;
}

double GridLayout::copyRotation(const LayoutRow&, const LayoutCopy&, double scatterRotation) const {
    // "Rotation" is added to the copy only when "Auto Rotate" is on; the grid turns either way.
    return autoRotate ? scatterRotation + rotation : scatterRotation;
}

// The scatter and transition offsets turn with the grid. Row identities may be negative once
// "Offset Y" slides, so oddness is the low bit.
Orvane::Vector2<double> GridLayout::position(const LayoutRow& row, const LayoutCopy& copy,
                                             const Orvane::Vector2<double>& offset) const {
    const Orvane::Vector2<double> turned = turn_(Orvane::multiplyComponents(offset, downsample_));
    // Example: slot 0, no slide, alignment 2 and spacing 12.5 put the column at −25.
    const double column = (copy.slot + x_.slide.fraction - x_.alignment) * x_.spacing;
    const double rowAt = (row.slot + y_.slide.fraction - y_.alignment) * y_.spacing;
    // Rows with odd identities shift by "Even Row Offset" times the column spacing. −1 & 1 is 1,
    // so negative identities alternate too.
    const double evenShift = (row.identity & 1) != 0 ? evenRowOffset * x_.spacing : 0.0;
    // The centre is brought to output pixels by the same downsample as the offset.
    return Orvane::multiplyComponents(center, downsample_) + turned + (column + evenShift) * turn_.u + rowAt * turn_.v;
}

}  // namespace Common
