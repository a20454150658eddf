// The rasteriser framework every shape drawer is built on.
//
// A shape's static `execute` constructs one leaf on its stack (`drawShape`), the leaf's base fixes the pixel
// `area` the shape can touch, and `runBands` draws that area in slabs of rows (RowSlabs.h), each on the calling
// thread or in row bands on the host's threads, polling abort after each. Each leaf writes its pixel loop once, as
// `filterMain<Pixel>`, with:
//   - `DepthOf<Pixel>`: alpha arithmetic, full scale and the skip-opaque test of each pixel depth;
//   - `withBlend`: the blend lookup, done once per band, with normal inlined into the loop;
//   - `Painter`: the end of every pixel (zero-alpha skip, wipe, blend under what is already drawn), and
//     `paintRun` for the runs of a row that a shape covers fully;
//   - `ramp`, the coverage ramp of every edge, and `combineFillStroke` for the fill-and-stroke leaves.
// Parameter blocks begin with `threadCount` and `blendIndex`; the leaves only read them while bands run.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "AEGP_SuiteHandler.h"
#include "Drawer/NormalRun.h"
#include "Drawer/RowSlabs.h"
#include "WipeParameters.h"
#include "orvane/blend.h"
#include "orvane/bpc.h"
#include "orvane/color.h"
#include "orvane/filter/filter.h"
#include "orvane/filter/iterate.h"
#include "orvane/pixel_traits.h"
#include "orvane/rect.h"
#include "orvane/vector.h"
#include "pf_effect.h"

