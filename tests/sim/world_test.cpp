// Worlds: padded rows, typed access, depth conversions, the fill callback's
// colour rule and the World suites.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "sim/command_scope.h"
#include "sim/thread_pool.h"
#include "sim/world_downsample.h"
#include "support/pixel_compare.h"
#include "support/sim_support.h"

namespace {

using Sim::BitDepth;
using TestSupport::HostTest;

// Each test runs at all three depths through the instantiation that follows.
class WorldTest : public ::testing::TestWithParam<BitDepth> {};

TEST_P(WorldTest, RowsArePaddedToAMultipleOfThePixelSize) {
    // Width 0 is included. Row bytes must still be strictly more than the pixel bytes, so every
    // row, even an empty one, has padding to check.
    for (int width : {0, 1, 7, 64}) {
        Sim::World world(width, 5, GetParam());
        const auto size = static_cast<A_long>(Sim::pixelSize(GetParam()));
        EXPECT_EQ(world.rowbytes() % size, 0);
        EXPECT_GT(world.rowbytes(), width * size);
        EXPECT_EQ(world.def()->world_flags, Sim::worldFlagsOf(GetParam()));
        EXPECT_EQ(Sim::depthOf(*world.def()), GetParam());
        EXPECT_TRUE(world.paddingIntact());
    }
}

// Large worlds are cleared in row bands on the pool: every byte of the pixels zero and every pad intact, whatever
// the thread count, and on memory that held other bytes before.
TEST_P(WorldTest, AWorldClearedInBandsIsTransparentWithItsPaddingIntact) {
    // Clearing must give the same result with one thread, with a few, and with more threads than a
    // small world has bands.
    for (int threads : {1, 3, 8}) {
        Sim::ThreadPool pool(threads);
        for (int height : {501, 7}) {  // above and below the size worth bands
            {
                Sim::World dirty(613, height, GetParam());
                std::memset(dirty.def()->data, 0x5A, static_cast<std::size_t>(dirty.rowbytes()) * height);
            }
            const Sim::World world(613, height, GetParam(), &pool);
            const auto* bytes = static_cast<const unsigned char*>(world.def()->data);
            // Only the pixel bytes of each row are checked for zero. The padding is left to
            // paddingIntact.
            const std::size_t pixelBytes = 613 * Sim::pixelSize(GetParam());
            bool clear = true;
            for (int y = 0; y < height; ++y) {
                const unsigned char* row = bytes + static_cast<std::size_t>(y) * world.rowbytes();
                clear = clear && std::all_of(row, row + pixelBytes, [](unsigned char b) { return b == 0; });
            }
            EXPECT_TRUE(clear) << threads << " threads, " << height << " rows";
            EXPECT_TRUE(world.paddingIntact()) << threads << " threads, " << height << " rows";
        }
    }
}

TEST_P(WorldTest, WritingPastARowEndShowsInThePadding) {
    Sim::World world(4, 2, GetParam());
    auto* row = static_cast<unsigned char*>(world.def()->data);
    // The byte just after the fourth pixel of row 0 is the first byte of that row's padding.
    row[4 * Sim::pixelSize(GetParam())] = 0;
    EXPECT_FALSE(world.paddingIntact());
}

TEST_P(WorldTest, CopiesAndComparisonsSeeEveryPixel) {
    const Sim::World a = TestSupport::patternWorld(9, 4, GetParam());
    Sim::World b = a;
    EXPECT_TRUE(TestSupport::samePixels(*a.def(), *b.def()));
    // A copied world owns its own buffer, so writing to one never shows in the other.
    EXPECT_NE(a.def()->data, b.def()->data);
    b.fill({1, 1, 1, 1});
    // Copy assignment over a filled world must restore every pixel.
    b = a;
    EXPECT_TRUE(Sim::samePixels(*a.def(), *b.def()));
    auto* row = static_cast<unsigned char*>(b.def()->data) + 3 * b.rowbytes();
    // Flipping one bit in the first byte of pixel (8, 3) must be reported at exactly those
    // coordinates.
    row[8 * Sim::pixelSize(GetParam())] ^= 1;
    const std::string difference = Sim::firstDifference(*a.def(), *b.def());
    EXPECT_NE(difference.find("(8, 3)"), std::string::npos) << difference;
}

TEST_P(WorldTest, ConvertingToItsOwnDepthKeepsPixels) {
    const Sim::World a = TestSupport::patternWorld(5, 5, GetParam());
    EXPECT_TRUE(TestSupport::samePixels(*a.def(), *Sim::convert(a, GetParam()).def()));
}

INSTANTIATE_TEST_SUITE_P(Depths, WorldTest, ::testing::Values(BitDepth::Eight, BitDepth::Sixteen, BitDepth::Float));

// A layer's source is hundreds of megabytes to paint or reduce: a stoppable conversion, fill or reduction goes in
// bands of rows of a few megabytes, the stop asked between them. Asked never, it gives what the whole step gives; a
// stop leaves the rows after its band as they were. A conversion cuts its bands of whole padded rows, the others cut
// the pixels in equal pieces: each world here is three bands high either way, the conversion's last band short.
TEST(WorldConversion, AStoppableStepAsksBetweenBandsOfRows) {
    const int width = 1024;
    // Rows of whole padded float rows per piece, which the conversion cuts by.
    const int paddedBandRows = static_cast<int>(
        Sim::World::kStopPieceBytes / static_cast<std::size_t>(Sim::World(width, 1, BitDepth::Float).rowbytes()));
    // Rows per piece counting only pixel bytes, which fill and reduction cut by. This is at least
    // the padded count.
    const int bandRows = static_cast<int>(Sim::World::kStopPieceBytes / (width * sizeof(PF_PixelFloat)));
    // 2.5 padded bands high gives three bands for the conversion, the last one half full.
    const Sim::World image = TestSupport::patternWorld(width, 2 * paddedBandRows + paddedBandRows / 2, BitDepth::Eight);
    const Sim::World converted = Sim::convert(image, BitDepth::Float);
    Sim::World filled(width, 3 * bandRows, BitDepth::Float);
    filled.fill({1, 0.5, 0.25, 0.125});
    const struct {
        const char* what;
        int bandRows;
        const Sim::World& whole;
        std::function<bool(Sim::World&, const Sim::World::StopCheck&)> step;
    } steps[] = {
        {"conversion", paddedBandRows, converted,
         [&](Sim::World& to, const Sim::World::StopCheck& stop) { return Sim::convertInto(image, to, stop); }},
        {"fill", bandRows, filled,
         [](Sim::World& to, const Sim::World::StopCheck& stop) { return to.fill({1, 0.5, 0.25, 0.125}, stop); }},
        {"reduction", bandRows, filled,
         [&](Sim::World& to, const Sim::World::StopCheck& stop) {
             return Sim::downsampleInto(filled, to, {1, 1}, {1, 1}, stop);
         }},
    };
    const struct {
        int yesAt;  // the ask that says yes, 0 for none
        int asks;
        int bandsDone;
    } cases[] = {{0, 2, 3}, {1, 1, 1}, {2, 2, 2}};
    for (const auto& step : steps) {
        const int height = step.whole.height();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(step.what) + ", stopped at ask " + std::to_string(c.yesAt));
            Sim::World to(width, height, BitDepth::Float);
            int asks = 0;
            EXPECT_EQ(step.step(to, [&] { return ++asks == c.yesAt; }), c.yesAt == 0);
            EXPECT_EQ(asks, c.asks);
            // Three padded bands pass the conversion's 2.5-band height, so rows done are capped at
            // the height.
            const int rowsDone = std::min(c.bandsDone * step.bandRows, height);
            // The first and the last finished row must match the whole step, and the first row
            // after them must still be clear.
            for (int y : {0, rowsDone - 1}) {
                EXPECT_EQ(to.at<PF_PixelFloat>(7, y), step.whole.at<PF_PixelFloat>(7, y)) << "row " << y;
            }
            if (rowsDone < height) {
                EXPECT_EQ(to.at<PF_PixelFloat>(7, rowsDone), (PF_PixelFloat{}));
            }
            EXPECT_TRUE(to.paddingIntact());
        }
    }
}

