#include "OrvaneCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Common {

using Orvane::Vector2;

namespace {

constexpr double kLastIndex = Curve::kTableSize - 1;
// Finite-difference directions: one step of this size in the parameter, kept inside
// the curve at its two ends.
constexpr double kDirectionStep = 0.000001;
constexpr double kEndDirectionT = 0.999999;

Vector2<double> unitDirection(const Vector2<double>& from, const Vector2<double>& to) {
    const Vector2<double> d = to - from;
    const double length = std::sqrt(d.x * d.x + d.y * d.y);
    if (!(length > std::numeric_limits<double>::epsilon())) return Vector2<double>();
    return Vector2<double>(d.x / length, d.y / length);
}

// u at or before the start, NaN, or a curve of no length: the start point.
bool atStart(double u, double length) { return !(u > 0) || length == 0; }

}  // namespace

Curve::Curve(const Vector2<double> (&points)[4]) : Curve(points[0], points[1], points[2], points[3]) {}

Curve::Curve(const Vector2<double>& p0, const Vector2<double>& p1, const Vector2<double>& p2, const Vector2<double>& p3)
    : p0(p0), p1(p1), p2(p2), p3(p3) {
    init();
}

void Curve::init() {
    lengthTable.assign(kTableSize, 0.0);
    Vector2<double> previous = calculatePoint(0.0);
    double sum = 0.0;
    for (int i = 1; i < kTableSize; ++i) {
        const Vector2<double> point = calculatePoint(i / kLastIndex);
        const Vector2<double> d = point - previous;
        sum += std::sqrt(d.x * d.x + d.y * d.y);
        lengthTable[i] = sum;
        previous = point;
    }
}

// De Casteljau, in this order and form: the results are compared bit for bit.
Vector2<double> Curve::calculatePoint(double t) const {
    const Vector2<double> q01 = p0 + (p1 - p0) * t;
    const Vector2<double> q12 = p1 + (p2 - p1) * t;
    const Vector2<double> q23 = p2 + (p3 - p2) * t;
    const Vector2<double> r0 = q01 + (q12 - q01) * t;
    const Vector2<double> r1 = q12 + (q23 - q12) * t;
    return r0 + (r1 - r0) * t;
}

double Curve::getT(double u) const {
    const double length = getLength();
    if (atStart(u, length)) return 0.0;
    if (u >= 1) return 1.0;
    const double target = u * length;
    const auto above = std::upper_bound(lengthTable.begin(), lengthTable.end(), target);
    // Nothing above the target (rounding at the very end, or a non-finite length): the end.
    if (above == lengthTable.end()) return 1.0;
    const auto k = static_cast<int>(above - lengthTable.begin()) - 1;
    const double d = lengthTable[k + 1] - lengthTable[k];
    if (d == 0) return k / kLastIndex;
    return (k + (target - lengthTable[k]) / d) / kLastIndex;
}

int Curve::getPoint(double u, Vector2<double>* point) const {
    if (atStart(u, getLength())) {
        *point = p0;
    } else if (u >= 1) {
        *point = p3;
    } else {
        *point = calculatePoint(getT(u));
    }
    return 0;
}

int Curve::getPathPoint(double u, Orvane::PathPoint* point) const {
    Vector2<double> position, direction;
    if (atStart(u, getLength())) {
        position = p0;
        direction = unitDirection(p0, calculatePoint(kDirectionStep));
    } else if (u >= 1) {
        position = p3;
        direction = unitDirection(calculatePoint(kEndDirectionT), p3);
    } else {
        const double t = getT(u);
        position = calculatePoint(t);
        direction = unitDirection(position, calculatePoint(t + kDirectionStep));
    }
    *point = {position.x, position.y, direction.x, direction.y};
    return 0;
}

}  // namespace Common
