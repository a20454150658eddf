// Common::Mask through the simulated host's masks and path suites.
#include <gtest/gtest.h>

#include <cmath>

#include "OrvaneMask.h"
#include "paths_fixture.h"

namespace {

using PathsTest::kPluginId;
using PathsTest::line;
using PathsTest::square;

// Fixture that makes a Common::Mask for one path ID through the simulated host.
class MaskTest : public PathsTest::PathsFixture {
protected:
    // The mask with that path identifier, made and updated at time 0.
    std::unique_ptr<Common::Mask> maskOf(AEGP_MaskIDVal id, A_u_long downsample = 1) {
        PF_InData* in = command(downsample);
        std::unique_ptr<Common::Mask> made;
        EXPECT_EQ(Common::Mask::create(kPluginId, in, suites, id, made), PF_Err_NONE);
        // create leaves made null for an unknown ID, so the update runs only when a mask was made.
        if (made) {
            EXPECT_EQ(made->update(0.0), PF_Err_NONE);
        }
        return made;
    }

    // A failed query is recorded but still returns the zeroed point, so the case loops go on.
    static Orvane::PathPoint pointAt(Common::Mask& mask, double length, bool wrap) {
        Orvane::PathPoint point{};
        EXPECT_EQ(mask.getPathPoint(length, wrap, &point), PF_Err_NONE);
        return point;
    }
};

struct PointCase {
    const char* what;
    double length;
    bool wrap;
    double x, y;
};

// A square of side 25 has four sides of 25 and a total of 100.
TEST_F(MaskTest, ClosedSquareOfLength100) {
    auto mask = maskOf(Sim::addMask(layer, square(25.0)));
    ASSERT_TRUE(mask);
    double total = 0.0, segment = 0.0;
    ASSERT_EQ(mask->getTotalLength(&total), PF_Err_NONE);
    EXPECT_DOUBLE_EQ(total, 100.0);
    ASSERT_EQ(mask->getSegmentLength(2, &segment), PF_Err_NONE);
    EXPECT_DOUBLE_EQ(segment, 25.0);
    bool open = true;
    mask->isOpen(&open);
    EXPECT_FALSE(open);

    // Wrapped, 250 becomes 50, the corner (25, 25). -10 becomes 90, 15 along the fourth side from
    // (0, 25), which is (0, 10). Length 60 is 10 along the third side from (25, 25), which is (15,
    // 25). Unwrapped, 130 clamps to the end, and on a closed path that is the start.
    const PointCase cases[] = {
        {"250 wraps to 50", 250.0, true, 25.0, 25.0},  {"-10 wraps to 90", -10.0, true, 0.0, 10.0},
        {"100 wraps to the start", 100.0, true, 0.0, 0.0}, {"60 on the third side", 60.0, false, 15.0, 25.0},
        {"-5 without wrap is the start", -5.0, false, 0.0, 0.0},
        {"130 without wrap is the end", 130.0, false, 0.0, 0.0},
    };
    for (const PointCase& c : cases) {
        const Orvane::PathPoint p = pointAt(*mask, c.length, c.wrap);
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.what;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.what;
    }
}

TEST_F(MaskTest, OpenLineOfLength100) {
    auto mask = maskOf(Sim::addMask(layer, line(100.0)));
    ASSERT_TRUE(mask);
    // Wrapping keeps a length of exactly 100 at the end of the open line instead of reducing it to
    // 0. NaN, and infinity with wrap, both give the start.
    const PointCase cases[] = {
        {"100 with wrap is the end", 100.0, true, 100.0, 0.0},
        {"100.5 with wrap is just past the start", 100.5, true, 0.499999, 0.0},
        {"-5 without wrap is the start", -5.0, false, 0.0, 0.0},
        {"130 without wrap is the end", 130.0, false, 100.0, 0.0},
        {"NaN is the start", std::nan(""), true, 0.0, 0.0},
        {"infinity with wrap is the start", INFINITY, true, 0.0, 0.0},
    };
    for (const PointCase& c : cases) {
        const Orvane::PathPoint p = pointAt(*mask, c.length, c.wrap);
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.what;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.what;
    }
}

// Vertex 0's out tangent and vertex 1's in tangent bend the first side. At half size, the 160 of
// the square becomes 80 plus the curve's extra. Lengths stay in half-size units, but points and
// vertices come back at full size: total - 10 is (0, 10) at half size, which is (0, 20) at full
// size.
TEST_F(MaskTest, DownsampledPathsAnswerInFullSizePixels) {
    Sim::BezierPath curved = square(40.0);
    curved.vertices[0].outX = 10.0;  // a curved first side
    curved.vertices[1].inY = 8.0;
    auto mask = maskOf(Sim::addMask(layer, curved), 2);
    ASSERT_TRUE(mask);
    double total = 0.0;
    mask->getTotalLength(&total);
    EXPECT_LT(total, 85.0);  // measured at half size
    EXPECT_GT(total, 80.0);

    const Orvane::PathPoint p = pointAt(*mask, total - 10.0, false);  // on the last, straight side
    EXPECT_NEAR(p.x, 0.0, 1e-9);
    EXPECT_NEAR(p.y, 20.0, 1e-9);
    Orvane::PathVertex v{};
    ASSERT_EQ(mask->getVertex(1, &v), PF_Err_NONE);
    EXPECT_DOUBLE_EQ(v.x, 40.0);
    EXPECT_DOUBLE_EQ(v.inTangentY, 8.0);
}

// Times 0.05 and 0.06 both floor to step 1 of 1/30 s. The checkout is at int(1666.7) / 50000 =
// 1666/50000, halved to 833/25000. Time 0.07 is step 2, and the path checked out before is checked
// in by then.
TEST_F(MaskTest, KeyframedMaskIsCheckedOutOncePerGridStep) {
    const AEGP_MaskIDVal keyed = Sim::addMask(layer, {{0.0, square(10.0)}, {1.0, square(20.0)}});
    PF_InData* in = command();
    std::unique_ptr<Common::Mask> mask;
    ASSERT_EQ(Common::Mask::create(kPluginId, in, suites, keyed, mask), PF_Err_NONE);
    host.paths().clearLog();

    ASSERT_EQ(mask->update(0.05), PF_Err_NONE);
    ASSERT_EQ(mask->update(0.06), PF_Err_NONE);  // the same step of 1/30 s
    auto log = checkouts();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].time, 833);
    EXPECT_EQ(log[0].timeScale, 25000u);
    EXPECT_EQ(log[0].id, keyed);

    ASSERT_EQ(mask->update(0.07), PF_Err_NONE);
    log = checkouts();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].checkedIn);
    EXPECT_EQ(log[1].time, 3333);  // 2/30 s: int(3333.3) / 50000
    EXPECT_EQ(log[1].timeScale, 50000u);
}

