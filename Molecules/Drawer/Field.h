// The per-pixel field a curve or path stroke is drawn through: one double per cell of an integer area, the cell
// of (x, y) centred on the whole point (x, y). The field makers lower cells from several host threads at once,
// so every cell is an atomic; the field drawers read it after the makers are done.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "orvane/rect.h"
#include "orvane/vector.h"
#include "pf_effect.h"

namespace Drawer {

// One disc of a sampled stroke.
template <typename T>
struct PointWithValue {
    Orvane::Vector2<T> point;  // centre, in the field's coordinates
    T value;                   // radius
};

using FieldPoints = std::vector<PointWithValue<double>>;
using FieldCells = std::unique_ptr<std::atomic<double>[]>;

// What a cell holds until a disc reaches it; every field drawer reads it as outside the stroke.
inline constexpr double kUntouched = std::numeric_limits<double>::max();

// The largest field made: 2^26 cells (512 MiB). Perspective areas are not clipped to the output and can be huge
// at grazing angles; a larger field is refused as out of memory before anything is allocated.
inline constexpr std::int64_t kMaxFieldCells = std::int64_t(1) << 26;

inline std::int64_t rowLength(const Orvane::Rect<int>& area) {
    const std::int64_t columns = std::int64_t(area.right) - area.left;
    return columns > 0 ? columns : 0;
}

inline std::int64_t rowCount(const Orvane::Rect<int>& area) {
    const std::int64_t rows = std::int64_t(area.bottom) - area.top;
    return rows > 0 ? rows : 0;
}

// The cell of (x, y), which must lie in the area.
inline std::int64_t cellIndex(const Orvane::Rect<int>& area, int x, int y) {
    return (std::int64_t(y) - area.top) * rowLength(area) + (std::int64_t(x) - area.left);
}

// out := a field over the area with every cell untouched (an array even for no cells). Out of memory above
// kMaxFieldCells; a failed allocation throws std::bad_alloc.
PF_Err makeField(const Orvane::Rect<int>& area, FieldCells& out);

// Lowers the cell to the candidate unless it holds less; `seen` is the value last read. A lost exchange retries
// with the value found, without the caller's tests.
inline void lowerCell(std::atomic<double>& cell, double candidate, double seen) {
    while (candidate < seen && !cell.compare_exchange_weak(seen, candidate, std::memory_order_relaxed)) {
    }
}

}  // namespace Drawer
