// The points of an Archimedean spiral for a copy count: the radius grows linearly with the
// polar angle while consecutive points are steps of equal length along the circle of their
// starting radius (below a radius of 100 pixels, steps of equal angle). The step is found by
// bisection over walks of count - 1 steps, so the list is memoised by its shape.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "Atom/CacheKeyHash.h"
#include "Atom/LayoutMath.h"

namespace Common {

struct SpiralKey {
    int count = 0;
    double centralAngle = 0.0;  // radians
    double radius = 0.0;        // layer pixels
    double radius2 = 0.0;
    double offset = 0.0;  // fraction of the count

    friend bool operator==(const SpiralKey& a, const SpiralKey& b) {
        return a.count == b.count && a.centralAngle == b.centralAngle && a.radius == b.radius &&
               a.radius2 == b.radius2 && a.offset == b.offset;
    }
    friend std::size_t hash_value(const SpiralKey& k) {
        return hashFields(k.count, k.centralAngle, k.radius, k.radius2, k.offset);
    }
};

struct SpiralValue {
    double angle = 0.0;   // radians, before the layout's rotation
    double radius = 0.0;  // layer pixels
};

// The list of one shape: count points, or count - 1 between them when the offset has a
// fraction. pollAbort is asked before every walk; its non-zero code (the user's abort) ends
// the sampling and is returned, as is PF_Err_OUT_OF_MEMORY when the list cannot be held.
int spiralPoints(const SpiralKey& key, const HostMath& math, const std::function<int()>& pollAbort,
                 std::vector<SpiralValue>& out);

}  // namespace Common
