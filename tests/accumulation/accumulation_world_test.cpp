// The accumulation world of motion blur: alpha-weighted averages with exact per-depth rounding and clamping,
// every pixel of padded worlds across host-thread bands, user cancel, refused worlds and a missing suite.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "App/AccumulationWorld.h"
#include "sim/command_scope.h"
#include "support/pixel_compare.h"
#include "support/sim_support.h"

namespace {

using Common::AccumulationWorld;
using Orvane::Bpc;
using Sim::BitDepth;

class AccumulationWorldTest : public TestSupport::HostTest {
protected:
    void TearDown() override {
        suites.reset();  // releases its suites before the host checks its ledger
        HostTest::TearDown();
    }

    AccumulationWorld make(Bpc bpc, int width, int height) {
        return AccumulationWorld(scope.inData(), *suites, bpc, width, height);
    }

    // The average of one-pixel samples, baked into a one-pixel world.
    template <typename Pixel>
    Pixel average(Bpc bpc, BitDepth depth, const std::vector<Pixel>& samples) {
        AccumulationWorld accumulation = make(bpc, 1, 1);
        Sim::World world(1, 1, depth);
        for (const Pixel& sample : samples) {
            world.at<Pixel>(0, 0) = sample;
            EXPECT_EQ(accumulation.add(world.def()), PF_Err_NONE);
        }
        EXPECT_EQ(accumulation.bake(world.def()), PF_Err_NONE);
        return world.at<Pixel>(0, 0);
    }

