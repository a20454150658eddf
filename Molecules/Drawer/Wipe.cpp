// The wipe visibility functions: linear, radial or angular, as one piece or as divisions that vanish one after
// another. Each function is built once per drawn instance and only reads its captured state afterwards.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "Drawer/Angles.h"
#include "Drawer/Drawer.h"
#include "orvane/shuffle.h"
#include "orvane/transition.h"
#include "orvane/xorshift.h"

namespace Drawer {

namespace {

// Radians per degree. The direction parameter is in degrees and is turned into radians before the
// cosine, sine and angular start use it.
constexpr double kDegree = 0.017453292519943295;
// The exact atan2 from this distance on, where the fast one's error would show.
constexpr double kFastAngleReach = 250.0;
constexpr int kMaxDivisions = 1000;  // the group's range is 1..1000

// Compared with wipe.type. Any other value makes generateWipeFunc return an empty function.
enum WipeType { kLinear = 1, kRadial = 2, kAngular = 3 };
// Read only when there is more than one division. A value outside 1..3 then hides the whole shape.
enum WipeOrder { kNormalOrder = 1, kInverseOrder = 2, kRandomOrder = 3 };

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// A box edge at or below the epsilon is left unscaled rather than divided by a near-zero length.
Vector unitOr(Vector v, double length) { return length > Orvane::kNormalizeEpsilon ? v / length : v; }

// The box's two edges as unit vectors, the wipe centre and the handedness (negative when mirrored once).
struct BoxFrame {
    // box[0] is the origin, box[1] lies along u and box[3] along v; box[2] is not read here.
    // centerX and centerY are fractions of the edge lengths: on a 100 by 40 box at the origin, 0.5
    // and 0.5 give the centre (50, 20). Handedness is the cross product of the unit edges: +1 for
    // an unmirrored rectangle, -1 for a mirrored one, smaller in size when skewed.
    BoxFrame(const WipeBox& box, const Common::WipeParameters& wipe) {
        const Vector u = box[1] - box[0];
        const Vector v = box[3] - box[0];
        const double uLength = std::sqrt(u.x * u.x + u.y * u.y);
        const double vLength = std::sqrt(v.x * v.x + v.y * v.y);
        uHat = unitOr(u, uLength);
        vHat = unitOr(v, vLength);
        centre = box[0] + (uLength * wipe.centerX) * uHat + (vLength * wipe.centerY) * vHat;
        handedness = uHat.x * vHat.y - uHat.y * vHat.x;
    }
    Vector uHat, vHat, centre;
    double handedness;
};

// Position along the travel direction, 0 at the box's nearest corner.
struct LinearAxis {
    LinearAxis(const WipeBox& box, const BoxFrame& frame, double direction) {
        // The angle is negated when the box is mirrored, so the wipe turns the same way on screen.
        const double theta = (frame.handedness < 0.0 ? -direction : direction) * kDegree;
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        const Vector& v = frame.vHat;
        // t is minus vHat rotated by theta. At direction 0 with vHat = (0, 1), t = (0, -1), so
        // position grows towards the box[0]-box[1] edge.
        tx = -c * v.x + s * v.y;
        ty = -s * v.x - c * v.y;
        // All four corners are projected onto t; the lowest projection becomes 0. Points inside
        // the box therefore fall in [0, length].
        double low = box[0].x * tx + box[0].y * ty;
        double high = low;
        for (const Vector& corner : box) {
            const double q = corner.x * tx + corner.y * ty;
            low = std::min(low, q);
            high = std::max(high, q);
        }
        base = low;
        length = high - low;
    }
    double position(double x, double y) const { return x * tx + y * ty - base; }

    double tx, ty, base, length;
};

// Distance from the centre, less `shift`.
struct RadialAxis {
    RadialAxis(const WipeBox& box, const BoxFrame& frame, double shift_) : centre(frame.centre), shift(shift_) {
        length = 0.0;
        // The farthest corner from the centre sets the length, so a circle of that radius covers
        // the whole box.
        for (const Vector& corner : box) length = std::max(length, distance(corner.x, corner.y));
    }
    double distance(double x, double y) const {
        const double dx = x - centre.x;
        const double dy = y - centre.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    double position(double x, double y) const { return distance(x, y) - shift; }

    Vector centre;
    double shift;
    double length;
};

// Angle t in [0, 2 pi) around the centre from the start direction, and k, the angle one pixel subtends there.
struct AngularAxis {
    struct Polar {
        double t;
        double k;
    };

    AngularAxis(const BoxFrame& frame, double direction)
        : centre(frame.centre),
          uHat(frame.uHat),
          vHat(frame.vHat),
          start(direction * kDegree),
          sign(frame.handedness < 0.0 ? -1.0 : 1.0) {}

