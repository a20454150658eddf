/*
 * Samples points on a sphere: the first is uniform on the surface, and later candidates turn an
 * accepted point's polar and azimuth angles, then are kept through the grid's straight-line
 * distance test.
 */
#include "Random/PoissonDiskSphereSurface.h"

#include <cmath>

namespace Common {

namespace {

Orvane::Vector3<double> cubeCorner(double radius) {
    // Adding 1 keeps the grid box larger than the sphere even at R = 0, and |R| keeps the corners
    // ordered for negative radii.
    const double half = 1 + std::fabs(radius);
    return Orvane::Vector3<double>(half, half, half);
}

}  // namespace

PoissonDiskSphereSurface::Settings::Settings(double radius_, double distance)
    : radius(radius_), frame(-cubeCorner(radius_), cubeCorner(radius_), distance) {}

PF_Err PoissonDiskSphereSurface::sample(double radius, double distance, int tries, std::vector<Point>& out) {
    if (!std::isfinite(radius) || !std::isfinite(distance)) {
        return PF_Err_NONE;
    }
    reseed();
    return guardMemory([&]() -> PF_Err {
        const Settings settings(radius, std::fabs(distance));
        if (!settings.frame.finite()) {
            return PF_Err_NONE;
        }
        State state(settings.frame.counts, out);
        // The first point cannot fail, so unlike the box samplers there is no error to pass on.
        addFirstPoint(settings, state);
        return runRounds(state, tries,
                         [&](const Point& p) { return addNextPoint(anglesOf(p), settings, state); });
    });
}

void PoissonDiskSphereSurface::addFirstPoint(const Settings& settings, State& state) {
    const double R = settings.radius;
    const double a = uniform() * 6.283185307179586;
    // A height uniform in -1..1 with a uniform angle gives a uniform point on the surface; s is
    // the radius of the circle at that height.
    const double h = (uniform() - 0.5) * 2;
    const double s = std::sqrt(1 - h * h);
    const Point p(R * std::cos(a) * s, R * std::sin(a) * s, h * R);
    state.accept(settings.frame.cellOf(p), p);
}

bool PoissonDiskSphereSurface::addNextPoint(const Angles& around, const Settings& settings, State& state) {
    return state.acceptIfFree(settings.frame, generateRandomAround(around, settings));
}

PoissonDiskSphereSurface::Point PoissonDiskSphereSurface::generateRandomAround(const Angles& around,
                                                                              const Settings& settings) {
    const double R = settings.radius;
    // k turns the distance into an angle: with R = 100 and d = 10, each angle moves by 0.1 to 0.2
    // rad.
    const double k = settings.frame.distance / R;
    const double s1 = uniform() > 0.5 ? 1.0 : -1.0;
    const double polar = around.polar + s1 * (1 + uniform()) * k;
    const double s2 = uniform() > 0.5 ? 1.0 : -1.0;
    const double azimuth = around.azimuth + s2 * (1 + uniform()) * k;
    return Point(std::cos(azimuth) * std::sin(polar) * R, std::sin(azimuth) * std::sin(polar) * R,
                 std::cos(polar) * R);
}

PoissonDiskSphereSurface::Angles PoissonDiskSphereSurface::anglesOf(const Point& p) {
    // acos gives 0..pi, so the azimuth is negated below the x axis to cover -pi..pi.
    const double azimuth = std::acos(p.x / std::sqrt(p.x * p.x + p.y * p.y));
    return Angles{std::acos(p.z / p.length()), p.y < 0 ? -azimuth : azimuth};
}

}  // namespace Common
