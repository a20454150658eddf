/*
 * Builds a sprite's rotation matrix by turning a fresh matrix about Z, then Y, then X with
 * Orvane::rotate. generateR skips each turn whose angle is 1e-6 radians or less in size.
 * generateFullR applies all three turns and passes normalizeAxes through.
 */
#include "Sprite/GenerateR.h"

#include <cmath>

namespace Common {

namespace {

constexpr double kNegligibleAngle = 1e-6;

void turn(Orvane::Matrix4<double>& m, double angle, const Orvane::Vector3<double>& axis) {
    // An angle of exactly ±1e-6 is skipped too. Only a size strictly above the threshold turns the
    // matrix.
    if (std::fabs(angle) > kNegligibleAngle) {
        // The axes given are unit axes, so no normalising is asked for.
        m = Orvane::rotate(m, angle, axis, false);
    }
}

}  // namespace

Orvane::Matrix4<double> generateR(const Orvane::Vector3<double>& angles) {
    Orvane::Matrix4<double> m;
    turn(m, angles.z, {0.0, 0.0, 1.0});
    turn(m, angles.y, {0.0, 1.0, 0.0});
    turn(m, angles.x, {1.0, 0.0, 0.0});
    return m;
}

Orvane::Matrix4<double> generateFullR(const Orvane::Vector3<double>& angles, bool normalizeAxes) {
    Orvane::Matrix4<double> m;
    m = Orvane::rotate(m, angles.z, Orvane::Vector3<double>(0.0, 0.0, 1.0), normalizeAxes);
    m = Orvane::rotate(m, angles.y, Orvane::Vector3<double>(0.0, 1.0, 0.0), normalizeAxes);
    return Orvane::rotate(m, angles.x, Orvane::Vector3<double>(1.0, 0.0, 0.0), normalizeAxes);
}

}  // namespace Common
