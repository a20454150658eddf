// transfer_rect's row loops against the per-pixel composite of every mode: random pixels (clear, opaque, between,
// and at 16 bits and float beyond the full scale), random opacities, rectangles and offsets, in worlds large enough
// to be split into row bands on the host's threads and in small ones.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "sim/command_scope.h"
#include "sim/internal/pixel_traits.h"
#include "sim/transfer_modes.h"
#include "support/sim_support.h"

namespace {

using Sim::BitDepth;

// The nineteen modes the oracle walks, each run once at each of the two sizes in
// compareRandomTransfers.
constexpr PF_TransferMode kModes[] = {
    PF_Xfer_COPY,        PF_Xfer_BEHIND,       PF_Xfer_IN_FRONT,    PF_Xfer_DISSOLVE,   PF_Xfer_ADD,
    PF_Xfer_MULTIPLY,    PF_Xfer_SCREEN,       PF_Xfer_OVERLAY,     PF_Xfer_SOFT_LIGHT, PF_Xfer_HARD_LIGHT,
    PF_Xfer_COLOR_DODGE2, PF_Xfer_COLOR_BURN2, PF_Xfer_DARKEN,      PF_Xfer_LIGHTEN,    PF_Xfer_DIFFERENCE2,
    PF_Xfer_EXCLUSION,   PF_Xfer_HUE,          PF_Xfer_SATURATION,  PF_Xfer_LUMINOSITY};

template <typename Pixel>
using Channel = Sim::ChannelOf<Pixel>;

// A channel that is often 0 or full, so the exact shortcuts and the general path both get exercised.
template <typename Pixel>
Channel<Pixel> randomChannel(std::mt19937& random) {
    constexpr double full = Sim::fullScale<Pixel>();
    // kind is one of eight equal cases. Float gets 0 and 1 each one time in eight, a value in
    // -1..2 one time in eight, and 0..1 otherwise. Integers get 0 one time in four and full scale
    // one time in four. 16 bits also gets a value above full scale up to 65535 one time in eight.
    // For 8 bits, kind 4 falls through to the scaled value, because full is not above 255.
    const unsigned kind = random() % 8;
    const double unit = std::uniform_real_distribution<double>(0.0, 1.0)(random);
    if constexpr (std::is_same_v<Pixel, PF_PixelFloat>) {
        if (kind == 0) return 0.0f;
        if (kind == 1) return 1.0f;
        if (kind == 2) return static_cast<float>(unit * 3.0 - 1.0);  // beyond 0..1
        return static_cast<float>(unit);
    } else {
        if (kind == 0 || kind == 1) return 0;
        if (kind == 2 || kind == 3) return static_cast<Channel<Pixel>>(full);
        if (kind == 4 && full > 255) return static_cast<Channel<Pixel>>(full + unit * (65535 - full));  // beyond full
        // The cast truncates, so for 8 bits a unit just below 1 gives 254, never 255; full scale
        // comes only from kinds 2 and 3.
        return static_cast<Channel<Pixel>>(unit * full);
    }
}

template <typename Pixel>
Sim::World randomWorld(int width, int height, BitDepth depth, std::mt19937& random) {
    Sim::World world(width, height, depth);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Pixel& p = world.at<Pixel>(x, y);
            // Braced initialisers are evaluated left to right, so the four draws land in alpha,
            // red, green and blue in a fixed order, and a seed always rebuilds the same world.
            p = {randomChannel<Pixel>(random), randomChannel<Pixel>(random), randomChannel<Pixel>(random),
                 randomChannel<Pixel>(random)};
        }
    }
    return world;
}

template <typename Pixel>
Sim::Normalised normalised(const Pixel& p) {
    constexpr double s = Sim::fullScale<Pixel>();
    // Each channel is divided by the depth's full scale, so 16-bit values above full scale and
    // float values outside 0..1 come out of the 0..1 range, and compositePixel sees them as they
    // are.
    return {p.alpha / s, p.red / s, p.green / s, p.blue / s};
}

