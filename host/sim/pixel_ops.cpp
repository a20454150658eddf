#include "sim/internal/pixel_ops.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>

#include "sim/internal/composite_pixel.h"
#include "sim/internal/pixel_traits.h"
#include "sim/internal/row_pieces.h"
#include "sim/thread_pool.h"
#include "sim/world.h"

namespace Sim {

namespace {

// A rectangle in 64 bits so that no clipping arithmetic overflows.
struct Box {
    long long left, top, right, bottom;
    long long width() const { return std::max(0LL, right - left); }
    long long height() const { return std::max(0LL, bottom - top); }
};

Box boxOf(const PF_Rect* r, const PF_EffectWorld& world) {
    if (!r) return {0, 0, world.width, world.height};
    return {r->left, r->top, r->right, r->bottom};
}

Box intersect(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

Box shiftedBox(const Box& b, long long dx, long long dy) {
    return {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
}

// A usable world: sane sizes, and rows long enough for their pixels.
bool hasPixels(const PF_EffectWorld& world) {
    if (world.width < 0 || world.height < 0) return false;
    if (world.width == 0 || world.height == 0) return true;
    const long long rowLength = static_cast<long long>(world.width) * static_cast<long long>(pixelSize(depthOf(world)));
    return world.data && world.rowbytes >= rowLength;
}

template <typename Pixel>
Pixel* row(const PF_EffectWorld& world, long long y) {
    return reinterpret_cast<Pixel*>(static_cast<unsigned char*>(world.data) + y * world.rowbytes);
}

// Source area and destination offset of a transfer, both clipped to their worlds.
struct Span {
    Box src;
    long long dx, dy;
};

Span clip(const Box& src, const PF_EffectWorld& srcWorld, long long dx, long long dy, const PF_EffectWorld& dstWorld) {
    Box s = intersect(src, {0, 0, srcWorld.width, srcWorld.height});
    s = intersect(s, shiftedBox({0, 0, dstWorld.width, dstWorld.height}, -dx, -dy));
    return {s, dx, dy};
}

// Below this many pixels work stays on the calling thread: handing it to the pool would cost more.
constexpr long long kMinBandedPixels = 1 << 15;
constexpr long long kMinBandRows = 8;

// Calls rows(top, bottom) over the `height` rows from `top`, each `width` pixels of `pixelBytes`: in row bands on the
// pool for large areas, and in pieces with the stop heard between them when there is a stop check. False when the
// stop came first.
template <typename Rows>
bool inBands(ThreadPool* pool, long long top, long long height, long long width, std::size_t pixelBytes,
             const World::StopCheck& stopped, const Rows& rows) {
    const long long bands = !pool || height * width < kMinBandedPixels
                                ? 1
                                : std::min<long long>(pool->threadCount(), height / kMinBandRows);
    return rowsInPieces(pool, bands, top, height, static_cast<std::size_t>(width) * pixelBytes, stopped, rows);
}

// Whether the pixel memory of the two worlds overlaps (the same world, or one inside the other).
bool sharesPixels(const PF_EffectWorld& a, const PF_EffectWorld& b) {
    const auto* aBegin = static_cast<const unsigned char*>(a.data);
    const auto* bBegin = static_cast<const unsigned char*>(b.data);
    const auto bytes = [](const PF_EffectWorld& w) { return static_cast<std::size_t>(w.rowbytes) * w.height; };
    return std::less<>()(aBegin, bBegin + bytes(b)) && std::less<>()(bBegin, aBegin + bytes(a));
}

bool copyAnyDepth(const PF_EffectWorld& src, PF_EffectWorld& dst, const Span& span, ThreadPool* pool,
                  const World::StopCheck& stopped) {
    if (span.src.width() == 0 || span.src.height() == 0) return true;
    // Overlapping worlds keep one pass, in which memmove sees each row whole.
    if (sharesPixels(src, dst)) pool = nullptr;
    const std::size_t bytes = static_cast<std::size_t>(span.src.width()) * pixelSize(depthOf(src));
    const std::size_t offset = static_cast<std::size_t>(span.src.left) * pixelSize(depthOf(src));
    const std::size_t dstOffset = static_cast<std::size_t>(span.src.left + span.dx) * pixelSize(depthOf(src));
    return inBands(pool, span.src.top, span.src.height(), span.src.width(), pixelSize(depthOf(src)), stopped,
                   [&](long long top, long long bottom) {
                       for (long long y = top; y < bottom; ++y) {
                           std::memmove(row<unsigned char>(dst, y + span.dy) + dstOffset,
                                        row<unsigned char>(src, y) + offset, bytes);
                       }
                   });
}

// Every 8-bit channel value over the full scale, divided once: the same doubles as dividing per pixel.
std::array<double, 256> eightBitUnits() {
    std::array<double, 256> units{};
    for (int v = 0; v < 256; ++v) units[v] = v / fullScale<PF_Pixel8>();
    return units;
}
const std::array<double, 256> kEightBitUnits = eightBitUnits();

template <typename Pixel>
Normalised normalise(const Pixel& p) {
    if constexpr (std::is_same_v<Pixel, PF_Pixel8>) {
        return {kEightBitUnits[p.alpha], kEightBitUnits[p.red], kEightBitUnits[p.green], kEightBitUnits[p.blue]};
    } else {
        constexpr double s = fullScale<Pixel>();
        return {p.alpha / s, p.red / s, p.green / s, p.blue / s};
    }
}

// IN_FRONT at 8 and 16 bits where its arithmetic gives stored pixels back unchanged: a source that shows nothing
// leaves the destination (all zero where that is clear), an opaque source at full opacity replaces it. Channels
// beyond the full scale, which the rounding rule would clamp, take the general path.
template <typename Pixel>
bool inFrontShortcut(const Pixel& s, Pixel& d, double opacity, bool rgbOnly) {
    constexpr auto full = static_cast<ChannelOf<Pixel>>(fullScale<Pixel>());
    const auto inRange = [](const Pixel& p) {
        return p.alpha <= full && p.red <= full && p.green <= full && p.blue <= full;
    };
    if (s.alpha == 0 || opacity == 0.0) {
        if (!inRange(d)) return false;
        if (d.alpha == 0) d = Pixel{};
        return true;
    }
    if (s.alpha == full && opacity == 1.0 && inRange(s) && d.alpha <= full) {
        const auto alpha = d.alpha;
        d = s;
        if (rgbOnly) d.alpha = alpha;
        return true;
    }
    return false;
}

// Source rows [top, bottom) of the span composited into the destination by the mode M.
template <typename Pixel, PF_TransferMode M>
void compositeRows(const PF_EffectWorld& src, PF_EffectWorld& dst, const Span& span, const PF_CompositeMode& mode,
                   double opacity, long long top, long long bottom) {
    constexpr bool floatWorld = depthOfPixel<Pixel>() == BitDepth::Float;
    for (long long y = top; y < bottom; ++y) {
        const Pixel* in = row<Pixel>(src, y);
        Pixel* out = row<Pixel>(dst, y + span.dy) + span.dx;
        for (long long x = span.src.left; x < span.src.right; ++x) {
            if constexpr (M == PF_Xfer_IN_FRONT && !floatWorld) {
                if (inFrontShortcut(in[x], out[x], opacity, mode.rgb_only)) continue;
            }
            const Normalised s = normalise(in[x]);
            const Normalised d = normalise(out[x]);
            const PixelSite site{x + span.dx, y + span.dy, floatWorld};
            const Normalised r = Composite::compositeAs<M>(mode, opacity, s, d, site);
            out[x] = storePixel<Pixel>(r.alpha, r.red, r.green, r.blue);
        }
    }
}

// Row bands on the host's threads for large areas, as a real host spreads its compositing; worlds that share
// pixels keep one top-to-bottom pass, since a band could then read rows another band has already written.
template <typename Pixel>
bool composite(const PF_EffectWorld& src, PF_EffectWorld& dst, const Span& span, const PF_CompositeMode& mode,
               double opacity, ThreadPool* pool, const World::StopCheck& stopped) {
    if (sharesPixels(src, dst)) pool = nullptr;
    bool whole = true;
    Composite::withMode(mode.xfer, [&](auto m) {
        whole = inBands(pool, span.src.top, span.src.height(), span.src.width(), sizeof(Pixel), stopped,
                        [&](long long top, long long bottom) {
                            compositeRows<Pixel, decltype(m)::value>(src, dst, span, mode, opacity, top, bottom);
                        });
    });
    return whole;
}

template <typename Pixel>
bool fillPixels(PF_EffectWorld& world, const Box& box, const Pixel& pixel, ThreadPool* pool,
                const World::StopCheck& stopped) {
    return inBands(pool, box.top, box.height(), box.width(), sizeof(Pixel), stopped,
                   [&](long long top, long long bottom) {
                       for (long long y = top; y < bottom; ++y) {
                           Pixel* r = row<Pixel>(world, y);
                           std::fill(r + box.left, r + box.right, pixel);
                       }
                   });
}

PF_Err doneOrStopped(bool whole) { return whole ? PF_Err_NONE : PF_Interrupt_CANCEL; }

}  // namespace

PF_Err copyRect(const PF_EffectWorld& src, PF_EffectWorld& dst, const PF_Rect* srcRect, const PF_Rect* dstRect,
                ThreadPool* pool, const World::StopCheck& stopped) {
    if (!hasPixels(src) || !hasPixels(dst) || depthOf(src) != depthOf(dst)) return PF_Err_BAD_CALLBACK_PARAM;
    const Box s = boxOf(srcRect, src), d = boxOf(dstRect, dst);
    if (s.width() != d.width() || s.height() != d.height()) return PF_Err_BAD_CALLBACK_PARAM;
    return doneOrStopped(copyAnyDepth(src, dst, clip(s, src, d.left - s.left, d.top - s.top, dst), pool, stopped));
}

PF_Err fillRect(PF_EffectWorld& world, const PF_Pixel& color, const PF_Rect* rect, ThreadPool* pool,
                const World::StopCheck& stopped) {
    if (!hasPixels(world)) return PF_Err_BAD_CALLBACK_PARAM;
    const Box box = intersect(boxOf(rect, world), {0, 0, world.width, world.height});
    if (box.width() == 0 || box.height() == 0) return PF_Err_NONE;
    switch (depthOf(world)) {
        case BitDepth::Eight: return doneOrStopped(fillPixels(world, box, color, pool, stopped));
        case BitDepth::Sixteen:
            return doneOrStopped(fillPixels(world, box,
                                            PF_Pixel16{chan8To16(color.alpha), chan8To16(color.red),
                                                       chan8To16(color.green), chan8To16(color.blue)},
                                            pool, stopped));
        case BitDepth::Float:
            return doneOrStopped(fillPixels(world, box,
                                            PF_PixelFloat{color.alpha / 255.0f, color.red / 255.0f,
                                                          color.green / 255.0f, color.blue / 255.0f},
                                            pool, stopped));
    }
    return PF_Err_NONE;
}

PF_Err transferRect(const PF_EffectWorld& src, PF_EffectWorld& dst, const PF_Rect* srcRect,
                    const PF_CompositeMode& mode, const PF_MaskWorld* mask, A_long destX, A_long destY,
                    ThreadPool* pool, const World::StopCheck& stopped) {
    if (!hasPixels(src) || !hasPixels(dst) || depthOf(src) != depthOf(dst)) return PF_Err_BAD_CALLBACK_PARAM;
    if (mask) return PF_Err_BAD_CALLBACK_PARAM;
    if (mode.xfer != PF_Xfer_COPY && !compositesMode(mode.xfer)) return PF_Err_BAD_CALLBACK_PARAM;
    const Box s = boxOf(srcRect, src);
    const Span span = clip(s, src, destX - s.left, destY - s.top, dst);
    if (span.src.width() == 0 || span.src.height() == 0) return PF_Err_NONE;
    if (mode.xfer == PF_Xfer_COPY) return doneOrStopped(copyAnyDepth(src, dst, span, pool, stopped));
    const BitDepth depth = depthOf(src);
    const double opacity =
        std::clamp(depth == BitDepth::Eight ? mode.opacity / 255.0 : mode.opacitySu / 32768.0, 0.0, 1.0);
    switch (depth) {
        case BitDepth::Eight: return doneOrStopped(composite<PF_Pixel8>(src, dst, span, mode, opacity, pool, stopped));
        case BitDepth::Sixteen:
            return doneOrStopped(composite<PF_Pixel16>(src, dst, span, mode, opacity, pool, stopped));
        case BitDepth::Float:
            return doneOrStopped(composite<PF_PixelFloat>(src, dst, span, mode, opacity, pool, stopped));
    }
    return PF_Err_NONE;
}

}  // namespace Sim
