/*
 * Keeps alpha-weighted running sums of sample worlds at one bit depth per pixel, and turns them
 * back into an averaged world. SumTraits picks each pixel type's sum type, full-scale clamp and
 * array inside AccumulationSums. AddStep and BakeStep do the per-row work, and Pass routes the
 * host's per-depth band callbacks into them. add and take run AddStep over a sample and count it;
 * bake runs BakeStep over a destination. The rowWritten flags shared by both steps take the place
 * of zeroing: a row's sums are read only after some sample has written them.
 */
#include "App/AccumulationWorld.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "orvane/filter/filter.h"
#include "orvane/filter/iterate.h"
#include "orvane/rect.h"

namespace Common {

namespace {

using Orvane::Bpc;
using Orvane::Rect;

template <typename Pixel>
struct SumTraits;

template <>
struct SumTraits<PF_Pixel> {
    using Sum = PixelSum<unsigned int>;
    // 8-bit channels top out at 255, so an averaged channel is clamped there.
    static constexpr unsigned int full = 255;
    static std::unique_ptr<Sum[]>& of(AccumulationSums& s) { return s.sums8; }
};

template <>
struct SumTraits<PF_Pixel16> {
    using Sum = PixelSum<unsigned long long>;
    // 16-bit worlds use 32768 as full scale; one sample's colour term reaches 32768 * 32768, and
    // the sums hold many of them in 64 bits.
    static constexpr unsigned long long full = 32768;
    static std::unique_ptr<Sum[]>& of(AccumulationSums& s) { return s.sums16; }
};

template <>
struct SumTraits<PF_PixelFloat> {
    using Sum = PixelSum<float>;
    // Float sums have no full scale, and averagePixel does not clamp them.
    static std::unique_ptr<Sum[]>& of(AccumulationSums& s) { return s.sums32; }
};

// 0 for a depth outside the three, which accepts treats as a refusal.
std::size_t pixelBytes(Bpc bpc) {
    switch (bpc) {
        case Bpc::Bits8: return sizeof(PF_Pixel);
        case Bpc::Bits16: return sizeof(PF_Pixel16);
        case Bpc::Float32: return sizeof(PF_PixelFloat);
    }
    return 0;
}

template <typename Pixel>
Pixel* rowOf(PF_LayerDef* world, int y) {
    // The row offset is computed in ptrdiff_t rather than int, and uses rowbytes, which may exceed
    // width times the pixel size.
    return reinterpret_cast<Pixel*>(static_cast<unsigned char*>(world->data) +
                                    static_cast<std::ptrdiff_t>(y) * world->rowbytes);
}

// Every byte zero: a transparent sample pixel, which adds nothing to the sums, or a sum that no sample reached,
// whose average is all zero at every depth. Both are passed over without arithmetic.
template <typename T>
bool isZero(const T& value) {
    constexpr T zero{};
    // Bytes are compared, not values, so only the all-zero pattern counts as zero.
    return std::memcmp(&value, &zero, sizeof(T)) == 0;
}

template <typename Pixel>
typename SumTraits<Pixel>::Sum sumOf(const Pixel& p) {
    using T = decltype(SumTraits<Pixel>::Sum::alpha);
    const T a = static_cast<T>(p.alpha);
    // Colours are weighted by the raw alpha in channel units: 8-bit red 200 at alpha 51 adds 10200
    // to red and 51 to alpha.
    return {a, static_cast<T>(p.red) * a, static_cast<T>(p.green) * a, static_cast<T>(p.blue) * a};
}

template <typename Pixel>
void addPixel(typename SumTraits<Pixel>::Sum& sum, const Pixel& p) {
    const auto add = sumOf(p);
    sum.alpha += add.alpha;
    sum.red += add.red;
    sum.green += add.green;
    sum.blue += add.blue;
}

// The colour channels are divided by the averaged alpha to undo the alpha weighting.
template <typename Pixel>
Pixel averagePixel(const typename SumTraits<Pixel>::Sum& sum, int count) {
    using T = decltype(sum.alpha);
    const T n = static_cast<T>(count);
    // Example: two 8-bit samples, red 100 at alpha 255 and red 200 at alpha 51, sum to alpha 306
    // and red 35700; count 2 gives a = 153 and r = 17850, and 17850 / 153 truncates to 116.
    const T a = sum.alpha / n;
    T r = sum.red / n, g = sum.green / n, b = sum.blue / n;
    if constexpr (std::is_floating_point_v<T>) {
        // A zero averaged alpha means the colour sums were weighted by zero alphas, so the
        // division is skipped.
        if (a > 0) {
            r /= a;
            g /= a;
            b /= a;
        }
        return {a, r, g, b};
    } else {
        // Integer division can turn a small nonzero alpha sum into zero, e.g. an 8-bit alpha sum
        // of 1 over 2 samples, so the guard is needed while the colour sums may still be nonzero.
        if (a != 0) {
            r /= a;
            g /= a;
            b /= a;
        }
        using Channel = decltype(Pixel{}.alpha);
        // Only the top is clamped; the integer sums are unsigned, so there is no lower bound to
        // keep.
        const auto clamp = [](T v) { return static_cast<Channel>(std::min(v, SumTraits<Pixel>::full)); };
        return {clamp(a), clamp(r), clamp(g), clamp(b)};
    }
}

// One row band of the sample added into the sums; when clearing, each added pixel is left all zero. Bands are
// whole rows, so each row's written flag belongs to one thread.
struct AddStep {
    AccumulationSums* sums;
    // True for take, false for add.
    bool clear;

