#include "Drawer/QuadrangleDrawer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Drawer/CornerExtent.h"
#include "Drawer/CornerShapes.h"
#include "Drawer/QuadrangleFillDrawer.h"
#include "Drawer/QuadrangleFillStrokeDrawer.h"
#include "Drawer/QuadrangleStrokeDrawer.h"

namespace Drawer {

namespace {

// The stroke's round corners reach this far beyond the corners' box per unit of stroke width.
constexpr double kCornerReach = 1.4142135623730951;

// Edge lengths overflow for corners too far apart to be drawn sensibly; such a quadrangle is not drawn.
bool finiteEdges(const std::array<QuadrangleDrawer::Edge, 4>& edges) {
    for (const auto& edge : edges) {
        if (!std::isfinite(edge.length)) return false;
    }
    return true;
}

}  // namespace

std::array<QuadrangleDrawer::Edge, 4> QuadrangleDrawer::edgesOf(const std::array<Vector, 4>& points) {
    std::array<Edge, 4> result;
    for (std::size_t j = 0; j < points.size(); ++j) {
        const Vector difference = points[(j + 1) % points.size()] - points[j];
        const double length = std::sqrt(difference.x * difference.x + difference.y * difference.y);
        const bool measured = length > Orvane::kNormalizeEpsilon;
        result[j] = {points[j], length, measured ? difference / length : difference, measured};
    }
    return result;
}

double QuadrangleDrawer::growthOf(const QuadrangleDrawerParameters& params) {
    return params.drawMode == kFillMode || params.strokeWidth < 0.0 ? 0.0 : params.strokeWidth * kCornerReach;
}

QuadrangleDrawer::QuadrangleDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                   PF_LayerDef* input, PF_LayerDef* output, QuadrangleDrawerParameters* params)
    : DrawerBase(in_data, suites, bpc, input, output, params),
      strokeWidth(params->strokeWidth),
      edges(edgesOf(params->points)),
      narrowable(RowSpan::fits({params->points[0].x, params->points[0].y, params->points[1].x, params->points[1].y,
                                params->points[2].x, params->points[2].y, params->points[3].x, params->points[3].y,
                                params->strokeWidth})),
      zoneTerms(zoneTermsOf(edges)) {
    params->fillColor.alpha = static_cast<float>(params->opacity);
    params->strokeColor.alpha = static_cast<float>(params->opacity);

    const double growth = growthOf(*params);
    const auto& points = params->points;
    wipeFunc = wipeFor(params->wipe, cornerWipeBox(points.data(), points.size(), params->rotation, growth, 0.5,
                                                   params->flipX, params->flipY));
    if (finiteEdges(edges)) area = cornerArea(points.data(), points.size(), growth, output);
}

QuadrangleDrawer::Row QuadrangleDrawer::rowAt(int y) const {
    Row row;
    const auto& points = params->points;
    for (std::size_t j = 0; j < edges.size(); ++j) {
        const Edge& edge = edges[j];
        const Vector& s = edge.start;
        const Vector& n = points[(j + 1) % points.size()];
        const double dy = y - s.y;
        row.dyAlong[j] = dy * edge.direction.y;
        row.dyAcross[j] = edge.direction.x * dy;
        row.dySquared[j] = dy * dy;
        // Half-open in y, so a row through a corner counts the corner once where the outline passes on and
        // twice or not at all where it turns back.
        row.crosses[j] = (s.y <= y && y < n.y) || (s.y > y && y >= n.y);
        row.crossingX[j] = row.crosses[j] ? s.x + (n.x - s.x) * dy / (n.y - s.y) : 0.0;
    }
    row.nearCount = 0;
    for (std::size_t j = 0; j < edges.size(); ++j) {
        // Far-off coordinates round too coarsely to rule an edge out: there every measured edge is near.
        const bool rowsHold = !narrowable || (zoneTerms[j].top <= y && y <= zoneTerms[j].bottom);
        if (edges[j].measured && rowsHold) {
            row.near[row.nearCount++] = static_cast<std::uint8_t>(j);
        }
    }
    return row;
}

