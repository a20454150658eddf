/*
 * Turns an E's three axes by the direction part of a matrix and brings each back to unit length.
 */
#include "Camera/E.h"

namespace Common {

namespace {

Orvane::Vector3<double> turnAxis(const Orvane::Matrix4<double>& m, const Orvane::Vector3<double>& axis) {
    const Orvane::Vector3<double> turned = Orvane::transformDirection(m, axis);
    const double length = turned.length();
    // An axis shorter than the epsilon is returned as it is, with no division by a near-zero
    // length.
    return length > Orvane::kNormalizeEpsilon ? turned / length : turned;
}

}  // namespace

E E::rotate(const Orvane::Matrix4<double>& m) const { return E{turnAxis(m, x), turnAxis(m, y), turnAxis(m, z)}; }

}  // namespace Common