namespace Drawer {

using Vector = Orvane::Vector2<double>;
using WipeFunc = std::function<double(double x, double y)>;
using WipeBox = std::array<Vector, 4>;
using EasingFunc = std::function<double(double)>;
using Atan2Func = double (*)(double y, double x);

// Below this many rows per host thread a shape is cheaper to draw on the calling thread.
inline constexpr int kRowsPerThread = 5;
// A wipe whose completion is not above this is not built.
inline constexpr double kWipeThreshold = 1e-7;
// Above this completion a circle or polygon is drawn whole, else an arc or a sector.
inline constexpr double kWholeTurn = 0.9999;

// ---- geometry shared by the drawers ---------------------------------------------------------------------------

inline double square(double v) { return v * v; }
// The z component of the cross product u x v.
inline double cross(const Vector& u, const Vector& v) { return u.x * v.y - u.y * v.x; }
inline bool finite(const Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Coverage of a pixel whose sample point lies e pixels inside an edge.
inline double ramp(double e) {
    if (e >= 0.5) return 1.0;
    if (e <= -0.5) return 0.0;
    return e + 0.5;
}

// fmod(x, 2 pi) (2 pi = 6.283185307179586), exactly; the library call only when |x| reaches a full turn, since
// below it fmod returns x itself.
inline double fmodTwoPi(double x) {
    constexpr double kTwoPi = 6.283185307179586;
    return std::fabs(x) < kTwoPi ? x : std::fmod(x, kTwoPi);
}

// The library's atan2, for a host that gives none.
inline double standardAtan2(double y, double x) { return std::atan2(y, x); }
// atan2 by a rational approximation; good to about 0.005 rad, enough within 250 px of a centre.
double fast_atan2(double y, double x);
// The angle function for a shape of that radius: the host's atan2 beyond 250 px, else fast_atan2.
Atan2Func getAtan2Func(PF_InData* in_data, double radius);
// Intersection of the infinite lines p1-p2 and p3-p4; empty when they are parallel.
std::optional<Vector> getIntersection(Vector p1, Vector p2, Vector p3, Vector p4);

// ---- wipe and easing -----------------------------------------------------------------------------------------

// Visibility in [0, 1] at a point for the wipe laid over the box (c0-c1 its first edge, c0-c3 its second); empty
// when the instance is not wiped. The function owns its state and may be called from several threads at once.
WipeFunc generateWipeFunc(const Common::WipeParameters& wipe, const WipeBox& box);
// The easing curve of a wipe group's easing popups (type 1..9, mode 1 in, 2 out, other in-out).
EasingFunc generateEasingFunc(int easingType, int easingMode);

// The shape's local box corners rotated by `rotation`, moved to `center` and reordered by the flips (flipX swaps
// corners 0-1 and 2-3, then flipY swaps 0-3 and 1-2).
WipeBox placeWipeBox(const WipeBox& local, double rotation, Vector center, bool flipX, bool flipY);
// The drawer's wipe: built only when the completion is above kWipeThreshold.
WipeFunc wipeFor(const Common::WipeParameters& wipe, const WipeBox& box);

// ---- pixel area ----------------------------------------------------------------------------------------------

// Output pixels within `margin` of the extent [minX, maxX] x [minY, maxY], clamped to the output world. Non-finite
// bounds (and a missing world) give an empty area, so no NaN or infinity reaches an integer conversion.
Orvane::Rect<int> pixelArea(double minX, double minY, double maxX, double maxY, const PF_LayerDef* output,
                            double margin = 0.5);

// ---- per-depth pixel arithmetic ------------------------------------------------------------------------------

// Shape alphas are integers at 8 and 16 bits (truncated toward zero) and floats at 32 bits.
template <typename Pixel>
struct DepthOf;

template <typename Pixel, typename AlphaT, int Full>
struct IntegerDepth {
    using Alpha = AlphaT;
    static constexpr Alpha kFull = Full;
    static bool isOpaque(const Pixel& p) { return p.alpha == Full; }
    // Truncates; NaN and negative give 0, and nothing exceeds the full scale.
    static Alpha toAlpha(double a) {
        if (!(a > 0.0)) return 0;
        return a >= Full ? Alpha(Full) : static_cast<Alpha>(a);
    }
    static Alpha toAlpha(float a) { return toAlpha(static_cast<double>(a)); }
    static bool visible(Alpha a) { return a > 0; }
};

template <>
struct DepthOf<PF_Pixel> : IntegerDepth<PF_Pixel, std::int32_t, 255> {};

template <>
struct DepthOf<PF_Pixel16> : IntegerDepth<PF_Pixel16, std::int32_t, 32768> {};

template <>
struct DepthOf<PF_PixelFloat> {
    using Alpha = float;
    static constexpr Alpha kFull = 1.0f;
    static bool isOpaque(const PF_PixelFloat& p) { return p.alpha >= 0.99999f; }
    static Alpha toAlpha(double a) { return static_cast<float>(a); }
    static Alpha toAlpha(float a) { return a; }
    static bool visible(Alpha a) { return a > 0.0f; }
};

template <typename Pixel>
using AlphaOf = typename DepthOf<Pixel>::Alpha;

// The colour as a source pixel of the depth (8 bits: c x 255 + 0.5 clamped and truncated; 16 bits likewise with
// 32768; float: alpha clamped to [0, 1], colour channels as they are).
template <typename Pixel>
Pixel sourcePixel(const Orvane::Color<float>& colour) {
    return Orvane::toPixel<Pixel>(colour);
}

template <typename Pixel>
Pixel withAlpha(Pixel p, AlphaOf<Pixel> alpha) {
    p.alpha = static_cast<typename Orvane::PixelTraits<Pixel>::Channel>(alpha);
    return p;
}

// Row y of a world: rowbytes / pixel size pixels per row.
template <typename Pixel>
Pixel* rowOf(const PF_LayerDef& world, int y) {
    return static_cast<Pixel*>(world.data) + static_cast<std::ptrdiff_t>(world.rowbytes / sizeof(Pixel)) * y;
}

// Asks for the cache line of row y's pixel x ahead of its use (a shape's next row starts near where this one
// does): nothing where the compiler has no prefetch.
template <typename Pixel>
void prefetchPixel(const PF_LayerDef& world, int y, int x) {
#if defined(__GNUC__)
    __builtin_prefetch(rowOf<Pixel>(world, y) + x);
#else
    (void)world, (void)y, (void)x;
#endif
}

// prefetchPixel for every cache line of pixels [begin, end) of row y.
template <typename Pixel>
void prefetchPixels(const PF_LayerDef& world, int y, int begin, int end) {
    constexpr int kPixelsPerLine = 64 / static_cast<int>(sizeof(Pixel));
    for (int x = begin; x < end; x += kPixelsPerLine) prefetchPixel<Pixel>(world, y, x);
}

// ---- blends --------------------------------------------------------------------------------------------------

// Normal, inlined into the pixel loop: most shapes are drawn with it.
template <typename Pixel>
struct NormalBlend {
#if defined(__GNUC__)
    [[gnu::flatten]]
#endif
    Pixel operator()(const Pixel& lower, const Pixel& upper) const { return Orvane::Blend::normal(lower, upper); }
};

template <typename Pixel>
struct TableBlend {
    Orvane::Blend::Function<Pixel> function;
    Pixel operator()(const Pixel& lower, const Pixel& upper) const { return function(lower, upper); }
};

// Calls body(blender) with the blend of `blendIndex` (outside 0..16, negative too: normal).
template <typename Pixel, typename Body>
decltype(auto) withBlend(int blendIndex, Body&& body) {
    const int slot = Orvane::Blend::tableSlot(blendIndex);
    if (slot == Orvane::Blend::kNormal || slot == Orvane::Blend::kDissolve) {
        return body(NormalBlend<Pixel>{});
    }
    return body(TableBlend<Pixel>{Orvane::Blend::lookup<Pixel>(slot)});
}

// The end of every pixel: a zero alpha leaves the pixel, the wipe scales the alpha, and the shape pixel goes
// under what the output holds (`blend(shape, destination)`). A wipe of 0 leaves the pixel as well: every blend
// returns the destination unchanged for a transparent shape pixel.
template <typename Pixel, typename Blender>
class Painter {
public:
    using Depth = DepthOf<Pixel>;
    using Alpha = AlphaOf<Pixel>;

    Painter(Blender blend, const WipeFunc& wipe) : blend_(blend), wipe_(wipe ? &wipe : nullptr) {}

    bool wiped() const { return wipe_ != nullptr; }

    // The shape pixel `colour` with alpha `alpha` at (x, y) into dst.
    void paint(Pixel& dst, int x, int y, const Pixel& colour, Alpha alpha) const {
        if (!Depth::visible(alpha)) return;
        if (wipe_) {
            alpha = Depth::toAlpha((*wipe_)(x, y) * alpha);
            if (!Depth::visible(alpha)) return;
        }
        dst = blend_(withAlpha(colour, alpha), dst);
    }

    // Pixels [begin, end) of a row that all get the shape pixel `colour` with alpha `alpha`, such as the runs a
    // shape covers fully; each pixel still gets the skip-opaque test.
    void paintRun(Pixel* row, int begin, int end, int y, const Pixel& colour, Alpha alpha, bool skipOpaque) const {
        if (!Depth::visible(alpha)) return;
        if (wipe_) {
            for (int x = begin; x < end; ++x) {
                if (!(skipOpaque && Depth::isOpaque(row[x]))) paint(row[x], x, y, colour, alpha);
            }
            return;
        }
        const Pixel shape = withAlpha(colour, alpha);
        if constexpr (std::is_same_v<Blender, NormalBlend<PF_Pixel>>) {
            normalRun8(row + begin, end - begin, shape);  // opaque pixels come out unchanged: no skip needed
            return;
        } else if constexpr (std::is_same_v<Blender, NormalBlend<PF_Pixel16>>) {
            normalRun16(row + begin, end - begin, shape, skipOpaque);
            return;
        } else if constexpr (std::is_same_v<Blender, NormalBlend<PF_PixelFloat>>) {
            normalRunFloat(row + begin, end - begin, shape, skipOpaque);
            return;
        }
        for (int x = begin; x < end; ++x) {
            if (!(skipOpaque && Depth::isOpaque(row[x]))) row[x] = blend_(shape, row[x]);
        }
    }

private:
    Blender blend_;
    const WipeFunc* wipe_;
};

// Above this fill coverage a fill-and-stroke pixel is the fill's alone.
inline constexpr double kSolidFill = 0.999999;

// The fill-and-stroke pixel: the fill (coverage F) laid over the stroke (coverage S) by normal whatever the
// drawer's blend, its alpha then scaled by the fill colour's float alpha (the opacity) in single precision.
template <typename Pixel>
Pixel combineFillStroke(const Pixel& fill, const Pixel& stroke, double F, double S, float opacity) {
    using Depth = DepthOf<Pixel>;
    const Pixel fillPixel = withAlpha(fill, Depth::toAlpha(F * Depth::kFull));
    const Pixel strokePixel = withAlpha(stroke, Depth::toAlpha(S * Depth::kFull));
    const Pixel combined = Orvane::Blend::normal(strokePixel, fillPixel);
    return withAlpha(combined, Depth::toAlpha(static_cast<float>(combined.alpha) * opacity));
}

// ---- drawer base and execution -------------------------------------------------------------------------------

// What every shape base shares: the pixel area, the skip-opaque flag, the wipe, and the band split of `filter`.
template <typename P>
class DrawerBase : public Orvane::Filter::FilterWithParameters<P> {
public:
    DrawerBase(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
               PF_LayerDef* output, P* params)
        : Orvane::Filter::FilterWithParameters<P>(in_data, suites, bpc, input, output, params),
          skipOpaque(params->blendIndex == 0) {}

    // Band i of n of the slab being drawn; an empty band returns at once without reaching the leaf. Only the first
    // band of the area is `first`.
    PF_Err filter(int i, int n) override {
        if (n <= 0) return PF_Err_NONE;
        const Orvane::Rect<int> band = slabOf(slab, i, n);
        if (band.isEmpty()) return PF_Err_NONE;
        const bool first = i == 0 && slab.top == area.top;
        switch (this->bpc) {
            case Orvane::Bpc::Bits8:
                return this->filter8(band, first);
            case Orvane::Bpc::Bits16:
                return this->filter16(band, first);
            case Orvane::Bpc::Float32:
                return this->filter32(band, first);
        }
        return PF_Err_NONE;
    }

    // Worth the host's threads: at least kRowsPerThread rows per thread (a thread count of 0 or less: always).
    bool doMultithread() const {
        return area.height() >= static_cast<std::int64_t>(kRowsPerThread) * this->params->threadCount;
    }

    const Orvane::Rect<int>& drawArea() const { return area; }
    // The host threads a slab's bands are spread over.
    int threadShares() const { return this->params->threadCount; }

    // The rows of the area that `filter` draws next.
    void drawSlab(const Orvane::Rect<int>& rows) { slab = rows; }

    // What one pixel of the area costs, in pixel work (RowSlabs.h); a leaf whose pixels cost more says so with its
    // own `pixelWork`.
    std::int64_t pixelWork() const { return kPlainPixelWork; }
    // The points at which a pixel is sampled.
    static constexpr std::int64_t kSamplesPerPixel = 1;

protected:
    // Whether a destination pixel is left before any coverage work.
    template <typename Pixel>
    bool skipped(const Pixel& dst) const {
        return skipOpaque && DepthOf<Pixel>::isOpaque(dst);
    }

    Orvane::Rect<int> area;
    bool skipOpaque;
    WipeFunc wipeFunc;

private:
    Orvane::Rect<int> slab;
};

// Leaves write one pixel loop, `template <typename Pixel> PF_Err filterMain(const Rect<int>&, bool)`; this
// routes the three depth slots to it.
template <typename Leaf, typename Base>
class PixelLoops : public Base {
public:
    using Base::Base;

    PF_Err filter8(const Orvane::Rect<int>& band, bool first) override {
        return static_cast<Leaf*>(this)->template filterMain<PF_Pixel>(band, first);
    }
    PF_Err filter16(const Orvane::Rect<int>& band, bool first) override {
        return static_cast<Leaf*>(this)->template filterMain<PF_Pixel16>(band, first);
    }
    PF_Err filter32(const Orvane::Rect<int>& band, bool first) override {
        return static_cast<Leaf*>(this)->template filterMain<PF_PixelFloat>(band, first);
    }
};

// Draws a constructed leaf in slabs of rows (SlabWalk): each slab on the calling thread when the whole area is
// below the threshold, else one band per host thread (at least a row each); after each slab that succeeded, the
// abort poll, on the calling thread. A shape of one slab (also an empty area) is polled once, after it is drawn.
template <typename Leaf>
PF_Err runBands(Leaf& leaf, PF_InData* in_data, AEGP_SuiteHandler& suites) {
    const bool threaded = leaf.doMultithread();
    const int shares = threaded ? std::max(leaf.threadShares(), 1) : 1;
    SlabWalk slabs(leaf.drawArea(), leaf.pixelWork(), shares, shares);
    do {
        leaf.drawSlab(slabs.next());
        PF_Err err = threaded ? Orvane::iterateOnHostThreads(suites, in_data, leaf) : leaf.filter(0, 1);
        if (err == PF_Err_NONE && in_data->inter.abort) err = in_data->inter.abort(in_data->effect_ref);
        if (err != PF_Err_NONE) return err;
    } while (!slabs.done());
    return PF_Err_NONE;
}

// The body of every flat `execute` once the leaf is chosen.
template <typename Leaf, typename P>
PF_Err drawShape(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                 PF_LayerDef* output, P* params) {
    Leaf leaf(in_data, suites, bpc, input, output, params);
    return runBands(leaf, in_data, suites);
}

}  // namespace Drawer
