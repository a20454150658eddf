/*
 * Checks Render::putOverBackground, which composites a background colour under every pixel of a
 * world, against a slow per-pixel reference in double precision. The parameterised test fills a
 * world with seeded random pixels. It runs the reference on a copy and the fast path on the
 * original, with no pool or with one or three threads. It then requires byte-identical rows and
 * intact row padding for every depth, background and size. A second test drives the stop callback
 * to show that the work is split into pieces of rows, with a question asked between them.
 */
#include "render/run/background.h"
#include "support/test_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "sim/internal/pixel_traits.h"
#include "sim/thread_pool.h"
#include "sim/world.h"

namespace {

using Sim::BitDepth;

// The composite pixel by pixel in double precision, as first written: the reference for the fast paths.
namespace reference {

// Clamps alpha to 0..1; NaN fails the first comparison and counts as 0.
double coverage(double alpha) { return alpha > 0 ? (alpha < 1 ? alpha : 1) : 0; }

template <typename Pixel>
Pixel over(const Pixel& p, const Sim::Color& b) {
    constexpr double scale = Sim::fullScale<Pixel>();
    const double top = coverage(p.alpha / scale);
    // The background shows only where the pixel does not cover, so the result alpha is top +
    // b.alpha(1 − top).
    const double under = b.alpha * (1 - top);
    const double alpha = top + under;
    // When nothing covers, the pixel is stored fully clear instead of dividing by zero.
    if (alpha <= 0) return Sim::storePixel<Pixel>(0, 0, 0, 0);
    // For example, half coverage over an opaque half grey gives alpha 1 and channels of pc/scale x
    // 0.5 + 0.25.
    auto mix = [&](double pc, double bc) { return (pc / scale * top + bc * under) / alpha; };
    return Sim::storePixel<Pixel>(alpha, mix(p.red, b.red), mix(p.green, b.green), mix(p.blue, b.blue));
}

template <typename Pixel>
void putOver(Sim::World& world, const Render::Rgba& background) {
    // A background with zero or negative alpha leaves the world unchanged.
    if (background[3] <= 0) return;
    // Render::Rgba holds red, green, blue, alpha, while Sim::Color takes alpha first.
    const Sim::Color b{background[3], background[0], background[1], background[2]};
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x) world.at<Pixel>(x, y) = over(world.at<Pixel>(x, y), b);
}

}  // namespace reference

// Runs of one pixel (as rendered frames have) mixed with single random pixels; every alpha from clear to opaque,
// and at 16 bits and float values out of range.
template <typename Pixel>
void fillRandom(Sim::World& world, unsigned seed) {
    std::mt19937 random(seed);
    const auto channel = [&]() -> Sim::ChannelOf<Pixel> {
        // One pick in eight chooses an edge value; at 16 bits a second pick in eight chooses a
        // value above 32768.
        const uint32_t pick = random() % 8;
        if constexpr (std::is_same_v<Pixel, PF_PixelFloat>) {
            const float special[] = {0.0f, 1.0f, -0.0f, 1.5f, -0.25f, std::nanf(""), INFINITY, -INFINITY};
            // Ordinary float channels are multiples of 1e-5 in 0..1. The special values add
            // negative zero, values outside 0..1, NaN and the infinities.
            return pick == 0 ? special[random() % 8] : float(random() % 100001) / 100000.0f;
        } else if constexpr (std::is_same_v<Pixel, PF_Pixel16>) {
            // Half coverage over a half-grey background lands exactly half-way between two channel values.
            const A_u_short special[] = {0, 32768, 16384, 8192};
            // 32769 + random() % 32767 spans 32769..65535, above the 0..32768 that the ordinary
            // picks use.
            return A_u_short(pick == 0 ? special[random() % 4] : pick == 1 ? 32769 + random() % 32767 : random() % 32769);
        } else {
            return A_u_char(pick == 0 ? (random() % 2 ? 0 : 255) : random() % 256);
        }
    };
    Pixel current{};
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x) {
            // A new pixel starts with a chance of one in six, otherwise the last is repeated,
            // which gives runs; the first run is all zeros.
            if (random() % 6 == 0) current = {channel(), channel(), channel(), channel()};
            world.at<Pixel>(x, y) = current;
        }
}

void fillRandom(Sim::World& world, unsigned seed) {
    switch (world.depth()) {
        case BitDepth::Eight: return fillRandom<PF_Pixel8>(world, seed);
        case BitDepth::Sixteen: return fillRandom<PF_Pixel16>(world, seed);
        case BitDepth::Float: return fillRandom<PF_PixelFloat>(world, seed);
    }
}

void referencePutOver(Sim::World& world, const Render::Rgba& background) {
    switch (world.depth()) {
        case BitDepth::Eight: return reference::putOver<PF_Pixel8>(world, background);
        case BitDepth::Sixteen: return reference::putOver<PF_Pixel16>(world, background);
        case BitDepth::Float: return reference::putOver<PF_PixelFloat>(world, background);
    }
}

struct BackgroundCase {
    const char* name;
    Render::Rgba color;
};

using TestSupport::kNaN;
using TestSupport::kInf;

