/*
 * Turns uniform draws in 0..1 into fractions of a shape. Without "Use Number", each function
 * reshapes the draw so points spread evenly: a square root for a disk, a cube root for a ball, a
 * uniform height for a sphere. With it, cellOf snaps the shaped draw to a cell, and spread or a
 * division maps that cell back to a fraction.
 */
#include "Sprite/ShapeCells.h"

#include <algorithm>

namespace Common {

// Comparisons with NaN are false, so NaN falls through to cell 0; u = 1.0 with count 4 gives
// floor(4) = 4, clamped to 3.
int cellOf(const HostMath& math, double u, int count) {
    const int n = std::max(count, 1);
    const double cell = math.floor(u * n);
    return cell >= n - 1 ? n - 1 : cell > 0.0 ? int(cell) : 0;  // NaN as cell 0
}

Orvane::Vector3<double> nearestEdge(const HostMath& math, double fx, double fy, const E& frame) {
    if (math.fabs(fx - 0.5) >= math.fabs(fy - 0.5)) return frame.x * (fx < 0.5 ? -1.0 : 1.0);
    return frame.y * (fy < 0.5 ? -1.0 : 1.0);
}

namespace {
constexpr double kPi = 3.141592653589793;
}  // namespace

Orvane::Vector3<double> gridFractions(const HostMath& math, const Orvane::Vector3<double>& draws,
                                      const Orvane::Vector3<int>& count, double rowOffset) {
    const int column = cellOf(math, draws.x, count.x);
    const int row = cellOf(math, draws.y, count.y);
    // Odd rows add rowOffset before spread: count.x 5, column 2, rowOffset 0.5 gives 2.5 / 4 =
    // 0.625.
    return {spread(row % 2 == 1 ? column + rowOffset : column, count.x), spread(row, count.y),
            spread(cellOf(math, draws.z, count.z), count.z)};
}

PolarFractions diskFractions(const HostMath& math, double radiusDraw, double turnDraw, bool numbered, int rings,
                             int spokes, double ringOffset) {
    // The square root makes the radius uniform over the area; numbered, the ring is picked from
    // that root, not from the raw draw.
    PolarFractions p{math.sqrt(radiusDraw), turnDraw};
    if (numbered) {
        // Outer rings are wider, so they are chosen more often.
        const int ring = cellOf(math, p.radius, rings);
        const int spoke = cellOf(math, turnDraw, spokes);
        p.radius = rings == 1 ? 1.0 : ring / (double(rings) - 1);
        p.turn = (ring % 2 == 1 ? spoke + ringOffset : spoke) / std::max(spokes, 1);
    }
    return p;
}

double ringTurn(const HostMath& math, double draw, bool numbered, int count) {
    return numbered ? double(cellOf(math, draw, count)) / std::max(count, 1) : draw;
}

SphereDirection sphereDirection(const HostMath& math, double azimuthDraw, double heightDraw, bool numbered,
                                int meridians, int bands) {
    if (!numbered) return {2.0 * kPi * azimuthDraw, 2.0 * heightDraw - 1.0};
    // A band is chosen with the share of the sphere's area it covers.
    const int n = std::max(bands, 1);
    const double polar = math.acos(2.0 * heightDraw - 1.0);
    // The height is uniform, so each band is drawn with its share of the area; with 3 bands a
    // polar angle of pi/2 gives band 1, spread 0.5 and height cos(pi/2) = 0.
    const double band = std::clamp(math.floor(n * polar / kPi), 0.0, n - 1.0);
    return {cellOf(math, azimuthDraw, meridians) * 2.0 * kPi / std::max(meridians, 1), math.cos(spread(band, n) * kPi)};
}

double sphereShell(const HostMath& math, double draw, bool numbered, int shells) {
    const double q = math.pow(draw, 0.3333333333333333);
    if (!numbered) return q;
    // One shell sits on the surface; more run from 0 at the centre to 1.
    return shells == 1 ? 1.0 : cellOf(math, q, shells) / (double(shells) - 1);
}

double outlineFraction(const HostMath& math, double draw, bool numbered, int count, bool open) {
    if (!numbered) return draw;
    // An open outline of 5 gives 0, 0.25 .. 1; a closed one gives 0, 0.2 .. 0.8.
    return count == 1 ? 0.0 : cellOf(math, draw, count) / (open ? double(count) - 1 : double(count));
}

}  // namespace Common
