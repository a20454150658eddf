/*
 * Binds the "Plane" and "Disk" parameters, samples the point set once per draw and hands each copy
 * one of those points. bind must run before prepare: it reads "Random Mode" once and binds only
 * the parameters that mode and shape use. prepare calls sample, turns errors and out-of-memory
 * into a returned code with zero counts, and stores the copy count, the "Offset X" shift, the turn
 * and the downsample factors. copy, childTime, copyRotation and position then read that stored
 * state for each copy.
 */
#include "Atom/SampledLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "Atom/Atom.h"
#include "Atom/CopyBasics.h"
#include "Atom/ParameterUnits.h"
#include "Random/PoissonDisk.h"
#include "Random/RandomSampler.h"

namespace Common {

using namespace RepeaterGroup;

namespace {

// The tries count passed to every Poisson-disk sampling.
constexpr int kTries = 50;

// Clamps a bound size at zero, so a negative "Width" or "Height" becomes 0, which degenerate then
// treats as the single centre point.
double notNegative(double v) { return std::max(v, 0.0); }

}  // namespace

int SampledLayout::bind(int base, LayoutBinder& add) {
    int err = add(base + kCenter, center, {});
    double mode = 0.0;
    if (err == 0) err = add.readOnce(base + kRandomMode, mode);
    randomMode = integerPart(mode, 0);
    // Only the parameter of the current mode is bound; the other one keeps whatever value it
    // already held.
    if (err == 0 && randomMode == kDistance) err = add(base + kRandomDistance, randomDistance, {});
    if (err == 0 && randomMode == kNumber) err = add(base + kNumberX, numberX, {});
    if (err == 0) err = add(base + kRandomSeed, randomSeed, {});
    if (err == 0) err = add(base + kDelay, delay, {});
    if (err == 0) err = add(base + kDelayX, delayX, {});
    // Plane binds "Width" and "Height" clamped at zero; Disk binds only "Radius".
    if (shape_ == Shape::Plane) {
        if (err == 0) err = add(base + kWidth, width, notNegative);
        if (err == 0) err = add(base + kHeight, height, notNegative);
    } else if (err == 0) {
        err = add(base + kRadius, radius, {});
    }
    if (err == 0) err = add(base + kOffsetX, offsetX, Units::percent);
    if (err == 0) err = add(base + kRotation, rotation, Units::radians);
    if (err == 0) err = add(base + kAutoRotate, autoRotate, {});
    return err;
}

// A Poisson-disk set over an area without extent is the one point at the centre.
bool SampledLayout::degenerate() const {
    return shape_ == Shape::Plane ? !(width > 0.0 && height > 0.0) : !(radius > 0.0);
}

int SampledLayout::sample() {
    points_.clear();
    // Number mode draws copyCount(numberX) uniform points and never reaches the degenerate check.
    if (randomMode == kNumber) {
        const int n = copyCount(numberX);
        points_ = shape_ == Shape::Plane ? RandomSampler::samplePlane(n, width, height, randomSeed)
                                         : RandomSampler::sampleDisk(n, radius, randomSeed);
        return 0;
    }
    // Any other mode leaves points_ empty, so prepare reports zero counts.
    if (randomMode != kDistance) {
        return 0;
    }
    if (degenerate()) {
        points_.emplace_back(0.0, 0.0);
        return 0;
    }
    PoissonDisk sampler(inData_, randomSeed);
    if (shape_ == Shape::Plane) {
        const Orvane::Vector2<double> half(width / 2, height / 2);
        return sampler.sample(-1.0 * half, half, -1.0, randomDistance, kTries, false, points_);
    }
    return sampler.sample({-radius, -radius}, {radius, radius}, radius, randomDistance, kTries, false, points_);
}

int SampledLayout::prepare(double, const StaticParameters& sp, LayoutCounts& counts) {
    // Counts are reset first, so every early return below leaves zero copies.
    counts = LayoutCounts{};
    int err = 0;
    // Growth of points_ inside sample can throw; it is reported as PF_Err_OUT_OF_MEMORY instead.
    try {
        err = sample();
    } catch (const std::bad_alloc&) {
        err = PF_Err_OUT_OF_MEMORY;
    }
    if (err != 0 || points_.empty()) {
        return err;
    }
    // The count is stored as an int, so a larger set is refused.
    if (points_.size() > std::size_t(std::numeric_limits<int>::max())) {
        return PF_Err_OUT_OF_MEMORY;
    }
    count_ = static_cast<int>(points_.size());
    // Truncated toward zero: -15 % of 10 points shifts by -1.
    const double shift = std::trunc(offsetX * count_);
    // A shift beyond kMaxSlide falls back to no shift; e.g. offsetX 0.25 over 8 points gives shift
    // 2, so copy 0 takes point 2.
    shift_ = std::fabs(shift) <= kMaxSlide ? static_cast<std::int64_t>(shift) : 0;
    turn_ = turnOf(math_, rotation);
    downsample_ = sp.downsample;
    counts = LayoutCounts{count_, count_, 1, 1, count_};
    return 0;
}

LayoutRow SampledLayout::row(int r) const { return singleRow(r); }

LayoutCopy SampledLayout::copy(const LayoutRow&, int k) const {
    LayoutCopy c = rowCopy(k, k, k, count_, count_);
    // The shifted index wraps round the point count, so every copy maps to an existing point.
    c.place = points_[std::size_t(wrapIndex(k + shift_, count_))];
    return c;
}

double SampledLayout::childTime(double t, const OrderPositions& order, double scatterTime) const {
    // Each order position delays the child by delay and delayX before the scatter time is taken
    // off.
    return delayedTime(t, order.main, delay, order.x, delayX) - scatterTime;
}

double SampledLayout::copyRotation(const LayoutRow&, const LayoutCopy&, double scatterRotation) const {
    // Without "Auto Rotate" only the scatter rotation applies; with it the layout's "Rotation" is
    // added to every copy.
    return autoRotate ? scatterRotation + rotation : scatterRotation;
}

// The point and the copy's offsets turn together about the "Repeater Center".
Orvane::Vector2<double> SampledLayout::position(const LayoutRow&, const LayoutCopy& copy,
                                                const Orvane::Vector2<double>& offset) const {
    // The offset is added before turning, so it turns with the point, while the centre is added
    // afterwards unturned; both are scaled by the downsample factors.
    return turn_(Orvane::multiplyComponents(copy.place + offset, downsample_)) +
           Orvane::multiplyComponents(center, downsample_);
}

}  // namespace Common
