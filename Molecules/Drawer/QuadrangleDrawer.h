// Free four-cornered outlines (convex, concave or crossing), filled, stroked or both. The Quadrangle atom fills a
// QuadrangleDrawerParameters block per drawn instance and calls QuadrangleDrawer::execute, which picks the leaf by
// draw mode. Inside-ness is the even-odd crossing rule, anti-aliasing the distance to the nearest edge.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>

#include "Drawer/CornerShapes.h"
#include "Drawer/Drawer.h"
#include "Drawer/RowSpan.h"

namespace Drawer {

struct QuadrangleDrawerParameters {
    std::int32_t threadCount = 1;
    std::int32_t blendIndex = 0;
    std::array<Vector, 4> points;  // output pixels in drawing order; the outline runs 0-1, 1-2, 2-3, 3-0
    std::int32_t drawMode = 1;     // 1 fill, 2 stroke, 3 fill and stroke
    Orvane::Color<float> fillColor;
    Orvane::Color<float> strokeColor;
    double strokeWidth = 0.0;      // wholly outside the outline
    double opacity = 1.0;          // written into both colour alphas by the drawers
    Common::WipeParameters wipe;
    double rotation = 0.0;         // radians, turns the wipe box
    bool flipX = false;
    bool flipY = false;
};

class QuadrangleDrawer : public DrawerBase<QuadrangleDrawerParameters> {
public:
    // Returns the host error code; a draw mode outside 1..3 draws and polls nothing.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, QuadrangleDrawerParameters* params);

    QuadrangleDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                     PF_LayerDef* output, QuadrangleDrawerParameters* params);

    struct Edge {
        Vector start;
        double length;
        Vector direction;  // unit, or the raw difference when the edge has (almost) no length
        bool measured;     // a zero-length edge would be at distance 0 from every pixel: it takes no part
    };
    // The outline's edges, edge j from points[j] to points[j + 1].
    static std::array<Edge, 4> edgesOf(const std::array<Vector, 4>& points);
    // How far the stroke's round corners reach beyond the corners' box. A negative stroke width grows nothing:
    // shrinking the area would cut into the fill.
    static double growthOf(const QuadrangleDrawerParameters& params);

protected:
    // What each edge contributes on one pixel row: the products with the row's dy, and where the edge crosses
    // the row (when it does).
    struct Row {
        std::array<double, 4> dyAlong;   // direction.x * dy, direction.y * dy, dy², dy = y - start.y
        std::array<double, 4> dyAcross;
        std::array<double, 4> dySquared;
        std::array<double, 4> crossingX;
        std::array<bool, 4> crosses;
        // The measured edges whose zone rows hold this row (`fillZones`): only they can come within half a pixel
        // of one of its pixels.
        std::array<std::uint8_t, 4> near;
        std::size_t nearCount;
    };
    Row rowAt(int y) const;

    // Narrows the row's span to pixels within `reach` of the outline or inside it: both lie within `reach`
    // across of the part of the outline in the rows y - reach .. y + reach (inside pixels lie between two of the
    // row's own crossings).
    void narrow(RowSpan& span, int y, double reach) const;

    // The zones of the row's span where the fill's coverage may lie strictly between 0 and 1 or change: along
    // each edge within half a pixel across it, and about each crossing. Outside them every edge is at least half a
    // pixel away or beyond its ends, so a pixel is covered fully or not at all, as `inside` tells.
    ColumnRuns fillZones(const Row& row, const RowSpan& span) const;
    // Whether the even-odd rule puts pixel x of the row inside.
    bool inside(const Row& row, int x) const {
        int crossings = 0;
        for (std::size_t j = 0; j < edges.size(); ++j) {
            if (row.crosses[j] && row.crossingX[j] > x) ++crossings;
        }
        return crossings % 2 == 1;
    }

    // The widest run of the row's span whose every pixel lies inside and at least half a pixel from every edge and
    // every corner: the fill (with its stroke) covers it fully. The run between two crossings, kept clear
    // of their edges, is proved pixel for pixel by its two ends alone, since every term is monotonic in x (or, for
    // the corners, in |x - corner|); when the proof fails the row has no run.
    ColumnRun fullRun(const Row& row, const RowSpan& span) const {
        const ColumnRun none{span.left, span.left};
        std::array<std::pair<double, std::size_t>, 4> crossings;
        std::size_t count = 0;
        for (std::size_t j = 0; j < edges.size(); ++j) {
            if (row.crosses[j]) crossings[count++] = {row.crossingX[j], j};
        }
        for (std::size_t i = 1; i < count; ++i) {  // at most four: insertion
            for (std::size_t k = i; k > 0 && crossings[k].first < crossings[k - 1].first; --k) {
                std::swap(crossings[k], crossings[k - 1]);
            }
        }
        double low = 1.0, high = 0.0;
        for (std::size_t k = 0; k + 1 < count; k += 2) {
            const double from = crossings[k].first + clearance(crossings[k].second);
            const double to = crossings[k + 1].first - clearance(crossings[k + 1].second);
            if (to - from > high - low) std::tie(low, high) = std::tie(from, to);
        }
        if (!(low <= high)) return none;
        const int begin = static_cast<int>(std::clamp(std::ceil(low), double(span.left), double(span.right)));
        const int end = static_cast<int>(std::clamp(std::floor(high) + 1.0, double(begin), double(span.right)));
        if (begin == end || !clearInside(row, begin, end - 1)) return none;
        return {begin, end};
    }

