// Cutting a layer's pixels by its masks: every closed mask is flattened into a polygon and
// each pixel row is filled between its crossings by the nonzero rule.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "sim/masks.h"
#include "sim/project.h"
#include "sim/world.h"

namespace Sim {

namespace {

constexpr int kPiecesPerSegment = 32;

struct Edge {
    double x0, y0, x1, y1;
};

A_FloatPoint bezierAt(const std::array<A_FloatPoint, 4>& c, double t) {
    const double u = 1.0 - t;
    const double a = u * u * u, b = 3.0 * u * u * t, d = 3.0 * u * t * t, e = t * t * t;
    return {a * c[0].x + b * c[1].x + d * c[2].x + e * c[3].x, a * c[0].y + b * c[1].y + d * c[2].y + e * c[3].y};
}

void appendEdges(const BezierPath& path, double sx, double sy, std::vector<Edge>& edges) {
    for (int s = 0; s < path.segmentCount(); ++s) {
        const auto controls = path.segment(s);
        A_FloatPoint from = controls[0];
        for (int i = 1; i <= kPiecesPerSegment; ++i) {
            const A_FloatPoint to = bezierAt(controls, double(i) / kPiecesPerSegment);
            edges.push_back({from.x * sx, from.y * sy, to.x * sx, to.y * sy});
            from = to;
        }
    }
}

// Where an edge crosses the row's centre line. Coordinates near the double range overflow the
// difference; the blend of the two ends stays finite for finite ends.
double crossingAt(const Edge& e, double cy) {
    const double x = e.x0 + (cy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
    if (std::isfinite(x)) return x;
    const double t = (cy - e.y0) / (e.y1 - e.y0);
    return e.x0 * (1.0 - t) + e.x1 * t;
}

// A crossing kept within a pixel of the row, so that masks far outside the layer (or past any
// integer's range) cover at most the whole row; the order of crossings is unchanged.
double clipToRow(double x, int width) {
    if (std::isnan(x)) return -1.0;
    return std::clamp(x, -1.0, double(width) + 1.0);
}

// Marks the pixels of row y whose centres the polygon of edges winds around.
void markRow(const std::vector<Edge>& edges, int y, std::vector<unsigned char>& inside) {
    const double cy = y + 0.5;
    const int width = static_cast<int>(inside.size());
    std::vector<std::pair<double, int>> crossings;
    for (const Edge& e : edges) {
        const bool up = e.y0 <= cy && e.y1 > cy;
        const bool down = e.y1 <= cy && e.y0 > cy;
        if (!up && !down) continue;
        crossings.emplace_back(clipToRow(crossingAt(e, cy), width), up ? 1 : -1);
    }
    std::sort(crossings.begin(), crossings.end());
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].second;
        if (winding == 0) continue;
        // Pixels whose centre x + 0.5 lies in [from, to).
        const double from = std::max(0.0, std::ceil(crossings[i].first - 0.5));
        const double to = std::min(double(width), std::ceil(crossings[i + 1].first - 0.5));
        for (int x = int(from); x < int(to); ++x) inside[std::size_t(x)] = 1;
    }
}

}  // namespace

void clipToMasks(World& world, const Layer& layer, double layerSeconds) {
    if (layer.width() <= 0 || layer.height() <= 0) return;
    const double sx = double(world.width()) / layer.width();
    const double sy = double(world.height()) / layer.height();
    std::vector<std::vector<Edge>> polygons;  // one per closed mask
    for (const Mask& mask : layer.masks) {
        const BezierPath path = mask.at(layerSeconds);
        if (!path.closed) continue;
        appendEdges(path, sx, sy, polygons.emplace_back());
    }
    if (polygons.empty()) return;
    const std::size_t bytes = pixelSize(world.depth());
    auto* base = static_cast<unsigned char*>(world.def()->data);
    std::vector<unsigned char> inside(std::size_t(world.width()));
    for (int y = 0; y < world.height(); ++y) {
        std::fill(inside.begin(), inside.end(), 0);
        for (const auto& edges : polygons) markRow(edges, y, inside);
        unsigned char* row = base + std::ptrdiff_t(y) * world.rowbytes();
        for (int x = 0; x < world.width(); ++x) {
            if (!inside[std::size_t(x)]) std::memset(row + std::size_t(x) * bytes, 0, bytes);
        }
    }
}

}  // namespace Sim