    template <typename Pixel>
    void run(PF_LayerDef* world, const Rect<int>& band) const {
        using Sum = typename SumTraits<Pixel>::Sum;
        Sum* all = SumTraits<Pixel>::of(*sums).get();
        for (int y = band.top; y < band.bottom; ++y) {
            Pixel* in = rowOf<Pixel>(world, y);
            Sum* sum = all + static_cast<std::size_t>(y) * static_cast<std::size_t>(world->width);
            // Each row's flag is read and set only by the thread whose band holds that row.
            unsigned char& written = sums->rowWritten[static_cast<std::size_t>(y)];
            for (int x = band.left; x < band.right; ++x) {
                if (isZero(in[x])) {
                    // In an unwritten row the uninitialised entry must still become a zero sum,
                    // because the row is marked written below.
                    if (!written) sum[x] = Sum{};
                    continue;
                }
                if (written) {
                    addPixel(sum[x], in[x]);
                } else {
                    sum[x] = sumOf(in[x]);
                }
                if (clear) in[x] = Pixel{};
            }
            // Set after the whole row, so later samples add to these sums instead of overwriting
            // them.
            written = 1;
        }
    }
};

// One row band of the average written into the world.
struct BakeStep {
    AccumulationSums* sums;
    int count;

    template <typename Pixel>
    void run(PF_LayerDef* world, const Rect<int>& band) const {
        const auto* all = SumTraits<Pixel>::of(*sums).get();
        for (int y = band.top; y < band.bottom; ++y) {
            Pixel* out = rowOf<Pixel>(world, y);
            const auto* sum = all + static_cast<std::size_t>(y) * static_cast<std::size_t>(world->width);
            // Rows no sample reached hold uninitialised sums that are never read; they come out
            // transparent.
            if (!sums->rowWritten[static_cast<std::size_t>(y)]) {
                std::fill(out + band.left, out + band.right, Pixel{});
                continue;
            }
            for (int x = band.left; x < band.right; ++x) {
                out[x] = isZero(sum[x]) ? Pixel{} : averagePixel<Pixel>(sum[x], count);
            }
        }
    }
};

// A pass over the bands of its one world: the source when adding, the destination when baking.
template <typename Step>
class Pass : public Orvane::Filter::Filter<Step> {
public:
    using Orvane::Filter::Filter<Step>::Filter;

    PF_Err filter8(const Rect<int>& band, bool) override { return run<PF_Pixel>(band); }
    PF_Err filter16(const Rect<int>& band, bool) override { return run<PF_Pixel16>(band); }
    PF_Err filter32(const Rect<int>& band, bool) override { return run<PF_PixelFloat>(band); }

private:
    template <typename Pixel>
    PF_Err run(const Rect<int>& band) {
        // The step always sees the pass's one world: accumulate leaves the output slot null, and
        // bake fills it.
        this->params->template run<Pixel>(this->output ? this->output : this->input, band);
        return PF_Err_NONE;
    }
};

}  // namespace

AccumulationWorld::AccumulationWorld(PF_InData* inData, AEGP_SuiteHandler& suites, Bpc bpc, int width, int height)
    : inData_(inData), suites_(suites), bpc_(bpc), width_(std::max(0, width)), height_(std::max(0, height)) {
    // The product is taken in size_t so width * height does not overflow int.
    const std::size_t pixels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // No zeroing here: a frame-sized clear on one thread would cost more than a sample's pass on all of them.
    switch (bpc_) {
        // Only this depth's array is allocated; an unknown depth allocates none, and accepts then
        // refuses every world because pixelBytes gives 0.
        case Bpc::Bits8: sums_.sums8.reset(new PixelSum<unsigned int>[pixels]); break;
        case Bpc::Bits16: sums_.sums16.reset(new PixelSum<unsigned long long>[pixels]); break;
        case Bpc::Float32: sums_.sums32.reset(new PixelSum<float>[pixels]); break;
    }
    // Every row starts unwritten, which replaces zeroing the sums.
    sums_.rowWritten.assign(static_cast<std::size_t>(height_), 0);
}

bool AccumulationWorld::accepts(const PF_LayerDef* world) const {
    const std::size_t bytes = pixelBytes(bpc_);
    if (!world || bytes == 0 || world->width != width_ || world->height != height_) return false;
    // Empty worlds are accepted without looking at their data or row bytes.
    if (width_ == 0 || height_ == 0) return true;
    return world->data && world->rowbytes > 0 &&
           static_cast<std::size_t>(world->rowbytes) >= static_cast<std::size_t>(width_) * bytes;
}

PF_Err AccumulationWorld::add(PF_LayerDef* world) { return accumulate(world, false); }

PF_Err AccumulationWorld::take(PF_LayerDef* world) { return accumulate(world, true); }

PF_Err AccumulationWorld::accumulate(PF_LayerDef* world, bool clear) {
    // Checked before the pass, so a refused sample leaves count_ unchanged.
    if (!accepts(world) || count_ >= kMaxSamples) return PF_Err_BAD_CALLBACK_PARAM;
    AddStep step{&sums_, clear};
    Pass<AddStep> pass(inData_, suites_, bpc_, world, nullptr, &step);
    const PF_Err err = Orvane::iterateOnHostThreads(suites_, inData_, pass);
    ++count_;
    return err;
}

PF_Err AccumulationWorld::bake(PF_LayerDef* world) {
    if (!accepts(world)) return PF_Err_BAD_CALLBACK_PARAM;
    // Avoids dividing by a zero count in averagePixel; the world is left as it was.
    if (count_ == 0) return PF_Err_NONE;
    BakeStep step{&sums_, count_};
    Pass<BakeStep> pass(inData_, suites_, bpc_, nullptr, world, &step);
    return Orvane::iterateOnHostThreads(suites_, inData_, pass);
}

}  // namespace Common
