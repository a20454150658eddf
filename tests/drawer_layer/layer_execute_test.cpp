// The flat layer drawer's execute: sample radius and source points as the host's sampler gets them, the pixel area,
// placement, the band threshold, sampling errors, missing suites and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Drawer/LayerImage.h"
#include "OrvaneSampler.h"
#include "layer_fixture.h"
#include "support/test_numbers.h"

namespace {

using Drawer::LayerDrawerParameters;
using Drawer::Vector;
using LayerTesting::placed;
using LayerTesting::solidSource;

using TestSupport::kNaN;
using TestSupport::kInf;
// 32767 in 16.16 fixed point: the clamp's bound, which source coordinates reach either as it
// stands or negated.
constexpr PF_Fixed kFarthest = 32767 * 65536;
// Opaque red in alpha, red, green, blue order, as the expected pixels below read it: PF_Pixel{255,
// 255, 0, 0}.
const Sim::Color kRed{1, 1, 0, 0};

class LayerExecuteTest : public LayerTesting::LayerTest {
protected:
    // Counts the host's iterate_generic calls, one for each draw that is split into bands on host
    // threads.
    int iterateCalls() { return host.faults().callCount(Sim::Call::IterateGeneric); }
};

TEST(LayerFixedPointTest, SourceCoordinatesRoundHalfAwayFromZeroAndClamp) {
    struct Case {
        double x;
        PF_Fixed fixed;
    };
    // 1.5 x 65536 = 98304. 2.5 units round away from zero to 3 and -3, while 2.4 units truncate to
    // 2. Anything at or past 32767, including infinities, clamps to ±kFarthest, and NaN lands on
    // -kFarthest.
    const Case cases[] = {
        {0.0, 0},           {1.5, 98304},           {2.5 / 65536, 3},      {-2.5 / 65536, -3},
        {2.4 / 65536, 2},   {32767.0, kFarthest},   {40000.0, kFarthest},  {-1e300, -kFarthest},
        {kInf, kFarthest},  {-kInf, -kFarthest},    {kNaN, -kFarthest},
    };
    for (const Case& c : cases) EXPECT_EQ(Common::toFixedClamped(c.x), c.fixed) << c.x;
}

TEST_F(LayerExecuteTest, SampleRadiusIsClampedAndConvertedTo16Dot16) {
    struct Case {
        double sampleRadius;
        PF_Fixed radius;
    };
    // The radius is clamped to [0.5, 50] before conversion. 0.1 and -3 become 0.5 = 32768, 0.75
    // becomes 49152, 80 becomes 50 = 3276800, and NaN ends at the upper bound.
    const Case cases[] = {{0.1, 32768}, {0.5, 32768}, {0.75, 49152}, {80, 3276800}, {50, 3276800}, {-3, 32768},
                          {kNaN, 3276800}};
    Sim::World source = solidSource(2, 2, Sim::BitDepth::Eight, kRed);
    for (const Case& c : cases) {
        // Clears the sample log so areaSamples holds only this draw's requests.
        host.records().clear();
        Sim::World world(10, 10, Sim::BitDepth::Eight);
        LayerDrawerParameters p = placed(source, {5, 5});
        p.sampleRadius = c.sampleRadius;
        ASSERT_EQ(draw(world, source, p), PF_Err_NONE);
        ASSERT_FALSE(areaSamples().empty());
        for (const Sim::AreaSample& s : areaSamples()) {
            EXPECT_EQ(s.xRadius, c.radius) << c.sampleRadius;
            EXPECT_EQ(s.yRadius, c.radius) << c.sampleRadius;
            EXPECT_EQ(s.bitsPerChannel, 8);
        }
    }
}

TEST_F(LayerExecuteTest, TinyScaleClampsFarSourcePointsInsteadOfOverflowing) {
    Sim::World source = solidSource(4, 4, Sim::BitDepth::Sixteen, kRed);
    Sim::World world(12, 12, Sim::BitDepth::Sixteen);
    LayerDrawerParameters p = placed(source, {6, 6});
    // At a scale of 1e-6 every output pixel off the position maps millions of pixels into the
    // source, past the 16.16 range. Those coordinates must clamp to ±kFarthest rather than wrap.
    p.scale = Vector(1e-6, -1e-6);
    ASSERT_EQ(draw(world, source, p), PF_Err_NONE);
    ASSERT_FALSE(areaSamples().empty());
    int clamped = 0;
    for (const Sim::AreaSample& s : areaSamples()) {
        clamped += std::abs(s.x) == kFarthest;
        // Only the pixel on the position maps inside the source, to its centre x = 2.0 for a
        // 4-wide image.
        EXPECT_TRUE(std::abs(s.x) == kFarthest || s.x == 2 * 65536) << s.x;
    }
    EXPECT_GT(clamped, 0);
    // 32768 is full intensity at 16 bits per channel.
    EXPECT_EQ(world.at<PF_Pixel16>(6, 6), (PF_Pixel16{32768, 32768, 0, 0}));  // the centre samples the image
}

TEST_F(LayerExecuteTest, AreaTruncatesTheGrownCornersAndClampsThemToTheWorld) {
    struct Case {
        std::string name;
        Vector position;
        Vector scale;
        Orvane::Rect<int> area;
    };
    // A 2 x 2 source: its region corners land 2 pixels left of and 1 pixel right of the position.
    const Case cases[] = {
        {"Whole", {5, 5}, {1, 1}, {1, 1, 7, 7}},
        {"Below", {5.4, 5.4}, {1, 1}, {1, 1, 7, 7}},
        {"Above", {5.6, 5.6}, {1, 1}, {2, 2, 8, 8}},
        {"OffTheLeftEdge", {-20, 5}, {1, 1}, {0, 1, 0, 7}},
        {"CornersFarAway", {5, 5}, {1e12, 1e12}, {0, 0, 10, 10}},
        {"NotANumber", {kNaN, 5}, {1, 1}, {0, 0, 0, 0}},
        {"ZeroScale", {5, 5}, {0, 1}, {0, 0, 0, 0}},
    };
    Sim::World source(2, 2, Sim::BitDepth::Eight);
    Sim::World world(10, 10, Sim::BitDepth::Eight);
    for (const Case& c : cases) {
        LayerDrawerParameters p = placed(source, c.position);
        p.scale = c.scale;
        // The drawer is constructed directly so its area can be read without drawing.
        const Drawer::LayerDrawer drawer(inData(), *suites, Orvane::Bpc::Bits8, source.def(), world.def(), &p);
        EXPECT_EQ(drawer.drawArea(), c.area) << c.name;
    }
}

TEST_F(LayerExecuteTest, PlacesRotatesAndMirrorsTheImage) {
    struct Case {
        std::string name;
        Vector scale;
        double rotation;
        std::function<std::pair<int, int>(int i, int j)> at;  // where source pixel (i, j) lands
    };
    // A 4 x 2 source centred on (10, 10): unturned, pixel (i, j) lands on (8 + i, 9 + j).
    const Case cases[] = {
        {"Placed", {1, 1}, 0.0, [](int i, int j) { return std::make_pair(8 + i, 9 + j); }},
        {"QuarterTurn", {1, 1}, 1.5707963267948966, [](int i, int j) { return std::make_pair(11 - j, 8 + i); }},
        {"HalfTurn", {1, 1}, 3.141592653589793, [](int i, int j) { return std::make_pair(12 - i, 11 - j); }},
        {"MirroredX", {-1, 1}, 0.0, [](int i, int j) { return std::make_pair(12 - i, 9 + j); }},
        {"MirroredY", {1, -1}, 0.0, [](int i, int j) { return std::make_pair(8 + i, 11 - j); }},
    };
    Sim::World source = TestSupport::patternWorld(4, 2, Sim::BitDepth::Eight, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim::World world(20, 20, Sim::BitDepth::Eight);
        LayerDrawerParameters p = placed(source, {10, 10});
        p.scale = c.scale;
        p.rotation = c.rotation;
        ASSERT_EQ(draw(world, source, p), PF_Err_NONE);
        int drawn = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) drawn += world.at<PF_Pixel>(x, y).alpha != 0;
        }
        // 4 x 2 source pixels make 8 covered pixels, so no neighbouring pixel may pick up any
        // alpha.
        EXPECT_EQ(drawn, 8);
        for (int j = 0; j < 2; ++j) {
            for (int i = 0; i < 4; ++i) {
                const auto [x, y] = c.at(i, j);
                EXPECT_EQ(world.at<PF_Pixel>(x, y), source.at<PF_Pixel>(i, j)) << i << ", " << j;
            }
        }
    }
}

