#include "Sprite/ShapeCells.h"

#include <algorithm>

namespace Common {

namespace {
constexpr double kPi = 3.141592653589793;
}  // namespace

int numberedCell(const HostMath& math, double u, int count) {
    const int n = std::max(count, 1);
    const double cell = math.floor(u * n);
    return cell >= n - 1 ? n - 1 : cell <= 0.0 ? 0 : int(cell);
}

Orvane::Vector3<double> gridFractions(const HostMath& math, const Orvane::Vector3<double>& draws,
                                      const Orvane::Vector3<int>& count, double rowOffset) {
    const int column = numberedCell(math, draws.x, count.x);
    const int row = numberedCell(math, draws.y, count.y);
    return {spreadCell(row % 2 == 1 ? column + rowOffset : column, count.x), spreadCell(row, count.y),
            spreadCell(numberedCell(math, draws.z, count.z), count.z)};
}

PolarFractions diskFractions(const HostMath& math, double radiusDraw, double turnDraw, bool numbered, int rings,
                             int spokes, double ringOffset) {
    PolarFractions p{math.sqrt(radiusDraw), turnDraw};
    if (numbered) {
        // Outer rings are wider, so they are chosen more often.
        const int ring = numberedCell(math, p.radius, rings);
        const int spoke = numberedCell(math, turnDraw, spokes);
        p.radius = rings == 1 ? 1.0 : ring / (double(rings) - 1);
        p.turn = (ring % 2 == 1 ? spoke + ringOffset : spoke) / std::max(spokes, 1);
    }
    return p;
}

double ringTurn(const HostMath& math, double draw, bool numbered, int count) {
    return numbered ? double(numberedCell(math, draw, count)) / std::max(count, 1) : draw;
}

SphereDirection sphereDirection(const HostMath& math, double azimuthDraw, double heightDraw, bool numbered,
                                int meridians, int bands) {
    if (!numbered) return {2.0 * kPi * azimuthDraw, 2.0 * heightDraw - 1.0};
    // A band is chosen with the share of the sphere's area it covers.
    const int n = std::max(bands, 1);
    const double polar = math.acos(2.0 * heightDraw - 1.0);
    const double band = std::clamp(math.floor(n * polar / kPi), 0.0, n - 1.0);
    return {numberedCell(math, azimuthDraw, meridians) * 2.0 * kPi / std::max(meridians, 1),
            math.cos(spreadCell(band, n) * kPi)};
}

double sphereShell(const HostMath& math, double draw, bool numbered, int shells) {
    const double q = math.pow(draw, 0.3333333333333333);
    if (!numbered) return q;
    return shells == 1 ? 1.0 : numberedCell(math, q, shells) / (double(shells) - 1);
}

double outlineFraction(const HostMath& math, double draw, bool numbered, int count, bool open) {
    if (!numbered) return draw;
    return count == 1 ? 0.0 : numberedCell(math, draw, count) / (open ? double(count) - 1 : double(count));
}

}  // namespace Common
