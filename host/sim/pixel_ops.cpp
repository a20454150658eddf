#include "sim/internal/pixel_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "sim/internal/pixel_traits.h"
#include "sim/thread_pool.h"
#include "sim/transfer_modes.h"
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

Box shifted(const Box& b, long long dx, long long dy) { return {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy}; }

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
    s = intersect(s, shifted({0, 0, dstWorld.width, dstWorld.height}, -dx, -dy));
    return {s, dx, dy};
}

template <typename Pixel>
void copyPixels(const PF_EffectWorld& src, PF_EffectWorld& dst, const Span& span) {
    const std::size_t bytes = static_cast<std::size_t>(span.src.width()) * sizeof(Pixel);
    for (long long y = span.src.top; y < span.src.bottom; ++y) {
        std::memmove(row<Pixel>(dst, y + span.dy) + span.src.left + span.dx, row<Pixel>(src, y) + span.src.left, bytes);
    }
}

void copyAnyDepth(const PF_EffectWorld& src, PF_EffectWorld& dst, const Span& span) {
    if (span.src.width() == 0 || span.src.height() == 0) return;
    switch (depthOf(src)) {
        case BitDepth::Eight: copyPixels<PF_Pixel8>(src, dst, span); break;
        case BitDepth::Sixteen: copyPixels<PF_Pixel16>(src, dst, span); break;
        case BitDepth::Float: copyPixels<PF_PixelFloat>(src, dst, span); break;
    }
}

template <typename Pixel>
Normalised normalise(const Pixel& p) {
    constexpr double s = fullScale<Pixel>();
    return {p.alpha / s, p.red / s, p.green / s, p.blue / s};
}

// Source rows [top, bottom) of the span composited into the destination.
template <typename Pixel>
void compositeRows(const PF_EffectWorld& src, PF_EffectWorld& dst, const Span& span, const PF_CompositeMode& mode,
                   double opacity, long long top, long long bottom) {
    for (long long y = top; y < bottom; ++y) {
        const Pixel* in = row<Pixel>(src, y);
        Pixel* out = row<Pixel>(dst, y + span.dy) + span.dx;
        for (long long x = span.src.left; x < span.src.right; ++x) {
            const Normalised s = normalise(in[x]);
            const Normalised d = normalise(out[x]);
            const PixelSite site{x + span.dx, y + span.dy, depthOfPixel<Pixel>() == BitDepth::Float};
            const Normalised r = compositePixel(mode, opacity, s, d, site);
            out[x] = storePixel<Pixel>(r.alpha, r.red, r.green, r.blue);
        }
    }
}

// Whether the pixel memory of the two worlds overlaps (the same world, or one inside the other).
bool sharesPixels(const PF_EffectWorld& a, const PF_EffectWorld& b) {
    const auto* aBegin = static_cast<const unsigned char*>(a.data);
    const auto* bBegin = static_cast<const unsigned char*>(b.data);
    const auto bytes = [](const PF_EffectWorld& w) { return static_cast<std::size_t>(w.rowbytes) * w.height; };
    return std::less<>()(aBegin, bBegin + bytes(b)) && std::less<>()(bBegin, aBegin + bytes(a));
}

// Row bands on the host's threads, as a real host spreads its compositing; worlds that share pixels keep one
// top-to-bottom pass, since a band could then read rows another band has already written.
template <typename Pixel>
void composite(const PF_EffectWorld& src, PF_EffectWorld& dst, const Span& span, const PF_CompositeMode& mode,
               double opacity, ThreadPool* pool) {
    const long long top = span.src.top, rows = span.src.height();
    if (!pool || sharesPixels(src, dst)) {
        compositeRows<Pixel>(src, dst, span, mode, opacity, top, span.src.bottom);
        return;
    }
    const int bands = pool->threadCount();
    pool->run(bands, [&](int i, int) {
        compositeRows<Pixel>(src, dst, span, mode, opacity, top + rows * i / bands, top + rows * (i + 1) / bands);
    });
}

template <typename Pixel>
void fillPixels(PF_EffectWorld& world, const Box& box, const Pixel& pixel) {
    for (long long y = box.top; y < box.bottom; ++y) {
        Pixel* r = row<Pixel>(world, y);
        std::fill(r + box.left, r + box.right, pixel);
    }
}

}  // namespace

PF_Err copyRect(const PF_EffectWorld& src, PF_EffectWorld& dst, const PF_Rect* srcRect, const PF_Rect* dstRect) {
    if (!hasPixels(src) || !hasPixels(dst) || depthOf(src) != depthOf(dst)) return PF_Err_BAD_CALLBACK_PARAM;
    const Box s = boxOf(srcRect, src), d = boxOf(dstRect, dst);
    if (s.width() != d.width() || s.height() != d.height()) return PF_Err_BAD_CALLBACK_PARAM;
    copyAnyDepth(src, dst, clip(s, src, d.left - s.left, d.top - s.top, dst));
    return PF_Err_NONE;
}

PF_Err fillRect(PF_EffectWorld& world, const PF_Pixel& color, const PF_Rect* rect) {
    if (!hasPixels(world)) return PF_Err_BAD_CALLBACK_PARAM;
    const Box box = intersect(boxOf(rect, world), {0, 0, world.width, world.height});
    if (box.width() == 0 || box.height() == 0) return PF_Err_NONE;
    switch (depthOf(world)) {
        case BitDepth::Eight: fillPixels(world, box, color); break;
        case BitDepth::Sixteen:
            fillPixels(world, box, PF_Pixel16{chan8To16(color.alpha), chan8To16(color.red), chan8To16(color.green),
                                              chan8To16(color.blue)});
            break;
        case BitDepth::Float:
            fillPixels(world, box, PF_PixelFloat{color.alpha / 255.0f, color.red / 255.0f, color.green / 255.0f,
                                                 color.blue / 255.0f});
            break;
    }
    return PF_Err_NONE;
}

PF_Err transferRect(const PF_EffectWorld& src, PF_EffectWorld& dst, const PF_Rect* srcRect,
                    const PF_CompositeMode& mode, const PF_MaskWorld* mask, A_long destX, A_long destY,
                    ThreadPool* pool) {
    if (!hasPixels(src) || !hasPixels(dst) || depthOf(src) != depthOf(dst)) return PF_Err_BAD_CALLBACK_PARAM;
    if (mask) return PF_Err_BAD_CALLBACK_PARAM;
    if (mode.xfer != PF_Xfer_COPY && !compositesMode(mode.xfer)) return PF_Err_BAD_CALLBACK_PARAM;
    const Box s = boxOf(srcRect, src);
    const Span span = clip(s, src, destX - s.left, destY - s.top, dst);
    if (span.src.width() == 0 || span.src.height() == 0) return PF_Err_NONE;
    if (mode.xfer == PF_Xfer_COPY) {
        copyAnyDepth(src, dst, span);
        return PF_Err_NONE;
    }
    const BitDepth depth = depthOf(src);
    const double opacity =
        std::clamp(depth == BitDepth::Eight ? mode.opacity / 255.0 : mode.opacitySu / 32768.0, 0.0, 1.0);
    switch (depth) {
        case BitDepth::Eight: composite<PF_Pixel8>(src, dst, span, mode, opacity, pool); break;
        case BitDepth::Sixteen: composite<PF_Pixel16>(src, dst, span, mode, opacity, pool); break;
        case BitDepth::Float: composite<PF_PixelFloat>(src, dst, span, mode, opacity, pool); break;
    }
    return PF_Err_NONE;
}

}  // namespace Sim
