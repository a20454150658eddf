/*
 * Provides what the sprite effectors share: the zone weight functions, the unit axes and the
 * placement matrix, the radial move and the tint overlay used by the changes, and the helpers that
 * bind and refresh parameters. generateZoneFunc turns a Zone record into a closure that runInZone
 * evaluates once per sprite. The host's pow and sqrt are captured inside that closure, so
 * evaluating it needs no further lookups through inData. addZoneStrems and addSelectionStreams
 * bind fixed index layouts, and updateStreams refreshes the bound values for each sample.
 */
#include "SpriteEffector/SpriteEffectorBase.h"

#include <algorithm>
#include <cmath>

#include "Atom/ParameterUnits.h"
#include "Common/GenerateR.h"
#include "SpriteEffector/ZoneParams.h"

namespace Common {

namespace {

using Units::radians;
using Point = Orvane::Vector3<double>;
using Pow = A_FpLong (*)(A_FpLong, A_FpLong);
using Sqrt = A_FpLong (*)(A_FpLong);

// A direction no longer than this is left unscaled rather than divided by its length.
constexpr double kMinDirectionLength = 2.220446049250313e-16;
constexpr int kFirstMoleculeParam = 2;
constexpr int kUseBirthPositionParam = 13;

// 1 up to the inner edge, 0 from the outer edge, pow(1 - o / F, P) in the band.
double bandWeight(double o, double falloff, double power, Pow pow) {
    // The order of these tests keeps a zero falloff safe: o ≤ 0 gives 1, and any positive o is ≥ 0
    // and gives 0, so the division is never reached. Example: falloff 100, power 2, o 50 gives
    // pow(0.5, 2) = 0.25.
    if (o <= 0.0) return 1.0;
    if (o >= falloff) return 0.0;
    return pow(1.0 - o / falloff, power);
}

// The same for squared distances q, so points clearly inside or outside need no root.
double radialWeight(double q, double radius, double r2, double outer2, double falloff, double power, Pow pow,
                    Sqrt sqrt) {
    // Example: radius 100, falloff 50, q = 125²; sqrt gives 125, (125 − 100) / 50 = 0.5, and the
    // result is pow(0.5, power).
    if (q <= r2) return 1.0;
    if (q >= outer2) return 0.0;
    return pow(1.0 - (sqrt(q) - radius) / falloff, power);
}

}  // namespace

SpriteEffectorBase::ZoneFunc SpriteEffectorBase::generateZoneFunc(const Zone& zone) const {
    const Pow pow = inData->utils->ansi.pow;
    const Sqrt sqrt = inData->utils->ansi.sqrt;
    const Point c(zone.center.x, zone.center.y, zone.centerZ);
    const double r = zone.radius, falloff = zone.falloff, power = zone.power;
    // Squared bounds are computed once per call, not once per sprite.
    const double r2 = r * r, outer2 = (r + falloff) * (r + falloff);
    const Orvane::Matrix4<double> rotation = generateR({zone.rotationX, zone.rotationY, zone.rotationZ});
    // The rows of the zone rotation are the zone's own x, y and z axes.
    const Point ax = rowOf(rotation, 0), ay = rowOf(rotation, 1), az = rowOf(rotation, 2);

    ZoneFunc weight;
    switch (zone.mode) {
        case ZoneMode::kHalfSpace:
            // The offset is negative on the side ax points to from the centre, so that side has
            // weight 1 and the band lies on the other side.
            weight = [=](const Point& p) { return bandWeight((c - p).dot(ax), falloff, power, pow); };
            break;
        case ZoneMode::kLine:
            weight = [=](const Point& p) {
                const Point d = p - c;
                // The components along ay and az give the squared distance from the line through
                // the centre along ax.
                const double a = d.dot(ay), b = d.dot(az);
                return radialWeight(a * a + b * b, r, r2, outer2, falloff, power, pow, sqrt);
            };
            break;
        case ZoneMode::kSphere:
            weight = [=](const Point& p) {
                const Point d = p - c;
                return radialWeight(d.dot(d), r, r2, outer2, falloff, power, pow, sqrt);
            };
            break;
        case ZoneMode::kCuboid: {
            const double hw = zone.width * 0.5, hh = zone.height * 0.5, hd = zone.depth * 0.5;
            weight = [=](const Point& p) {
                const Point d = p - c;
                // o is the largest excess over the half sizes and is negative inside. With width
                // 200 and an x offset of 150, while the other offsets fit inside, o is 50.
                const double o = std::max(std::fabs(d.dot(ax)) - hw,
                                          std::max(std::fabs(d.dot(ay)) - hh, std::fabs(d.dot(az)) - hd));
                return bandWeight(o, falloff, power, pow);
            };
            break;
        }
        // Any other mode value gives weight 1 everywhere.
        default: weight = [](const Point&) { return 1.0; }; break;
    }
    if (!zone.invert) return weight;
    // Inverting Whole gives weight 0 everywhere, which runInZone treats as below kMinWeight.
    return [weight = std::move(weight)](const Point& p) { return 1.0 - weight(p); };
}

SpriteEffectorBase::Axes SpriteEffectorBase::unitAxesOf(const Vector3& angles) const {
    return unitRowsOf(generateR(angles));
}

SpriteEffectorBase::Axes SpriteEffectorBase::unitRowsOf(const Orvane::Matrix4<double>& m) const {
    const auto unit = [sqrt = inData->utils->ansi.sqrt](Vector3 v) {
        const double length = sqrt(v.dot(v));
        return length > kMinDirectionLength ? v * (1.0 / length) : v;
    };
    return {unit(rowOf(m, 0)), unit(rowOf(m, 1)), unit(rowOf(m, 2))};
}

Orvane::Matrix4<double> placementMatrix(const Point& anchor, const Point& scale, const Point& rotation,
                                        const Point& position) {
    Orvane::Matrix4<double> m = Orvane::translation(-anchor) * Orvane::scaling(scale);
    m = Orvane::rotate(m, rotation.z, Point(0, 0, 1), true);
    m = Orvane::rotate(m, rotation.y, Point(0, 1, 0), true);
    m = Orvane::rotate(m, rotation.x, Point(1, 0, 0), true);
    return m * Orvane::translation(position);
}

// Example: position (300, 0, 0), centre at the origin and distance 50 give (350, 0, 0); a negative
// distance moves toward the centre.
void moveAwayFrom(Orvane::Vector3<double>& position, const Orvane::Vector3<double>& centre, double distance,
                  A_FpLong (*sqrt)(A_FpLong)) {
    const Point d = position - centre;
    const double length = sqrt(d.dot(d));
    if (length > kMinDirectionLength) position += d * (distance / length);
}

Orvane::Color<float> overlayTint(const Orvane::Color<float>& tint, const Orvane::Color<float>& c, float t) {
    // With no tint yet, the colour is laid on at opacity t. With t 0, the tint is kept as it is.
    if (tint.alpha == 0.0f) return {t, c.red, c.green, c.blue};
    if (t == 0.0f) return tint;
    // Source-over: with tint alpha 0.5 and t 0.5, below is 0.25, the resulting alpha v is 0.75,
    // and each channel is (c·0.5 + tint·0.25) / 0.75.
    const float below = tint.alpha * (1.0f - t);
    const float v = t + below;
    return {v, (c.red * t + tint.red * below) / v, (c.green * t + tint.green * below) / v,
            (c.blue * t + tint.blue * below) / v};
}

// Each zone field sits at base plus its fixed ZoneParam offset; the first error stops the binding.
int SpriteEffectorBase::addZoneStrems(StreamList& streams, int base, Zone& zone) {
    int err = addStream(streams, base + ZoneParam::kMode, zone.mode);
    if (!err) err = addStream(streams, base + ZoneParam::kCenter, zone.center);
    if (!err) err = addStream(streams, base + ZoneParam::kCenterZ, zone.centerZ);
    if (!err) err = addStream(streams, base + ZoneParam::kRadius, zone.radius);
    if (!err) err = addStream(streams, base + ZoneParam::kWidth, zone.width);
    if (!err) err = addStream(streams, base + ZoneParam::kHeight, zone.height);
    if (!err) err = addStream(streams, base + ZoneParam::kDepth, zone.depth);
    if (!err) err = addStream(streams, base + ZoneParam::kFalloff, zone.falloff);
    if (!err) err = addStream(streams, base + ZoneParam::kPower, zone.power);
    if (!err) err = addStream(streams, base + ZoneParam::kInvert, zone.invert);
    if (!err) err = addStream<double>(streams, base + ZoneParam::kRotationX, zone.rotationX, radians);
    if (!err) err = addStream<double>(streams, base + ZoneParam::kRotationY, zone.rotationY, radians);
    if (!err) err = addStream<double>(streams, base + ZoneParam::kRotationZ, zone.rotationZ, radians);
    return err;
}

int SpriteEffectorBase::addSelectionStreams(StreamList& streams, SpriteSelection& selection) {
    for (int k = 0; k < SpriteSelection::kMoleculeCount; ++k) {
        if (const int err = addStream(streams, kFirstMoleculeParam + k, selection.molecules[k])) return err;
    }
    return addStream(streams, kUseBirthPositionParam, selection.useBirthPosition);
}

// On an error, the streams after the failing one keep their values from the previous sample.
int SpriteEffectorBase::updateStreams(StreamList& streams, double time) {
    for (const auto& stream : streams) {
        if (const int err = stream->update(time)) return err;
    }
    return 0;
}

}  // namespace Common
