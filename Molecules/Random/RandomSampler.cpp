/*
 * Implements the uniform samplers on one helper: each call seeds its own Xorshift from `seed` and
 * asks a per-shape lambda for every point in turn, and each lambda takes a fixed number of draws.
 * Plane and cuboid centre each draw on zero and scale it by an extent. Disk, ball and sphere shell
 * turn their draws into a radius, an angle and a height.
 */
#include "Random/RandomSampler.h"

#include <cmath>

#include "orvane/xorshift.h"

namespace Common {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// n points from one generator; point(random) takes its draws in order.
template <typename Point, typename MakePoint>
std::vector<Point> generate(int n, int seed, MakePoint point) {
    std::vector<Point> points;
    // A zero or negative count returns before the reserve, so a negative n is never cast to a huge
    // size_t.
    if (n <= 0) {
        return points;
    }
    points.reserve(static_cast<std::size_t>(n));
    // A fresh generator for every call: no state carries from one sampling call to the next.
    Orvane::Xorshift random(seed);
    for (int i = 0; i < n; ++i) {
        points.push_back(point(random));
    }
    return points;
}

}  // namespace

std::vector<Orvane::Vector2<double>> RandomSampler::samplePlane(int n, double width, double height, int seed) {
    return generate<Orvane::Vector2<double>>(n, seed, [&](Orvane::Xorshift& random) {
        const double u1 = random.uniform();
        const double u2 = random.uniform();
        return Orvane::Vector2<double>((u1 - 0.5) * width, (u2 - 0.5) * height);
    });
}

std::vector<Orvane::Vector2<double>> RandomSampler::sampleDisk(int n, double radius, int seed) {
    return generate<Orvane::Vector2<double>>(n, seed, [&](Orvane::Xorshift& random) {
        // The square root makes the disk area-uniform. For example a draw of 0.25 gives half the
        // radius, so a quarter of the points fall inside the half-radius disk, which holds a
        // quarter of the area.
        const double r = std::sqrt(random.uniform()) * radius;
        const double a = random.uniform() * kTwoPi;
        return Orvane::Vector2<double>(std::cos(a) * r, std::sin(a) * r);
    });
}

std::vector<Orvane::Vector3<double>> RandomSampler::sampleCuboid(int n, double width, double height, double depth,
                                                                 int seed) {
    return generate<Orvane::Vector3<double>>(n, seed, [&](Orvane::Xorshift& random) {
        const double u1 = random.uniform();
        const double u2 = random.uniform();
        const double u3 = random.uniform();
        return Orvane::Vector3<double>((u1 - 0.5) * width, (u2 - 0.5) * height, (u3 - 0.5) * depth);
    });
}

std::vector<Orvane::Vector3<double>> RandomSampler::sampleSphere(int n, double radius, int seed) {
    return generate<Orvane::Vector3<double>>(n, seed, [&](Orvane::Xorshift& random) {
        // The cube root spreads the points evenly through the volume.
        const double r = std::pow(random.uniform(), 0.3333333333333333) * radius;
        const double a = random.uniform() * kTwoPi;
        // h is the height on the unit sphere, uniform in [-1, 1). Height taken uniformly gives
        // directions uniform over the sphere's surface.
        const double h = (random.uniform() - 0.5) * 2;
        // The radius of the circle at height h, scaled by r, so (q·cos a, q·sin a, h·r) has length
        // r.
        const double q = std::sqrt(1 - h * h) * r;
        return Orvane::Vector3<double>(std::cos(a) * q, std::sin(a) * q, h * r);
    });
}

std::vector<Orvane::Vector3<double>> RandomSampler::sampleSphereSurface(int n, double radius, int seed) {
    return generate<Orvane::Vector3<double>>(n, seed, [&](Orvane::Xorshift& random) {
        const double a = random.uniform() * kTwoPi;
        const double h = (random.uniform() - 0.5) * 2;
        // The same direction draw as the ball, with the radius fixed, so every point lies on the
        // surface.
        const double q = std::sqrt(1 - h * h) * radius;
        return Orvane::Vector3<double>(std::cos(a) * q, std::sin(a) * q, h * radius);
    });
}

}  // namespace Common