TEST(WorldAccess, RejectsWrongPixelTypesPositionsAndSizes) {
    Sim::World world(2, 2, BitDepth::Sixteen);
    // A 16-bit world refuses 8-bit access. x = 2 is past a width of 2, and y = -1 is before the
    // first row.
    EXPECT_THROW(world.at<PF_Pixel8>(0, 0), std::logic_error);
    EXPECT_THROW(world.at<PF_Pixel16>(2, 0), std::out_of_range);
    EXPECT_THROW(world.at<PF_Pixel16>(0, -1), std::out_of_range);
    EXPECT_THROW(Sim::World(-1, 2, BitDepth::Eight), std::invalid_argument);
    // A size whose bytes cannot be held is refused as an invalid argument, the same as a negative
    // width.
    EXPECT_THROW(Sim::World(1 << 20, 1 << 20, BitDepth::Float), std::invalid_argument);
    EXPECT_THROW(Sim::bitDepthFromBits(24), std::invalid_argument);
}

TEST(WorldConversion, FollowsTheDocumentedRules) {
    struct Case {
        double value;
        A_u_char eight;
        A_u_short sixteen;
    };
    // 0.5 gives 128 because 127.5 rounds up, and 16384 at 16 bits. Negative and NaN values give 0,
    // and 1.7 clamps to full.
    for (const Case& c : {Case{0.0, 0, 0}, Case{1.0, 255, 32768}, Case{0.5, 128, 16384}, Case{-0.2, 0, 0},
                          Case{1.7, 255, 32768}, Case{std::nan(""), 0, 0}}) {
        const Sim::Color color{c.value, c.value, c.value, c.value};
        EXPECT_EQ(Sim::toPixel8(color).red, c.eight) << c.value;
        EXPECT_EQ(Sim::toPixel16(color).red, c.sixteen) << c.value;
    }
    EXPECT_EQ(Sim::chan8To16(255), 32768);
    EXPECT_EQ(Sim::chan8To16(1), 129);    // (32768 + 127) / 255
    // (128 x 32768 + 127) / 255 = 16448.75, truncated to 16448.
    EXPECT_EQ(Sim::chan8To16(128), 16448);
    EXPECT_EQ(Sim::chan16To8(32768), 255);
    EXPECT_EQ(Sim::chan16To8(64), 0);     // (64 * 255 + 16384) / 32768 = 0.998
    EXPECT_EQ(Sim::chan16To8(65535), 255);  // out-of-range 16-bit values clamp
    // Every 8-bit value must survive the trip to 16 bits and back unchanged.
    for (int v = 0; v < 256; ++v) {
        EXPECT_EQ(Sim::chan16To8(Sim::chan8To16(static_cast<A_u_char>(v))), v);
    }
}

