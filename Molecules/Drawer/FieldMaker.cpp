#include "Drawer/FieldMaker.h"

#include <algorithm>
#include <cmath>

namespace Drawer {

namespace {

// A bound already floored or ceiled, clamped to [low, high] before it becomes an int (NaN gives low).
int clampBound(double v, int low, int high) {
    if (!(v > low)) return low;
    if (!(v < high)) return high;
    return static_cast<int>(v);
}

// The cells [x0, x1) x [y0, y1) a disc visits; empty when x0 >= x1 or y0 >= y1.
struct Window {
    int x0, y0, x1, y1;
};

// The cells from floor(left), floor(top) up to ceil(right), ceil(bottom) (exclusive), clipped to the field's area.
Window windowOf(const Orvane::Rect<int>& area, double left, double top, double right, double bottom) {
    return {clampBound(std::floor(left), area.left, area.right), clampBound(std::floor(top), area.top, area.bottom),
            clampBound(std::ceil(right), area.left, area.right), clampBound(std::ceil(bottom), area.top, area.bottom)};
}

std::int64_t cellCount(const Window& w) {
    if (w.y0 >= w.y1 || w.x0 >= w.x1) return 0;
    return (std::int64_t(w.x1) - w.x0) * (std::int64_t(w.y1) - w.y0);
}

// How far past its centre a distance disc writes: its radius, the stroke band and the outline's half pixel.
double distanceReach(double strokeWidth, const PointWithValue<double>& disc) { return strokeWidth + disc.value + 0.5; }

Window distanceWindow(const Orvane::Rect<int>& area, double reach, const PointWithValue<double>& disc) {
    const double cx = disc.point.x;
    const double cy = disc.point.y;
    return windowOf(area, cx - reach - 0.5, cy - reach - 0.5, cx + reach + 0.5, cy + reach + 0.5);
}

Window alphaWindow(const Orvane::Rect<int>& area, const PointWithValue<double>& disc) {
    const double cx = disc.point.x;
    const double cy = disc.point.y;
    const double v = disc.value;
    return windowOf(area, cx - v - 0.5, cy - v - 0.5, cx + v + 0.5, cy + v + 0.5);
}

// Calls body(cell, x - cx, (y - cy)^2) for the cells of the window.
template <typename Body>
void forEachWindowCell(const Orvane::Rect<int>& area, std::atomic<double>* cells, Orvane::Vector2<double> centre,
                       const Window& w, Body&& body) {
    if (cellCount(w) == 0) return;
    for (int y = w.y0; y < w.y1; ++y) {
        const double dy = y - centre.y;
        const double dy2 = dy * dy;
        std::atomic<double>* row = cells + cellIndex(area, w.x0, y);
        for (int x = w.x0; x < w.x1; ++x) body(row[x - w.x0], x - centre.x, dy2);
    }
}

// The discs of share i of n of the run.
template <typename P, typename Fold>
PF_Err foldShare(const P& params, const DiscRun& run, int i, int n, Fold&& fold) {
    if (n <= 0 || i < 0) return PF_Err_NONE;
    const FieldPoints& points = *params.points;
    const std::size_t last = std::min(run.last, points.size());
    std::atomic<double>* cells = params.field->get();
    for (std::size_t k = run.first + static_cast<std::size_t>(i); k < last; k += static_cast<std::size_t>(n)) {
        fold(cells, points[k]);
    }
    return PF_Err_NONE;
}

}  // namespace

PF_Err DistanceMaker::operator()(int i, int n) const {
    const double w = params->strokeWidth;
    const Orvane::Rect<int> area = params->area;
    return foldShare(*params, run, i, n, [w, area](std::atomic<double>* cells, const PointWithValue<double>& disc) {
        const double v = disc.value;
        const double h = distanceReach(w, disc);
        const double limit = (h + 0.5) * (h + 0.5);
        forEachWindowCell(area, cells, disc.point, distanceWindow(area, h, disc),
                          [v, limit](std::atomic<double>& cell, double dx, double dy2) {
                              const double c = cell.load(std::memory_order_relaxed);
                              if (c < -0.5) return;
                              const double d2 = dx * dx + dy2;
                              if (d2 > limit) return;
                              const double D = std::sqrt(d2) - v - 0.5;
                              if (D > c) return;
                              lowerCell(cell, D, c);
                          });
    });
}

std::int64_t DistanceMaker::cellsOf(const DistanceMakerParameters& params, std::size_t k) {
    const PointWithValue<double>& disc = (*params.points)[k];
    return cellCount(distanceWindow(params.area, distanceReach(params.strokeWidth, disc), disc));
}

PF_Err AlphaMaker::operator()(int i, int n) const {
    const double R = params->radius;
    const Orvane::Rect<int> area = params->area;
    return foldShare(*params, run, i, n, [R, area](std::atomic<double>* cells, const PointWithValue<double>& disc) {
        const double k = R / disc.value;
        forEachWindowCell(area, cells, disc.point, alphaWindow(area, disc),
                          [k](std::atomic<double>& cell, double dx, double dy2) {
                              const double c = cell.load(std::memory_order_relaxed);
                              const double A = std::sqrt(dx * dx + dy2) * k;
                              if (c <= A) return;
                              lowerCell(cell, A, c);
                          });
    });
}

std::int64_t AlphaMaker::cellsOf(const AlphaMakerParameters& params, std::size_t k) {
    return cellCount(alphaWindow(params.area, (*params.points)[k]));
}

}  // namespace Drawer