TEST_F(LayerExecuteTest, HostThreadsFromThreeRowsPerThread) {
    struct Case {
        int sourceHeight;  // 1: an area of 5 rows, 2: 6 rows
        int threadCount;
        int iterateCalls;
    };
    // The host bands the draw only when the area has at least 3 rows per thread count. 6 rows at 2
    // gives one iterate call, while 5 rows at 2 and 6 rows at 3 stay on the calling thread. A
    // count of zero or less always bands.
    const Case cases[] = {{1, 2, 0}, {2, 2, 1}, {2, 3, 0}, {1, 0, 1}, {1, -1, 1}};
    for (const Case& c : cases) {
        Sim::World source = solidSource(2, c.sourceHeight, Sim::BitDepth::Eight, kRed);
        Sim::World world(10, 10, Sim::BitDepth::Eight);
        LayerDrawerParameters p = placed(source, {5, c.sourceHeight == 1 ? 5.5 : 5.0});  // row 0 on output row 5
        p.threadCount = c.threadCount;
        const int before = iterateCalls();
        ASSERT_EQ(draw(world, source, p), PF_Err_NONE);
        EXPECT_EQ(iterateCalls() - before, c.iterateCalls) << c.sourceHeight << " " << c.threadCount;
        // The pixel is the same whether or not the draw was split into bands.
        EXPECT_EQ(world.at<PF_Pixel>(5, 5), (PF_Pixel{255, 255, 0, 0}));
    }
}

