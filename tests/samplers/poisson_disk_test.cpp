// Poisson-disk samplers in the plane, in space and on a sphere: exact runs against
// an independent implementation, the spacing guarantees, the grid cap, abort and
// the degenerate inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "Random/PoissonDisk.h"
#include "Random/PoissonDiskSphereSurface.h"
#include "Random/PoissonDiskZ.h"
#include "sim/command_scope.h"
#include "support/sim_support.h"
#include "support/test_numbers.h"

namespace {

using V2 = Orvane::Vector2<double>;
using V3 = Orvane::Vector3<double>;

using TestSupport::kNaN;
using TestSupport::kInf;

// Checks every pair, so the cost grows with the square of the count. With fewer than two points it
// returns infinity, so a spacing check on an empty or one-point run always passes.
template <typename Point>
double smallestGap(const std::vector<Point>& points) {
    double smallest = kInf;
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            smallest = std::min(smallest, (points[i] - points[j]).length());
        }
    }
    return smallest;
}

// Each test gets a command scope on the fixture's host. Its PF_InData is what the samplers poll
// for abort, as the abort tests below show.
class PoissonDiskTest : public TestSupport::HostTest {
protected:
    PF_InData* inData() { return scope.inData(); }

    // Samples the 100 x 100 square centred on the origin. A radiusLimit of -1 leaves the square
    // unclipped, while a positive one keeps the points within that length of the origin. The false
    // flag leaves the first point random; NoTriesGiveExactlyTheFirstPoint shows that true puts it
    // at the box centre. A failed EXPECT_EQ still returns whatever the sampler appended.
    std::vector<V2> plane(int seed, double radiusLimit = -1, double distance = 10, int tries = 50) {
        std::vector<V2> out;
        EXPECT_EQ(Common::PoissonDisk(inData(), seed).sample(V2(-50, -50), V2(50, 50), radiusLimit, distance, tries,
                                                             false, out),
                  PF_Err_NONE);
        return out;
    }
    // Samples the cube from -20 to 20 on each axis with distance 10. Only the seed and the number
    // of tries vary between callers.
    std::vector<V3> box(int seed, int tries = 30) {
        std::vector<V3> out;
        EXPECT_EQ(Common::PoissonDiskZ(inData(), seed).sample(V3(-20, -20, -20), V3(20, 20, 20), -1, 10, tries,
                                                              false, out),
                  PF_Err_NONE);
        return out;
    }
    // Samples the surface of a sphere centred on the origin with the given radius and minimum
    // spacing.
    std::vector<V3> sphere(int seed, double radius = 50, double distance = 20, int tries = 30) {
        std::vector<V3> out;
        EXPECT_EQ(Common::PoissonDiskSphereSurface(inData(), seed).sample(radius, distance, tries, out), PF_Err_NONE);
        return out;
    }

    // The scope is built from the base fixture's host. Base classes are constructed before
    // members, so host already exists here.
    Sim::CommandScope scope{host};
};

// Expected counts and points come from an independent implementation of the method.
TEST_F(PoissonDiskTest, RunsGiveExactlyTheMethodsPoints) {
    // Seed 0 over the full square gives 72 points. Pinning the first, second and last points
    // checks the order of acceptance, not only the set of points.
    const std::vector<V2> square = plane(0);
    ASSERT_EQ(square.size(), 72u);
    EXPECT_EQ(square[0], V2(36.186635002071654, -39.329392320786));
    EXPECT_EQ(square[1], V2(48.84228247741205, -25.891764814958055));
    EXPECT_EQ(square.back(), V2(32.02343636949394, 19.9971419554911));

    // With radiusLimit 50 the region is the disk inscribed in the square, so seed 3 places fewer
    // points (56).
    const std::vector<V2> disk = plane(3, 50);
    ASSERT_EQ(disk.size(), 56u);
    EXPECT_EQ(disk.back(), V2(-41.0959844907241, 24.34971639820489));

    const std::vector<V3> cube = box(0);
    ASSERT_EQ(cube.size(), 51u);
    EXPECT_EQ(cube[1], V3(15.458430680898724, -15.089536753847897, 14.90183397764305));
    EXPECT_EQ(cube.back(), V3(-18.301280185544943, 5.182735921180866, 0.1099093119753558));

    const std::vector<V3> ball = sphere(0);
    ASSERT_EQ(ball.size(), 45u);
    EXPECT_EQ(ball[1], V3(10.51277467501758, -2.4147480746649794, -48.822643930539144));
    EXPECT_EQ(ball.back(), V3(-24.29526807634615, 14.409955951274778, 41.25643123902983));
}