class FillTest : public HostTest {};

TEST_F(FillTest, AnEightBitColourIsConvertedToTheWorldsDepth) {
    // PF_Pixel is alpha, red, green, blue, so red is 1, green is 128 and blue is 254.
    const PF_Pixel color{255, 1, 128, 254};
    Sim::CommandScope scope(host);
    Sim::World w8(3, 2, BitDepth::Eight), w16(3, 2, BitDepth::Sixteen), w32(3, 2, BitDepth::Float);
    for (Sim::World* w : {&w8, &w16, &w32}) {
        ASSERT_EQ(scope.inData()->utils->fill(scope.inData()->effect_ref, &color, nullptr, w->def()), PF_Err_NONE);
        EXPECT_TRUE(w->paddingIntact());
    }
    const PF_Pixel8& p8 = w8.at<PF_Pixel8>(2, 1);
    EXPECT_EQ(p8.red, 1);
    EXPECT_EQ(p8.green, 128);
    const PF_Pixel16& p16 = w16.at<PF_Pixel16>(2, 1);
    EXPECT_EQ(p16.alpha, 32768);
    // 16-bit is (v x 32768 + 127) / 255, truncated. For red 1 that is 32895 / 255 = 129.
    EXPECT_EQ(p16.red, (1 * 32768 + 127) / 255);
    EXPECT_EQ(p16.green, (128 * 32768 + 127) / 255);
    EXPECT_EQ(p16.blue, (254 * 32768 + 127) / 255);
    const PF_PixelFloat& pf = w32.at<PF_PixelFloat>(2, 1);
    EXPECT_EQ(pf.alpha, 1.0f);
    // Float is the byte over 255, with no rounding step.
    EXPECT_EQ(pf.red, 1 / 255.0f);
    EXPECT_EQ(pf.green, 128 / 255.0f);
}