// A time on the grid, and the next double above it, both map to that grid time, so rounding in the
// division by the resolution never drops a time into the step before.
TEST_F(MaskTest, GridTimesMapToThemselves) {
    for (int step : {0, 1, 7, 31, 62, 123, 245, 1000}) {
        const double grid = step * (1.0 / 30.0);
        EXPECT_EQ(Common::Mask::gridTime(grid), grid) << step;
        EXPECT_EQ(Common::Mask::gridTime(std::nextafter(grid, 1e9)), grid) << step;
    }
}

// A mask without keyframes is read once and kept, even across many grid steps.
TEST_F(MaskTest, ConstantMaskIsCheckedOutOnce) {
    const AEGP_MaskIDVal still = Sim::addMask(layer, square(10.0));
    PF_InData* in = command();
    std::unique_ptr<Common::Mask> mask;
    ASSERT_EQ(Common::Mask::create(kPluginId, in, suites, still, mask), PF_Err_NONE);
    host.paths().clearLog();
    ASSERT_EQ(mask->update(0.05), PF_Err_NONE);
    ASSERT_EQ(mask->update(2.5), PF_Err_NONE);
    EXPECT_EQ(checkouts().size(), 1u);
}

// A resolution of 0 gives no grid, so the time 0.5 is sampled as it is. The side is halfway from
// 10 to 20, 15, and the total is 60. The fixture's TearDown restores the resolution.
TEST_F(MaskTest, UnusableResolutionSamplesTheTimeItself) {
    const AEGP_MaskIDVal keyed = Sim::addMask(layer, {{0.0, square(10.0)}, {1.0, square(20.0)}});
    Common::Time::TIME_RESOLUTION = 0.0;
    PF_InData* in = command();
    std::unique_ptr<Common::Mask> mask;
    ASSERT_EQ(Common::Mask::create(kPluginId, in, suites, keyed, mask), PF_Err_NONE);
    ASSERT_EQ(mask->update(0.5), PF_Err_NONE);
    double total = 0.0;
    mask->getTotalLength(&total);
    EXPECT_NEAR(total, 60.0, 1e-9);  // halfway between the keyframes
}