// The square test checks a half-open range: a coordinate of exactly 50 would fail. The disk is
// limited to radius 30 and the sphere points must lie within 1e-9 of radius 50.
TEST_F(PoissonDiskTest, PointsKeepTheDistanceAndStayInTheirRegion) {
    for (int seed : {0, 1, 2}) {
        const std::vector<V2> square = plane(seed);
        EXPECT_GE(smallestGap(square), 10.0);
        for (const V2& p : square) {
            EXPECT_TRUE(p.x >= -50 && p.x < 50 && p.y >= -50 && p.y < 50);
        }
        const std::vector<V2> disk = plane(seed, 30);
        EXPECT_GE(smallestGap(disk), 10.0);
        for (const V2& p : disk) {
            EXPECT_LE(p.length(), 30.0);
        }
        const std::vector<V3> cube = box(seed);
        EXPECT_GE(smallestGap(cube), 10.0);
        const std::vector<V3> ball = sphere(seed);
        EXPECT_GE(smallestGap(ball), 20.0);
        for (const V3& p : ball) {
            EXPECT_NEAR(p.length(), 50.0, 1e-9);
        }
    }
}

// One sampler object, called twice with the same arguments, gives the same points. So a call does
// not carry random state over to the next. The point already in first stays at index 0 and the new
// points follow it.
TEST_F(PoissonDiskTest, RunsRepeatPerSeedAndAppendToOut) {
    Common::PoissonDisk sampler(inData(), 5);
    std::vector<V2> first{V2(7, 7)}, second;
    ASSERT_EQ(sampler.sample(V2(-50, -50), V2(50, 50), -1, 10, 50, false, first), PF_Err_NONE);
    ASSERT_EQ(sampler.sample(V2(-50, -50), V2(50, 50), -1, 10, 50, false, second), PF_Err_NONE);
    EXPECT_EQ(first[0], V2(7, 7));
    EXPECT_EQ(std::vector<V2>(first.begin() + 1, first.end()), second);
    EXPECT_NE(plane(0), plane(1));
    EXPECT_NE(box(0), box(1));
    EXPECT_NE(sphere(0), sphere(1));
}

// With no tries only the first point is placed, and a negative count (-3 for the cube) acts the
// same. With the centre flag set, the box (0,0)-(10,20) gives exactly its centre (5,10).
TEST_F(PoissonDiskTest, NoTriesGiveExactlyTheFirstPoint) {
    EXPECT_EQ(plane(0, -1, 10, 0), std::vector<V2>{V2(36.186635002071654, -39.329392320786)});
    EXPECT_EQ(box(0, -3), std::vector<V3>{V3(14.474654000828664, -15.731756928314399, 3.2911912592340222)});
    EXPECT_EQ(sphere(0, 50, 20, 0),
              std::vector<V3>{V3(19.957379256533404, -23.556356103790538, -39.32939232078599)});
    std::vector<V2> centred;
    ASSERT_EQ(Common::PoissonDisk(inData(), 0).sample(V2(0, 0), V2(10, 20), -1, 1, 0, true, centred), PF_Err_NONE);
    EXPECT_EQ(centred, std::vector<V2>{V2(5, 10)});
}

// The cell size is distance / sqrt(dimensions), and the distance is then set back to cellSize *
// sqrt(dimensions). For the 1000 x 1000 plane, 0.1 would give cells of about 0.0707, which is
// 14142 per side. The cell is raised to 0.2 (5000 x 5000 cells), so the distance becomes 0.2 *
// sqrt 2 = 0.28284.
TEST_F(PoissonDiskTest, LargeRegionsRaiseTheDistanceToCapTheGrid) {
    const Common::PoissonDisk::Settings plane(V2(-500, -500), V2(500, 500), -1, 0.1, false);
    EXPECT_EQ(plane.frame.cellSize, 0.2);
    EXPECT_EQ(plane.frame.distance, 0.28284271247461906);
    EXPECT_EQ(plane.frame.distance2, 0.28284271247461906 * 0.28284271247461906);
    EXPECT_EQ(plane.frame.counts, (Common::GridIndex{5000, 5000, 1}));

    // Distance sqrt 2 gives cell size exactly 1, so the 100 x 10 box needs 100 x 10 cells and
    // nothing is raised.
    const Common::PoissonDisk::Settings small(V2(0, 0), V2(100, 10), -1, 1.4142135623730951, false);
    EXPECT_EQ(small.frame.cellSize, 1.0);
    EXPECT_EQ(small.frame.distance, 1.4142135623730951);
    EXPECT_EQ(small.frame.counts, (Common::GridIndex{100, 10, 1}));

    // Distance 1 would give cells of 1/sqrt 3 = 0.577, about 1039 x 52 x 6 of them. The cell is
    // raised to 2 and the distance to 2 * sqrt 3. The 3-unit depth still needs 2 cells because 1.5
    // is rounded up.
    const Common::PoissonDiskZ::Settings space(V3(0, 0, 0), V3(600, 30, 3), -1, 1, false);
    EXPECT_EQ(space.frame.cellSize, 2.0);
    EXPECT_EQ(space.frame.distance, 1.7320508075688772 * 2.0);
    EXPECT_EQ(space.frame.counts, (Common::GridIndex{300, 15, 2}));

    // The sphere grid covers 200 along each axis, a little more than the 198 diameter, split into
    // 300 cells per axis.
    const Common::PoissonDiskSphereSurface::Settings surface(99, 0.01);
    EXPECT_EQ(surface.frame.cellSize, 200.0 / 300);
    EXPECT_EQ(surface.frame.counts, (Common::GridIndex{300, 300, 300}));
}

