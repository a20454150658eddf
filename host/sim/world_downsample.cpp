/*
 * Makes reduced-resolution copies of worlds by nearest-pixel sampling: each output pixel copies
 * the source pixel under its centre, and each extent is rounded up. downsampled allocates an
 * output of downsampledExtent per axis and passes it to downsampleInto. downsampleInto checks the
 * factors and the output's shape, works out the source column offsets once, and then fills rows in
 * ranges through rowsInPieces, so a stop check can end the work between ranges. Bad factors or a
 * wrong-sized output throw std::invalid_argument before any pixel is written.
 */
#include "sim/world_downsample.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "sim/internal/row_pieces.h"

namespace Sim {

bool validDownsample(const PF_RationalScale& factor) {
    // num > 0 is tested first, so the cast of num can never turn a negative value into a large
    // unsigned one.
    return factor.num > 0 && factor.den > 0 && static_cast<A_u_long>(factor.num) <= factor.den;
}

int downsampledExtent(int extent, const PF_RationalScale& factor) {
    // The product is taken in long long so extent × num cannot overflow int. Adding den - 1 rounds
    // up: extent 5 at 1/2 gives (5 + 1) / 2 = 3. A nonzero extent always gives at least one pixel.
    const long long scaled = static_cast<long long>(extent) * factor.num;
    return static_cast<int>((scaled + factor.den - 1) / factor.den);
}

namespace {

void requireValid(const PF_RationalScale& x, const PF_RationalScale& y) {
    if (!validDownsample(x) || !validDownsample(y)) throw std::invalid_argument("downsample factors lie in (0, 1]");
}

}  // namespace

World downsampled(const World& world, const PF_RationalScale& x, const PF_RationalScale& y) {
    requireValid(x, y);
    World out(downsampledExtent(world.width(), x), downsampledExtent(world.height(), y), world.depth());
    downsampleInto(world, out, x, y);
    return out;
}

void downsampleInto(const World& world, World& out, const PF_RationalScale& x, const PF_RationalScale& y) {
    downsampleInto(world, out, x, y, nullptr);
}

bool downsampleInto(const World& world, World& out, const PF_RationalScale& x, const PF_RationalScale& y,
                    const World::StopCheck& stopped) {
    requireValid(x, y);
    if (out.width() != downsampledExtent(world.width(), x) || out.height() != downsampledExtent(world.height(), y) ||
        out.depth() != world.depth()) {
        throw std::invalid_argument("a downsampled world goes into one of its size and depth");
    }
    const std::size_t size = pixelSize(world.depth());
    const PF_LayerDef& from = *world.def();
    PF_LayerDef& to = *out.def();
    // The source pixel under the centre of output pixel i: floor((i + 0.5) x den / num).
    const auto sourceOf = [](int i, const PF_RationalScale& f, int extent) {
        // Integer form of the centre formula. For example, i = 2 at 1/3 gives 5 × 3 / 2 = 7, the
        // middle of source pixels 6..8. The clamp is needed because rounding the extent up can put
        // the last centre past the edge: extent 5 at 1/2 maps output 2 to 5, which is clamped to
        // 4.
        const long long s = ((2LL * i + 1) * f.den) / (2LL * f.num);
        return static_cast<int>(std::min<long long>(s, extent - 1));
    };
    // The source column of each output column, worked out once rather than per row; at full width a row is one copy.
    const bool fullWidth = static_cast<A_u_long>(x.num) == x.den;
    std::vector<std::size_t> columns(fullWidth ? 0 : static_cast<std::size_t>(out.width()));
    for (std::size_t col = 0; col < columns.size(); ++col) {
        // The table holds byte offsets into a source row, so the inner loop needs no multiply.
        columns[col] = static_cast<std::size_t>(sourceOf(static_cast<int>(col), x, world.width())) * size;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(out.width()) * size;
    // The boolean from rowsInPieces is returned unchanged. rowBytes is the size of one output row.
    return rowsInPieces(nullptr, 1, 0, out.height(), rowBytes, stopped, [&](long long top, long long bottom) {
        for (long long row = top; row < bottom; ++row) {
            const auto* src = static_cast<const unsigned char*>(from.data) +
                              static_cast<std::size_t>(sourceOf(static_cast<int>(row), y, world.height())) *
                                  from.rowbytes;
            // Each destination row starts at to.rowbytes steps, and only rowBytes bytes are
            // written, so the output's padding is never touched.
            auto* dst = static_cast<unsigned char*>(to.data) + static_cast<std::size_t>(row) * to.rowbytes;
            if (fullWidth) {
                std::memcpy(dst, src, rowBytes);
                continue;
            }
            for (std::size_t col = 0; col < columns.size(); ++col)
                std::memcpy(dst + col * size, src + columns[col], size);
        }
    });
}

}  // namespace Sim