// ID 0 and an ID of no mask both give PF_Err_NONE and no mask.
TEST_F(MaskTest, UnknownPathIdentifierMakesNoMask) {
    Sim::addMask(layer, square(10.0));
    PF_InData* in = command();
    std::unique_ptr<Common::Mask> mask;
    EXPECT_EQ(Common::Mask::create(kPluginId, in, suites, 0, mask), PF_Err_NONE);
    EXPECT_EQ(Common::Mask::create(kPluginId, in, suites, 12345, mask), PF_Err_NONE);
    EXPECT_FALSE(mask);
}

// The path with no vertices fails both before any update and after one. The single open vertex has
// no segment, so segment 0 is an invalid index, its length is set to 0, and a point query fails.
TEST_F(MaskTest, QueriesWithoutPathOrSegmentsAreErrors) {
    const AEGP_MaskIDVal empty = Sim::addMask(layer, Sim::BezierPath{});
    const AEGP_MaskIDVal dot = Sim::addMask(layer, Sim::polygonPath({{5.0, 5.0}}, false));
    PF_InData* in = command();
    std::unique_ptr<Common::Mask> mask;
    ASSERT_EQ(Common::Mask::create(kPluginId, in, suites, empty, mask), PF_Err_NONE);
    Orvane::PathPoint point{};
    EXPECT_EQ(mask->getPathPoint(3.0, true, &point), PF_Err_BAD_CALLBACK_PARAM);  // nothing checked out yet
    ASSERT_EQ(mask->update(0.0), PF_Err_NONE);
    EXPECT_TRUE(mask->empty());
    EXPECT_EQ(mask->getPathPoint(3.0, true, &point), PF_Err_BAD_CALLBACK_PARAM);

    ASSERT_EQ(Common::Mask::create(kPluginId, in, suites, dot, mask), PF_Err_NONE);
    ASSERT_EQ(mask->update(0.0), PF_Err_NONE);
    EXPECT_TRUE(mask->empty());
    double length = 1.0;
    EXPECT_EQ(mask->getSegmentLength(0, &length), PF_Err_INVALID_INDEX);
    EXPECT_EQ(length, 0.0);
    EXPECT_EQ(mask->getPathPoint(-1.0, false, &point), PF_Err_BAD_CALLBACK_PARAM);
}

// A closed mask of one vertex has one segment, from the vertex round to itself; two equal vertices make an open
// path of length 0. Neither is empty, and every length gives the vertex.
TEST_F(MaskTest, PathsOfLengthZeroGiveTheirVertex) {
    // A closed single vertex and an open pair of equal vertices, checked in turn for every length,
    // with and without wrap.
    const AEGP_MaskIDVal ids[] = {Sim::addMask(layer, Sim::polygonPath({{5.0, 7.0}}, true)),
                                  Sim::addMask(layer, Sim::polygonPath({{5.0, 7.0}, {5.0, 7.0}}, false))};
    PF_InData* in = command();
    for (const AEGP_MaskIDVal id : ids) {
        std::unique_ptr<Common::Mask> mask;
        ASSERT_EQ(Common::Mask::create(kPluginId, in, suites, id, mask), PF_Err_NONE);
        ASSERT_EQ(mask->update(0.0), PF_Err_NONE);
        EXPECT_FALSE(mask->empty()) << id;
        double total = 1.0;
        EXPECT_EQ(mask->getTotalLength(&total), PF_Err_NONE);
        EXPECT_EQ(total, 0.0) << id;
        for (const double s : {0.0, 3.0, -3.0}) {
            for (const bool wrap : {false, true}) {
                Orvane::PathPoint point{};
                ASSERT_EQ(mask->getPathPoint(s, wrap, &point), PF_Err_NONE) << id << " at " << s;
                EXPECT_EQ(point.x, 5.0);
                EXPECT_EQ(point.y, 7.0);
            }
        }
    }
}

// The update at 0.5 falls in a new grid step, so a new checkout and new preparations begin. The
// injected PF_PathPrepareSegLength fault lands partway through them.
TEST_F(MaskTest, FailedCheckoutIsReturnedAndNothingLeaks) {
    const AEGP_MaskIDVal keyed = Sim::addMask(layer, {{0.0, square(10.0)}, {1.0, square(20.0)}});
    PF_InData* in = command();
    std::unique_ptr<Common::Mask> mask;
    ASSERT_EQ(Common::Mask::create(kPluginId, in, suites, keyed, mask), PF_Err_NONE);
    ASSERT_EQ(mask->update(0.0), PF_Err_NONE);
    host.faults().failCall("PF_PathPrepareSegLength", 2);
    EXPECT_EQ(mask->update(0.5), PF_Err_INTERNAL_STRUCT_DAMAGED);
    mask.reset();  // checks the path in and cleans up what was prepared
}

}  // namespace
