/*
 * Measures pixels against the kept sector and shapes the stroke caps on its cut lines. The
 * constructor fixes the half sweep and the centre line's offset. Only when withCuts is set does it
 * find both cut lines. sectorAt mirrors the angle about the centre line and reports the nearer
 * cut, and cap uses that cut.
 */
#include "Drawer/PolygonSector.h"

#include <algorithm>

#include "Drawer/Angles.h"
#include "Drawer/PolygonDrawer.h"

namespace Drawer {

PolygonSector::PolygonSector(const PolygonShape& shape, const PolygonDrawerParameters& params, bool withCuts)
    : halfSweep((1.0 - (1.0 - params.completion)) * kPi),
      sweepOffset((1.0 - params.completion) * kTwoPi * (0.5 - params.sweepStart)) {
    if (!withCuts) return;
    const double gap = kTwoPi * (1.0 - params.completion);
    const PolygonOutline outline{shape.radius,   shape.holeRadius,      shape.strokeWidth,
                                 params.starDepth, shape.halfSectorAngle, shape.startAngle};
    cuts = {polygonCutLine(outline, -gap * params.sweepStart),
            polygonCutLine(outline, gap * (1.0 - params.sweepStart))};
}

PolygonSector::SectorPosition PolygonSector::sectorAt(const PolygonShape::Frame& f) const {
    double b = fmodTwoPi(f.angle + kPi - sweepOffset);
    int cut = 0;
    // Past pi the angle is mirrored, so b is the distance to the centre line from either side, and
    // the start ray is the nearer cut.
    if (b > kPi) {
        b = kTwoPi - b;
        cut = 1;
    }
    // One pixel of arc at distance d spans 1/d radians. Example: d=10 with halfSweep-b=0.05 gives
    // coverage 0.5. At d=0 a tiny arc avoids dividing by zero.
    const double arcPixel = f.d == 0.0 ? 1e-6 : 1.0 / f.d;
    return {std::clamp((halfSweep - b) / arcPixel, 0.0, 1.0), b, cut};
}

double PolygonSector::cap(const PolygonShape& shape, const PolygonShape::Frame& f, int cut, bool besideFace) const {
    const PolygonCutLine& line = cuts[cut];
    const double across = f.dx * line.normal.x + f.dy * line.normal.y;
    const double m = cut == 0 ? across : -across;  // positive outside the sector
    const double along = f.dx * line.direction.x + f.dy * line.direction.y;
    const double sm = line.slope * m;
    const double capOuter = ramp(line.outerStrokeDistance + sm - f.d);
    // Without a hole, holeStrokeDistance is 0, so the band starts half a pixel behind the centre.
    const double innerEnd = shape.hasHole ? line.holeStrokeDistance + sm : line.holeStrokeDistance - 0.5;
    double c = capOuter * ramp(along - innerEnd) * ramp(shape.strokeWidth - m);
    // Between the hole and outer lines, where the shape's face lies, the cap also ramps to 0 at
    // the cut line.
    if (besideFace && line.holeDistance + sm < along && along < line.outerDistance + sm) c *= ramp(m);
    return c;
}

}  // namespace Drawer
