// The Sampling suites at 8, 16 and 32 bits: nearest, bilinear and box filters with
// the documented edge rules.
#include <gtest/gtest.h>

#include <cstring>

#include "sim/world.h"
#include "support/sim_support.h"

namespace {

using Sim::BitDepth;
using Sim::Color;

constexpr PF_Fixed fx(double v) { return static_cast<PF_Fixed>(v * 65536); }

enum class Filter { Nearest, Bilinear, Area };

// One sample call: the filter, the point in pixel coordinates, one radius used for both axes, the
// samp_behave value, and the colour expected, written alpha first.
struct SampleCase {
    const char* what;
    Filter filter;
    double x, y, radius;
    A_long behave;
    Color expected;
};

// 2 x 2: red, blue / green, transparent.
Sim::World quad(BitDepth depth) {
    // Each colour is written through a 1 x 1 world of the same depth and its bytes are copied, so
    // the quad holds exactly what fill stores at that depth.
    Sim::World world(2, 2, depth);
    const Color colors[4] = {{1, 1, 0, 0}, {1, 0, 0, 1}, {1, 0, 1, 0}, {0, 0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        Sim::World one(1, 1, depth);
        one.fill(colors[i]);
        // Index i lands in row i / 2 and column i % 2, so i = 3 is the bottom-right, transparent
        // pixel. Rows are stepped by rowbytes rather than by width times pixel size.
        std::memcpy(static_cast<char*>(world.def()->data) + (i / 2) * world.rowbytes() + (i % 2) * Sim::pixelSize(depth),
                    one.def()->data, Sim::pixelSize(depth));
    }
    return world;
}

// Parameterised by depth, and run is instantiated with the pixel type that belongs to that depth.
class SamplingTest : public TestSupport::HostTest, public ::testing::WithParamInterface<BitDepth> {
protected:
    template <typename Pixel>
    void run(const char* name) {
        auto* suite = TestSupport::acquire<PF_SamplingSuite1<Pixel>>(host, name, 1);
        ASSERT_NE(suite, nullptr);
        Sim::World src = quad(GetParam());
        const double third = 1.0 / 3.0;
        // Worked example for the premultiplied case: at (0.5, 0.5) each pixel weighs a quarter.
        // Alpha is 3 / 4 = 0.75, and the red sum 1 / 4 = 0.25 divided by 0.75 gives one third.
        // With behave 1 at x = -0.5, half the weight is transparent outside, so alpha is 0.5 and
        // red unpremultiplies back to 1.
        const SampleCase cases[] = {
            {"nearest at a centre", Filter::Nearest, 0, 0, 0, 0, {1, 1, 0, 0}},
            {"nearest tie goes right", Filter::Nearest, 0.5, 0, 0, 0, {1, 0, 0, 1}},
            {"bilinear between two", Filter::Bilinear, 0.5, 0, 0, 0, {1, 0.5, 0, 0.5}},
            {"bilinear premultiplies", Filter::Bilinear, 0.5, 0.5, 0, 0, {0.75, third, third, third}},
            {"outside is transparent", Filter::Bilinear, -0.5, 0, 0, 1, {0.5, 1, 0, 0}},
            {"outside extends the edge", Filter::Bilinear, -0.5, 0, 0, 0, {1, 1, 0, 0}},
            {"far outside extends the edge", Filter::Nearest, 40, -40, 0, 0, {1, 0, 0, 1}},
            {"box over all four", Filter::Area, 0.5, 0.5, 1, 0, {0.75, third, third, third}},
            {"box reaching outside", Filter::Area, 0, 0, 1, 1, {0.5, 0.5, 0.25, 0.25}},
            {"box with radius 0 is bilinear", Filter::Area, 0.5, 0, 0, 0, {1, 0.5, 0, 0.5}},
        };
        for (const SampleCase& c : cases) {
            // Zeroed for every case, so only src, samp_behave and the radii differ between calls.
            PF_SampPB pb{};
            pb.src = src.def();
            pb.samp_behave = c.behave;
            pb.x_radius = pb.y_radius = fx(c.radius);
            Pixel got{};
            auto sample = c.filter == Filter::Nearest    ? suite->nn_sample
                          : c.filter == Filter::Bilinear ? suite->subpixel_sample
                                                         : suite->area_sample;
            ASSERT_EQ(sample(nullptr, fx(c.x), fx(c.y), &pb, &got), PF_Err_NONE) << c.what;
            // The expected colour goes through a 1 x 1 world of the tested depth, so it is
            // quantised the same way as the stored result before samePixels compares them.
            Sim::World expected(1, 1, GetParam()), actual(1, 1, GetParam());
            expected.fill(c.expected);
            actual.at<Pixel>(0, 0) = got;
            EXPECT_TRUE(TestSupport::samePixels(*expected.def(), *actual.def())) << c.what;
        }
        // After the cases, two calls must be refused: one with no source world, and one whose
        // source has another depth (float when testing 8 bits, 8 bits otherwise).
        PF_SampPB pb{};
        Pixel got{};
        EXPECT_EQ(suite->nn_sample(nullptr, 0, 0, &pb, &got), PF_Err_BAD_CALLBACK_PARAM);  // no source
        Sim::World other(1, 1, GetParam() == BitDepth::Eight ? BitDepth::Float : BitDepth::Eight);
        pb.src = other.def();
        EXPECT_EQ(suite->nn_sample(nullptr, 0, 0, &pb, &got), PF_Err_BAD_CALLBACK_PARAM);  // wrong depth
        TestSupport::release(host, name, 1);
    }
};

TEST_P(SamplingTest, FiltersAndEdgeRules) {
    switch (GetParam()) {
        case BitDepth::Eight: run<PF_Pixel>(kPFSampling8Suite); break;
        case BitDepth::Sixteen: run<PF_Pixel16>(kPFSampling16Suite); break;
        case BitDepth::Float: run<PF_PixelFloat>(kPFSamplingFloatSuite); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, SamplingTest, ::testing::Values(BitDepth::Eight, BitDepth::Sixteen, BitDepth::Float));

// 0x7fff0000 is 32767.0 in 16.16, far wider than the 3 x 3 world. With samp_behave 0 the opaque
// edge pixels extend outwards, so the box still averages to full alpha.
TEST(SamplingBounds, HugeRadiiStayWithinTheWorld) {
    Sim::Host host;
    auto* suite = TestSupport::acquire<PF_Sampling8Suite1>(host, kPFSampling8Suite, 1);
    Sim::World src(3, 3, BitDepth::Eight);
    src.fill({1, 1, 1, 1});
    PF_SampPB pb{};
    pb.src = src.def();
    pb.x_radius = pb.y_radius = 0x7fff0000;
    PF_Pixel got{};
    ASSERT_EQ(suite->area_sample(nullptr, 0, 0, &pb, &got), PF_Err_NONE);
    EXPECT_EQ(got.alpha, 255);  // edge pixels extend outwards
    TestSupport::release(host, kPFSampling8Suite, 1);
}

}  // namespace