    Polar at(double x, double y) const {
        const Vector q(x - centre.x, y - centre.y);
        const double r = std::sqrt(q.x * q.x + q.y * q.y);
        const double a = uHat.dot(q);
        const double b = vHat.dot(q);
        // atan2(a, -b) puts angle 0 along minus vHat and increases it towards uHat.
        const double angle = r < kFastAngleReach ? fast_atan2(a, -b) : std::atan2(a, -b);
        // fmodTwoPi can return a negative angle, which the next line lifts into [0, 2 pi).
        double t = fmodTwoPi((angle - start) * sign);
        if (t < 0.0) t += kTwoPi;
        // k is 1 / r, the angle one pixel spans at radius r; at the centre itself kCentreAngle is
        // used instead, avoiding a division by zero.
        return {t, r > 0.0 ? 1.0 / r : kCentreAngle};
    }

    Vector centre, uHat, vHat;
    double start, sign;
};

// The h-wide angular ramps into an interval: A rises at its start, B falls at its end.
double rampIn(double t, double s, double h) {
    // Linear from 0 at s - h to 1 at s + h. For example, with s = 1 and h = 0.1, t = 1 gives 0.5.
    if (t >= s + h) return 1.0;
    if (t <= s - h) return 0.0;
    return (t - s + h) / (2.0 * h);
}
double rampOut(double t, double e, double h) {
    if (t <= e - h) return 1.0;
    if (t >= e + h) return 0.0;
    return (e - t + h) / (2.0 * h);
}

// The visible interval [start, end] of a piece of length W at progress `completion`, vanishing at g.
struct WipeSegment {
    WipeSegment() = default;
    WipeSegment(double length, double alignment, double completion) {
        // g is where the piece vanishes. Completion 0 gives [0, length], and completion 1 gives
        // [g, g]. For example, length 100 with alignment 0.25 gives g = 75, and completion 0.5
        // gives [37.5, 87.5]. A piece narrower than one unit gets a factor below 1 and fades.
        const double g = (1.0 - alignment) * length;
        const double v = 1.0 - completion;
        start = g - v * g;
        end = (length - g) * v + g;
        factor = clamp01(end - start);
    }
    double start = 0.0;
    double end = 0.0;
    double factor = 0.0;
};

// ---- one division: the point is truncated to whole pixels first ----

template <typename Axis>
WipeFunc singleInterval(const Axis& axis, WipeSegment segment) {
    return [axis, segment](double x, double y) {
        // Only the single-division forms truncate coordinates to whole pixels; the divided forms
        // use the exact point.
        const double p = axis.position(std::trunc(x), std::trunc(y));
        return ramp(p - segment.start) * ramp(segment.end - p);
    };
}

WipeFunc singleAngular(const AngularAxis& axis, WipeSegment segment) {
    return [axis, segment](double x, double y) {
        const AngularAxis::Polar polar = axis.at(std::trunc(x), std::trunc(y));
        // Half a pixel's angle at this radius sets the edge softness. The first factor fades a
        // wedge narrower than one pixel.
        const double h = polar.k / 2.0;
        return clamp01((segment.end - segment.start) / polar.k) * rampIn(polar.t, segment.start, h) *
               rampOut(polar.t, segment.end, h);
    };
}

// ---- several divisions ----

// The division a position falls in. A zero division length (a zero-length axis) puts every point in division 0.
int divisionOf(double position, double length, int n) {
    // A zero or NaN length, or a negative position, falls in division 0; positions past the end
    // are held in division n - 1. For example, with length 10 and n = 4, position 25 gives 2 and
    // position 47 gives 3.
    if (!(length > 0.0)) return 0;
    const double j = std::trunc(position / length);
    if (!(j > 0.0)) return 0;
    return j >= n - 1 ? n - 1 : static_cast<int>(j);
}

// Which division receives the i-th progress of the staggered transition; empty for an unknown order.
std::vector<int> divisionOrder(int order, int n, int seed) {
    std::vector<int> divisions(static_cast<std::size_t>(n));
    std::iota(divisions.begin(), divisions.end(), 0);
    switch (order) {
        case kNormalOrder:
            return divisions;
        case kInverseOrder:
            std::reverse(divisions.begin(), divisions.end());
            return divisions;
        case kRandomOrder: {
            // Seeded, so the same seed gives the same order on every call.
            Orvane::Xorshift random(seed);
            Orvane::shuffle(divisions.data(), n, random);
            return divisions;
        }
        default:
            return {};
    }
}

std::vector<WipeSegment> divisionSegments(const Common::WipeParameters& wipe, double length, int n) {
    const EasingFunc ease = generateEasingFunc(wipe.easingType, wipe.easingMode);
    const Orvane::Transition transition(Orvane::Transition::Clamp, wipe.completion, wipe.delay, n);
    const std::vector<int> order = divisionOrder(wipe.order, n, wipe.orderSeed);
    std::vector<WipeSegment> segments(static_cast<std::size_t>(n));
    // An empty order leaves every segment default-constructed with factor 0, which hides every
    // division.
    for (std::size_t i = 0; i < order.size(); ++i) {
        segments[static_cast<std::size_t>(order[i])] =
            WipeSegment(length, wipe.alignment, ease(transition.get(static_cast<double>(i))));
    }
    return segments;
}

template <typename Axis>
WipeFunc dividedInterval(const Axis& axis, std::vector<WipeSegment> segments, double length) {
    return [axis, segments = std::move(segments), length](double x, double y) {
        const int n = static_cast<int>(segments.size());
        const double p = axis.position(x, y);
        const int j = divisionOf(p, length, n);
        const double l = p - j * length;
        const WipeSegment& s = segments[static_cast<std::size_t>(j)];
        double value = ramp(l - s.start) * ramp(s.end - l);
        // Within half a unit of a seam, the neighbouring division's edge ramp is added, so the two
        // pieces blend there.
        if (j > 0 && l < 0.5) {
            const WipeSegment& previous = segments[static_cast<std::size_t>(j - 1)];
            value += previous.factor * ramp(previous.end - (l + length));
        }
        if (j < n - 1 && l > length - 0.5) {
            const WipeSegment& next = segments[static_cast<std::size_t>(j + 1)];
            value += next.factor * ramp((l - length) - next.start);
        }
        // The sum, including any neighbour term, is scaled by this division's own factor.
        return value * s.factor;
    };
}

WipeFunc dividedAngular(const AngularAxis& axis, std::vector<WipeSegment> segments, double length) {
    return [axis, segments = std::move(segments), length](double x, double y) {
        const int n = static_cast<int>(segments.size());
        const AngularAxis::Polar polar = axis.at(x, y);
        const double h = polar.k / 2.0;
        const int j = divisionOf(polar.t, length, n);
        const double l = polar.t - j * length;
        const WipeSegment& s = segments[static_cast<std::size_t>(j)];
        double value = rampIn(l, s.start, h) * rampOut(l, s.end, h);
        if (l < h) {
            // The angle is circular, so division 0's previous neighbour is n - 1 and the last
            // division's next neighbour is 0.
            const WipeSegment& previous = segments[static_cast<std::size_t>(j > 0 ? j - 1 : n - 1)];
            // Neighbour weights divide the factor by k and are clamped to 1, the same scaling as
            // the division's own weight.
            value += clamp01(previous.factor / polar.k) * rampOut(l + length, previous.end, h);
        }
        if (l > length - h) {
            const WipeSegment& next = segments[static_cast<std::size_t>(j < n - 1 ? j + 1 : 0)];
            value += clamp01(next.factor / polar.k) * rampIn(l - length, next.start, h);
        }
        return value * clamp01(s.factor / polar.k);
    };
}

// Hides every point, unlike the empty function returned for zero completion or an unknown type.
WipeFunc invisible() {
    return [](double, double) { return 0.0; };
}

}  // namespace

WipeFunc generateWipeFunc(const Common::WipeParameters& wipe, const WipeBox& box) {
    if (wipe.completion < 1e-8) return WipeFunc();
    if (wipe.type != kLinear && wipe.type != kRadial && wipe.type != kAngular) return WipeFunc();
    const int n = wipe.divisionNumber;
    // A division count outside 1..1000 hides the whole shape rather than being clamped.
    if (n < 1 || n > kMaxDivisions) return invisible();
    const bool single = n == 1;
    if (!single && (wipe.order < kNormalOrder || wipe.order > kRandomOrder)) return invisible();

    const BoxFrame frame(box, wipe);
    switch (wipe.type) {
        case kLinear: {
            const LinearAxis axis(box, frame, wipe.direction);
            if (single) return singleInterval(axis, WipeSegment(axis.length, wipe.alignment, wipe.completion));
            // Each division takes an equal share of the axis length.
            const double length = axis.length / n;
            return dividedInterval(axis, divisionSegments(wipe, length, n), length);
        }
        case kRadial: {
            if (single) {
                // The single radial form measures from half a unit out and reaches one unit past
                // the farthest corner, so the last ring still covers that corner.
                const RadialAxis axis(box, frame, 0.5);
                return singleInterval(axis, WipeSegment(axis.length + 1.0, wipe.alignment, wipe.completion));
            }
            const RadialAxis axis(box, frame, 0.0);
            const double length = axis.length / n;
            return dividedInterval(axis, divisionSegments(wipe, length, n), length);
        }
        default: {
            const AngularAxis axis(frame, wipe.direction);
            if (single) return singleAngular(axis, WipeSegment(kTwoPi, wipe.alignment, wipe.completion));
            // Each division is an equal wedge of the full circle.
            const double length = kTwoPi / n;
            return dividedAngular(axis, divisionSegments(wipe, length, n), length);
        }
    }
}

}  // namespace Drawer