// cellOf clamps on both sides. The far corner (100, 10) falls in the last cell (99, 9), not in a
// cell past the end, and x = -1 clamps to cell 0.
TEST_F(PoissonDiskTest, PointsOnTheFarEdgeStayInTheLastCell) {
    const Common::PoissonDisk::Settings settings(V2(0, 0), V2(100, 10), -1, 1.4142135623730951, false);
    EXPECT_EQ(settings.frame.cellOf(V2(100, 10)), (Common::GridIndex{99, 9, 0}));
    EXPECT_EQ(settings.frame.cellOf(V2(99.5, 0.5)), (Common::GridIndex{99, 0, 0}));
    EXPECT_EQ(settings.frame.cellOf(V2(-1, 0)), (Common::GridIndex{0, 0, 0}));
}

// triggerAbort(3) lets the run go on until its fourth poll, which reports the cancel. The points
// placed by then stay in square.
TEST_F(PoissonDiskTest, AbortEndsTheRunKeepingThePointsFound) {
    host.faults().triggerAbort(3);
    std::vector<V2> square;
    EXPECT_EQ(Common::PoissonDisk(inData(), 0).sample(V2(-50, -50), V2(50, 50), -1, 10, 50, false, square),
              PF_Interrupt_CANCEL);
    EXPECT_EQ(host.faults().abortPolls(), 4);
    // The abort is cancelled before the reference run, so the reference is the full uninterrupted
    // sequence for seed 0.
    const std::vector<V2> full = [&] {
        host.faults().cancelAbort();
        return plane(0);
    }();
    ASSERT_GT(square.size(), 1u);
    ASSERT_LT(square.size(), full.size());
    // The aborted run must be an exact prefix of the full run. This shows abort only cuts the
    // sequence short and does not change the points placed before it.
    EXPECT_EQ(square, std::vector<V2>(full.begin(), full.begin() + static_cast<long>(square.size())));

    // Aborting at the very first poll still leaves a point in the cube and on the sphere. So both
    // samplers place their first point before they poll.
    host.faults().triggerAbort(0);
    std::vector<V3> cube, ball;
    EXPECT_EQ(Common::PoissonDiskZ(inData(), 0).sample(V3(-20, -20, -20), V3(20, 20, 20), -1, 10, 30, false, cube),
              PF_Interrupt_CANCEL);
    EXPECT_EQ(Common::PoissonDiskSphereSurface(inData(), 0).sample(50, 20, 30, ball), PF_Interrupt_CANCEL);
    EXPECT_FALSE(cube.empty());
    EXPECT_FALSE(ball.empty());
}

// A radiusLimit of 0 rejects every random first point, and the sampler falls back to the box
// centre: (20, 10) and (20, 10, 1).
TEST_F(PoissonDiskTest, AnUnmeetableRadiusLimitEndsAtTheCentre) {
    std::vector<V2> square;
    EXPECT_EQ(Common::PoissonDisk(inData(), 0).sample(V2(0, 0), V2(40, 20), 0, 5, 50, false, square), PF_Err_NONE);
    EXPECT_EQ(square, std::vector<V2>{V2(20, 10)});
    std::vector<V3> cube;
    EXPECT_EQ(Common::PoissonDiskZ(inData(), 0).sample(V3(0, 0, 0), V3(40, 20, 2), 0, 5, 50, false, cube),
              PF_Err_NONE);
    EXPECT_EQ(cube, std::vector<V3>{V3(20, 10, 1)});
}

