#include "Drawer/FieldMaker.h"

#include <cmath>
#include <cstddef>

namespace Drawer {

namespace {

// A bound already floored or ceiled, clamped to [low, high] before it becomes an int (NaN gives low).
int clampBound(double v, int low, int high) {
    if (!(v > low)) return low;
    if (!(v < high)) return high;
    return static_cast<int>(v);
}

// Calls body(cell, x - cx, (y - cy)^2) for the cells from floor(left), floor(top) up to ceil(right), ceil(bottom)
// (exclusive), clipped to the field's area.
template <typename Body>
void forEachWindowCell(const Orvane::Rect<int>& area, std::atomic<double>* cells, Orvane::Vector2<double> centre,
                       double left, double top, double right, double bottom, Body&& body) {
    const int x0 = clampBound(std::floor(left), area.left, area.right);
    const int y0 = clampBound(std::floor(top), area.top, area.bottom);
    const int x1 = clampBound(std::ceil(right), area.left, area.right);
    const int y1 = clampBound(std::ceil(bottom), area.top, area.bottom);
    if (y0 >= y1 || x0 >= x1) return;
    for (int y = y0; y < y1; ++y) {
        const double dy = y - centre.y;
        const double dy2 = dy * dy;
        std::atomic<double>* row = cells + cellIndex(area, x0, y);
        for (int x = x0; x < x1; ++x) body(row[x - x0], x - centre.x, dy2);
    }
}

// The discs of share i of n.
template <typename P, typename Fold>
PF_Err foldShare(const P& params, int i, int n, Fold&& fold) {
    if (n <= 0 || i < 0) return PF_Err_NONE;
    const FieldPoints& points = *params.points;
    std::atomic<double>* cells = params.field->get();
    for (std::size_t k = static_cast<std::size_t>(i); k < points.size(); k += static_cast<std::size_t>(n)) {
        fold(cells, points[k]);
    }
    return PF_Err_NONE;
}

}  // namespace

PF_Err DistanceMaker::operator()(int i, int n) const {
    const double w = params->strokeWidth;
    const Orvane::Rect<int> area = params->area;
    return foldShare(*params, i, n, [w, area](std::atomic<double>* cells, const PointWithValue<double>& disc) {
        const double cx = disc.point.x;
        const double cy = disc.point.y;
        const double v = disc.value;
        const double h = w + v + 0.5;
        const double limit = (h + 0.5) * (h + 0.5);
        forEachWindowCell(area, cells, disc.point, cx - h - 0.5, cy - h - 0.5, cx + h + 0.5, cy + h + 0.5,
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

PF_Err AlphaMaker::operator()(int i, int n) const {
    const double R = params->radius;
    const Orvane::Rect<int> area = params->area;
    return foldShare(*params, i, n, [R, area](std::atomic<double>* cells, const PointWithValue<double>& disc) {
        const double cx = disc.point.x;
        const double cy = disc.point.y;
        const double v = disc.value;
        const double k = R / v;
        forEachWindowCell(area, cells, disc.point, cx - v - 0.5, cy - v - 0.5, cx + v + 0.5, cy + v + 0.5,
                          [k](std::atomic<double>& cell, double dx, double dy2) {
                              const double c = cell.load(std::memory_order_relaxed);
                              const double A = std::sqrt(dx * dx + dy2) * k;
                              if (c <= A) return;
                              lowerCell(cell, A, c);
                          });
    });
}

}  // namespace Drawer