TEST_F(LayerExecuteTest, OpaqueDestinationsAreNotSampledUnderPlainNormal) {
    Sim::World source = solidSource(2, 2, Sim::BitDepth::Eight, kRed);
    for (int blendIndex : {0, 1}) {
        host.records().clear();
        Sim::World world(10, 10, Sim::BitDepth::Eight);
        world.fill(Sim::Color{1, 0, 0, 1});
        LayerDrawerParameters p = placed(source, {5, 5});
        p.blendIndex = blendIndex;
        ASSERT_EQ(draw(world, source, p), PF_Err_NONE);
        // Under blend index 0 the opaque destination is skipped without any sampling. Index 1
        // samples each of the 36 pixels of the 6 x 6 area, yet the centre keeps the destination's
        // opaque blue.
        EXPECT_EQ(areaSamples().size(), blendIndex == 0 ? 0u : 36u);
        EXPECT_EQ(world.at<PF_Pixel>(5, 5), (PF_Pixel{255, 0, 0, 255}));
    }
}

TEST_F(LayerExecuteTest, SamplingErrorEndsSamplingAndIsReturnedWithoutTheAbortPoll) {
    Sim::World source = solidSource(2, 2, Sim::BitDepth::Float, kRed);
    for (int threadCount : {100, 1}) {
        host.records().clear();
        // A thread count of 100 with one host thread keeps a single band on the calling thread; a
        // count of 1 with eight host threads bands the draw.
        host.setThreadCount(threadCount == 1 ? 8 : 1);
        Sim::World world(10, 10, Sim::BitDepth::Float);
        const Sim::World before = world;
        LayerDrawerParameters p = placed(source, {5, 5});
        p.threadCount = threadCount;
        // The third sample request returns out of memory.
        host.faults().failCall(Sim::Call::Sample, 3, PF_Err_OUT_OF_MEMORY);
        const int polls = host.faults().abortPolls();
        EXPECT_EQ(draw(world, source, p), PF_Err_OUT_OF_MEMORY) << threadCount;
        if (threadCount == 100) {
            // One band: the failing third sample ends the first row's sampling, and the band ends with that row.
            EXPECT_EQ(areaSamples().size(), 3u);
            EXPECT_EQ(host.faults().abortPolls(), polls);
            EXPECT_TRUE(TestSupport::samePixels(*before.def(), *world.def()));
        }
        // Clears the fault so the next case starts with a working sampler.
        host.faults().clearCallFaults(Sim::Call::Sample);
    }
}

TEST_F(LayerExecuteTest, ModeOutsideOneToThreeDoesNothing) {
    Sim::World source = solidSource(2, 2, Sim::BitDepth::Eight, kRed);
    for (int mode : {0, 4, -1}) {
        Sim::World world(10, 10, Sim::BitDepth::Eight);
        LayerDrawerParameters p = placed(source, {5, 5});
        p.mode = mode;
        const int polls = host.faults().abortPolls();
        // The abort is already raised, yet no poll is counted. The mode is rejected before any
        // abort check or sampling.
        host.faults().triggerAbort();
        EXPECT_EQ(draw(world, source, p), PF_Err_NONE);
        host.faults().cancelAbort();
        EXPECT_EQ(host.faults().abortPolls(), polls);
        EXPECT_TRUE(areaSamples().empty());
    }
}