TEST_F(FillTest, ARectangleIsClippedToTheWorld) {
    Sim::CommandScope scope(host);
    Sim::World world(4, 4, BitDepth::Eight);
    const PF_Pixel color{255, 9, 9, 9};
    // Left 2, top -5, right 100, bottom 1 clips to columns 2..3 of row 0 only.
    const PF_Rect rect{2, -5, 100, 1};
    // A null effect_ref is accepted here.
    ASSERT_EQ(scope.inData()->utils->fill(nullptr, &color, &rect, world.def()), PF_Err_NONE);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(world.at<PF_Pixel8>(x, y).red, (x >= 2 && y < 1) ? 9 : 0) << x << "," << y;
    }
    EXPECT_TRUE(world.paddingIntact());
}

class WorldSuiteTest : public HostTest {};

TEST_F(WorldSuiteTest, MakesWorldsOfEachFormatAndReportsTheirFormat) {
    auto* suite1 = TestSupport::acquire<PF_WorldSuite1>(host, kPFWorldSuite, 1);
    auto* suite2 = TestSupport::acquire<PF_WorldSuite2>(host, kPFWorldSuite, 2);
    ASSERT_TRUE(suite1 && suite2);
    struct Case {
        PF_PixelFormat format;
        BitDepth depth;
    };
    for (const Case& c : {Case{PF_PixelFormat_ARGB32, BitDepth::Eight}, Case{PF_PixelFormat_ARGB64, BitDepth::Sixteen},
                          Case{PF_PixelFormat_ARGB128, BitDepth::Float}}) {
        PF_EffectWorld world{};
        // Each pixel format makes a world of its own depth with padded rows, and PF_GetPixelFormat
        // reports the format back.
        ASSERT_EQ(suite2->PF_NewWorld(nullptr, 5, 3, true, c.format, &world), PF_Err_NONE);
        EXPECT_EQ(world.width, 5);
        EXPECT_EQ(world.rowbytes % static_cast<A_long>(Sim::pixelSize(c.depth)), 0);
        EXPECT_GT(world.rowbytes, 5 * static_cast<A_long>(Sim::pixelSize(c.depth)));
        PF_PixelFormat format = 0;
        EXPECT_EQ(suite2->PF_GetPixelFormat(&world, &format), PF_Err_NONE);
        EXPECT_EQ(format, c.format);
        // Exactly one world is live between its creation and its disposal.
        EXPECT_EQ(host.handles().liveWorlds(), 1u);
        EXPECT_EQ(suite2->PF_DisposeWorld(nullptr, &world), PF_Err_NONE);
    }
    PF_EffectWorld deep{};
    // The first suite picks its depth from flags; the DEEP flag gives 16 bits.
    ASSERT_EQ(suite1->new_world(nullptr, 2, 2, PF_NewWorldFlag_CLEAR_PIXELS | PF_NewWorldFlag_DEEP_PIXELS, &deep),
              PF_Err_NONE);
    EXPECT_EQ(Sim::depthOf(deep), BitDepth::Sixteen);
    EXPECT_EQ(suite1->dispose_world(nullptr, &deep), PF_Err_NONE);

    PF_EffectWorld bad{};
    EXPECT_EQ(suite2->PF_NewWorld(nullptr, -1, 3, true, PF_PixelFormat_ARGB32, &bad), PF_Err_BAD_CALLBACK_PARAM);
    // An impossible size answers PF_Err_OUT_OF_MEMORY, not the argument error a negative width
    // gives.
    EXPECT_EQ(suite2->PF_NewWorld(nullptr, 1 << 20, 1 << 20, true, PF_PixelFormat_ARGB128, &bad), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(suite2->PF_NewWorld(nullptr, 1, 1, true, PF_PixelFormat_INVALID, &bad), PF_Err_BAD_CALLBACK_PARAM);
    // No failed creation leaves a live world behind.
    EXPECT_EQ(host.handles().liveWorlds(), 0u);
    TestSupport::release(host, kPFWorldSuite, 1);
    TestSupport::release(host, kPFWorldSuite, 2);
}

}  // namespace
