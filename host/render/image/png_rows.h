// World rows as PNG rows: RGBA samples in the file's order (big-endian at 16 bits), one typed loop per depth.
#pragma once

#include <cstddef>
#include <cstdint>

#include "png_channels.h"

namespace Render {

template <typename Pixel>
const Pixel* worldRow(const PF_EffectWorld& world, A_long y) {
    return reinterpret_cast<const Pixel*>(static_cast<const char*>(world.data) + std::ptrdiff_t{y} * world.rowbytes);
}

// Bytes of one PNG row (without its filter byte).
template <typename Pixel>
size_t pngRowBytes(A_long width) {
    return size_t(width) * 4 * sizeof(typename PngChannel<Pixel>::Sample);
}

template <typename Pixel>
void rowToPng(const Pixel* row, A_long width, uint8_t* out) {
    using Channel = PngChannel<Pixel>;
    using Sample = typename Channel::Sample;
    for (A_long x = 0; x < width; ++x) {
        const Pixel& p = row[x];
        const Sample samples[4] = {Channel::toPng(p.red), Channel::toPng(p.green), Channel::toPng(p.blue),
                                   Channel::toPng(p.alpha)};
        uint8_t* pixel = out + size_t(x) * 4 * sizeof(Sample);
        for (int i = 0; i < 4; ++i) {
            if constexpr (sizeof(Sample) == 1) {
                pixel[i] = samples[i];
            } else {
                pixel[2 * i] = static_cast<uint8_t>(samples[i] >> 8);
                pixel[2 * i + 1] = static_cast<uint8_t>(samples[i] & 0xff);
            }
        }
    }
}

}  // namespace Render
