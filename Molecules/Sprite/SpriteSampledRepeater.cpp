/*
 * Places the instances of a sampled Molecule Repeater layout (Plane, Disk, Cuboid, Sphere or
 * Sphere surface) at random points. initRepeater reads the random mode once, then binds only the
 * streams that mode and shape use. samplePoints turns those values into positions: a Poisson-disk
 * fill in Distance mode, or a fixed count of random samples in Number mode. walkInstances hands
 * each point to one-axis walking and, when seeds are handed back with auto-orient on, gives it a
 * facing direction.
 */
#include "Sprite/SpriteSampledRepeater.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

#include "Atom/Atom.h"
#include "Random/PoissonDisk.h"
#include "Random/PoissonDiskSphereSurface.h"
#include "Random/PoissonDiskZ.h"
#include "Random/RandomSampler.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "orvane/stream/stream.h"

namespace Common {

namespace {

constexpr int kTries = 50;  // candidates around each active Poisson-disk point

using Point2 = Orvane::Vector2<double>;
using Point3 = Orvane::Vector3<double>;

// Lifts 2D samples onto the z = 0 plane and appends them after any points already present.
void appendFlat(const std::vector<Point2>& flat, std::vector<Point3>& points) {
    points.reserve(points.size() + flat.size());
    for (const Point2& p : flat) points.emplace_back(p.x, p.y, 0.0);
}

// Out of the face a point is nearest to relative to the box's half sizes: the unit vector
// along the axis of the largest |p_k / half_k|, ties going to the earlier axis, 0 counting
// as positive.
Point3 outOfNearestFace(const Point3& p, const Point3& half, int axes) {
    // Example for a plane (axes 2): p = (3, -8, 0) and half = (5, 10, 1) give n = (0.6, -0.8, 0).
    // Axis 1 wins because 0.8 > 0.6, so the result is (0, -1, 0). With axes 2 the z ratio never
    // takes part in the comparison.
    const double n[3] = {p.x / half.x, p.y / half.y, p.z / half.z};
    int k = 0;
    for (int a = 1; a < axes; ++a) {
        if (std::fabs(n[a]) > std::fabs(n[k])) k = a;
    }
    double d[3] = {0.0, 0.0, 0.0};
    d[k] = n[k] < 0.0 ? -1.0 : 1.0;
    return {d[0], d[1], d[2]};
}

// Expresses the direction d in the frame's axes, as a sum of frame.x, frame.y and frame.z weighted
// by d's components.
Point3 inFrame(const Point3& d, const E& frame) { return frame.x * d.x + frame.y * d.y + frame.z * d.z; }

}  // namespace

int SpriteSampledRepeater::initRepeater() {
    using namespace SpriteRepeaterGroup;
    const int b = paramBase_;
    double mode = 0.0;
    const A_Time now{inData->current_time, inData->time_scale};
    // The mode is read directly at the current time instead of being bound as a stream. A failed
    // read leaves randomMode_ at 0 and skips every later binding, so that error is returned.
    int err = Orvane::getEffectValue<double>(pluginId, inData, suites, effectHandle ? effectHandle->get() : nullptr,
                                             b + kRandomMode, now, AEGP_LTimeMode_LayerTime, true, &mode);
    randomMode_ = err ? 0 : integerPart(mode, 0);
    if (!err) err = addStream<double>(ownStreams_, b + kRandomDistance, randomDistance_, {});
    if (!err) err = addStream<int>(ownStreams_, b + kRandomSeed, randomSeed_, {});
    if (!err) err = addStream<int>(ownStreams_, b + kNumberX, number_, {});
    // Round shapes bind only the radius. The other shapes bind width and height, plus depth for
    // the cuboid alone.
    if (round()) {
        if (!err) err = addStream<double>(ownStreams_, b + kRadius, radius_, {});
    } else {
        if (!err) err = addStream<double>(ownStreams_, b + kWidth, width_, {});
        if (!err) err = addStream<double>(ownStreams_, b + kHeight, height_, {});
        if (!err && shape_ == Shape::Cuboid) err = addStream<double>(ownStreams_, b + kDepth, depth_, {});
    }
    // autoOrient_ is bound only without a child; with one it keeps its initial value.
    if (!err && !hasChild()) err = addStream<bool>(ownStreams_, b + kAutoOrient, autoOrient_, {});
    return err;
}

// Known before sampling only in Number mode; Distance mode sets aside nothing ahead.
std::int64_t SpriteSampledRepeater::instanceCount() const {
    return randomMode_ == kNumber && number_ > 0 ? number_ : 0;
}

Orvane::Vector3<double> SpriteSampledRepeater::boxSize() const {
    const Point3 size(width_, height_, shape_ == Shape::Cuboid ? depth_ : 0.0);
    // With a child the sizes pass through as set, including a zero depth. Without one, every
    // extent is at least kMinimumExtent, so a plane's depth is kMinimumExtent.
    if (hasChild()) return size;
    return {std::max(size.x, kMinimumExtent), std::max(size.y, kMinimumExtent), std::max(size.z, kMinimumExtent)};
}

// A shape without extent gets the smallest one, which holds the first point alone.
int SpriteSampledRepeater::sampleDistance(std::vector<Orvane::Vector3<double>>& points) const {
    // The disk and sphere are sampled in the box [-r, r] on each axis and also get r as the radius
    // argument. The boxed shapes pass -1 there instead.
    const double r = std::max(radius_, kMinimumExtent);
    if (shape_ == Shape::SphereSurface) {
        return PoissonDiskSphereSurface(inData, randomSeed_).sample(radius_, randomDistance_, kTries, points);
    }
    if (shape_ == Shape::Disk) {
        std::vector<Point2> flat;
        const int err = PoissonDisk(inData, randomSeed_).sample({-r, -r}, {r, r}, r, randomDistance_, kTries, false, flat);
        appendFlat(flat, points);
        return err;
    }
    if (shape_ == Shape::Sphere) {
        return PoissonDiskZ(inData, randomSeed_).sample({-r, -r, -r}, {r, r, r}, r, randomDistance_, kTries, false,
                                                        points);
    }
    const Point3 size = boxSize();
    const Point3 half(std::max(size.x, kMinimumExtent) / 2, std::max(size.y, kMinimumExtent) / 2,
                      std::max(size.z, kMinimumExtent) / 2);
    if (shape_ == Shape::Cuboid) {
        return PoissonDiskZ(inData, randomSeed_).sample(-1.0 * half, half, -1.0, randomDistance_, kTries, false,
                                                        points);
    }
    std::vector<Point2> flat;
    const int err = PoissonDisk(inData, randomSeed_).sample({-half.x, -half.y}, {half.x, half.y}, -1.0,
                                                            randomDistance_, kTries, false, flat);
    appendFlat(flat, points);
    return err;
}

int SpriteSampledRepeater::samplePoints(std::vector<Orvane::Vector3<double>>& points) const {
    points.clear();
    // An allocation failure anywhere in sampling becomes PF_Err_OUT_OF_MEMORY. A mode that is
    // neither Distance nor Number leaves the list empty.
    try {
        if (randomMode_ == kDistance) return sampleDistance(points);
        if (randomMode_ != kNumber) return 0;
        const Point3 size = boxSize();
        switch (shape_) {
            case Shape::Plane:
                appendFlat(RandomSampler::samplePlane(number_, size.x, size.y, randomSeed_), points);
                break;
            case Shape::Disk: appendFlat(RandomSampler::sampleDisk(number_, radius_, randomSeed_), points); break;
            case Shape::Cuboid:
                points = RandomSampler::sampleCuboid(number_, size.x, size.y, size.z, randomSeed_);
                break;
            case Shape::Sphere: points = RandomSampler::sampleSphere(number_, radius_, randomSeed_); break;
            case Shape::SphereSurface:
                points = RandomSampler::sampleSphereSurface(number_, radius_, randomSeed_);
                break;
        }
        return 0;
    } catch (const std::bad_alloc&) {
        return PF_Err_OUT_OF_MEMORY;
    }
}

Orvane::Vector3<double> SpriteSampledRepeater::facing(const Orvane::Vector3<double>& p, const E& frame) const {
    switch (shape_) {
        // A plane compares only x and y. A cuboid also weighs z, so a point near a top or bottom
        // face faces along the frame's z axis.
        case Shape::Plane: return inFrame(outOfNearestFace(p, boxSize() * 0.5, 2), frame);
        case Shape::Cuboid: return inFrame(outOfNearestFace(p, boxSize() * 0.5, 3), frame);
        // The disk faces out in its own plane, whatever the axes.
        case Shape::Disk: return {p.x, p.y, 0.0};
        // Spheres face radially along p itself, which is not normalised.
        default: return inFrame(p, frame);
    }
}

int SpriteSampledRepeater::walkInstances(Walk& walk) {
    // Number mode with no positive count stops before any sampling.
    if (randomMode_ == kNumber && number_ < 1) return 0;
    std::vector<Point3> points;
    if (const int err = samplePoints(points)) return err;
    // walkOneAxis counts instances as int, so a list longer than INT_MAX points is refused rather
    // than truncated.
    if (points.size() > std::size_t(INT_MAX)) return refuseInstances("Random Distance for the shape's size");
    const bool orients = walk.handsBackSeeds() && autoOrient_;
    return walkOneAxis(walk, int(points.size()), [&](Instance& instance) {
        // The walk's index selects the sampled point; the lambda reads points by reference, so
        // points must outlive walkOneAxis, which it does.
        instance.point = points[std::size_t(instance.index)];
        if (orients) instance.facing = facing(instance.point, walk.frame());
    });
}

}  // namespace Common
