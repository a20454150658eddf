// Poisson-disk sampling on a sphere surface centred on the origin (the
// sphere-surface layout in "Distance" mode). Candidates move along the surface
// from an accepted point; the distance test is the straight-line one.
#pragma once

#include <vector>

#include "Random/PoissonSampler.h"

namespace Common {

class PoissonDiskSphereSurface : public PoissonSampler {
public:
    using Point = Orvane::Vector3<double>;

    struct Settings {
        // The grid covers the cube from -(1 + |R|) to 1 + |R|.
        Settings(double radius_, double distance);

        double radius;
        GridFrame<Point> frame;
    };
    using State = PoissonState<Point>;

    // Where a point lies on the sphere, in radians.
    struct Angles {
        double polar;    // from +z
        double azimuth;  // from +x towards +y
    };

    using PoissonSampler::PoissonSampler;

    // Appends to out (not cleared); returns 0, the host's abort code or
    // PF_Err_OUT_OF_MEMORY, keeping the points found so far. A negative distance
    // acts as its magnitude; a non-finite radius or distance gives no points.
    PF_Err sample(double radius, double distance, int tries, std::vector<Point>& out);

    void addFirstPoint(const Settings& settings, State& state);
    bool addNextPoint(const Angles& around, const Settings& settings, State& state);
    // Both angles move by between d / R and 2d / R, each in a drawn direction.
    Point generateRandomAround(const Angles& around, const Settings& settings);

    static Angles anglesOf(const Point& p);
};

}  // namespace Common
