#include "background.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "sim/internal/pixel_traits.h"
#include "sim/internal/row_pieces.h"
#include "sim/thread_pool.h"

namespace Render {
namespace {

// Float worlds may hold any alpha; coverage outside 0..1 (or NaN) means nothing here.
double coverage(double alpha) { return alpha > 0 ? (alpha < 1 ? alpha : 1) : 0; }

// One channel of "over": the top's share and the background's, out of the resulting alpha.
template <typename Pixel>
double mix(double pc, double top, double bc, double under, double alpha) {
    return (pc / Sim::fullScale<Pixel>() * top + bc * under) / alpha;
}

template <typename Pixel>
Pixel over(const Pixel& p, const Sim::Color& b) {
    constexpr double scale = Sim::fullScale<Pixel>();
    const double top = coverage(p.alpha / scale);
    const double under = b.alpha * (1 - top);
    const double alpha = top + under;
    if (alpha <= 0) return Sim::storePixel<Pixel>(0, 0, 0, 0);
    return Sim::storePixel<Pixel>(alpha, mix<Pixel>(p.red, top, b.red, under, alpha),
                                  mix<Pixel>(p.green, top, b.green, under, alpha),
                                  mix<Pixel>(p.blue, top, b.blue, under, alpha));
}

bool isFinite(const Sim::Color& b) {
    return std::isfinite(b.alpha) && std::isfinite(b.red) && std::isfinite(b.green) && std::isfinite(b.blue);
}

template <typename Pixel>
Pixel* rowOf(PF_LayerDef& world, int y) {
    return reinterpret_cast<Pixel*>(static_cast<char*>(world.data) + std::ptrdiff_t{y} * world.rowbytes);
}

// Pixel by pixel. At 8 and 16 bits (channels within the full scale, a finite background) the arithmetic turns every
// clear pixel into one and the same pixel and gives every opaque pixel back unchanged: both are taken as they come.
// Rendered frames hold long runs of one colour, so the last result is kept for the next pixel.
template <typename Pixel>
void putRowsOver(PF_LayerDef& world, const Sim::Color& b, int top, int bottom) {
    constexpr bool integer = Sim::depthOfPixel<Pixel>() != Sim::BitDepth::Float;
    constexpr auto full = static_cast<Sim::ChannelOf<Pixel>>(Sim::fullScale<Pixel>());
    const bool shortcuts = integer && isFinite(b);
    const Pixel clear = over(Pixel{}, b);
    Pixel last{}, lastOver = clear;  // compared bit for bit: float channels may be NaN or -0
    for (int y = top; y < bottom; ++y) {
        Pixel* row = rowOf<Pixel>(world, y);
        for (int x = 0; x < world.width; ++x) {
            const Pixel p = row[x];
            if (shortcuts && p.alpha == 0) {
                row[x] = clear;
            } else if (!(shortcuts && p.alpha == full && p.red <= full && p.green <= full && p.blue <= full)) {
                if (std::memcmp(&p, &last, sizeof p) != 0) {
                    last = p;
                    lastOver = over(p, b);
                }
                row[x] = lastOver;
            }
        }
    }
}

// At 8 bits every result of "over" a finite background, as the arithmetic above gives it, by top alpha and
// channel value: a frame has millions of translucent pixels and only 256 x 256 x 3 different channel results.
// A clear top gives the clear result whatever its colour, an opaque one itself.
class EightBitOver {
public:
    static constexpr int kAlphas = 256;

    explicit EightBitOver(const Sim::Color& b) : b_(b), clear_(over(PF_Pixel8{}, b)), channels_(kAlphas * 3 * 256) {
        for (int v = 0; v < 256; ++v) shareOf_[v] = v / Sim::fullScale<PF_Pixel8>();
    }

    // The results for top alphas [first, last).
    void fill(int first, int last) {
        for (int a = first; a < last; ++a) {
            if (a == 0) fillClear();
            else if (a == 255) fillOpaque();
            else fillTranslucent(a);
        }
    }

    // Groups of four clear or four opaque pixels (most of many frames) are taken in one step.
    void putRowsOver(PF_LayerDef& world, int top, int bottom) const {
        for (int y = top; y < bottom; ++y) {
            PF_Pixel8* row = rowOf<PF_Pixel8>(world, y);
            int x = 0;
            for (; x + 4 <= world.width; x += 4) {
                PF_Pixel8* p = row + x;
                if ((p[0].alpha | p[1].alpha | p[2].alpha | p[3].alpha) == 0) {
                    p[0] = p[1] = p[2] = p[3] = clear_;
                } else if ((p[0].alpha & p[1].alpha & p[2].alpha & p[3].alpha) != 255) {
                    for (int i = 0; i < 4; ++i) put(p[i]);
                }
            }
            for (; x < world.width; ++x) put(row[x]);
        }
    }

private:
    A_u_char* results(int alpha, int channel) { return &channels_[(size_t(alpha) * 3 + channel) * 256]; }