void QuadrangleDrawer::narrow(RowSpan& span, int y, double reach) const {
    if (!narrowable) return;
    // A pixel of margin on every bound keeps rounding out of the picture.
    const double r = reach + 1.0;
    const double top = y - r;
    const double bottom = y + r;
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    const auto& points = params->points;
    for (std::size_t j = 0; j < points.size(); ++j) {
        const Vector& s = points[j];
        const Vector& n = points[(j + 1) % points.size()];
        if (std::max(s.y, n.y) < top || std::min(s.y, n.y) > bottom) continue;
        double x0 = s.x;
        double x1 = n.x;
        if (s.y != n.y) {
            const double t0 = std::clamp((top - s.y) / (n.y - s.y), 0.0, 1.0);
            const double t1 = std::clamp((bottom - s.y) / (n.y - s.y), 0.0, 1.0);
            x0 = s.x + (n.x - s.x) * t0;
            x1 = s.x + (n.x - s.x) * t1;
        }
        low = std::min({low, x0, x1});
        high = std::max({high, x0, x1});
    }
    if (low > high) {
        span.right = span.left;
        return;
    }
    span.keep(low - r, high + r);
}

std::array<QuadrangleDrawer::ZoneTerms, 4> QuadrangleDrawer::zoneTermsOf(const std::array<Edge, 4>& edges) {
    // Below this slope rounding could move a bound by more than the zones' slack.
    constexpr double kMinSlope = 1e-3;
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const auto inverse = [](double slope) { return std::fabs(slope) >= kMinSlope ? 1.0 / slope : 0.0; };
    // Half the x extent of a term range of that width; without a scale the range bounds nothing.
    const auto half = [kInfinity](double width, double scale) {
        return scale == 0.0 ? kInfinity : 0.5 * std::fabs(width * scale);
    };
    std::array<ZoneTerms, 4> terms{};
    for (std::size_t j = 0; j < edges.size(); ++j) {
        const Edge& edge = edges[j];
        const double end = edge.start.y + edge.direction.y * edge.length;
        const double acrossScale = inverse(edge.direction.y);
        const double alongScale = inverse(edge.direction.x);
        // Within half a pixel of the edge, with a margin for rounding.
        terms[j] = {std::min(edge.start.y, end) - 1.0,
                    std::max(edge.start.y, end) + 1.0,
                    -edge.direction.y * edge.start.x,
                    acrossScale,
                    half(1.0, acrossScale),
                    -edge.direction.x * edge.start.x,
                    alongScale,
                    0.5 * edge.length * alongScale,
                    half(edge.length, alongScale)};
    }
    return terms;
}

ColumnRuns QuadrangleDrawer::fillZones(const Row& row, const RowSpan& span) const {
    ColumnRuns zones;
    if (!narrowable) {
        zones.add({span.left, span.right});
        return zones;
    }
    // With coordinates within RowSpan::kMaxCoordinate and slopes of at least kMinSlope, rounding moves a bound by
    // far less than this many pixels.
    constexpr double kSlack = 0.01;
    const double left = span.left, right = span.right;
    // ceil and floor of bounds clamped to the span first, so that every conversion is defined.
    const auto ceilColumn = [&](double x) {
        const double v = std::clamp(x, left, right);
        const int c = static_cast<int>(v);
        return c + (c < v);
    };
    const auto floorColumn = [&](double x) {
        const double v = std::clamp(x, left, right);
        const int f = static_cast<int>(v);
        return f - (f > v);
    };
    std::array<ColumnRun, 4> edgeZones{};
    for (std::size_t k = 0; k < row.nearCount; ++k) {
        const std::size_t j = row.near[k];
        const ZoneTerms& terms = zoneTerms[j];
        const double across = (row.dyAcross[j] - terms.acrossOffset) * terms.acrossScale;
        const double along = terms.alongShift - (terms.alongOffset + row.dyAlong[j]) * terms.alongScale;
        const double low = std::max(across - terms.acrossHalf, along - terms.alongHalf);
        const double high = std::min(across + terms.acrossHalf, along + terms.alongHalf);
        if (low <= high) {
            edgeZones[j] = {ceilColumn(low - kSlack), std::min(span.right, floorColumn(high + kSlack) + 1)};
            zones.add(edgeZones[j]);
        }
    }
    for (std::size_t j = 0; j < edges.size(); ++j) {
        // Pixels left of floor(crossing) count the crossing and those right of it do not: a zone there keeps the
        // inside test constant between zones (mostly within the edge's own zone already).
        if (!row.crosses[j]) continue;
        const int at = floorColumn(row.crossingX[j]);
        if (edgeZones[j].begin <= at && at < edgeZones[j].end) continue;
        zones.add({at, std::min(span.right, at + 1)});
    }
    zones.merge();
    return zones;
}

PF_Err QuadrangleDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                                 PF_LayerDef* output, QuadrangleDrawerParameters* params) {
    return drawInMode<QuadrangleFillDrawer, QuadrangleStrokeDrawer, QuadrangleFillStrokeDrawer>(in_data, suites, bpc,
                                                                                               input, output, params);
}

}  // namespace Drawer
