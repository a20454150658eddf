// Depth facts and the documented conversions between colours and the three depths.
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "sim/internal/pixel_traits.h"
#include "sim/world.h"

namespace Sim {

// Any bit count other than 8, 16 or 32 throws std::invalid_argument.
BitDepth bitDepthFromBits(int bits) {
    switch (bits) {
        case 8: return BitDepth::Eight;
        case 16: return BitDepth::Sixteen;
        case 32: return BitDepth::Float;
        default: throw std::invalid_argument("bit depth must be 8, 16 or 32, not " + std::to_string(bits));
    }
}

// Any depth not listed falls back to the 8-bit pixel size.
std::size_t pixelSize(BitDepth depth) {
    switch (depth) {
        case BitDepth::Sixteen: return sizeof(PF_Pixel16);
        case BitDepth::Float: return sizeof(PF_PixelFloat);
        default: return sizeof(PF_Pixel8);
    }
}

// FLOAT is tested before DEEP, so a world flagged with both counts as float.
BitDepth depthOf(const PF_LayerDef& world) {
    if (world.world_flags & PF_WorldFlag_FLOAT) return BitDepth::Float;
    if (world.world_flags & PF_WorldFlag_DEEP) return BitDepth::Sixteen;
    return BitDepth::Eight;
}

PF_PixelFormat pixelFormatOf(BitDepth depth) {
    switch (depth) {
        case BitDepth::Sixteen: return PF_PixelFormat_ARGB64;
        case BitDepth::Float: return PF_PixelFormat_ARGB128;
        default: return PF_PixelFormat_ARGB32;
    }
}

// Every depth is writable; DEEP or FLOAT is added to mark 16-bit or float.
A_long worldFlagsOf(BitDepth depth) {
    switch (depth) {
        case BitDepth::Sixteen: return PF_WorldFlag_WRITEABLE | PF_WorldFlag_DEEP;
        case BitDepth::Float: return PF_WorldFlag_WRITEABLE | PF_WorldFlag_FLOAT;
        default: return PF_WorldFlag_WRITEABLE;
    }
}

PF_Pixel8 toPixel8(const Color& c) { return storePixel<PF_Pixel8>(c.alpha, c.red, c.green, c.blue); }
PF_Pixel16 toPixel16(const Color& c) { return storePixel<PF_Pixel16>(c.alpha, c.red, c.green, c.blue); }
PF_PixelFloat toPixelFloat(const Color& c) { return storePixel<PF_PixelFloat>(c.alpha, c.red, c.green, c.blue); }

// Maps 0..255 onto 0..32768 with rounding. For example, 255 gives 32768, and 128 gives (4194304 +
// 127) / 255 = 16448.
A_u_short chan8To16(A_u_char v) { return static_cast<A_u_short>((v * 32768u + 127u) / 255u); }
A_u_char chan16To8(A_u_short v) {
    // Values above 32768 are clamped first. For example, 16384 gives (4177920 + 16384) / 32768 =
    // 128.
    const unsigned clamped = v > 32768u ? 32768u : v;
    return static_cast<A_u_char>((clamped * 255u + 16384u) / 32768u);
}
// Goes through storeChannel, as the toPixel functions do, so colour stores and pixel conversions
// round the same way.
A_u_char floatTo8(float v) { return storeChannel<PF_Pixel8>(v); }
A_u_short floatTo16(float v) { return storeChannel<PF_Pixel16>(v); }

namespace {

PF_Pixel16 to16(const PF_Pixel8& p) {
    return {chan8To16(p.alpha), chan8To16(p.red), chan8To16(p.green), chan8To16(p.blue)};
}
PF_PixelFloat toF(const PF_Pixel8& p) {
    return {p.alpha / 255.0f, p.red / 255.0f, p.green / 255.0f, p.blue / 255.0f};
}
PF_Pixel8 to8(const PF_Pixel16& p) {
    return {chan16To8(p.alpha), chan16To8(p.red), chan16To8(p.green), chan16To8(p.blue)};
}
PF_PixelFloat toF(const PF_Pixel16& p) {
    // 16-bit full scale is 32768, so 32768 becomes 1.0.
    return {p.alpha / 32768.0f, p.red / 32768.0f, p.green / 32768.0f, p.blue / 32768.0f};
}
PF_Pixel8 to8(const PF_PixelFloat& p) {
    return {floatTo8(p.alpha), floatTo8(p.red), floatTo8(p.green), floatTo8(p.blue)};
}
PF_Pixel16 to16(const PF_PixelFloat& p) {
    return {floatTo16(p.alpha), floatTo16(p.red), floatTo16(p.green), floatTo16(p.blue)};
}

// Row by row: the checked at() per pixel would cost more than the conversion itself.
template <typename From, typename To, typename Convert>
void convertPixels(const World& from, World& to, int top, int bottom, Convert convert) {
    // With zero width, at(0, y) would name a pixel that does not exist.
    if (from.width() == 0) return;
    for (int y = top; y < bottom; ++y) {
        // One pointer is taken per row because rows lie rowbytes apart, which can be more than
        // width times the pixel size.
        const From* in = &from.at<From>(0, y);
        To* out = &to.at<To>(0, y);
        for (int x = 0; x < from.width(); ++x) out[x] = convert(in[x]);
    }
}

// Rows top to bottom (exclusive) of a world of the same size.
void convertRows(const World& from, World& to, int top, int bottom) {
    if (from.depth() == to.depth()) {
        // Only width times the pixel size is copied, so padding at the end of each row is not
        // copied.
        const std::size_t rowBytes = static_cast<std::size_t>(from.width()) * pixelSize(from.depth());
        const auto* in = static_cast<const unsigned char*>(from.def()->data);
        auto* out = static_cast<unsigned char*>(to.def()->data);
        // A zero rowBytes skips the loop entirely.
        for (int y = top; rowBytes && y < bottom; ++y) {
            std::memcpy(out + static_cast<std::size_t>(y) * to.rowbytes(),
                        in + static_cast<std::size_t>(y) * from.rowbytes(), rowBytes);
        }
        return;
    }
    using P8 = PF_Pixel8;
    using P16 = PF_Pixel16;
    using PF = PF_PixelFloat;
    switch (from.depth()) {
        case BitDepth::Eight:
            if (to.depth() == BitDepth::Sixteen)
                convertPixels<P8, P16>(from, to, top, bottom, [](const P8& p) { return to16(p); });
            else
                convertPixels<P8, PF>(from, to, top, bottom, [](const P8& p) { return toF(p); });
            break;
        case BitDepth::Sixteen:
            if (to.depth() == BitDepth::Eight)
                convertPixels<P16, P8>(from, to, top, bottom, [](const P16& p) { return to8(p); });
            else
                convertPixels<P16, PF>(from, to, top, bottom, [](const P16& p) { return toF(p); });
            break;
        case BitDepth::Float:
            if (to.depth() == BitDepth::Eight)
                convertPixels<PF, P8>(from, to, top, bottom, [](const PF& p) { return to8(p); });
            else
                convertPixels<PF, P16>(from, to, top, bottom, [](const PF& p) { return to16(p); });
            break;
    }
}

}  // namespace

void convertInto(const World& from, World& to) { convertInto(from, to, nullptr); }

bool convertInto(const World& from, World& to, const World::StopCheck& stopped) {
    if (from.width() != to.width() || from.height() != to.height()) {
        throw std::invalid_argument("a world converts into one of its own size");
    }
    // Bands are sized by the wider row, so a band stays within kStopPieceBytes in both worlds.
    // With 4096-byte rows and a 65536-byte piece, a band is 16 rows.
    const std::size_t rowBytes = static_cast<std::size_t>(std::max(from.rowbytes(), to.rowbytes()));
    const int bandRows = stopped ? static_cast<int>(std::max<std::size_t>(1, World::kStopPieceBytes / rowBytes))
                                 : std::max(from.height(), 1);
    for (int top = 0; top < from.height(); top += bandRows) {
        // The stop check runs only between bands, never before the first one. A stopped conversion
        // therefore has written whole bands and returns false.
        if (top > 0 && stopped()) return false;
        convertRows(from, to, top, top + std::min(bandRows, from.height() - top));
    }
    return true;
}

World convert(const World& world, BitDepth depth) {
    // When the depth already matches, the world is returned unconverted.
    if (world.depth() == depth) return world;
    World out(world.width(), world.height(), depth);
    convertInto(world, out);
    return out;
}

}  // namespace Sim
