/*
 * Makes the planar candidate around an accepted point.
 */
#include "Random/PoissonDisk.h"

namespace Common {

template <>
Orvane::Vector2<double> PoissonDisk::generateRandomAround(const Orvane::Vector2<double>& p, const Settings& settings) {
    const double d = settings.frame.distance;
    // Its distance is uniform between d and 2d, and its direction is uniform over a full turn.
    const double r = d + uniform() * d;
    const double a = uniform() * 6.283185307179586;
    return Orvane::Vector2<double>(p.x + std::sin(a) * r, p.y + std::cos(a) * r);
}

}  // namespace Common
