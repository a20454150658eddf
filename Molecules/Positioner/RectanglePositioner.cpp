/*
 * Walks a rounded rectangle by arc length: the fraction scaled by the perimeter falls in one of
 * four runs, and each run turns its distance into a point on its entering half arc, its straight
 * edge or its leaving half arc, with the direction of travel as the angle.
 */
#include "Positioner/RectanglePositioner.h"

#include <algorithm>
#include <cmath>

namespace Common {

namespace {

constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;
constexpr double kThreeHalvesPi = 4.71238898038469;

double clampedRadius(double width, double height, double radius) {
    return std::max(std::min(std::min(radius, width / 2), height / 2), 0.0);
}

}  // namespace

// Each run is a side shortened by 2r plus two half arcs; with w = 100, h = 50 and r = 10, q is
// about 7.854, A about 95.71, B about 45.71 and P about 282.83.
RectanglePositioner::RectanglePositioner(double width, double height, double cornerRadius, double offset)
    : w_(width),
      h_(height),
      r_(clampedRadius(width, height, cornerRadius)),
      offset_(offset),
      q_(6.283185307179586 * r_ * 0.125),
      A_(w_ + 2 * (q_ - r_)),
      B_(h_ + 2 * (q_ - r_)),
      P_(2 * (A_ + B_)) {}

OutlinePosition RectanglePositioner::operator()(double parameter) const {
    // The negated test also catches a NaN perimeter.
    if (!(P_ > 0)) {
        return topRun(0);
    }
    double s = std::fmod((parameter + offset_) * P_, P_);
    if (s < 0) {
        s += P_;
    }
    if (!std::isfinite(s)) {
        return topRun(0);
    }
    // With the sizes above, s = 100 is past A but below A + B, so rightRun gets 4.29, which is
    // still on its entering arc.
    if (s < A_) {
        return topRun(s);
    }
    if (s < A_ + B_) {
        return rightRun(s - A_);
    }
    if (s < 2 * A_ + B_) {
        return bottomRun(s - A_ - B_);
    }
    return leftRun(s - 2 * A_ - B_);
}

// With r = 0, q is 0, so neither arc test holds and these angle functions, which divide by q, are
// never reached.
double RectanglePositioner::enteringAngle(double u) const {
    return kQuarterPi * (1 - u / q_);
}

double RectanglePositioner::leavingAngle(double u, double runLength) const {
    return kQuarterPi * (1 - (runLength - u) / q_);
}

OutlinePosition RectanglePositioner::topRun(double u) const {
    const double r = r_;
    // At u = 0 the angle is pi/4, the middle of the top-left arc; at u = q it reaches 0, where the
    // straight edge begins at x = -w/2 + r.
    if (onEnteringArc(u)) {
        const double a = enteringAngle(u);
        return {-w_ / 2 + r - r * std::sin(a), -h_ / 2 + r - r * std::cos(a), -a};
    }
    if (onLeavingArc(u, A_)) {
        const double a = leavingAngle(u, A_);
        return {w_ / 2 - r + r * std::sin(a), -h_ / 2 + r - r * std::cos(a), a};
    }
    return {-w_ / 2 + r + u - q_, -h_ / 2, 0};
}

OutlinePosition RectanglePositioner::rightRun(double u) const {
    const double r = r_;
    if (onEnteringArc(u)) {
        const double a = enteringAngle(u);
        return {w_ / 2 - r + r * std::cos(a), -h_ / 2 + r - r * std::sin(a), kHalfPi - a};
    }
    if (onLeavingArc(u, B_)) {
        const double a = leavingAngle(u, B_);
        return {w_ / 2 - r + r * std::cos(a), h_ / 2 - r + r * std::sin(a), kHalfPi + a};
    }
    return {w_ / 2, -h_ / 2 + r + u - q_, kHalfPi};
}

OutlinePosition RectanglePositioner::bottomRun(double u) const {
    const double r = r_;
    if (onEnteringArc(u)) {
        const double a = enteringAngle(u);
        return {w_ / 2 - r + r * std::sin(a), h_ / 2 - r + r * std::cos(a), kPi - a};
    }
    if (onLeavingArc(u, A_)) {
        const double a = leavingAngle(u, A_);
        return {-w_ / 2 + r - r * std::sin(a), h_ / 2 - r + r * std::cos(a), kPi + a};
    }
    return {w_ / 2 - r - (u - q_), h_ / 2, kPi};
}

OutlinePosition RectanglePositioner::leftRun(double u) const {
    const double r = r_;
    if (onEnteringArc(u)) {
        const double a = enteringAngle(u);
        return {-w_ / 2 + r - r * std::cos(a), h_ / 2 - r + r * std::sin(a), kThreeHalvesPi - a};
    }
    if (onLeavingArc(u, B_)) {
        const double a = leavingAngle(u, B_);
        return {-w_ / 2 + r - r * std::cos(a), -h_ / 2 + r - r * std::sin(a), kThreeHalvesPi + a};
    }
    return {-w_ / 2, h_ / 2 - r - (u - q_), kThreeHalvesPi};
}

}  // namespace Common
