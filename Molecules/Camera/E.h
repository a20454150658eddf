// Orientation frame of a sprite or guide: three axis vectors, a frame point (u, v, w)
// lying at u·x + v·y + w·z. Passed by value.
#pragma once

#include "orvane/matrix.h"
#include "orvane/vector.h"

namespace Common {

struct E {
    Orvane::Vector3<double> x{1.0, 0.0, 0.0};
    Orvane::Vector3<double> y{0.0, 1.0, 0.0};
    Orvane::Vector3<double> z{0.0, 0.0, 1.0};

    // Each axis turned by the upper 3 x 3 part of m (no translation) and brought back to unit
    // length. An axis that ends up no longer than 2^-52 is kept as it is, so a collapsed axis
    // stays (near) zero instead of blowing up; the axes are handled independently and need
    // not stay orthogonal.
    E rotate(const Orvane::Matrix4<double>& m) const;
};

}  // namespace Common
