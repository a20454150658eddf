/*
 * Splits a shape's pixel area into horizontal slabs so that no slab holds more than one abort
 * poll's worth of estimated work per host thread. slabCount sizes the split, slabOf gives slab i
 * of an even split, and SlabWalk hands out slabs of a fixed row count from top to bottom until
 * done().
 */
#include "Drawer/RowSlabs.h"

#include <algorithm>

#include "orvane/utility/abort_budget.h"

namespace Drawer {

int slabCount(const Orvane::Rect<int>& area, std::int64_t pixelWork, int shares, int minRows) {
    const std::int64_t rows = area.height();
    const std::int64_t width = area.width();
    // An empty or inverted area counts as a single slab.
    if (rows <= 0 || width <= 0) return 1;
    // Example: a row 2048 pixels wide at pixel work 8 costs 16384.
    const std::int64_t rowWork = width * std::clamp<std::int64_t>(pixelWork, 1, kMaxPixelWork);
    const std::int64_t slabWork =
        Orvane::AbortBudget::kUnitsPerPoll * kPixelWorkPerAbortUnit * std::max<std::int64_t>(shares, 1);
    // Most shapes (small sprites by the million) are one slab: told by a multiplication, not by the divisions below.
    if (static_cast<unsigned __int128>(rowWork) * static_cast<unsigned __int128>(rows) <=
        static_cast<unsigned __int128>(slabWork))
        return 1;
    // Rows that fit one slab's work, rounded down: the slabs' share of the rows then never exceeds it.
    const std::int64_t rowsByWork = std::max<std::int64_t>(slabWork / rowWork, 1);
    const std::int64_t thinnest = std::max<std::int64_t>(minRows, 1);
    // Example: 1000 rows with rowsByWork 64 give byWork 16. With minRows 100 the cap of rows / 100
    // = 10 wins, so the result is 10 slabs of 100 rows each.
    const std::int64_t byWork = (rows + rowsByWork - 1) / rowsByWork;
    return static_cast<int>(std::clamp<std::int64_t>(std::min(byWork, rows / thinnest), 1, rows));
}

Orvane::Rect<int> slabOf(const Orvane::Rect<int>& area, int i, int count) {
    // A single slab is the area itself, with no division needed.
    if (count == 1 && i == 0) return area;
    const std::int64_t rows = area.height();
    // The boundaries are computed in 64 bits and differ by at most one row, and the last slab ends
    // at area.bottom. Example: 10 rows in 3 slabs give 3, 3 and 4 rows.
    return Orvane::Rect<int>(area.left, area.top + static_cast<int>(rows * i / count), area.right,
                             area.top + static_cast<int>(rows * (i + 1) / count));
}

SlabWalk::SlabWalk(const Orvane::Rect<int>& area, std::int64_t pixelWork, int shares, int minRows)
    : area_(area), top_(area.top) {
    const std::int64_t height = std::max<std::int64_t>(area.height(), 1);
    const int count = slabCount(area, pixelWork, shares, minRows);
    // The rows per slab are rounded up, so the walk can use fewer slabs than count. Example: 10
    // rows with count 4 give slabs of 3, 3, 3 and 1. Because height is at least 1, rows_ is never
    // 0.
    rows_ = count == 1 ? static_cast<int>(height) : static_cast<int>((height + count - 1) / count);
}

Orvane::Rect<int> SlabWalk::next() {
    // The sum is formed in 64 bits so that top_ + rows_ cannot overflow an int before it is
    // clamped to the bottom.
    const int bottom = static_cast<int>(std::min<std::int64_t>(std::int64_t(top_) + rows_, area_.bottom));
    const Orvane::Rect<int> slab(area_.left, top_, area_.right, bottom);
    top_ = bottom;
    return slab;
}

}  // namespace Drawer
