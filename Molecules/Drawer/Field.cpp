/*
 * Allocates one atomic cell per pixel of an area and marks each untouched; areas above
 * kMaxFieldCells are refused before anything is allocated.
 */
#include "Drawer/Field.h"

namespace Drawer {

PF_Err makeField(const Orvane::Rect<int>& area, FieldCells& out) {
    const std::int64_t columns = rowLength(area);
    const std::int64_t rows = rowCount(area);
    // Dividing the limit avoids an overflowing product: 8192 columns allow at most 8192 rows. Zero
    // columns skip the test.
    if (columns != 0 && rows > kMaxFieldCells / columns) return PF_Err_OUT_OF_MEMORY;
    const std::int64_t cells = columns * rows;
    out.reset(new std::atomic<double>[static_cast<std::size_t>(cells)]);
    for (std::int64_t i = 0; i < cells; ++i) out[i].store(kUntouched, std::memory_order_relaxed);
    return PF_Err_NONE;
}

}  // namespace Drawer
