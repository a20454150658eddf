/*
 * Checks that Orvane::area_sample samples through the host suite that matches the pixel type, for
 * 8-bit, 16-bit and float pixels, and releases that suite afterwards. Depth maps each pixel type
 * to the simulated world depth and the suite name the host should see acquired. The typed test
 * fills a 5x5 world with one colour and samples its centre.
 */
#include <gtest/gtest.h>

#include "orvane/sampling.h"
#include "sim/command_scope.h"
#include "sim/host.h"
#include "support/pixel_compare.h"

namespace {

template <typename Pixel>
struct Depth;
template <>
struct Depth<PF_Pixel> {
    static constexpr Sim::BitDepth value = Sim::BitDepth::Eight;
    static constexpr const char* suite = kPFSampling8Suite;
};
template <>
struct Depth<PF_Pixel16> {
    static constexpr Sim::BitDepth value = Sim::BitDepth::Sixteen;
    static constexpr const char* suite = kPFSampling16Suite;
};
template <>
struct Depth<PF_PixelFloat> {
    static constexpr Sim::BitDepth value = Sim::BitDepth::Float;
    static constexpr const char* suite = kPFSamplingFloatSuite;
};

template <typename Pixel>
class AreaSampleTest : public testing::Test {};

using Pixels = testing::Types<PF_Pixel, PF_Pixel16, PF_PixelFloat>;
// Runs the typed test once for each of PF_Pixel, PF_Pixel16 and PF_PixelFloat.
TYPED_TEST_SUITE(AreaSampleTest, Pixels);

TYPED_TEST(AreaSampleTest, SamplesThroughTheSuiteOfThePixelType) {
    Sim::Host host;
    Sim::CommandScope scope(host);
    Sim::World world(5, 5, Depth<TypeParam>::value);
    world.fill(Sim::Color{1.0, 0.5, 0.25, 1.0});
    PF_SampPB params{};
    // A radius of one pixel, in fixed point.
    params.x_radius = params.y_radius = PF_FIXED_ONE;
    params.src = world.def();
    TypeParam sampled{};
    {
        AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
        // 2 * PF_FIXED_ONE is pixel (2, 2), the centre of the 5x5 world, in fixed point.
        ASSERT_EQ(Orvane::area_sample(scope.inData(), suites, 2 * PF_FIXED_ONE, 2 * PF_FIXED_ONE, &params, &sampled),
                  PF_Err_NONE);
        // While the handler is alive, exactly one acquisition of this depth's suite is recorded.
        EXPECT_EQ(host.suites().acquireCount(Depth<TypeParam>::suite, 1), 1);
    }
    // The world is filled with a single colour, so the sample must equal the stored centre pixel
    // at that depth.
    EXPECT_EQ(sampled, world.at<TypeParam>(2, 2));
    // The handler has left scope, so every acquisition must have been matched by a release.
    EXPECT_TRUE(host.suites().balanced());
}

}  // namespace
