/*
 * Implements the shared helpers: a pixel assertion built on firstDifference, a seeded test
 * pattern, suite release and the fixture's end-of-test ledger check.
 */
#include "sim_support.h"

namespace TestSupport {

::testing::AssertionResult samePixels(const PF_LayerDef& expected, const PF_LayerDef& actual) {
    const std::string difference = Sim::firstDifference(expected, actual);
    // An empty difference string means the two images match.
    if (difference.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected vs actual: " << difference;
}

Sim::World patternWorld(int width, int height, Sim::BitDepth depth, unsigned seed) {
    Sim::World world(width, height, depth);
    // The seed is first scrambled by a multiply that wraps modulo 2^32, then each value comes from
    // a linear congruential step.
    unsigned state = seed * 2654435761u + 12345u;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        // Bits 8 to 23 scaled by 65535 give a value in [0, 1]; 0xFFFF maps to exactly 1.0.
        return ((state >> 8) & 0xFFFF) / 65535.0;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Alpha is 0.25 + 0.75 r, so it stays in [0.25, 1]: r = 0 gives 0.25 and r = 1 gives
            // 1.
            const Sim::Color c{0.25 + 0.75 * next(), next(), next(), next()};
            switch (depth) {
                case Sim::BitDepth::Eight: world.at<PF_Pixel8>(x, y) = Sim::toPixel8(c); break;
                case Sim::BitDepth::Sixteen: world.at<PF_Pixel16>(x, y) = Sim::toPixel16(c); break;
                case Sim::BitDepth::Float: world.at<PF_PixelFloat>(x, y) = Sim::toPixelFloat(c); break;
            }
        }
    }
    return world;
}

void release(Sim::Host& host, const char* name, int version) { host.basicSuite()->ReleaseSuite(name, version); }

void HostTest::TearDown() {
    // A test that sets expectClean to false skips both checks.
    if (!expectClean) return;
    std::string why;
    EXPECT_TRUE(host.clean(&why)) << why;
    EXPECT_EQ(host.records().escapedExceptions, 0);
}

}  // namespace TestSupport
