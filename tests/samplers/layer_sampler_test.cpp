// Layer pixel samplers: where each edge mode samples (through a recording Sampling
// suite that logs every call's 16.16 coordinates), the pixels the simulated host
// gives at 8, 16 and 32 bits, and the channel functions.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "OrvaneSampler.h"
#include "orvane/pixel_traits.h"
#include "sim/command_scope.h"
#include "support/sim_support.h"
#include "support/test_numbers.h"

namespace {

using Orvane::Bpc;
using Orvane::Color;

using TestSupport::kNaN;
using TestSupport::kInf;
// This colour is written into `out` before each call, so a test can see that a sampler which
// sampled nothing left `out` as it was.
const Color<float> kUntouched(0.125f, 0.25f, 0.5f, 0.75f);

// Every call of the recording suites, and the pixel they answer with.
struct SampleLog {
    // Each entry holds the (x, y) passed to the suite, in 16.16 fixed point, so a pixel coordinate
    // of 1.5 arrives as 98304.
    std::vector<std::pair<PF_Fixed, PF_Fixed>> calls;
    const PF_LayerDef* source = nullptr;
};
// The log is global because recordSample is a plain function in a suite table that has no user
// data. useRecordingSuites clears it.
SampleLog gLog;

template <typename Pixel>
Pixel answer();
template <>
PF_Pixel answer<PF_Pixel>() { return PF_Pixel{255, 51, 102, 0}; }
template <>
PF_Pixel16 answer<PF_Pixel16>() { return PF_Pixel16{32768, 8192, 16384, 1}; }
// Out-of-range float channels, such as -0.5 and 3.0, are expected back unchanged.
template <>
PF_PixelFloat answer<PF_PixelFloat>() { return PF_PixelFloat{1.0f, 0.2f, -0.5f, 3.0f}; }

template <typename Pixel>
PF_Err recordSample(PF_ProgPtr, PF_Fixed x, PF_Fixed y, const PF_SampPB* params, Pixel* dst) {
    gLog.calls.emplace_back(x, y);
    gLog.source = params->src;
    *dst = answer<Pixel>();
    return PF_Err_NONE;
}

template <typename Pixel>
const PF_SamplingSuite1<Pixel> kRecording = {nullptr, recordSample<Pixel>, nullptr};

struct Depth {
    Bpc bpc;
    Sim::BitDepth sim;
    const char* suite;
};
const Depth kDepths[] = {{Bpc::Bits8, Sim::BitDepth::Eight, kPFSampling8Suite},
                         {Bpc::Bits16, Sim::BitDepth::Sixteen, kPFSampling16Suite},
                         {Bpc::Float32, Sim::BitDepth::Float, kPFSamplingFloatSuite}};

class LayerSamplerTest : public TestSupport::HostTest {
protected:
    void useRecordingSuites() {
        // Adding the tables at version 1 under the three sampling suite names makes any sampler
        // built after this call use recordSample at its depth.
        host.suites().add(kPFSampling8Suite, 1, &kRecording<PF_Pixel>);
        host.suites().add(kPFSampling16Suite, 1, &kRecording<PF_Pixel16>);
        host.suites().add(kPFSamplingFloatSuite, 1, &kRecording<PF_PixelFloat>);
        gLog = {};
    }