    // Distance to the nearest edge, negative inside. The stroke leaves also measure to the corners beyond the
    // ends of the edges (round outer corners); the fill ignores points beyond an edge's ends.
    template <bool kWithCorners>
    double signedDistance(const Row& row, int x) const {
        double nearest = 1e7;
        int crossings = 0;
        for (std::size_t j = 0; j < edges.size(); ++j) {
            const Edge& edge = edges[j];
            const double hx = x - edge.start.x;
            if (edge.measured) {
                const double along = hx * edge.direction.x + row.dyAlong[j];
                if (0.0 <= along && along <= edge.length) {
                    nearest = std::min(nearest, std::fabs(edge.direction.y * hx - row.dyAcross[j]));
                } else if (kWithCorners) {
                    nearest = std::min(nearest, std::sqrt(hx * hx + row.dySquared[j]));
                }
            }
            if (row.crosses[j] && row.crossingX[j] > x) ++crossings;
        }
        return crossings % 2 == 1 ? -nearest : nearest;
    }

    // signedDistance<false> where it can matter: the same value wherever that is below half a pixel, and else
    // as well at least half a pixel with the same sign, so the same coverage. Only the row's near edges are
    // measured, since no other comes that close.
    double fillDistance(const Row& row, int x) const {
        double nearest = 1e7;
        for (std::size_t k = 0; k < row.nearCount; ++k) {
            const std::size_t j = row.near[k];
            const Edge& edge = edges[j];
            const double hx = x - edge.start.x;
            const double along = hx * edge.direction.x + row.dyAlong[j];
            if (0.0 <= along && along <= edge.length) {
                nearest = std::min(nearest, std::fabs(edge.direction.y * hx - row.dyAcross[j]));
            }
        }
        return inside(row, x) ? -nearest : nearest;
    }

    // How far along a row a pixel keeps from the crossing of edge j to lie half a pixel off it, with a margin.
    double clearance(std::size_t j) const {
        const double slope = std::fabs(edges[j].direction.y);
        return slope > 1e-3 ? 0.5 / slope + 1.0 : std::numeric_limits<double>::infinity();
    }

    // Whether pixels p..q of the row are all inside and all at least half a pixel from the edges and corners.
    bool clearInside(const Row& row, int p, int q) const {
        int crossingsRight = 0;
        for (std::size_t j = 0; j < edges.size(); ++j) {
            if (!row.crosses[j]) continue;
            const bool rightOfP = row.crossingX[j] > p;
            if (rightOfP != (row.crossingX[j] > q)) return false;
            crossingsRight += rightOfP;
        }
        if (crossingsRight % 2 == 0) return false;
        const auto sameSide = [](double a, double b, double low, double high) {
            return (a >= high && b >= high) || (a <= low && b <= low);
        };
        for (std::size_t j = 0; j < edges.size(); ++j) {
            const Edge& edge = edges[j];
            if (!edge.measured) continue;
            const double hp = p - edge.start.x, hq = q - edge.start.x;
            const double alongP = hp * edge.direction.x + row.dyAlong[j];
            const double alongQ = hq * edge.direction.x + row.dyAlong[j];
            const bool offLine = sameSide(edge.direction.y * hp - row.dyAcross[j],
                                          edge.direction.y * hq - row.dyAcross[j], -0.5, 0.5);
            const bool pastEnds = (alongP < 0.0 && alongQ < 0.0) || (alongP > edge.length && alongQ > edge.length);
            if (!offLine && !pastEnds) return false;
            const bool alongEverywhere = 0.0 <= std::min(alongP, alongQ) && std::max(alongP, alongQ) <= edge.length;
            const bool offCorner = row.dySquared[j] >= 0.25 || sameSide(hp, hq, -0.5, 0.5);
            if (!alongEverywhere && !offCorner) return false;
        }
        return true;
    }

    double strokeWidth;
    std::array<Edge, 4> edges;
    bool narrowable;

private:
    // Per edge, the rows its zone can reach and the row-independent parts of its across and along terms as
    // linear functions of x, offset + x / scale with scale the inverse slope; a shallow slope (scale 0) bounds
    // nothing. On a row the zone's columns are centre +- half across, middle +- half along, with the centres
    // (term - offset) scale and the along middle shifted by half the edge's length.
    struct ZoneTerms {
        double top, bottom;
        double acrossOffset, acrossScale, acrossHalf;
        double alongOffset, alongScale, alongShift, alongHalf;
    };
    static std::array<ZoneTerms, 4> zoneTermsOf(const std::array<Edge, 4>& edges);

    std::array<ZoneTerms, 4> zoneTerms;
};

}  // namespace Drawer