// In that fallback case the search for a first point polls for abort itself. Aborting at the first
// poll leaves out empty after exactly one poll.
TEST_F(PoissonDiskTest, AbortReachesTheFirstPointSearch) {
    host.faults().triggerAbort(0);
    std::vector<V2> square;
    EXPECT_EQ(Common::PoissonDisk(inData(), 0).sample(V2(0, 0), V2(40, 20), 0, 5, 50, false, square),
              PF_Interrupt_CANCEL);
    EXPECT_TRUE(square.empty());
    EXPECT_EQ(host.faults().abortPolls(), 1);
}

// Equal results for -10 and 10, and for -20 and 20 on the sphere, show the sign of the distance is
// dropped before any use.
TEST_F(PoissonDiskTest, ANegativeDistanceActsAsItsMagnitude) {
    EXPECT_EQ(plane(2, -1, -10), plane(2, -1, 10));
    std::vector<V3> negative;
    ASSERT_EQ(Common::PoissonDiskSphereSurface(inData(), 2).sample(50, -20, 30, negative), PF_Err_NONE);
    EXPECT_EQ(negative, sphere(2));
}

// A zero width, a reversed box and a single point have no grid cells. Each still yields exactly
// one point, whether the distance is 10 or 0.
TEST_F(PoissonDiskTest, BoxesWithoutCellsGiveOnlyTheFirstPoint) {
    struct Case {
        const char* what;
        V2 minimum, maximum;
    };
    for (const Case& c : {Case{"flat", V2(-50, 0), V2(50, 0)}, Case{"inverted", V2(50, 10), V2(-50, -10)},
                          Case{"point", V2(3, 4), V2(3, 4)}}) {
        for (double distance : {10.0, 0.0}) {
            std::vector<V2> out;
            EXPECT_EQ(Common::PoissonDisk(inData(), 1).sample(c.minimum, c.maximum, -1, distance, 50, false, out),
                      PF_Err_NONE)
                << c.what;
            EXPECT_EQ(out.size(), 1u) << c.what;
        }
    }
    // A cube with zero depth counts as having no cells too, so it also gives one point.
    std::vector<V3> slab;
    EXPECT_EQ(Common::PoissonDiskZ(inData(), 1).sample(V3(-9, -9, 0), V3(9, 9, 0), -1, 3, 50, false, slab),
              PF_Err_NONE);
    EXPECT_EQ(slab.size(), 1u);
}

// Each case returns success with no points. "size beyond doubles" has finite corners, but max -
// (-max) overflows to infinity.
TEST_F(PoissonDiskTest, NonFiniteInputsGiveNoPoints) {
    const double huge = std::numeric_limits<double>::max();
    struct Case {
        const char* what;
        V2 minimum, maximum;
        double distance;
    };
    for (const Case& c : {Case{"NaN distance", V2(0, 0), V2(10, 10), kNaN},
                          Case{"infinite distance", V2(0, 0), V2(10, 10), kInf},
                          Case{"infinite corner", V2(-kInf, 0), V2(10, 10), 1},
                          Case{"NaN corner", V2(0, 0), V2(10, kNaN), 1},
                          Case{"size beyond doubles", V2(-huge, 0), V2(huge, 10), 1}}) {
        std::vector<V2> out;
        EXPECT_EQ(Common::PoissonDisk(inData(), 0).sample(c.minimum, c.maximum, -1, c.distance, 50, false, out),
                  PF_Err_NONE)
            << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
    // Both sphere calls share one vector, so neither may append anything: one has a NaN radius,
    // the other an infinite distance.
    std::vector<V3> out;
    EXPECT_EQ(Common::PoissonDiskSphereSurface(inData(), 0).sample(kNaN, 1, 50, out), PF_Err_NONE);
    EXPECT_EQ(Common::PoissonDiskSphereSurface(inData(), 0).sample(10, kInf, 50, out), PF_Err_NONE);
    EXPECT_TRUE(out.empty());
}

TEST_F(PoissonDiskTest, SphereRadiusSignAndZero) {
    // A radius of -30 places points at distance 30, so the sphere radius also works by magnitude.
    for (const V3& p : sphere(4, -30, 10)) {
        EXPECT_NEAR(p.length(), 30.0, 1e-9);
    }
    // A zero radius gives the origin once instead of an empty result.
    EXPECT_EQ(sphere(4, 0, 10), std::vector<V3>{V3(0, 0, 0)});
}

}  // namespace