// The reference: every pixel of the clipped rectangle through compositePixel.
template <typename Pixel>
void referenceTransfer(const Sim::World& src, Sim::World& dst, const PF_Rect& rect, const PF_CompositeMode& mode,
                       A_long destX, A_long destY) {
    // 8-bit worlds read the opacity byte and ignore opacitySu; 16-bit and float worlds read
    // opacitySu and ignore the byte.
    const bool deep = !std::is_same_v<Pixel, PF_Pixel8>;
    // The clamp caps deep opacity. For example, opacitySu 40000 gives 1.22, which becomes 1, while
    // 16384 gives exactly 0.5.
    const double opacity = std::clamp(deep ? mode.opacitySu / 32768.0 : mode.opacity / 255.0, 0.0, 1.0);
    // The source rectangle is first clipped to the source world. A rect.left of -5 starts x at 0,
    // and that pixel lands at tx = 0 + 5 + destX, so the destination offset still counts from the
    // unclipped corner.
    for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, src.height()); ++y) {
        for (int x = std::max(rect.left, 0); x < std::min(rect.right, src.width()); ++x) {
            const int tx = x - rect.left + destX, ty = y - rect.top + destY;
            if (tx < 0 || ty < 0 || tx >= dst.width() || ty >= dst.height()) continue;
            Pixel& out = dst.at<Pixel>(tx, ty);
            // COPY skips compositing and opacity and moves raw channels, out-of-range ones
            // included.
            if (mode.xfer == PF_Xfer_COPY) {
                out = src.at<Pixel>(x, y);
                continue;
            }
            // The site hands compositePixel the destination position and whether the world is
            // float.
            const Sim::PixelSite site{tx, ty, std::is_same_v<Pixel, PF_PixelFloat>};
            const Sim::Normalised r =
                Sim::compositePixel(mode, opacity, normalised(src.at<Pixel>(x, y)), normalised(out), site);
            // storePixel turns the normalised result back into the depth's own channel units.
            out = Sim::storePixel<Pixel>(r.alpha, r.red, r.green, r.blue);
        }
    }
}

// Parameterised by bit depth; each depth runs the whole mode list with its own seed.
class TransferOracle : public TestSupport::HostTest, public testing::WithParamInterface<BitDepth> {
protected:
    template <typename Pixel>
    void compareRandomTransfers(unsigned seed) {
        std::mt19937 random(seed);
        const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        // Three threads are set before the command scope opens, so the 190-pixel transfer has
        // workers to split into bands.
        host.setThreadCount(3);
        Sim::CommandScope scope(host);
        for (PF_TransferMode xfer : kModes) {
            // A large transfer (split into bands) and a small one, each partly clipped.
            for (int size : {190, 23}) {
                // The source is three rows shorter than it is wide, and the destination is seven
                // columns wider than it is tall, so clipping bites at different edges of each.
                const Sim::World src = randomWorld<Pixel>(size, size - 3, GetParam(), random);
                Sim::World drawn = randomWorld<Pixel>(size + 7, size, GetParam(), random);
                Sim::World expected = drawn;
                // PF_Rect is left, top, right, bottom. For size 190, left and top fall in -5..63
                // and right and bottom in 95..195, so the rectangle can start before and end past
                // the source.
                const PF_Rect rect{between(-5, size / 3), between(-5, size / 3), between(size / 2, size + 5),
                                   between(size / 2, size + 5)};
                // Negative offsets push the start of the rectangle off the destination's left or
                // top edge.
                const A_long destX = between(-10, size / 2), destY = between(-10, size / 2);
                // One draw picks full, zero or partial opacity for the byte and the deep value
                // together. A deep value up to 40000 reaches past 32768 and tests the clamp in the
                // reference.
                const int opacityKind = between(0, 2);
                const A_u_char opacity = opacityKind == 0 ? 255 : opacityKind == 1 ? 0 : A_u_char(between(1, 254));
                const A_u_short deep = opacityKind == 0 ? 32768 : opacityKind == 1 ? 0 : A_u_short(between(1, 40000));
                // The fields are xfer, rand_seed (0..1000), opacity, rgb_only (true one time in
                // four) and opacitySu.
                const PF_CompositeMode mode{xfer, between(0, 1000), opacity, between(0, 3) == 0, deep};
                // The reference writes into a copy of drawn, so both paths start from identical
                // destination pixels.
                referenceTransfer<Pixel>(src, expected, rect, mode, destX, destY);
                ASSERT_EQ(scope.inData()->utils->transfer_rect(scope.inData()->effect_ref, PF_Quality_HI,
                                                               PF_MF_Alpha_STRAIGHT, PF_Field_FRAME, &rect,
                                                               src.def(), &mode, nullptr, destX, destY,
                                                               drawn.def()),
                          PF_Err_NONE);
                // Every destination pixel is compared, including those outside the rectangle,
                // which must be left untouched.
                ASSERT_TRUE(TestSupport::samePixels(*expected.def(), *drawn.def()))
                    << "mode " << xfer << ", size " << size;
                // The banded row loops must not write into the padding after any row.
                ASSERT_TRUE(drawn.paddingIntact());
            }
        }
    }
};

TEST_P(TransferOracle, RowLoopsMatchThePerPixelCompositeInEveryMode) {
    switch (GetParam()) {
        // Each depth has its own seed, so its random stream is fixed and its failures repeat.
        case BitDepth::Eight: return compareRandomTransfers<PF_Pixel8>(8);
        case BitDepth::Sixteen: return compareRandomTransfers<PF_Pixel16>(16);
        case BitDepth::Float: return compareRandomTransfers<PF_PixelFloat>(32);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, TransferOracle, testing::Values(BitDepth::Eight, BitDepth::Sixteen, BitDepth::Float),
                         [](const testing::TestParamInfo<BitDepth>& info) {
                             // Test names take the enum's integer value, for example Bits16 if
                             // Sixteen is 16.
                             return "Bits" + std::to_string(static_cast<int>(info.param));
                         });

}  // namespace