    void fillClear() {
        alpha_[0] = clear_.alpha;
        const A_u_char clear[3] = {clear_.red, clear_.green, clear_.blue};
        for (int c = 0; c < 3; ++c) std::memset(results(0, c), clear[c], 256);
    }

    void fillOpaque() {
        alpha_[255] = 255;
        for (int c = 0; c < 3; ++c)
            for (int v = 0; v < 256; ++v) results(255, c)[v] = A_u_char(v);
    }

    void fillTranslucent(int a) {
        alpha_[a] = over(PF_Pixel8{A_u_char(a), 0, 0, 0}, b_).alpha;
        const double top = coverage(a / Sim::fullScale<PF_Pixel8>());
        const double under = b_.alpha * (1 - top);
        const double alpha = top + under;  // above 0: the top alone covers
        const double background[3] = {b_.red, b_.green, b_.blue};
        for (int c = 0; c < 3; ++c) {
            A_u_char* out = results(a, c);
            const double backgroundShare = background[c] * under;
            for (int v = 0; v < 256; ++v)
                out[v] = Sim::storeChannel<PF_Pixel8>((shareOf_[v] * top + backgroundShare) / alpha);
        }
    }

    void put(PF_Pixel8& p) const {
        const A_u_char* sums = &channels_[size_t(p.alpha) * 3 * 256];
        p = {alpha_[p.alpha], sums[p.red], sums[256 + p.green], sums[512 + p.blue]};
    }

    Sim::Color b_;
    PF_Pixel8 clear_;
    double shareOf_[256];  // channel value / full scale, as mix() divides it
    A_u_char alpha_[kAlphas] = {};
    std::vector<A_u_char> channels_;  // by top alpha, channel (red, green, blue), value
};

// Below this many pixels the table costs more than the arithmetic it saves.
constexpr long long kEightBitTablePixels = 1 << 17;

// Runs rows(top, bottom) over rows 0..height: in bands on the pool's threads when there is one, and in pieces of a
// few megabytes with the stop heard between them when there is a stop check. False when the stop came first.
template <typename Rows>
bool inBands(int height, std::size_t rowBytes, Sim::ThreadPool* pool, const Sim::World::StopCheck& stopped,
             const Rows& rows) {
    return Sim::rowsInPieces(pool, pool ? pool->threadCount() : 1, 0, height, rowBytes, stopped,
                             [&](long long top, long long bottom) { rows(int(top), int(bottom)); });
}

template <typename Pixel>
bool putWorldOver(PF_LayerDef& world, const Sim::Color& b, Sim::ThreadPool* pool,
                  const Sim::World::StopCheck& stopped) {
    return inBands(world.height, std::size_t(world.width) * sizeof(Pixel), pool, stopped,
                   [&](int top, int bottom) { putRowsOver<Pixel>(world, b, top, bottom); });
}

}  // namespace

bool putOverBackground(Sim::World& world, const Rgba& background, Sim::ThreadPool* pool,
                       const Sim::World::StopCheck& stopped) {
    if (background[3] <= 0 || world.width() == 0) return true;
    const Sim::Color b{background[3], background[0], background[1], background[2]};
    PF_LayerDef& def = *world.def();
    switch (world.depth()) {
        case Sim::BitDepth::Eight: {
            if (!isFinite(b) || (long long)world.width() * world.height() < kEightBitTablePixels)
                return putWorldOver<PF_Pixel8>(def, b, pool, stopped);
            EightBitOver table(b);
            inBands(EightBitOver::kAlphas, 0, pool, nullptr, [&](int first, int last) { table.fill(first, last); });
            return inBands(world.height(), std::size_t(world.width()) * sizeof(PF_Pixel8), pool, stopped,
                           [&](int top, int bottom) { table.putRowsOver(def, top, bottom); });
        }
        case Sim::BitDepth::Sixteen: return putWorldOver<PF_Pixel16>(def, b, pool, stopped);
        case Sim::BitDepth::Float: return putWorldOver<PF_PixelFloat>(def, b, pool, stopped);
    }
    return true;
}

}  // namespace Render