TEST_F(LayerExecuteTest, MissingWorldsAreBadParameters) {
    Sim::World world(10, 10, Sim::BitDepth::Eight);
    LayerDrawerParameters p;
    // A valid region, so only the null world decides the result.
    p.region = Orvane::Rect<int>(0, 0, 2, 2);
    EXPECT_EQ(Drawer::LayerDrawer::execute(inData(), *suites, Orvane::Bpc::Bits8, nullptr, world.def(), &p),
              PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(Drawer::LayerDrawer::execute(inData(), *suites, Orvane::Bpc::Bits8, world.def(), nullptr, &p),
              PF_Err_BAD_CALLBACK_PARAM);
}

// With the 16-bit sampling suite refused, execute throws an int, and no iterate call is made.
// allowSuite gives the suite back to the host for what follows.
TEST_F(LayerExecuteTest, MissingSamplingSuiteThrowsOnTheCallingThreadBeforeAnyBand) {
    host.faults().refuseSuite(kPFSampling16Suite, kPFSamplingSuiteVersion1);
    host.setThreadCount(4);
    Sim::World source = solidSource(2, 2, Sim::BitDepth::Sixteen, kRed);
    Sim::World world(10, 10, Sim::BitDepth::Sixteen);
    LayerDrawerParameters p = placed(source, {5, 5});
    p.threadCount = 1;
    const int before = iterateCalls();
    EXPECT_THROW(draw(world, source, p), int);
    EXPECT_EQ(iterateCalls(), before);
    host.faults().allowSuite(kPFSampling16Suite, kPFSamplingSuiteVersion1);
}

TEST_F(LayerExecuteTest, BandsAcquireNoSuite) {
    host.setThreadCount(8);
    Sim::World source = TestSupport::patternWorld(30, 30, Sim::BitDepth::Float, 5);
    Sim::World world(40, 40, Sim::BitDepth::Float);
    LayerDrawerParameters p = placed(source, {20, 20});
    p.threadCount = 1;
    p.rotation = 0.3;
    ASSERT_EQ(draw(world, source, p), PF_Err_NONE);
    EXPECT_EQ(iterateCalls(), 1);
    // With a rotated draw split over eight host threads, the host records no suite acquired on any
    // worker thread.
    EXPECT_TRUE(host.records().suitesFromWorkers.empty());
}

// An iterate callback that acquires and releases the 8-bit sampling suite on every thread index
// except 0. It always returns success.
PF_Err acquireOffTheCallingThread(void* refcon, A_long threadIndex, A_long, A_long) {
    const SPBasicSuite* basic = static_cast<const SPBasicSuite*>(refcon);
    const void* suite = nullptr;
    if (threadIndex != 0 && basic->AcquireSuite(kPFSampling8Suite, kPFSamplingSuiteVersion1, &suite) == kSPNoError) {
        basic->ReleaseSuite(kPFSampling8Suite, kPFSamplingSuiteVersion1);
    }
    return PF_Err_NONE;
}

TEST_F(LayerExecuteTest, HostFlagsSuitesAcquiredOnItsWorkerThreads) {
    host.setThreadCount(3);
    const void* basic = inData()->pica_basicP;
    // -1 asks for one call per host thread. With three threads, indices 1 and 2 each acquire once,
    // which gives the two entries the record must show.
    ASSERT_EQ(suites->Iterate8Suite1()->iterate_generic(-1, const_cast<void*>(basic), acquireOffTheCallingThread),
              PF_Err_NONE);
    EXPECT_EQ(host.records().suitesFromWorkers, (std::vector<std::string>{kPFSampling8Suite, kPFSampling8Suite}));
}

TEST_F(LayerExecuteTest, BadNumbersDrawNothingOrStayDefined) {
    struct Case {
        std::string name;
        void (*change)(LayerDrawerParameters&);
    };
    // Each case spoils one number of an otherwise visible draw.
    const Case cases[] = {
        {"NaNPosition", [](LayerDrawerParameters& p) { p.position.y = kNaN; }},
        {"InfiniteRotation", [](LayerDrawerParameters& p) { p.rotation = kInf; }},
        {"NaNScale", [](LayerDrawerParameters& p) { p.scale.x = kNaN; }},
        {"NaNOpacity", [](LayerDrawerParameters& p) { p.opacity = kNaN; }},
    };
    Sim::World source = solidSource(2, 2, Sim::BitDepth::Float, kRed);
    for (const Case& c : cases) {
        Sim::World world(10, 10, Sim::BitDepth::Float);
        LayerDrawerParameters p = placed(source, {5, 5});
        c.change(p);
        // The draw still succeeds, and every alpha must stay exactly 0: nothing drawn and no NaN
        // written.
        EXPECT_EQ(draw(world, source, p), PF_Err_NONE) << c.name;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) EXPECT_EQ(world.at<PF_PixelFloat>(x, y).alpha, 0.0f) << c.name;
        }
    }
}

}  // namespace
