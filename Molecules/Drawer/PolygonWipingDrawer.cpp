#include "Drawer/PolygonWipingDrawer.h"

#include <algorithm>
#include <optional>

namespace Drawer {

namespace {

constexpr double kPi = 3.141592653589793;
// Below this star depth the outline is a regular polygon, whose crossings have a closed form.
constexpr double kRegular = 1e-6;

}  // namespace

PolygonWipingDrawer::PolygonWipingDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                         PF_LayerDef* input, PF_LayerDef* output, PolygonDrawerParameters* params)
    : PolygonDrawer(in_data, suites, bpc, input, output, params),
      halfSweep((1.0 - (1.0 - params->completion)) * kPi),
      sweepOffset((1.0 - params->completion) * kTwoPi * (0.5 - params->sweepStart)) {
    if (area.isEmpty()) return;
    const double gap = kTwoPi * (1.0 - params->completion);
    cuts = {cutLine(-gap * params->sweepStart), cutLine(gap * (1.0 - params->sweepStart))};
}

PolygonWipingDrawer::CutLine PolygonWipingDrawer::cutLine(double beta) const {
    const double phi = startAngle + beta;
    CutLine line{};
    line.direction = Vector(std::sin(phi), -std::cos(phi));
    line.normal = Vector(std::cos(phi), std::sin(phi));
    const double u = std::fmod(std::fabs(beta), 2.0 * halfSectorAngle);  // past the last vertex
    if (params->starDepth < kRegular) {
        crossRegular(line, u);
    } else {
        crossStar(line, u);
    }
    return line;
}

void PolygonWipingDrawer::crossRegular(CutLine& line, double u) const {
    const double h = halfSectorAngle;
    const double t = u - h;  // from the middle of the side the line crosses
    const double F = 1.0 / (std::cos(t) * (1.0 / std::cos(h)));
    const double strokeReach = strokeWidth / std::cos(h);
    line.outerDistance = radius * F;
    line.outerStrokeDistance = (radius + strokeReach) * F;
    line.holeDistance = holeRadius > 0.0 ? holeRadius * F : 0.0;
    line.holeStrokeDistance = holeRadius > strokeReach ? (holeRadius - strokeReach) * F : 0.0;
    line.slope = -std::tan(t);
}

// In a frame whose x axis points to the middle of the crossed side and whose y axis toward its vertex.
void PolygonWipingDrawer::crossStar(CutLine& line, double u) const {
    const double s = params->starDepth;
    const double h = halfSectorAngle;
    const double c = std::cos(h);
    const double sn = std::sin(h);
    const double tilt = std::atan(s * c / sn);  // of the star's edge against the side
    const double e = strokeWidth / std::cos(tilt);
    const double sign = u < h ? 1.0 : -1.0;
    const double t = std::fabs(u - h);
    const Vector origin(0.0, 0.0);
    const Vector along(1.0, std::tan(t));
    const auto distanceTo = [&](Vector from, Vector to) {
        const std::optional<Vector> p = getIntersection(origin, along, from, to);
        return p ? std::sqrt(p->x * p->x + p->y * p->y) : 0.0;
    };
    const Vector shift(e, 0.0);
    const Vector m((1.0 - s) * radius * c, 0.0);
    const Vector v(radius * c, radius * sn);
    const Vector mh((1.0 - s) * holeRadius * c, 0.0);
    const Vector vh(holeRadius * c, holeRadius * sn);
    const bool holeStroked = e < (1.0 - s) * holeRadius * c;
    if (!getIntersection(origin, along, m, v)) {
        // A full star cut through a vertex: the cut line runs along the edges to the vertex, so the vertex's own
        // distances stand in, and the stroke lines end the cap where the stroke ends.
        line.outerDistance = radius;
        line.outerStrokeDistance = radius + strokeWidth;
        line.holeDistance = holeRadius > 0.0 ? holeRadius : 0.0;
        line.holeStrokeDistance = holeStroked ? holeRadius - strokeWidth : 0.0;
        line.slope = 0.0;
        return;
    }
    line.outerDistance = distanceTo(m, v);
    line.outerStrokeDistance = distanceTo(m + shift, v + shift);
    line.holeDistance = holeRadius > 0.0 ? distanceTo(mh, vh) : 0.0;
    line.holeStrokeDistance = holeStroked ? distanceTo(mh - shift, vh - shift) : 0.0;
    line.slope = sign * std::tan(t + tilt);
}

PolygonWipingDrawer::SectorPosition PolygonWipingDrawer::sectorAt(const Frame& f) const {
    double b = fmodTwoPi(f.angle + kPi - sweepOffset);
    int cut = 0;
    if (b > kPi) {
        b = kTwoPi - b;
        cut = 1;
    }
    const double arcPixel = f.d == 0.0 ? 1e-6 : 1.0 / f.d;
    return {std::clamp((halfSweep - b) / arcPixel, 0.0, 1.0), b, cut};
}

double PolygonWipingDrawer::cap(const Frame& f, int cut, bool besideFace) const {
    const CutLine& line = cuts[cut];
    const double across = f.dx * line.normal.x + f.dy * line.normal.y;
    const double m = cut == 0 ? across : -across;  // positive outside the sector
    const double along = f.dx * line.direction.x + f.dy * line.direction.y;
    const double sm = line.slope * m;
    const double capOuter = ramp(line.outerStrokeDistance + sm - f.d);
    const double innerEnd = hasHole ? line.holeStrokeDistance + sm : line.holeStrokeDistance - 0.5;
    double c = capOuter * ramp(along - innerEnd) * ramp(strokeWidth - m);
    if (besideFace && line.holeDistance + sm < along && along < line.outerDistance + sm) c *= ramp(m);
    return c;
}

}  // namespace Drawer
