// Discs, rings and arcs, filled, stroked or both. The Circle atom fills a CircleDrawerParameters block per drawn
// instance and calls CircleDrawer::execute, which picks the leaf by draw mode and completion.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Drawer/Drawer.h"

namespace Drawer {

struct CircleDrawerParameters {
    std::int32_t threadCount = 1;
    std::int32_t blendIndex = 0;
    Vector center;              // output pixels, x right, y down
    double size = 0.0;          // diameter without the stroke
    double holeRatio = 0.0;     // hole radius (radius + 0.5) x holeRatio - 0.5; faded circles: the core ratio
    double completion = 1.0;    // swept fraction of the turn; at or below 0.9999 an arc
    double sweepStart = 0.0;    // 0..1: where the arc lies in the part of the turn it leaves free
    double fadePower = 1.0;     // faded circles only
    bool invert = false;        // faded circles only
    double strokeWidth = 0.0;   // outside the outer edge and inside the hole's edge
    std::int32_t drawMode = 1;  // 1 fill, 2 stroke, 3 fill and stroke
    Orvane::Color<float> fillColor;
    Orvane::Color<float> strokeColor;
    double startAngle = 0.0;    // radians, the arc's reference direction
    double opacity = 1.0;       // written into both colour alphas by the drawers
    Common::WipeParameters wipe;
    double rotation = 0.0;      // radians, turns the wipe box
    bool flipX = false;
    bool flipY = false;
    // Caches the drawers write, one entry per column of the drawn area: x - center.x (its absolute value for the
    // whole-circle leaves) and its square.
    std::vector<double> columnOffsets;
    std::vector<double> columnOffsetsSquared;
};

// The ring's radii and the constants that decide most pixels without a square root.
struct RingGeometry {
    RingGeometry(double radius, double holeRatio, double strokeWidth);

    double r;               // outer edge
    double h;               // hole edge
    double w;               // stroke width
    double outerStroke;     // r + w
    double innerStroke;     // h - w
    double innerSquare;     // |dx| and |dy| below it: wholly inside the outer edge
    double holeOuter;       // |dx| and |dy| above it: wholly outside the hole
    double holeSquare;      // |dx| and |dy| below it: wholly in the hole
    double fillReject;      // d² above it: outside the fill
    double strokeInnerReject;  // d² below it: inside the inner stroke
    double strokeOuterReject;  // d² above it: outside the outer stroke
    double fillCap;         // thin rings and vanishing discs draw fainter
    double strokeCap;
    bool thin;              // ring thinner than 0.1 px: one band over ring and strokes

    // The Stroke leaf's circular bands at distance d from the centre, without its base alpha.
    double strokeBands(double d) const {
        if (thin) return ramp(outerStroke - d) * ramp(d - innerStroke);
        if (d > r - 0.5) return ramp(outerStroke - d) * ramp(d - r);
        if (d < holeOuter) return ramp(h - d) * ramp(d - innerStroke);
        return 0.0;
    }
};

class CircleDrawer : public DrawerBase<CircleDrawerParameters> {
public:
    // Returns the host error code; a draw mode outside 1..3 draws and polls nothing.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, CircleDrawerParameters* params);

    CircleDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                 PF_LayerDef* output, CircleDrawerParameters* params);

protected:
    struct ColumnRun {
        int begin = 0;
        int end = 0;  // exclusive
    };
    // The columns of [left, right) in the row at squared distance ady2 from the centre whose pixels the fill
    // covers fully (both edge ramps 1): one run on each side of the centre, empty ones with begin == end. Found by
    // the per-pixel test itself at the runs' ends (the distance grows monotonically away from the centre), so
    // these are exactly the pixels the coverage formula gives the full alpha.
    std::array<ColumnRun, 2> fullRuns(double ady2, int left, int right) const;
    // The columns of [left, right) in that row whose squared distance from the centre is at most `reject`, found
    // by the same test at the ends: every pixel beyond them is rejected by it.
    ColumnRun withinReject(double ady2, double reject, int left, int right) const;
    // Calls `pixels(begin, end)` on the columns of [left, right) outside those runs and `fullRun(begin, end)` on
    // the runs, left to right.
    template <typename Pixels, typename FullRun>
    void splitAtFullRuns(double ady2, int left, int right, const Pixels& pixels, const FullRun& fullRun) const {
        int x = left;
        for (const ColumnRun& run : fullRuns(ady2, left, right)) {
            if (run.begin == run.end) continue;
            pixels(x, run.begin);
            fullRun(run.begin, run.end);
            x = run.end;
        }
        pixels(x, right);
    }

    // Walks the band's pixels that are not skipped and whose squared distance d2 from the centre lies within
    // [innerReject, outerReject], handing each to `paint(painter, dst, x, y, dx, dy, d2)` with the band's painter.
    template <typename Pixel, typename Paint>
    void forEachRingPixel(const Orvane::Rect<int>& band, double innerReject, double outerReject,
                          const Paint& paint) const {
        const double* dxOf = params->columnOffsets.data();
        const double* dx2Of = params->columnOffsetsSquared.data();
        withBlend<Pixel>(params->blendIndex, [&](auto blend) {
            const Painter<Pixel, decltype(blend)> painter(blend, wipeFunc);
            for (int y = band.top; y < band.bottom; ++y) {
                Pixel* row = rowOf<Pixel>(*output, y);
                const double dy = y - params->center.y;
                const double ady2 = dy * dy;
                for (int x = band.left; x < band.right; ++x) {
                    Pixel& dst = row[x];
                    if (skipped(dst)) continue;
                    const double dx = dxOf[x - area.left];
                    const double d2 = dx2Of[x - area.left] + ady2;
                    if (d2 < innerReject || d2 > outerReject) continue;
                    paint(painter, dst, x, y, dx, dy, d2);
                }
            }
        });
    }

    double radius;
    RingGeometry ring;

private:
    enum class Offsets { Absolute, Signed };
    // Writes the block's column caches for `area` (left as they are when it has no column).
    void cacheColumns(Offsets offsets);
};

}  // namespace Drawer
