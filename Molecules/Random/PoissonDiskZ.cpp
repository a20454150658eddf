/*
 * Makes the spatial candidate around an accepted point, offset by a length uniform between d and
 * 2d.
 */
#include "Random/PoissonDiskZ.h"

namespace Common {

template <>
Orvane::Vector3<double> PoissonDiskZ::generateRandomAround(const Orvane::Vector3<double>& p, const Settings& settings) {
    const double d = settings.frame.distance;
    const double r = d + uniform() * d;
    // A polar angle from +z in 0..pi and an azimuth in 0..2pi set the offset's direction.
    const double polar = uniform() * 3.141592653589793;
    const double azimuth = uniform() * 6.283185307179586;
    return p + Orvane::Vector3<double>(std::cos(azimuth) * std::sin(polar) * r,
                                       std::sin(azimuth) * std::sin(polar) * r, std::cos(polar) * r);
}

}  // namespace Common
