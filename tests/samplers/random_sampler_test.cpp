// Random point samplers: exact points from the seeded generator, shapes, and the
// degenerate counts and sizes.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <vector>

#include "Random/RandomSampler.h"

namespace {

using Common::RandomSampler;
using V2 = Orvane::Vector2<double>;
using V3 = Orvane::Vector3<double>;

// Every sampler with one set of sizes, its points as 3-D (z = 0 in the plane).
struct Shape {
    // The label printed with a failing check.
    const char* name;
    // Runs the sampler for n points with the given seed, with the sizes fixed in shapes().
    std::function<std::vector<V3>(int n, int seed)> sample;
    // The first two points that seed 7 must give, compared exactly.
    std::vector<V3> firstTwoOfSeed7;  // from an independent implementation
};

// Turns plane points into 3-D points with z = 0, so plane and space samplers can share one table.
std::vector<V3> lift(const std::vector<V2>& points) {
    std::vector<V3> lifted;
    for (const V2& p : points) {
        lifted.emplace_back(p.x, p.y, 0.0);
    }
    return lifted;
}

// Built once on first use and shared by every test. The plane and the cuboid begin with the same x
// and y for seed 7, but their second points differ.
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        {"plane", [](int n, int seed) { return lift(RandomSampler::samplePlane(n, 100, 50, seed)); },
         {{36.18849417804473, -19.642585910540678, 0}, {7.092753554948783, 20.222474365779775, 0}}},
        {"disk", [](int n, int seed) { return lift(RandomSampler::sampleDisk(n, 10, seed)); },
         {{7.2581509474936885, 5.788586960687486, 0}, {6.234671968972286, -4.268678834752038, 0}}},
        {"cuboid", [](int n, int seed) { return RandomSampler::sampleCuboid(n, 100, 50, 20, seed); },
         {{36.18849417804473, -19.642585910540678, 1.4185507109897566},
          {40.44494873155955, -20.264042621772745, -0.9605388275721438}}},
        {"sphere", [](int n, int seed) { return RandomSampler::sampleSphere(n, 10, seed); },
         {{7.3649577502305545, 5.873768499361441, 1.3499819552453056},
          {7.971064536290369, 5.3965918398853745, -0.928915829926319}}},
        {"sphere surface", [](int n, int seed) { return RandomSampler::sampleSphereSurface(n, 10, seed); },
         {{3.999299131358145, -4.719387402771954, -7.857034364216271},
          {-5.3052299335316775, -2.5343204683741654, 8.08898974631191}}},
    };
    return all;
}

TEST(RandomSamplerTest, SeedZeroStartsFromThePlainStateWords) {
    // A single point over a 100 x 100 area with seed 0 is pinned exactly.
    const std::vector<V2> points = RandomSampler::samplePlane(1, 100, 100, 0);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], V2(36.186635002071654, -39.32939232078599));
    // A negative seed is accepted and gives its own fixed point on the 1 x 1 area.
    const std::vector<V2> negativeSeed = RandomSampler::samplePlane(1, 1, 1, -1);
    EXPECT_EQ(negativeSeed[0], V2(-0.3618677812306834, 0.39329392320785994));
}

TEST(RandomSamplerTest, EveryShapeGivesTheExactPointsOfItsFormula) {
    for (const Shape& shape : shapes()) {
        EXPECT_EQ(shape.sample(2, 7), shape.firstTwoOfSeed7) << shape.name;
    }
}

TEST(RandomSamplerTest, MorePointsOnlyAppendAndTheSeedDecides) {
    for (const Shape& shape : shapes()) {
        // A longer run must begin with the points of the shorter run. So each point depends only
        // on the seed and its position in the run, not on n.
        const std::vector<V3> few = shape.sample(5, 3);
        const std::vector<V3> many = shape.sample(40, 3);
        ASSERT_EQ(many.size(), 40u) << shape.name;
        EXPECT_EQ(std::vector<V3>(many.begin(), many.begin() + 5), few) << shape.name;
        EXPECT_EQ(shape.sample(40, 3), many) << shape.name;
        EXPECT_NE(shape.sample(5, 4), few) << shape.name;
    }
}

TEST(RandomSamplerTest, NoCountGivesNoPoints) {
    for (const Shape& shape : shapes()) {
        // Zero and negative counts, INT_MIN among them, give an empty result.
        for (int n : {0, -1, INT_MIN}) {
            EXPECT_TRUE(shape.sample(n, 1).empty()) << shape.name << " n = " << n;
        }
    }
}

TEST(RandomSamplerTest, CapacityIsReservedForTheCount) {
    // The capacity equals the count exactly, so storage is reserved once for n points and not
    // grown.
    EXPECT_EQ(RandomSampler::samplePlane(37, 1, 1, 0).capacity(), 37u);
    EXPECT_EQ(RandomSampler::sampleSphere(37, 1, 0).capacity(), 37u);
}

// These bounds are half of each size: 100 x 50 gives |x| <= 50 and |y| <= 25. Disk and sphere
// allow 1e-12 of rounding past the radius.
TEST(RandomSamplerTest, PointsStayInsideTheirShape) {
    for (const V2& p : RandomSampler::samplePlane(500, 100, 50, 11)) {
        EXPECT_LE(std::fabs(p.x), 50.0);
        EXPECT_LE(std::fabs(p.y), 25.0);
    }
    for (const V2& p : RandomSampler::sampleDisk(500, 10, 11)) {
        EXPECT_LE(p.length(), 10.0 + 1e-12);
    }
    for (const V3& p : RandomSampler::sampleCuboid(500, 100, 50, 20, 11)) {
        EXPECT_LE(std::fabs(p.x), 50.0);
        EXPECT_LE(std::fabs(p.y), 25.0);
        EXPECT_LE(std::fabs(p.z), 10.0);
    }
    for (const V3& p : RandomSampler::sampleSphere(500, 10, 11)) {
        EXPECT_LE(p.length(), 10.0 + 1e-12);
    }
    for (const V3& p : RandomSampler::sampleSphereSurface(500, 10, 11)) {
        EXPECT_NEAR(p.length(), 10.0, 1e-12);
    }
}

// A zero size puts exactly 0 on that axis, or at the origin for a radius, with no rounding left
// over.
TEST(RandomSamplerTest, ZeroSizesCollapseTheirAxis) {
    for (const V2& p : RandomSampler::samplePlane(20, 0, 50, 5)) {
        EXPECT_EQ(p.x, 0.0);
    }
    for (const V3& p : RandomSampler::sampleCuboid(20, 100, 50, 0, 5)) {
        EXPECT_EQ(p.z, 0.0);
    }
    for (const V2& p : RandomSampler::sampleDisk(20, 0, 5)) {
        EXPECT_EQ(p.length(), 0.0);
    }
    for (const V3& p : RandomSampler::sampleSphere(20, 0, 5)) {
        EXPECT_EQ(p.length(), 0.0);
    }
    for (const V3& p : RandomSampler::sampleSphereSurface(20, 0, 5)) {
        EXPECT_EQ(p.length(), 0.0);
    }
}

}  // namespace