const BackgroundCase kBackgrounds[] = {
    {"Opaque", {0.06, 0.07, 0.1, 1}},
    {"Translucent", {0.9, 0.2, 0.5, 0.35}},
    {"HalfGrey", {0.5, 0.5, 0.5, 1}},
    {"NearlyClear", {1, 1, 1, 0.001}},
    {"OutOfRange", {1.7, -0.4, 0.5, 2.5}},
    {"NotANumber", {kNaN, 0.5, 0.5, 1}},
    {"Infinite", {0.5, kInf, 0.5, 0.7}},
    {"Clear", {0.5, 0.5, 0.5, 0}},
};

const struct {
    const char* name;
    BitDepth depth;
} kDepths[] = {{"8bit", BitDepth::Eight}, {"16bit", BitDepth::Sixteen}, {"Float", BitDepth::Float}};

struct Size {
    const char* name;
    int width, height;
};

// Small worlds, and one large enough for the 8-bit fast path, with widths that leave pixels after groups of four.
const Size kSizes[] = {{"1x1", 1, 1}, {"7x5", 7, 5}, {"515x257", 515, 257}};

struct BackgroundRenderCase {
    std::string name;
    BitDepth depth;
    Render::Rgba background;
    Size size;
    int threads;  // 0: no pool
};

std::vector<BackgroundRenderCase> cases() {
    std::vector<BackgroundRenderCase> out;
    for (const auto& d : kDepths)
        for (const auto& b : kBackgrounds)
            for (const auto& s : kSizes)
                for (int threads : {0, 1, 3})
                    out.push_back({std::string(d.name) + b.name + s.name + "Threads" + std::to_string(threads), d.depth,
                                   b.color, s, threads});
    // 3 depths x 8 backgrounds x 3 sizes x 3 thread counts make 216 cases, each named by joining
    // its parts.
    return out;
}

void PrintTo(const BackgroundRenderCase& c, std::ostream* out) { *out << c.name; }

class PutOverBackground : public testing::TestWithParam<BackgroundRenderCase> {};

TEST_P(PutOverBackground, GivesTheReferenceBytes) {
    const BackgroundRenderCase& c = GetParam();
    Sim::World world(c.size.width, c.size.height, c.depth);
    fillRandom(world, 11);
    // The copy receives the reference composite, so both start from the same random pixels.
    Sim::World expected = world;
    referencePutOver(expected, c.background);
    std::unique_ptr<Sim::ThreadPool> pool = c.threads ? std::make_unique<Sim::ThreadPool>(c.threads) : nullptr;
    Render::putOverBackground(world, c.background, pool.get());
    // Only the pixels of each row are compared; the bytes after them, up to rowbytes, are padding
    // and are checked separately below.
    const size_t rowBytes = size_t(world.width()) * Sim::pixelSize(world.depth());
    for (int y = 0; y < world.height(); ++y) {
        const auto* got = static_cast<const char*>(world.def()->data) + ptrdiff_t(y) * world.rowbytes();
        const auto* want = static_cast<const char*>(expected.def()->data) + ptrdiff_t(y) * expected.rowbytes();
        ASSERT_EQ(std::memcmp(got, want, rowBytes), 0) << "row " << y << ": " << Sim::firstDifference(*world.def(), *expected.def());
    }
    EXPECT_TRUE(world.paddingIntact());
}

INSTANTIATE_TEST_SUITE_P(Worlds, PutOverBackground, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<BackgroundRenderCase>& info) { return info.param.name; });

// A frame-sized background is a long step: it asks for the stop between pieces of a few megabytes, at every depth, and
// leaves the rows after a stop as they were. A clear background asks nothing, for it does nothing.
TEST(PutOverBackgroundStop, AsksBetweenPiecesOfRows) {
    for (const auto& d : kDepths) {
        SCOPED_TRACE(d.name);
        const int width = 1024;
        // The height gives rows for about three stop pieces, so a full run asks twice, once
        // between each pair of pieces.
        const int height =
            int(3 * Sim::World::kStopPieceBytes / (std::size_t(width) * Sim::pixelSize(d.depth)));
        const Render::Rgba grey{0.5, 0.5, 0.5, 1};
        for (int yesAt : {0, 1}) {
            Sim::World world(width, height, d.depth);
            Sim::World expected = world;
            referencePutOver(expected, grey);
            int asks = 0;
            // The callback answers yes on ask number yesAt. With yesAt 0 it never does, so the
            // call runs to the end and returns true; with 1 it stops after the first piece and
            // returns false.
            EXPECT_EQ(Render::putOverBackground(world, grey, nullptr, [&] { return ++asks == yesAt; }), yesAt == 0);
            EXPECT_EQ(asks, yesAt == 0 ? 2 : 1);
            EXPECT_EQ(world.colorAt(0, 0).alpha, expected.colorAt(0, 0).alpha);
            // After a stop, the last row keeps the new world's clear pixels; after a full run, the
            // opaque grey gives it alpha 1.
            EXPECT_EQ(world.colorAt(0, height - 1).alpha, yesAt == 0 ? 1.0 : 0.0);
        }
        int asks = 0;
        Sim::World untouched(width, height, d.depth);
        // A clear background returns true without asking at all.
        EXPECT_TRUE(Render::putOverBackground(untouched, {1, 1, 1, 0}, nullptr, [&] { return ++asks > 0; }));
        EXPECT_EQ(asks, 0);
    }
}

}  // namespace
