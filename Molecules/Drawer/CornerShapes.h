// What the rectangle, quadrangle and triangle drawers share beyond the framework: the leaf choice by draw mode,
// the walk over a band's pixels and the fill-over-stroke pixel.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <tuple>
#include <utility>

#include "Drawer/DrawModes.h"
#include "Drawer/Drawer.h"
#include "Drawer/RowSpan.h"

namespace Drawer {

// The body of `execute`: the leaf of the block's draw mode; any other mode draws nothing and polls nothing.
template <typename FillLeaf, typename StrokeLeaf, typename FillStrokeLeaf, typename P>
PF_Err drawInMode(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                  PF_LayerDef* output, P* params) {
    switch (params->drawMode) {
        case kFillMode:
            return drawShape<FillLeaf>(in_data, suites, bpc, input, output, params);
        case kStrokeMode:
            return drawShape<StrokeLeaf>(in_data, suites, bpc, input, output, params);
        case kFillStrokeMode:
            return drawShape<FillStrokeLeaf>(in_data, suites, bpc, input, output, params);
        default:
            return PF_Err_NONE;
    }
}

// Columns [begin, end) of a row.
struct ColumnRun {
    int begin = 0;
    int end = 0;
};

// The columns of [left, right) a shape covers fully, when those form one interval of the row (every edge term is
// monotonic in x, also as rounded): the estimate [low, high] (NaN: none) clipped to the row and trimmed at both
// ends by the per-pixel test `full` itself, whose two ends then prove every pixel between.
template <typename Full>
ColumnRun trimmedFullRun(double low, double high, int left, int right, const Full& full) {
    if (!(low <= high)) return {left, left};
    int begin = ceilWithin(low, left, right);
    int end = floorWithin(high + 1.0, begin, right);
    while (begin < end && !full(begin)) ++begin;
    while (end > begin && !full(end - 1)) --end;
    return {begin, end};
}

// The x of a row with offset + slope x >= bound, as an interval [low, high] (empty: low > high). A shallow slope
// divides: its point lies far off, or nowhere at slope 0.
inline std::pair<double, double> atLeast(double offset, const EdgeSlope& slope, double bound) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    if (slope.value == 0.0) {
        return offset >= bound ? std::make_pair(-kInfinity, kInfinity) : std::make_pair(1.0, 0.0);
    }
    const double edge = slope.inverse != 0.0 ? (bound - offset) * slope.inverse : (bound - offset) / slope.value;
    return slope.value > 0.0 ? std::make_pair(edge, kInfinity) : std::make_pair(-kInfinity, edge);
}

// The x of a row with |offset + slope x| <= limit.
inline std::pair<double, double> within(double offset, const EdgeSlope& slope, double limit) {
    const auto low = atLeast(offset, slope, -limit);
    const auto high = atLeast(-offset, -slope, -limit);
    return {std::max(low.first, high.first), std::min(low.second, high.second)};
}

// The pixels [begin, end) of a row through `shade`, each after the skip-opaque test.
template <typename Pixel, typename Shade, typename Painter>
void shadePixels(Pixel* row, int begin, int end, bool skipOpaque, const Shade& shade, const Painter& painter) {
    for (int x = begin; x < end; ++x) {
        Pixel& dst = row[x];
        if (skipOpaque && DepthOf<Pixel>::isOpaque(dst)) continue;
        shade(dst, x, painter);
    }
}

// The rows of a band: the blend lookup once, then `body`(painter, row pixels, y, span) per row with the band's
// painter and the row's full span, and the columns of that span (as `body` narrows it) fetched ahead of use two
// rows down, since a shape's rows cover about the same columns and the row just below would not arrive in time.
template <typename Pixel, typename RowBody>
void walkRows(const PF_LayerDef& output, const Orvane::Rect<int>& band, std::int32_t blendIndex, const WipeFunc& wipe,
              const RowBody& body) {
    withBlend<Pixel>(blendIndex, [&](auto blend) {
        const Painter<Pixel, decltype(blend)> painter(blend, wipe);
        for (int y = band.top; y < band.bottom; ++y) {
            RowSpan span(band.left, band.right);
            body(painter, rowOf<Pixel>(output, y), y, span);
            if (y + 2 < band.bottom) prefetchPixels<Pixel>(output, y + 2, span.left, span.right);
        }
    });
}

// Walks a band: the blend lookup once, the leaf's row terms once per row (`rowShader`(y, span) may narrow the
// row's span and returns its shade(Pixel& dst, int x, const Painter& painter)), and per pixel the skip-opaque test
// before any coverage work.
template <typename Pixel, typename RowShader>
void walkBand(const PF_LayerDef& output, const Orvane::Rect<int>& band, std::int32_t blendIndex, bool skipOpaque,
              const WipeFunc& wipe, RowShader rowShader) {
    walkRows<Pixel>(output, band, blendIndex, wipe, [&](const auto& painter, Pixel* row, int y, RowSpan& span) {
        const auto shade = rowShader(y, span);
        shadePixels(row, span.left, span.right, skipOpaque, shade, painter);
    });
}

// A shape pixel that is the same wherever the shape covers fully.
template <typename Pixel>
struct FullPixel {
    Pixel colour;
    AlphaOf<Pixel> alpha;
};

