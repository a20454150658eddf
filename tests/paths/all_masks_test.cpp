// Common::AllMasks: every mask of the effect's layer as one path.
#include <gtest/gtest.h>

#include "OrvaneAllMasks.h"
#include "paths_fixture.h"

namespace {

using PathsTest::kPluginId;
using PathsTest::line;
using PathsTest::square;
using TestSupport::handleOf;

// Fixture that builds a Common::AllMasks over every mask of the fixture's layer, using a fresh
// effect command for each object.
class AllMasksTest : public PathsTest::PathsFixture {
protected:
    // Calls create with the layer's handle. A failing call is recorded by EXPECT_EQ but does not
    // stop the test. A layer without masks makes create return PF_Err_NONE and leave the pointer
    // null, and the pointer is returned as it is.
    std::unique_ptr<Common::AllMasks> allMasks() {
        PF_InData* in = command();
        std::unique_ptr<Common::AllMasks> made;
        EXPECT_EQ(Common::AllMasks::create(kPluginId, in, suites, handleOf(layer), made), PF_Err_NONE);
        return made;
    }
};

// Mask 0 runs from (0, 0) to (30, 0) and mask 1 from (0, 50) to (70, 50), so the masks lie end to
// end along one length of 30 + 70 = 100.
TEST_F(AllMasksTest, TwoMasksOfLengths30And70) {
    Sim::addMask(layer, line(30.0));
    Sim::addMask(layer, line(70.0, 50.0));
    auto masks = allMasks();
    ASSERT_TRUE(masks);
    ASSERT_EQ(masks->update(0.0), PF_Err_NONE);
    int count = 0;
    double first = 0.0, second = 0.0, total = 0.0;
    masks->getMaskNum(&count);
    masks->getMaskLength(0, &first);
    masks->getMaskLength(1, &second);
    masks->getTotalLength(&total);
    EXPECT_EQ(count, 2);
    EXPECT_DOUBLE_EQ(first, 30.0);
    EXPECT_DOUBLE_EQ(second, 70.0);
    EXPECT_DOUBLE_EQ(total, 100.0);

    // Length 40 is past mask 0's 30, so it lands 10 along mask 1, at (10, 50). Length 30 gives the
    // end of mask 0, not the start of mask 1. With wrap, 140 reduces modulo the total 100 to 40.
    // Without wrap, -5 clamps to the start of mask 0 and 500 clamps to the end of mask 1.
    struct Case {
        const char* what;
        double length;
        bool wrap;
        double x, y;
    } const cases[] = {
        {"40 is mask 1 at 10", 40.0, false, 10.0, 50.0},
        {"30 is the end of mask 0", 30.0, false, 30.0, 0.0},
        {"140 wraps to mask 1 at 10", 140.0, true, 10.0, 50.0},
        {"-5 without wrap is the start", -5.0, false, 0.0, 0.0},
        {"500 without wrap is the end", 500.0, false, 70.0, 50.0},
    };
    for (const Case& c : cases) {
        Orvane::PathPoint p{};
        ASSERT_EQ(masks->getPathPoint(c.length, c.wrap, &p), PF_Err_NONE) << c.what;
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.what;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.what;
    }
    // The overload with a mask index measures along that mask alone, so 35 on mask 1 gives x = 35.
    // Index 2 is past the two masks and -1 is below them; both give PF_Err_INVALID_INDEX.
    Orvane::PathPoint p{};
    ASSERT_EQ(masks->getPathPoint(1, 35.0, false, &p), PF_Err_NONE);
    EXPECT_NEAR(p.x, 35.0, 1e-9);
    EXPECT_EQ(masks->getPathPoint(2, 1.0, false, &p), PF_Err_INVALID_INDEX);
    EXPECT_EQ(masks->getMaskLength(-1, &first), PF_Err_INVALID_INDEX);
}

// An open mask of one vertex has no segment: lengths pass over it to the masks that have one.
TEST_F(AllMasksTest, MasksWithoutASegmentArePassedOver) {
    // One open vertex has no segment. It is placed first, between the lines and last, so that
    // skipping it is tested at every position.
    const Sim::BezierPath oneVertex = Sim::polygonPath({{5.0, 5.0}}, false);
    Sim::addMask(layer, oneVertex);
    Sim::addMask(layer, line(30.0));
    Sim::addMask(layer, oneVertex);
    Sim::addMask(layer, line(70.0, 50.0));
    Sim::addMask(layer, oneVertex);
    auto masks = allMasks();
    ASSERT_TRUE(masks);
    ASSERT_EQ(masks->update(0.0), PF_Err_NONE);
    EXPECT_FALSE(masks->empty());
    double total = 0.0;
    masks->getTotalLength(&total);
    EXPECT_DOUBLE_EQ(total, 100.0);
    // Length 0 and a wrapped 100 give the first line's start (0, 0), never a one-vertex mask at
    // (5, 5). A wrapped 100 reduces to 0 rather than staying at the end.
    struct Case {
        const char* what;
        double length;
        bool wrap;
        double x, y;
    } const cases[] = {
        {"0 is the start of the first line", 0.0, false, 0.0, 0.0},
        {"-5 without wrap is that start", -5.0, false, 0.0, 0.0},
        {"30 is the end of the first line", 30.0, false, 30.0, 0.0},
        {"40 is the second line at 10", 40.0, false, 10.0, 50.0},
        {"100 wraps to the start", 100.0, true, 0.0, 0.0},
        {"500 without wrap is the end of the second line", 500.0, false, 70.0, 50.0},
    };
    for (const Case& c : cases) {
        Orvane::PathPoint p{};
        ASSERT_EQ(masks->getPathPoint(c.length, c.wrap, &p), PF_Err_NONE) << c.what;
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.what;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.what;
    }
}

// Masks are present, so create makes an object, but none of them has a segment. After the update
// it reports empty, and a point query gives PF_Err_BAD_CALLBACK_PARAM.
TEST_F(AllMasksTest, OnlyMasksWithoutASegmentAreEmpty) {
    Sim::addMask(layer, Sim::polygonPath({{5.0, 5.0}}, false));
    Sim::addMask(layer, Sim::polygonPath({{5.0, 5.0}}, false));
    auto masks = allMasks();
    ASSERT_TRUE(masks);
    ASSERT_EQ(masks->update(0.0), PF_Err_NONE);
    EXPECT_TRUE(masks->empty());
    Orvane::PathPoint p{};
    EXPECT_EQ(masks->getPathPoint(0.0, true, &p), PF_Err_BAD_CALLBACK_PARAM);
}

// With no masks on the layer, create succeeds but makes no object.
TEST_F(AllMasksTest, ALayerWithoutMasksMakesNoObject) {
    EXPECT_FALSE(allMasks());
}

// No update has run, so nothing has been read and the point query fails.
TEST_F(AllMasksTest, QueriesBeforeAnUpdateAreErrors) {
    Sim::addMask(layer, square(5.0));
    auto masks = allMasks();
    ASSERT_TRUE(masks);
    Orvane::PathPoint p{};
    EXPECT_EQ(masks->getPathPoint(1.0, true, &p), PF_Err_BAD_CALLBACK_PARAM);
}

// Two equal vertices give a total length of 0. Wrapping 12 by a total of 0 still answers with that
// vertex, (3, 4).
TEST_F(AllMasksTest, ZeroTotalLengthWrapsToTheStart) {
    Sim::addMask(layer, Sim::polygonPath({{3.0, 4.0}, {3.0, 4.0}}, false));
    auto masks = allMasks();
    ASSERT_TRUE(masks);
    ASSERT_EQ(masks->update(0.0), PF_Err_NONE);
    Orvane::PathPoint p{};
    ASSERT_EQ(masks->getPathPoint(12.0, true, &p), PF_Err_NONE);
    EXPECT_DOUBLE_EQ(p.x, 3.0);
    EXPECT_DOUBLE_EQ(p.y, 4.0);
}

TEST_F(AllMasksTest, UpdatesInOneGridStepReadOnce) {
    Sim::addMask(layer, {{0.0, square(10.0)}, {1.0, square(20.0)}});
    Sim::addMask(layer, line(30.0));
    auto masks = allMasks();
    ASSERT_TRUE(masks);
    host.paths().clearLog();
    ASSERT_EQ(masks->update(0.05), PF_Err_NONE);
    ASSERT_EQ(masks->update(0.06), PF_Err_NONE);
    EXPECT_EQ(checkouts().size(), 2u);  // one per mask
    ASSERT_EQ(masks->update(0.5), PF_Err_NONE);
    EXPECT_EQ(checkouts().size(), 3u);  // the constant line is held
}

// 31/30 s lies exactly on grid step 31. The checkout time is 51666/50000, halved to 25833/25000.
TEST_F(AllMasksTest, MasksAreCheckedOutAtTheGridTimeOfTheUpdate) {
    Sim::addMask(layer, {{0.0, square(10.0)}, {2.0, square(20.0)}});
    auto masks = allMasks();
    ASSERT_TRUE(masks);
    host.paths().clearLog();
    ASSERT_EQ(masks->update(31.0 / 30.0), PF_Err_NONE);  // 31/30 s is the grid time itself
    const auto log = checkouts();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].time, 25833);  // int(51666.7) / 50000, reduced
    EXPECT_EQ(log[0].timeScale, 25000u);
}

// The injected AEGP_GetMaskID fault makes the first update fail. The object does not keep a
// partial read, so the next update reads both masks afresh and reaches the full total of 100.
TEST_F(AllMasksTest, AFailedReadLeavesItUninitialisedAndRetries) {
    Sim::addMask(layer, line(30.0));
    Sim::addMask(layer, line(70.0));
    auto masks = allMasks();
    ASSERT_TRUE(masks);
    host.faults().failCall("AEGP_GetMaskID", 2);
    EXPECT_EQ(masks->update(0.0), PF_Err_INTERNAL_STRUCT_DAMAGED);
    ASSERT_EQ(masks->update(0.0), PF_Err_NONE);
    double total = 0.0;
    masks->getTotalLength(&total);
    EXPECT_DOUBLE_EQ(total, 100.0);
}

}  // namespace
