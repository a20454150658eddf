// The host's log of subpixel_sample calls: every call of every depth, with its point
// as passed, refused calls included; the other filters are not logged.
#include <gtest/gtest.h>

#include "sim/world.h"
#include "support/sim_support.h"

namespace {

using Sim::BitDepth;

// Calls all three filters once at the given point on a 2 x 2 world of the given depth. Only the
// subpixel_sample call is expected to add a log entry.
class SubpixelSampleLog : public TestSupport::HostTest {
protected:
    template <typename Pixel>
    void sampleAt(const char* suiteName, BitDepth depth, PF_Fixed x, PF_Fixed y) {
        auto* suite = TestSupport::acquire<PF_SamplingSuite1<Pixel>>(host, suiteName, 1);
        ASSERT_NE(suite, nullptr);
        Sim::World src(2, 2, depth);
        PF_SampPB pb{};
        pb.src = src.def();
        Pixel got{};
        EXPECT_EQ(suite->subpixel_sample(nullptr, x, y, &pb, &got), PF_Err_NONE);
        EXPECT_EQ(suite->nn_sample(nullptr, x, y, &pb, &got), PF_Err_NONE);
        EXPECT_EQ(suite->area_sample(nullptr, x, y, &pb, &got), PF_Err_NONE);
        TestSupport::release(host, suiteName, 1);
    }
};

TEST_F(SubpixelSampleLog, EveryCallIsLoggedWithItsFixedPointAndDepth) {
    // 0x18000 is 1.5 and -0x8000 is -0.5 in 16.16. The next two calls reach the largest and
    // smallest PF_Fixed values.
    sampleAt<PF_Pixel>(kPFSampling8Suite, BitDepth::Eight, 0x18000, -0x8000);
    sampleAt<PF_Pixel16>(kPFSampling16Suite, BitDepth::Sixteen, 1, 0x7FFFFFFF);
    sampleAt<PF_PixelFloat>(kPFSamplingFloatSuite, BitDepth::Float, -0x80000000, 0);
    auto* suite = TestSupport::acquire<PF_Sampling8Suite1>(host, kPFSampling8Suite, 1);
    PF_Pixel got{};
    // A null parameter block is refused, but the call is still expected in the log as the fourth
    // entry, at 8 bits.
    EXPECT_EQ(suite->subpixel_sample(nullptr, 5, 6, nullptr, &got), PF_Err_BAD_CALLBACK_PARAM);
    TestSupport::release(host, kPFSampling8Suite, 1);

    struct Logged {
        PF_Fixed x, y;
        int bits;
        bool operator==(const Logged& o) const { return x == o.x && y == o.y && bits == o.bits; }
    };
    std::vector<Logged> logged;
    // Copies only x, y and bitsPerChannel, so the whole log can be compared with == in call order.
    for (const Sim::SubpixelSample& s : host.records().subpixelSamples) logged.push_back({s.x, s.y, s.bitsPerChannel});
    const std::vector<Logged> expected{
        {0x18000, -0x8000, 8}, {1, 0x7FFFFFFF, 16}, {-0x7FFFFFFF - 1, 0, 32}, {5, 6, 8}};
    EXPECT_TRUE(logged == expected);
    // clear must empty the subpixel log.
    host.records().clear();
    EXPECT_TRUE(host.records().subpixelSamples.empty());
}

}  // namespace
