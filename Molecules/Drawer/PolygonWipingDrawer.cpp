/*
 * Supplies the sector arithmetic of the flat wiping polygon drawers. The constructor turns
 * completion and sweepStart into a half sweep angle, a rotation offset and two cut lines. sectorAt
 * folds a pixel's angle onto the nearer cut and grades how far inside the sweep it lies, and cap
 * measures the stroke band along that cut line.
 */
#include "Drawer/PolygonWipingDrawer.h"

#include <algorithm>

namespace Drawer {

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

PolygonWipingDrawer::PolygonWipingDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                         PF_LayerDef* input, PF_LayerDef* output, PolygonDrawerParameters* params)
    : PolygonDrawer(in_data, suites, bpc, input, output, params),
      halfSweep((1.0 - (1.0 - params->completion)) * kPi),
      sweepOffset((1.0 - params->completion) * kTwoPi * (0.5 - params->sweepStart)) {
    if (area.isEmpty()) return;
    const double gap = kTwoPi * (1.0 - params->completion);
    const PolygonOutline shape{radius, holeRadius, strokeWidth, params->starDepth, halfSectorAngle, startAngle};
    // With completion 0.75 and sweepStart 0.5, the gap is pi/2 and the cuts sit at −pi/4 and
    // +pi/4.
    cuts = {polygonCutLine(shape, -gap * params->sweepStart), polygonCutLine(shape, gap * (1.0 - params->sweepStart))};
}

PolygonWipingDrawer::SectorPosition PolygonWipingDrawer::sectorAt(const Frame& f) const {
    // b becomes the angular distance from the sweep's middle. Past pi it is mirrored and marked as
    // cut 1, so each pixel is measured against the nearer cut.
    double b = fmodTwoPi(f.angle + kPi - sweepOffset);
    int cut = 0;
    if (b > kPi) {
        b = kTwoPi - b;
        cut = 1;
    }
    // One pixel of arc at distance d spans 1/d radians. At d = 100, a point 0.005 inside the half
    // sweep gets coverage 0.5. At the centre, the tiny arc snaps coverage to 0 or 1.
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
    // Alongside the ring's face, the cap keeps only its part outside the sector.
    if (besideFace && line.holeDistance + sm < along && along < line.outerDistance + sm) c *= ramp(m);
    return c;
}

}  // namespace Drawer
