/*
 * Builds a regular polygon's outline and cuts from it the stretch to draw. generatePolygonPoints
 * clears the block's three outline vectors and fills in the vertices and the segment lengths. It
 * turns length and alignment into a start distance and a visible length along the perimeter T.
 * walkStretch then walks the sides and emits the stretch's points, which are linked so that
 * polylineDistance can read them.
 */
#include "Drawer/LinePolygonPoints.h"

#include <cmath>

#include "Drawer/Angles.h"
#include "Drawer/PolygonGeometry.h"

namespace Drawer {

namespace {

// Appends the points of the stretch from `begin` for `visible` along the closed outline.
void walkStretch(const LineDrawerParameters& params, double begin, double visible,
                 std::vector<LineDrawerParameters::Point>& out) {
    const auto append = [&](Vector p) {
        LineDrawerParameters::Point point;
        point.position = p;
        out.push_back(point);
    };
    const int n = params.sides;
    bool inside = false;
    // Before the stretch starts, each side uses up part of begin. Once inside it, each side uses
    // up part of visible.
    for (int i = 0; i < n; ++i) {
        const Vector& v = params.polygonVertices[i];
        const Vector u = unitOrSame(params.polygonVertices[i + 1] - v);
        const double L = params.segmentLengths[i];
        const bool last = i == n - 1;
        if (!inside) {
            // The test is > rather than >=, so a begin that lands exactly on a vertex starts at
            // the end of the earlier side.
            if (begin > L) {
                begin -= L;
                continue;
            }
            append(v + begin * u);
            // On a square of side 10, begin 3 and visible 5 give 5 <= 7, so the points lie at 3
            // and 8 along the first side.
            if (visible <= L - begin) {
                append(v + (begin + visible) * u);
                return;
            }
            // On the last side the stretch stops at the closing vertex, and any visible length
            // still left is dropped.
            if (last) {
                append(v + L * u);
                return;
            }
            visible -= L - begin;
            inside = true;
        } else if (!last && visible > L) {
            visible -= L;
            append(v);
        } else {
            append(v);
            append(v + visible * u);
            return;
        }
    }
}

}  // namespace

void generatePolygonPoints(PF_InData*, Vector center, LineDrawerParameters& params) {
    params.polygonVertices.clear();
    params.segmentLengths.clear();
    params.visiblePolyline.clear();
    const int n = params.sides;
    if (!drawableVertexCount(n) || !std::isfinite(params.startAngle) ||
        !drawableMagnitudes({center.x, center.y, params.radius})) {
        return;
    }

    // The last of the n + 1 vertices repeats the first one a full turn later, so every side i can
    // read vertex i + 1.
    params.polygonVertices.resize(n + 1);
    for (int i = 0; i <= n; ++i) {
        // Subtracting a quarter turn makes startAngle 0 point straight up in y-down pixels: g =
        // -π/2 gives (0, -radius) from the centre.
        const double g = i * kTwoPi / n + params.startAngle - kHalfPi;
        params.polygonVertices[i] = center + params.radius * Vector(std::cos(g), std::sin(g));
    }
    params.segmentLengths.resize(n + 1);
    double T = 0.0;
    for (int i = 0; i < n; ++i) {
        const Vector d = params.polygonVertices[i + 1] - params.polygonVertices[i];
        params.segmentLengths[i] = std::sqrt(d.x * d.x + d.y * d.y);
        T += params.segmentLengths[i];
    }
    // The extra zero keeps segmentLengths the same size as polygonVertices.
    params.segmentLengths[n] = 0.0;

    const double Lf = params.length;
    const double A = params.alignment;
    double visible, begin;
    // With T 40, length 0.5 and alignment -0.25, visible is 20 - 10 = 10, starting at distance 0.
    if (A < 0.0) {
        visible = Lf * T + A * T;
        begin = 0.0;
    } else if (A > 1.0) {
        visible = Lf * T - (A - 1.0) * T;
        begin = (A - 1.0) * T + (1.0 - Lf) * T;
    } else {
        // With T 40, length 0.5 and alignment 0.5, visible is 20 and begin is 0.5 × (40 - 20) =
        // 10, which centres the stretch.
        visible = Lf * T;
        begin = A * (T - Lf * T);
    }
    // Visible 0 passes this test. In the example above, begin 40 on a square of side 10 walks to
    // the end of the last side and appends the same point twice.
    if (visible < 0.0 || !std::isfinite(visible) || !std::isfinite(begin)) return;

    // At most n + 1 points can be appended, so the vector is not reallocated during the walk.
    params.visiblePolyline.reserve(n + 1);
    walkStretch(params, begin, visible, params.visiblePolyline);
    std::vector<LineDrawerParameters::Point>& points = params.visiblePolyline;
    const int count = static_cast<int>(points.size());
    linkPoints(points.data(), count);
    if (count > 0) {
        // linkPoints leaves the last point untouched, and here it gets the same fixed frame that a
        // degenerate segment gets. polylineDistance never reads a segment from the last point.
        points.back().direction = Vector(1.0, 0.0);
        points.back().normal = Vector(0.0, 1.0);
        points.back().length = 0.0;
    }
}

}  // namespace Drawer
