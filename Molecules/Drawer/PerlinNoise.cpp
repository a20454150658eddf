/*
 * Builds a doubled permutation table from a seed and evaluates three-dimensional gradient noise.
 * Each call hashes the eight corners of the unit cell around the point and blends their gradient
 * dot products. The constructor fills and shuffles the first 256 entries, then mirrors them. noise
 * only reads the table, and its largest index is 511.
 */
#include "Drawer/PerlinNoise.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "orvane/shuffle.h"
#include "orvane/xorshift.h"

namespace Common {

namespace {

// A power of two, so the mask in cellOf yields 0..255.
constexpr int kCells = 256;

// The cell index of a floored coordinate: its low eight bits, 0 outside the 32-bit range or for NaN.
int cellOf(double floored) {
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    // The negated test also catches NaN, since every comparison with NaN is false, and it keeps
    // the cast to int32 in range.
    if (!(floored >= kLowest && floored <= kHighest)) return 0;
    // Negative cells still mask into range: -1 gives 255.
    return static_cast<std::int32_t>(floored) & (kCells - 1);
}

// 6t^5 - 15t^4 + 10t^3 in Horner form: 0 at t=0 and 1 at t=1, with zero first and second
// derivatives at both ends, so neighbouring cells join smoothly.
double fade(double t) { return t * t * t * ((6.0 * t - 15.0) * t + 10.0); }

double lerp(double t, double lo, double hi) { return lo + t * (hi - lo); }

// Example: k=5 picks s=dx and t=dz; bit 0 negates s and bit 1 is clear, so the result is -dx+dz.
double grad(int hash, double dx, double dy, double dz) {
    const int k = hash & 15;
    const double s = k < 8 ? dx : dy;
    const double t = k < 4 ? dy : (k == 12 || k == 14 ? dx : dz);
    return ((k & 1) ? -s : s) + ((k & 2) ? -t : t);
}

}  // namespace

PerlinNoise::PerlinNoise(std::int32_t seed) {
    std::iota(permutation_.begin(), permutation_.begin() + kCells, 0);
    Orvane::Xorshift random(seed);
    Orvane::shuffle(permutation_.data(), kCells, random);
    // The second half repeats the first, so lookups such as p[A + 1] and p[AB + 1] stay within 512
    // entries.
    std::copy(permutation_.begin(), permutation_.begin() + kCells, permutation_.begin() + kCells);
}

double PerlinNoise::noise(double x, double y, double z) const {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const double fz = std::floor(z);
    const int X = cellOf(fx);
    const int Y = cellOf(fy);
    const int Z = cellOf(fz);
    const double a = x - fx;
    const double b = y - fy;
    const double c = z - fz;
    const double u = fade(a);
    const double v = fade(b);
    const double w = fade(c);

    const auto& p = permutation_;
    // Each corner hash adds the next axis's cell to a table entry. With cells and entries at most
    // 255, A and B reach at most 510 and AA..BB at most 510, so the +1 lookups reach at most 511.
    const int A = p[X] + Y;
    const int AA = p[A] + Z;
    const int AB = p[A + 1] + Z;
    const int B = p[X + 1] + Y;
    const int BA = p[B] + Z;
    const int BB = p[B + 1] + Z;

    // Corner offsets minus 1 are measured from the far corner on that axis. The blend runs along x
    // for four edges, then along y, then along z.
    const double e00 = lerp(u, grad(p[AA], a, b, c), grad(p[BA], a - 1, b, c));
    const double e10 = lerp(u, grad(p[AB], a, b - 1, c), grad(p[BB], a - 1, b - 1, c));
    const double e01 = lerp(u, grad(p[AA + 1], a, b, c - 1), grad(p[BA + 1], a - 1, b, c - 1));
    const double e11 = lerp(u, grad(p[AB + 1], a, b - 1, c - 1), grad(p[BB + 1], a - 1, b - 1, c - 1));
    return lerp(w, lerp(v, e00, e10), lerp(v, e01, e11));
}

}  // namespace Common
