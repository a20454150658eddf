/*
 * Builds the double 4 x 4 matrices of sprites and generators from Euler angles, anchors, scales
 * and positions by chaining Orvane::rotate, translation and scaling. The order is Z, then Y, then
 * X. Only generateR skips angles too small to matter.
 */
#include "Common/GenerateR.h"

#include <cmath>

namespace Common {

namespace {

constexpr double kNegligibleAngle = 1e-6;
constexpr double kSmallestScale = 1e-6;

void turn(Orvane::Matrix4<double>& m, double angle, const Orvane::Vector3<double>& axis) {
    // The check skips the rotate call entirely, so an angle of zero or 1e-6 leaves m bit for bit
    // the identity or its earlier turns.
    if (std::fabs(angle) > kNegligibleAngle) {
        m = Orvane::rotate(m, angle, axis, false);
    }
}

}  // namespace

Orvane::Matrix4<double> generateR(const Orvane::Vector3<double>& angles) {
    // m starts as a default-constructed matrix, and the turns below chain onto it.
    Orvane::Matrix4<double> m;
    turn(m, angles.z, {0.0, 0.0, 1.0});
    turn(m, angles.y, {0.0, 1.0, 0.0});
    turn(m, angles.x, {1.0, 0.0, 0.0});
    return m;
}

Orvane::Matrix4<double> generateTransform(const Orvane::Vector3<double>& anchor, double scale,
                                          const Orvane::Vector3<double>& rotation,
                                          const Orvane::Vector3<double>& position) {
    // NaN counts as too small, so the matrix stays finite.
    const double s = std::fabs(scale) >= kSmallestScale ? scale : kSmallestScale;
    // The anchor is subtracted before the scale, so the scale and the turns act about the anchor.
    Orvane::Matrix4<double> m = Orvane::translation(-anchor) * Orvane::scaling(Orvane::Vector3<double>(s, s, s));
    m = Orvane::rotate(m, rotation.z, Orvane::Vector3<double>(0.0, 0.0, 1.0), false);
    m = Orvane::rotate(m, rotation.y, Orvane::Vector3<double>(0.0, 1.0, 0.0), false);
    m = Orvane::rotate(m, rotation.x, Orvane::Vector3<double>(1.0, 0.0, 0.0), false);
    // The position goes on last, so it is neither scaled nor turned.
    return m * Orvane::translation(position);
}

Orvane::Matrix4<double> turnZOnto(const Orvane::Vector3<double>& d) {
    // The pitch is the elevation of d above the XZ plane. For d = (0, 1, 0) it is pi/2.
    const double pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z));
    // For d = (1, 0, 0), yaw = atan2(1, 0) = pi/2 and pitch = 0, so only the Y turn applies.
    const double yaw = std::atan2(d.x, d.z);
    const Orvane::Matrix4<double> a = Orvane::rotate(Orvane::Matrix4<double>(), -pitch, {1.0, 0.0, 0.0}, false);
    return Orvane::rotate(a, yaw, {0.0, 1.0, 0.0}, false);
}

// Unlike generateR, this applies every angle, even zero, through rotate with the caller's
// normalizeAxes.
Orvane::Matrix4<double> generateFullR(const Orvane::Vector3<double>& angles, bool normalizeAxes) {
    Orvane::Matrix4<double> m;
    m = Orvane::rotate(m, angles.z, Orvane::Vector3<double>(0.0, 0.0, 1.0), normalizeAxes);
    m = Orvane::rotate(m, angles.y, Orvane::Vector3<double>(0.0, 1.0, 0.0), normalizeAxes);
    return Orvane::rotate(m, angles.x, Orvane::Vector3<double>(1.0, 0.0, 0.0), normalizeAxes);
}

}  // namespace Common
