/*
 * Builds the polygon geometry that the flat and perspective polygon drawers share. The constructor
 * derives the radii, the sector angle, the hole radius and the ring and stroke fade factors from
 * the parameter block. drawable and boundRadius screen and size a block before any instance
 * exists. buildEdges fills the outline and hole edge tables that locate, strokeBands and
 * ringCoverage index by sector, so it must run before any of them reads those tables.
 */
#include "Drawer/PolygonShape.h"

#include "Drawer/CornerShapes.h"
#include "Drawer/PolygonDrawer.h"
#include "Drawer/PolygonGeometry.h"

namespace Drawer {

namespace {

// From this star depth on the miter at a vertex is too sharp to bound: the radial cut-off bounds it.
constexpr double kSpikeDepth = 0.9999;

}  // namespace

// Each initializer reads members declared before it in the header, so reordering those fields
// would read them uninitialized. Worked numbers: radius 50 with holeRatio 0.5 gives holeRadius
// 50.5 × 0.5 − 0.5 = 24.75, and five vertices give a halfSectorAngle of pi/5. A stroke width of
// 0.25 gives strokeAlpha 0.5, and a ring 0.2 wide gives ringAlpha 0.4.
PolygonShape::PolygonShape(PF_InData* in_data, const PolygonDrawerParameters& params)
    : radius(params.size * 0.5),
      clipRadius(params.drawMode == kFillMode ? radius : radius + 10.0 * params.strokeWidth),
      outerRadius(params.drawMode == kFillMode ? radius : radius + params.strokeWidth),
      startAngle(params.startAngle),
      vertexCount(params.vertexCount),
      halfSectorAngle(vertexCount > 0 ? kTwoPi * 0.5 / vertexCount : 0.0),
      atan2Func(getAtan2Func(in_data, outerRadius)),
      holeRadius((radius + 0.5) * params.holeRatio - 0.5),
      ringAlpha(radius > 0.001 ? std::clamp(2.0 * (radius - holeRadius), 0.0, 1.0) : 0.0),
      hasHole(holeRadius > 0.01),
      strokeWidth(params.strokeWidth),
      strokeAlpha(strokeWidth > 0.001 ? std::clamp(2.0 * strokeWidth, 0.0, 1.0) : 0.0) {}

bool PolygonShape::drawable(const PolygonDrawerParameters& p) {
    const double stroke = p.drawMode == kFillMode ? 0.0 : p.strokeWidth;
    return drawableVertexCount(p.vertexCount) && std::isfinite(p.startAngle) &&
           drawableMagnitudes({p.center.x, p.center.y, p.size, p.size * p.starDepth, p.size * p.holeRatio, stroke});
}

// Measures the miter at an outer vertex. beta is the angle at v0 between the edge toward the inner
// point and the line to the centre. For a square (4 vertices, depth 0), beta is 45°, so the miter
// is r + w·√2.
double PolygonShape::boundRadius(const PolygonDrawerParameters& p) {
    const double r = p.size * 0.5;
    if (p.drawMode == kFillMode) return r;
    const double cutOff = r + 10.0 * p.strokeWidth;
    if (p.starDepth > kSpikeDepth) return cutOff;
    const double step = kTwoPi / p.vertexCount;
    const Vector v0 = r * Vector(std::cos(0.0), std::sin(0.0));
    const Vector v1 = r * Vector(std::cos(step), std::sin(step));
    const Vector middle = (1.0 - p.starDepth) * (v0 + v1) * 0.5;
    const Vector side = unitOrSame(middle - v0);
    const Vector toCentre = unitOrSame(-v0);
    // Rounding can take the product of two unit vectors just beyond 1.
    const double beta = std::acos(std::clamp(side.x * toCentre.x + side.y * toCentre.y, -1.0, 1.0));
    const double miter = r + p.strokeWidth / std::sin(beta);
    return miter <= cutOff ? miter : cutOff;  // a NaN miter (0 / 0) takes the cut-off too
}

// Vertex i yields two edges, vertex to inner point and inner point to the next vertex. That gives
// 2n entries, one per halfSectorAngle sector, so that locate's edge index lines up with them.
void PolygonShape::buildEdges(const PolygonDrawerParameters& params) {
    const std::size_t edges = 2 * static_cast<std::size_t>(vertexCount);
    outerEdges.resize(edges);
    innerEdges.resize(edges);
    // Depth 0 puts the inner point on the chord's midpoint, so both edges are collinear (a plain
    // polygon). Depth 1 puts it at the centre.
    const double pull = 1.0 - params.starDepth;
    const auto outline = [&](std::vector<Edge>& table, double r, int i) {
        const double t0 = i * kTwoPi / vertexCount + startAngle;
        const double t1 = (i + 1) * kTwoPi / vertexCount + startAngle;
        const Vector p0 = r * Vector(std::sin(t0), -std::cos(t0));
        const Vector p1 = r * Vector(std::sin(t1), -std::cos(t1));
        const Vector middle = pull * (p0 + p1) * 0.5;
        table[2 * i] = {p0, unitOrSame(middle - p0)};
        table[2 * i + 1] = {middle, unitOrSame(p1 - middle)};
    };
    for (int i = 0; i < vertexCount; ++i) {
        outline(outerEdges, radius, i);
        // The hole outline is the same star scaled by holeRatio, not by holeRadius.
        outline(innerEdges, params.holeRatio * radius, i);
    }
}

}  // namespace Drawer
