// Uniform random points in shapes centred on the origin. Each call runs its own
// generator from the seed, so a layout is the same on every frame and machine, and
// the first k points do not depend on how many are asked for.
#pragma once

#include <vector>

#include "orvane/vector.h"

namespace Common {

class RandomSampler {
public:
    // n <= 0 gives no points.
    static std::vector<Orvane::Vector2<double>> samplePlane(int n, double width, double height, int seed);
    static std::vector<Orvane::Vector2<double>> sampleDisk(int n, double radius, int seed);
    static std::vector<Orvane::Vector3<double>> sampleCuboid(int n, double width, double height, double depth,
                                                             int seed);
    static std::vector<Orvane::Vector3<double>> sampleSphere(int n, double radius, int seed);
    static std::vector<Orvane::Vector3<double>> sampleSphereSurface(int n, double radius, int seed);
};

}  // namespace Common