    Sim::CommandScope scope{host};
};

struct Placement {
    const char* what;
    int mode;
    double u, v;
    // The expected sample position in pixels, scaled by 65536 when compared with the log.
    std::optional<std::pair<double, double>> at;  // pixels; none: nothing sampled
};

TEST_F(LayerSamplerTest, EdgeModesPlaceTheSample) {
    useRecordingSuites();
    // On this 1000 x 10 world, x = u * 1000 and y = v * 10 before the edge mode is applied.
    Sim::World world(1000, 10, Sim::BitDepth::Eight);
    const Placement cases[] = {
        {"None: inside", 1, 0.25, 0.5, {{250, 5}}},
        {"None: u = 1 is x = w", 1, 1, 1, {{1000, 10}}},
        {"None: one pixel before the edge", 1, -0.001, -0.1, {{-1, -1}}},
        {"None: beyond one pixel before", 1, -0.0011, 0.5, std::nullopt},
        {"None: beyond the far edge", 1, 1.0011, 0.5, std::nullopt},
        {"None: v beyond", 1, 0.5, -0.2, std::nullopt},
        {"unknown modes are None", 0, -0.5, 0.5, std::nullopt},
        {"unknown modes are None", 5, 1, 0, {{1000, 0}}},
        {"Edge: before", 2, -3, -1, {{0, 0}}},
        {"Edge: after", 2, 0.9995, 7, {{999, 9}}},
        {"Edge: inside", 2, 0.5, 0.35, {{500, 3.5}}},
        {"Repeat: u = 1 is x = 0", 3, 1, 1, {{0, 0}}},
        {"Repeat: negative wraps", 3, -0.25, -0.05, {{750, 9}}},
        {"Repeat: at most w - 1", 3, 0.9995, 2.5, {{999, 5}}},
        {"Mirror: u = 1.5", 4, 1.5, 0.5, {{500, 5}}},
        {"Mirror: u = -0.5", 4, -0.5, -0.5, {{500, 5}}},
        {"Mirror: reflects", 4, 1.25, 1.95, {{750, 0.5}}},
        {"Mirror: at most w - 1", 4, 0.9999, 0, {{999, 0}}},
        {"not finite", 2, kNaN, 0.5, std::nullopt},
        {"not finite", 4, 0.5, kInf, std::nullopt},
        {"not finite", 1, -kInf, 0.5, std::nullopt},
    };
    AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
    for (const Placement& c : cases) {
        gLog.calls.clear();
        const Common::SampleFunc sample =
            Common::generateSampleFunc(scope.inData(), suites, Bpc::Bits8, world.def(), c.mode);
        Color<float> out = kUntouched;
        EXPECT_EQ(sample(c.u, c.v, out), PF_Err_NONE) << c.what;
        if (!c.at) {
            EXPECT_TRUE(gLog.calls.empty()) << c.what;
            EXPECT_EQ(out, kUntouched) << c.what;
            continue;
        }
        ASSERT_EQ(gLog.calls.size(), 1u) << c.what;
        EXPECT_EQ(gLog.calls[0].first, static_cast<PF_Fixed>(c.at->first * 65536)) << c.what;
        EXPECT_EQ(gLog.calls[0].second, static_cast<PF_Fixed>(c.at->second * 65536)) << c.what;
        EXPECT_EQ(gLog.source, world.def()) << c.what;
    }
    // All 21 samplers were built from one suites handler, so the 8-bit suite is acquired only
    // once.
    EXPECT_EQ(host.suites().acquireCount(kPFSampling8Suite, 1), 1);
}

TEST_F(LayerSamplerTest, FixedPointRoundsHalfAwayFromZero) {
    useRecordingSuites();
    Sim::World world(1, 1, Sim::BitDepth::Eight);
    AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
    const Common::SampleFunc sample = Common::generateSampleFunc(scope.inData(), suites, Bpc::Bits8, world.def(), 1);
    Color<float> out;
    const double half = 0.5 / 65536, below = 0.49 / 65536;
    // On a 1 x 1 world, u is already in pixels: half a 16.16 step rounds away from zero to 1 or
    // -1, and 0.49 of a step rounds to 0.
    for (const auto& [u, fixed] : {std::pair{half, 1}, std::pair{-half, -1}, std::pair{below, 0},
                                   std::pair{-below, 0}, std::pair{1.5 / 65536, 2}, std::pair{-1.5 / 65536, -2}}) {
        gLog.calls.clear();
        sample(u, 0, out);
        ASSERT_EQ(gLog.calls.size(), 1u);
        EXPECT_EQ(gLog.calls[0].first, fixed) << u;
    }
    // Coordinates beyond the 16.16 range are not sampled.
    Sim::World wide(40000, 1, Sim::BitDepth::Eight);
    gLog.calls.clear();
    out = kUntouched;
    EXPECT_EQ(Common::generateSampleFunc(scope.inData(), suites, Bpc::Bits8, wide.def(), 1)(1, 0, out), PF_Err_NONE);
    EXPECT_TRUE(gLog.calls.empty());
    EXPECT_EQ(out, kUntouched);
}

TEST_F(LayerSamplerTest, PixelsConvertByDepth) {
    useRecordingSuites();
    AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
    // The 8-bit alpha of 255 becomes 1.0, and red 51 becomes 51/255. The other two rows follow the
    // `answer` pixels above.
    const Color<float> expected[] = {{1.0f, 51 / 255.0f, 102 / 255.0f, 0.0f},
                                     {1.0f, 0.25f, 0.5f, 1.0f / 32768},
                                     {1.0f, 0.2f, -0.5f, 3.0f}};
    for (std::size_t i = 0; i < 3; ++i) {
        Sim::World world(4, 4, kDepths[i].sim);
        Color<float> out = kUntouched;
        const Common::SampleFunc sample =
            Common::generateSampleFunc(scope.inData(), suites, kDepths[i].bpc, world.def(), 2);
        EXPECT_EQ(sample(0.5, 0.5, out), PF_Err_NONE);
        EXPECT_EQ(out, expected[i]) << kDepths[i].sim;
        // Each depth's suite is acquired once, by its own sampler.
        EXPECT_EQ(host.suites().acquireCount(kDepths[i].suite, 1), 1);
    }
}

TEST_F(LayerSamplerTest, SamplesTheSimulatedHostsPixelsAtEveryDepth) {
    AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
    for (const Depth& depth : kDepths) {
        // A 4 x 2 world sampled at u = i / 4 and v = j / 2 lands on whole pixels (i, j). Every
        // mode must then return the stored pixel converted by toColor.
        Sim::World world = TestSupport::patternWorld(4, 2, depth.sim);
        for (int mode : {1, 2, 3, 4}) {
            const Common::SampleFunc sample =
                Common::generateSampleFunc(scope.inData(), suites, depth.bpc, world.def(), mode);
            for (int j = 0; j < 2; ++j) {
                for (int i = 0; i < 4; ++i) {
                    Color<float> out;
                    ASSERT_EQ(sample(i / 4.0, j / 2.0, out), PF_Err_NONE);
                    Color<float> pixel;
                    switch (depth.bpc) {
                    case Bpc::Bits8: pixel = Orvane::toColor(world.at<PF_Pixel>(i, j)); break;
                    case Bpc::Bits16: pixel = Orvane::toColor(world.at<PF_Pixel16>(i, j)); break;
                    case Bpc::Float32: pixel = Orvane::toColor(world.at<PF_PixelFloat>(i, j)); break;
                    }
                    EXPECT_EQ(out, pixel) << depth.sim << " mode " << mode << " pixel " << i << ", " << j;
                }
            }
        }
    }
}

TEST_F(LayerSamplerTest, HostErrorsAreReturned) {
    AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
    Sim::World world(4, 4, Sim::BitDepth::Sixteen);
    const Common::SampleFunc sample = Common::generateSampleFunc(scope.inData(), suites, Bpc::Bits16, world.def(), 2);
    host.faults().failCall(Sim::Call::Sample, 1, PF_Err_INTERNAL_STRUCT_DAMAGED);
    Color<float> out;
    // The fault hits only the first sample call. The same sampler then succeeds.
    EXPECT_EQ(sample(0.5, 0.5, out), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(sample(0.5, 0.5, out), PF_Err_NONE);
    // A world of another depth than the sampler's is refused by the host.
    const Common::SampleFunc mismatched =
        Common::generateSampleFunc(scope.inData(), suites, Bpc::Bits8, world.def(), 2);
    // An 8-bit sampler over a 16-bit world is refused with PF_Err_BAD_CALLBACK_PARAM, which passes
    // through to the caller.
    EXPECT_EQ(mismatched(0.5, 0.5, out), PF_Err_BAD_CALLBACK_PARAM);
}

TEST_F(LayerSamplerTest, UnknownDepthNullWorldAndMissingSuite) {
    Sim::World world(4, 4, Sim::BitDepth::Eight);
    AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
    Color<float> out = kUntouched;
    const Common::SampleFunc unknown =
        Common::generateSampleFunc(scope.inData(), suites, static_cast<Bpc>(3), world.def(), 1);
    EXPECT_EQ(unknown(0.5, 0.5, out), PF_Err_NONE);
    EXPECT_EQ(out, kUntouched);
    EXPECT_EQ(host.suites().acquireCount(kPFSampling8Suite, 1), 0);

    // A null world is reported with PF_Err_BAD_CALLBACK_PARAM only when the sampler is called, not
    // when it is built.
    const Common::SampleFunc noWorld = Common::generateSampleFunc(scope.inData(), suites, Bpc::Bits8, nullptr, 1);
    EXPECT_EQ(noWorld(0.5, 0.5, out), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(out, kUntouched);

    host.faults().refuseSuite(kPFSamplingFloatSuite, 1);
    // A refused suite makes generateSampleFunc itself throw, before any sampler exists.
    EXPECT_THROW(Common::generateSampleFunc(scope.inData(), suites, Bpc::Float32, world.def(), 1), int);
}

TEST(ChannelFuncTest, ChannelsByNumber) {
    const Color<float> red(0.5f, 1.0f, 0.5f, 0.25f);    // max red, min blue
    const Color<float> green(1.0f, 0.25f, 1.0f, 0.5f);  // max green, min red
    const Color<float> black(1.0f, 0.0f, 0.0f, 0.0f);
    struct Case {
        int channel;
        float red, green, black;
    };
    const Case cases[] = {
        {1, 0.5f, 1.0f, 0.0f},
        {2, 0.5f, 0.25f, 0.0f},
        {3, 0.25f, 1.0f, 0.0f},
        {4, 0.125f, 0.5f, 0.0f},
        {5, 0.5f, 1.0f, 1.0f},
        {6, 0.375f, 0.75f, 0.0f},
        {7, 0.375f, 0.75f, 0.0f},
        {8, 0.3125f, 0.625f, 0.0f},
        {9, 0.5f * (0.299f * 1.0f + 0.587f * 0.5f + 0.114f * 0.25f), 0.299f * 0.25f + 0.587f + 0.114f * 0.5f, 0.0f},
        {10, 1.0f, 1.0f, 1.0f},
        {0, 1.0f, 1.0f, 1.0f},
        {-1, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const Common::ChannelFunc channel = Common::generateChannelFunc(c.channel);
        EXPECT_EQ(channel(red), c.red) << "channel " << c.channel;
        EXPECT_EQ(channel(green), c.green) << "channel " << c.channel;
        EXPECT_EQ(channel(black), c.black) << "channel " << c.channel;
    }
    // Saturation divides by the brightest channel.
    EXPECT_EQ(Common::generateChannelFunc(6)(Color<float>(1.0f, 0.5f, 0.25f, 0.25f)), 0.5f);
}

}  // namespace
