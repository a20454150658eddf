/*
 * Composites a world's pixels in place over a solid background colour, at 8, 16 or float depth.
 * putOverBackground picks the pixel type from the world's depth and splits the rows into bands,
 * one per pool thread. putRowsOver walks each band and calls over, which blends unpremultiplied
 * colours so that the result's alpha is top + background alpha × (1 − top).
 */
#include "background.h"

#include <cmath>

#include "sim/internal/pixel_traits.h"
#include "sim/thread_pool.h"

namespace Render {
namespace {

// Float worlds may hold any alpha; coverage outside 0..1 (or NaN) means nothing here.
double coverage(double alpha) { return alpha > 0 ? (alpha < 1 ? alpha : 1) : 0; }

template <typename Pixel>
Pixel over(const Pixel& p, const Sim::Color& b) {
    constexpr double scale = Sim::fullScale<Pixel>();
    const double top = coverage(p.alpha / scale);
    const double under = b.alpha * (1 - top);
    const double alpha = top + under;
    if (alpha <= 0) return Sim::storePixel<Pixel>(0, 0, 0, 0);
    // Each channel is weighted by its share of the result's alpha. For example, with top 0.5 and
    // an opaque background, under is 0.5 and alpha is 1, so the result is an even mix of pixel and
    // background.
    auto mix = [&](double pc, double bc) { return (pc / scale * top + bc * under) / alpha; };
    return Sim::storePixel<Pixel>(alpha, mix(p.red, b.red), mix(p.green, b.green), mix(p.blue, b.blue));
}

// At 8 and 16 bits (channels within the full scale, a finite background) the arithmetic turns every clear pixel
// into one and the same pixel and gives every opaque pixel back unchanged: both are taken as they come.
template <typename Pixel>
void putRowsOver(PF_LayerDef& world, const Sim::Color& b, int top, int bottom) {
    constexpr bool integer = Sim::depthOfPixel<Pixel>() != Sim::BitDepth::Float;
    constexpr auto full = static_cast<Sim::ChannelOf<Pixel>>(Sim::fullScale<Pixel>());
    const bool shortcuts = integer && std::isfinite(b.alpha) && std::isfinite(b.red) && std::isfinite(b.green) &&
                           std::isfinite(b.blue);
    const Pixel clear = over(Pixel{}, b);
    for (int y = top; y < bottom; ++y) {
        Pixel* row = reinterpret_cast<Pixel*>(static_cast<char*>(world.data) + std::ptrdiff_t{y} * world.rowbytes);
        for (int x = 0; x < world.width; ++x) {
            const Pixel& p = row[x];
            if (shortcuts && p.alpha == 0) {
                row[x] = clear;
            } else if (!(shortcuts && p.alpha == full && p.red <= full && p.green <= full && p.blue <= full)) {
                row[x] = over(p, b);
            }
        }
    }
}

}  // namespace

void putOverBackground(Sim::World& world, const Rgba& background, Sim::ThreadPool* pool) {
    if (background[3] <= 0 || world.width() == 0) return;
    // Rgba keeps alpha last, while Sim::Color takes it first.
    const Sim::Color b{background[3], background[0], background[1], background[2]};
    const auto rows = [&](int top, int bottom) {
        switch (world.depth()) {
            case Sim::BitDepth::Eight: return putRowsOver<PF_Pixel8>(*world.def(), b, top, bottom);
            case Sim::BitDepth::Sixteen: return putRowsOver<PF_Pixel16>(*world.def(), b, top, bottom);
            case Sim::BitDepth::Float: return putRowsOver<PF_PixelFloat>(*world.def(), b, top, bottom);
        }
    };
    const int bands = pool ? pool->threadCount() : 1;
    const long long height = world.height();
    // Band edges are height·i / bands, computed in long long so the product cannot overflow int.
    // With height 10 and 4 bands the edges are 0, 2, 5, 7 and 10.
    const auto band = [&](int i, int) { rows(int(height * i / bands), int(height * (i + 1) / bands)); };
    if (pool) pool->run(bands, band);
    else band(0, 0);
}

}  // namespace Render