    Sim::CommandScope scope{host};
    std::unique_ptr<AEGP_SuiteHandler> suites = std::make_unique<AEGP_SuiteHandler>(scope.inData()->pica_basicP);
};

TEST_F(AccumulationWorldTest, AveragesWeightColoursByAlphaAtEachDepth) {
    struct Case8 {
        const char* what;
        std::vector<PF_Pixel> samples;
        PF_Pixel expected;
    };
    const Case8 eight[] = {
        // A = 255, R = 65025; a' = 127, r' = 32512, 32512 / 127 = 256 is clamped.
        {"opaque red and nothing", {{255, 255, 0, 0}, {0, 0, 0, 0}}, {127, 255, 0, 0}},
        // A = 306, (R, G, B) = (51000, 38250, 5100); a' = 153, (25500, 19125, 2550) / 153 truncated.
        {"weighted by alpha", {{255, 200, 100, 0}, {51, 0, 250, 100}}, {153, 166, 125, 16}},
        {"one sample comes back", {{77, 13, 200, 255}}, {77, 13, 200, 255}},
        {"clear in every sample", {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, {0, 0, 0, 0}},
        {"clear colour is dropped", {{0, 255, 255, 255}}, {0, 0, 0, 0}},
    };
    for (const Case8& c : eight) EXPECT_EQ(average(Bpc::Bits8, BitDepth::Eight, c.samples), c.expected) << c.what;

    struct Case16 {
        const char* what;
        std::vector<PF_Pixel16> samples;
        PF_Pixel16 expected;
    };
    const Case16 sixteen[] = {
        // a' = 24576, r' = 268435456 / 24576 = 10922.67 truncated, b' = 402653184 / 24576.
        {"weighted by alpha", {{32768, 16384, 0, 8192}, {16384, 0, 32768, 32768}}, {24576, 10922, 10922, 16384}},
        // a' = 16383, r' = 536854528 / 16383 = 32769 is clamped.
        {"clamped at full scale", {{32767, 32768, 0, 0}, {0, 0, 0, 0}}, {16383, 32768, 0, 0}},
        {"one sample comes back", {{1, 32768, 12345, 7}}, {1, 32768, 12345, 7}},
        {"clear in every sample", {{0, 0, 0, 0}, {0, 0, 0, 0}}, {0, 0, 0, 0}},
    };
    for (const Case16& c : sixteen) {
        EXPECT_EQ(average(Bpc::Bits16, BitDepth::Sixteen, c.samples), c.expected) << c.what;
    }

    struct CaseFloat {
        const char* what;
        std::vector<PF_PixelFloat> samples;
        PF_PixelFloat expected;
    };
    const CaseFloat floats[] = {
        // a' = 0.75, (r', g', b') = (0.25, 0.375, 0.125) / 0.75 in single precision.
        {"weighted by alpha", {{1.0f, 0.5f, 0.25f, 0.0f}, {0.5f, 0.0f, 1.0f, 0.5f}},
         {0.75f, 1.0f / 3.0f, 0.5f, 0.125f / 0.75f}},
        {"beyond 0..1 unclamped", {{2.0f, 3.0f, 0.5f, -1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}}, {1.0f, 3.0f, 0.5f, -1.0f}},
        {"one sample comes back", {{0.5f, 0.3f, 0.7f, 0.1f}}, {0.5f, 0.3f, 0.7f, 0.1f}},
        {"clear in every sample", {{0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}}, {0.0f, 0.0f, 0.0f, 0.0f}},
        // No alpha to divide by: the plain averages of the sums, which are 0 for alpha-weighted colours.
        {"clear colour is dropped", {{0.0f, 1.0f, 1.0f, 1.0f}}, {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const CaseFloat& c : floats) {
        EXPECT_EQ(average(Bpc::Float32, BitDepth::Float, c.samples), c.expected) << c.what;
    }
}

TEST_F(AccumulationWorldTest, EveryPixelOfPaddedWorldsIsAveragedInPlace) {
    struct Case {
        Bpc bpc;
        BitDepth depth;
        int width, height, threads;
    };
    // Fewer rows than threads leaves bands empty; more splits them unevenly.
    const Case cases[] = {{Bpc::Bits8, BitDepth::Eight, 5, 7, 4},
                          {Bpc::Bits16, BitDepth::Sixteen, 9, 3, 8},
                          {Bpc::Bits8, BitDepth::Eight, 3, 2, 1}};
    for (const Case& c : cases) {
        host.setThreadCount(c.threads);
        const Sim::World sample = TestSupport::patternWorld(c.width, c.height, c.depth);  // alpha never 0
        AccumulationWorld accumulation = make(c.bpc, c.width, c.height);
        for (int i = 0; i < 3; ++i) ASSERT_EQ(accumulation.add(const_cast<PF_LayerDef*>(sample.def())), PF_Err_NONE);
        Sim::World result(c.width, c.height, c.depth);
        ASSERT_EQ(accumulation.bake(result.def()), PF_Err_NONE);
        // Three equal samples: (3 c a / 3) / (3 a / 3) = c exactly in integers.
        EXPECT_TRUE(TestSupport::samePixels(*sample.def(), *result.def())) << c.width << "x" << c.height;
        EXPECT_TRUE(result.paddingIntact());
        EXPECT_EQ(accumulation.count(), 3);
    }
}

TEST_F(AccumulationWorldTest, BakingKeepsTheSumsAndNoSampleWritesNothing) {
    AccumulationWorld accumulation = make(Bpc::Bits8, 2, 2);
    Sim::World world(2, 2, BitDepth::Eight);
    world.fill({1.0, 0.2, 0.4, 0.6});
    const Sim::World untouched = world;
    EXPECT_EQ(accumulation.bake(world.def()), PF_Err_NONE);
    EXPECT_TRUE(TestSupport::samePixels(*untouched.def(), *world.def()));

    ASSERT_EQ(accumulation.add(world.def()), PF_Err_NONE);
    Sim::World clear(2, 2, BitDepth::Eight);
    ASSERT_EQ(accumulation.add(clear.def()), PF_Err_NONE);
    ASSERT_EQ(accumulation.bake(world.def()), PF_Err_NONE);
    EXPECT_EQ(world.at<PF_Pixel>(1, 1), (PF_Pixel{127, 51, 102, 153}));
    ASSERT_EQ(accumulation.add(clear.def()), PF_Err_NONE);  // the sums go on after a bake
    ASSERT_EQ(accumulation.bake(world.def()), PF_Err_NONE);
    EXPECT_EQ(world.at<PF_Pixel>(0, 1), (PF_Pixel{85, 51, 102, 153}));
}

// Taking samples sums as adding does and leaves each sample all zero, ready for the next: a full pattern, then a
// clear sample but for two pattern pixels and one transparent pixel with a colour.
TEST_F(AccumulationWorldTest, TakingASampleAddsItAndClearsIt) {
    host.setThreadCount(3);
    const auto check = [&](Bpc bpc, BitDepth depth, auto pixel) {
        using Pixel = decltype(pixel);
        const Sim::World pattern = TestSupport::patternWorld(6, 5, depth);
        Sim::World sparse(6, 5, depth);
        sparse.at<Pixel>(1, 1) = pattern.at<Pixel>(1, 1);
        sparse.at<Pixel>(4, 3) = pattern.at<Pixel>(4, 3);
        sparse.at<Pixel>(2, 0) = Pixel{0, 1, 1, 1};
        const Sim::World clear(6, 5, depth);
        AccumulationWorld added = make(bpc, 6, 5), taken = make(bpc, 6, 5);
        const Sim::World* const samples[] = {&pattern, &sparse};
        for (const Sim::World* sample : samples) {
            Sim::World copy = *sample;
            ASSERT_EQ(added.add(copy.def()), PF_Err_NONE);
            EXPECT_TRUE(TestSupport::samePixels(*sample->def(), *copy.def()));
            ASSERT_EQ(taken.take(copy.def()), PF_Err_NONE);
            EXPECT_TRUE(TestSupport::samePixels(*clear.def(), *copy.def()));
            EXPECT_TRUE(copy.paddingIntact());
        }
        EXPECT_EQ(taken.count(), 2);
        Sim::World fromAdded(6, 5, depth), fromTaken(6, 5, depth);
        ASSERT_EQ(added.bake(fromAdded.def()), PF_Err_NONE);
        ASSERT_EQ(taken.bake(fromTaken.def()), PF_Err_NONE);
        EXPECT_TRUE(TestSupport::samePixels(*fromAdded.def(), *fromTaken.def()));
        EXPECT_EQ(fromTaken.at<Pixel>(4, 3).alpha, pattern.at<Pixel>(4, 3).alpha);  // in both samples
        EXPECT_EQ(fromTaken.at<Pixel>(2, 0).alpha, pattern.at<Pixel>(2, 0).alpha / 2);  // once, with a clear pixel
    };
    check(Bpc::Bits8, BitDepth::Eight, PF_Pixel{});
    check(Bpc::Float32, BitDepth::Float, PF_PixelFloat{});
}

TEST_F(AccumulationWorldTest, WorldsThatDoNotMatchAreRefusedUncounted) {
    AccumulationWorld accumulation = make(Bpc::Bits16, 4, 3);
    Sim::World wider(5, 3, BitDepth::Sixteen), eightBit(4, 3, BitDepth::Eight), right(4, 3, BitDepth::Sixteen);
    PF_LayerDef shortRows = *right.def();
    shortRows.rowbytes = 4 * static_cast<A_long>(sizeof(PF_Pixel16)) - 1;
    PF_LayerDef noPixels = *right.def();
    noPixels.data = nullptr;
    for (PF_LayerDef* world : {static_cast<PF_LayerDef*>(nullptr), wider.def(), eightBit.def(), &shortRows,
                               &noPixels}) {
        EXPECT_EQ(accumulation.add(world), PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_EQ(accumulation.bake(world), PF_Err_BAD_CALLBACK_PARAM);
    }
    EXPECT_EQ(accumulation.count(), 0);
    EXPECT_TRUE(eightBit.paddingIntact());

    AccumulationWorld unknownDepth = make(static_cast<Bpc>(7), 4, 3);
    EXPECT_EQ(unknownDepth.add(right.def()), PF_Err_BAD_CALLBACK_PARAM);

    // Negative sizes make an empty world, which accepts only empty samples.
    AccumulationWorld negative = make(Bpc::Float32, -4, 3);
    Sim::World empty(0, 3, BitDepth::Float);
    EXPECT_EQ(negative.add(empty.def()), PF_Err_NONE);
    EXPECT_EQ(negative.bake(empty.def()), PF_Err_NONE);
    EXPECT_EQ(negative.add(right.def()), PF_Err_BAD_CALLBACK_PARAM);
}

TEST_F(AccumulationWorldTest, ACancelStopsThePassYetTheSampleCounts) {
    host.setThreadCount(4);
    AccumulationWorld accumulation = make(Bpc::Float32, 3, 8);
    Sim::World world(3, 8, BitDepth::Float);
    world.fill({1.0, 0.5, 0.5, 0.5});
    host.faults().triggerAbort();
    EXPECT_EQ(accumulation.add(world.def()), PF_Interrupt_CANCEL);
    EXPECT_EQ(accumulation.count(), 1);
    EXPECT_EQ(accumulation.bake(world.def()), PF_Interrupt_CANCEL);
    EXPECT_EQ(host.faults().abortPolls(), 2);
    host.faults().cancelAbort();

    // Only thread 0 stopped: another band was written from the sums of bands that did run.
    ASSERT_EQ(accumulation.bake(world.def()), PF_Err_NONE);
    EXPECT_EQ(world.at<PF_PixelFloat>(0, 0), (PF_PixelFloat{0.0f, 0.0f, 0.0f, 0.0f}));  // band 0 never added
    EXPECT_EQ(world.at<PF_PixelFloat>(2, 7), (PF_PixelFloat{1.0f, 0.5f, 0.5f, 0.5f}));
}

TEST_F(AccumulationWorldTest, AMissingIterateSuiteIsRaisedByTheSuiteCache) {
    host.faults().refuseSuite(kPFIterate8Suite, kPFIterate8SuiteVersion1);
    AccumulationWorld accumulation = make(Bpc::Bits8, 1, 1);
    Sim::World world(1, 1, BitDepth::Eight);
    EXPECT_THROW(accumulation.add(world.def()), int);
    EXPECT_EQ(accumulation.count(), 0);
}

// 255 x 255 per sample: 65536 full samples still fit the 32-bit sums, one more is refused.
TEST_F(AccumulationWorldTest, ManySamplesStopBeforeTheSumsOverflow) {
    host.setThreadCount(1);
    AccumulationWorld accumulation = make(Bpc::Bits8, 1, 1);
    Sim::World world(1, 1, BitDepth::Eight);
    world.at<PF_Pixel>(0, 0) = {255, 255, 255, 255};
    for (int i = 0; i < AccumulationWorld::kMaxSamples; ++i) ASSERT_EQ(accumulation.add(world.def()), PF_Err_NONE);
    EXPECT_EQ(accumulation.add(world.def()), PF_Err_BAD_CALLBACK_PARAM);
    ASSERT_EQ(accumulation.bake(world.def()), PF_Err_NONE);
    EXPECT_EQ(world.at<PF_Pixel>(0, 0), (PF_Pixel{255, 255, 255, 255}));
}

}  // namespace