// walkBand for a shape whose row has one run of fully covered pixels: `rowShader`(y, span) returns the pair of the
// row's shade and that run (within the span), which is painted with `full` as one span (`Painter::paintRun`).
template <typename Pixel, typename RowShader>
void walkBandWithFullRuns(const PF_LayerDef& output, const Orvane::Rect<int>& band, std::int32_t blendIndex,
                          bool skipOpaque, const WipeFunc& wipe, const FullPixel<Pixel>& full, RowShader rowShader) {
    walkRows<Pixel>(output, band, blendIndex, wipe, [&](const auto& painter, Pixel* row, int y, RowSpan& span) {
        const auto [shade, run] = rowShader(y, span);
        shadePixels(row, span.left, run.begin, skipOpaque, shade, painter);
        painter.paintRun(row, run.begin, run.end, y, full.colour, full.alpha, skipOpaque);
        shadePixels(row, run.end, span.right, skipOpaque, shade, painter);
    });
}

// Up to kCapacity column runs of a row, kept sorted and disjoint by `merge`.
struct ColumnRuns {
    static constexpr std::size_t kCapacity = 8;
    std::array<ColumnRun, kCapacity> runs;
    std::size_t count = 0;

    // Adds a run (empty ones are dropped); beyond the capacity the last run grows to cover it.
    void add(ColumnRun run) {
        if (run.begin >= run.end) return;
        if (count == kCapacity) {
            runs[count - 1] = {std::min(runs[count - 1].begin, run.begin), std::max(runs[count - 1].end, run.end)};
            return;
        }
        runs[count++] = run;
    }
    // Sorts the runs and joins the ones that touch or overlap.
    void merge() {
        for (std::size_t i = 1; i < count; ++i) {  // a handful: insertion
            for (std::size_t k = i; k > 0 && runs[k].begin < runs[k - 1].begin; --k) std::swap(runs[k], runs[k - 1]);
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (kept > 0 && runs[i].begin <= runs[kept - 1].end) {
                runs[kept - 1].end = std::max(runs[kept - 1].end, runs[i].end);
            } else {
                runs[kept++] = runs[i];
            }
        }
        count = kept;
    }
    const ColumnRun* begin() const { return runs.data(); }
    const ColumnRun* end() const { return runs.data() + count; }
};

// walkBand for a shape whose coverage is 0 or 1 outside a few zones of each row, constant between them:
// `rowShader`(y, span) returns the row's shade, its zones (sorted, disjoint, within the span) and `inside`(x),
// whether pixel x of a stretch between zones is covered fully. Zones are shaded pixel by pixel; covered stretches
// are painted with `full` as one span (`Painter::paintRun`), the others left.
template <typename Pixel, typename RowShader>
void walkBandByZones(const PF_LayerDef& output, const Orvane::Rect<int>& band, std::int32_t blendIndex,
                     bool skipOpaque, const WipeFunc& wipe, const FullPixel<Pixel>& full, RowShader rowShader) {
    walkRows<Pixel>(output, band, blendIndex, wipe, [&](const auto& painter, Pixel* row, int y, RowSpan& span) {
        const auto [shade, zones, inside] = rowShader(y, span);
        int x = span.left;
        const auto stretch = [&](int end) {
            if (x < end && inside(x)) painter.paintRun(row, x, end, y, full.colour, full.alpha, skipOpaque);
        };
        for (const ColumnRun& zone : zones) {
            stretch(zone.begin);
            shadePixels(row, zone.begin, zone.end, skipOpaque, shade, painter);
            x = zone.end;
        }
        stretch(span.right);
        // Only the columns from the first zone to the last are worth fetching ahead.
        span = zones.count > 0 ? RowSpan(zones.begin()->begin, (zones.end() - 1)->end) : RowSpan(x, x);
    });
}

// The fill-and-stroke pixel of fill coverage F and stroke coverage S (`combineFillStroke`). Where the fill covers
// the pixel fully its integer pixel is opaque, and normal returns it unchanged whatever the stroke: only the
// opacity scales it, once per band. (Float normal could turn a -0 channel into +0 there, so float always combines.)
template <typename Pixel>
class FillOverStroke {
public:
    FillOverStroke(const Orvane::Color<float>& fillColour, const Orvane::Color<float>& strokeColour, float opacity)
        : fill(sourcePixel<Pixel>(fillColour)),
          stroke(sourcePixel<Pixel>(strokeColour)),
          opacity(opacity),
          inside(withAlpha(fill, DepthOf<Pixel>::toAlpha(static_cast<float>(DepthOf<Pixel>::kFull) * opacity))) {}

    // Whether every pixel the fill covers fully is `inside()`: at 8 and 16 bits.
    static constexpr bool kFullRuns = !std::is_same_v<Pixel, PF_PixelFloat>;

    Pixel operator()(double F, double S) const {
        if constexpr (kFullRuns) {
            if (F == 1.0) return inside;
        }
        return combineFillStroke(fill, stroke, F, S, opacity);
    }

    FullPixel<Pixel> insidePixel() const { return {inside, inside.alpha}; }

    // The row's run of pixels the fill covers fully, found by `findRun` (none in float).
    template <typename FindRun>
    ColumnRun fullRun(const RowSpan& span, const FindRun& findRun) const {
        if constexpr (kFullRuns) {
            return findRun();
        } else {
            return {span.left, span.left};
        }
    }

private:
    Pixel fill;
    Pixel stroke;
    float opacity;
    Pixel inside;
};

}  // namespace Drawer
