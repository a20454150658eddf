// Comparing worlds pixel by pixel, with a readable first difference.
#include <cstring>
#include <sstream>

#include "sim/world.h"

namespace Sim {

namespace {

// Prints width, height and the BitDepth value cast to int; used only in the message for worlds
// whose shapes differ.
std::string describe(const PF_LayerDef& w) {
    std::ostringstream s;
    s << w.width << " x " << w.height << " at " << static_cast<int>(depthOf(w)) << " bits";
    return s.str();
}

// Rows are addressed through rowbytes rather than width, so padded rows are read at the right
// place; x and y must be in range, as firstDifference ensures. Nine significant digits are enough
// to tell any two distinct floats apart. A depth outside the three cases leaves the text empty.
std::string pixelText(const PF_LayerDef& w, int x, int y) {
    const unsigned char* row = static_cast<const unsigned char*>(w.data) + static_cast<std::size_t>(y) * w.rowbytes;
    std::ostringstream s;
    switch (depthOf(w)) {
        case BitDepth::Eight: {
            const auto& p = reinterpret_cast<const PF_Pixel8*>(row)[x];
            s << "{a " << int(p.alpha) << ", r " << int(p.red) << ", g " << int(p.green) << ", b " << int(p.blue) << "}";
            break;
        }
        case BitDepth::Sixteen: {
            const auto& p = reinterpret_cast<const PF_Pixel16*>(row)[x];
            s << "{a " << p.alpha << ", r " << p.red << ", g " << p.green << ", b " << p.blue << "}";
            break;
        }
        case BitDepth::Float: {
            const auto& p = reinterpret_cast<const PF_PixelFloat*>(row)[x];
            s.precision(9);
            s << "{a " << p.alpha << ", r " << p.red << ", g " << p.green << ", b " << p.blue << "}";
            break;
        }
    }
    return s.str();
}

}  // namespace

// Returns an empty string when the pixels match and a message otherwise; samePixels relies on that
// empty result. Shape is checked first, so both buffers can then be walked with a's width and
// height.
std::string firstDifference(const PF_LayerDef& a, const PF_LayerDef& b) {
    if (a.width != b.width || a.height != b.height || depthOf(a) != depthOf(b)) {
        return "worlds differ in shape: " + describe(a) + " vs " + describe(b);
    }
    // Empty worlds of equal shape count as equal even with null data, which is why this test comes
    // before the null check.
    if (a.width == 0 || a.height == 0) return {};
    if (!a.data || !b.data) return "a world has no pixels";
    const std::size_t rowLength = static_cast<std::size_t>(a.width) * pixelSize(depthOf(a));
    const std::size_t size = pixelSize(depthOf(a));
    for (int y = 0; y < a.height; ++y) {
        const auto* ra = static_cast<const unsigned char*>(a.data) + static_cast<std::size_t>(y) * a.rowbytes;
        const auto* rb = static_cast<const unsigned char*>(b.data) + static_cast<std::size_t>(y) * b.rowbytes;
        // Only width × pixel size bytes per row are compared, so padding never counts. The
        // comparison is bytewise: float 0.0 and -0.0 differ, while identical NaN bits are equal. A
        // matching row is skipped whole; only a differing row is scanned pixel by pixel.
        if (std::memcmp(ra, rb, rowLength) == 0) continue;
        for (int x = 0; x < a.width; ++x) {
            if (std::memcmp(ra + x * size, rb + x * size, size) != 0) {
                return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) +
                       "): " + pixelText(a, x, y) + " vs " + pixelText(b, x, y);
            }
        }
    }
    return {};
}

bool samePixels(const PF_LayerDef& a, const PF_LayerDef& b) { return firstDifference(a, b).empty(); }

}  // namespace Sim
