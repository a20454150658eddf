// Common::TextLayer over glyph outlines given to the simulated host.
#include <gtest/gtest.h>

#include <cmath>

#include "OrvaneTextLayer.h"
#include "paths_fixture.h"

namespace {

using PathsTest::kPluginId;
using PathsTest::square;
using TestSupport::handleOf;

// Each test sets up the simulated host's other layer, fills its text outlines, then reads them
// through a Common::TextLayer made by textLayer().
class TextLayerTest : public PathsTest::PathsFixture {
protected:
    void SetUp() override {
        PathsFixture::SetUp();
        // Marks the layer as text; LayerWithoutTextIsNotValid sets AV instead, and init then fails
        // with A_Err_PARAMETER.
        other.objectType = AEGP_ObjectType_TEXT;
        other.inPoint = 2.0;
    }

    // The text layer's outlines read at composition time 3 s.
    std::unique_ptr<Common::TextLayer> textLayer() {
        PF_InData* in = command();
        auto text = std::make_unique<Common::TextLayer>(kPluginId, in, suites, handleOf(other));
        // A_Time{90, 30} is 90 / 30 = 3 s. This uses EXPECT rather than ASSERT because gtest's
        // ASSERT macros only work in functions that return void.
        EXPECT_EQ(text->init(A_Time{90, 30}), PF_Err_NONE);
        return text;
    }
};

// One lookup with its expected point (x, y): a distance along a single outline, or along all
// outlines in order when outline is -1.
struct Case {
    const char* what;
    int outline;  // -1: all outlines as one path
    double length;
    bool wrap;
    double x, y;
};

TEST_F(TextLayerTest, TwoGlyphsOfLengths40And60) {
    // The second glyph is a side-15 square moved 100 to the right, so the perimeters are 40 and 60
    // and the total is 100.
    Sim::BezierPath second = square(15.0);
    for (auto& v : second.vertices) v.x += 100.0;
    other.textOutlines = {square(10.0), second};
    auto text = textLayer();
    ASSERT_TRUE(text->isValid());
    int count = 0;
    text->getOutlineNum(&count);
    EXPECT_EQ(count, 2);
    double total = 0.0, first = 0.0;
    ASSERT_EQ(text->getTotalLength(&total), PF_Err_NONE);
    ASSERT_EQ(text->getOutlineLength(0, &first), PF_Err_NONE);
    EXPECT_DOUBLE_EQ(total, 100.0);
    EXPECT_DOUBLE_EQ(first, 40.0);

    // Traced: 50 passes outline 0's 40 and lands 10 into outline 1, which starts at (100, 0). 130
    // with wrap becomes 30 into outline 0, at its corner (0, 10). 130 and -1 without wrap are held
    // at the end and the start.
    const Case cases[] = {
        {"50 is outline 1 at 10", -1, 50.0, false, 110.0, 0.0},
        {"130 wraps to outline 0 at 30", -1, 130.0, true, 0.0, 10.0},
        {"130 without wrap is the end of outline 1", -1, 130.0, false, 100.0, 0.0},
        {"-1 without wrap is the start of outline 0", -1, -1.0, false, 0.0, 0.0},
        {"outline 1 at its length with wrap is its start", 1, 60.0, true, 100.0, 0.0},
        {"outline 0 at 15", 0, 15.0, false, 10.0, 5.0},
    };
    for (const Case& c : cases) {
        Orvane::PathPoint p{};
        // A negative outline picks the overload over the whole text; otherwise the per-outline
        // overload is used.
        const PF_Err err = c.outline < 0 ? text->getPathPoint(c.length, c.wrap, &p)
                                         : text->getPathPoint(c.outline, c.length, c.wrap, &p);
        ASSERT_EQ(err, PF_Err_NONE) << c.what;
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.what;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.what;
    }
}

TEST_F(TextLayerTest, CurvedGlyphIsMeasuredNumerically) {
    // A quarter of a circle of radius 10 by the usual cubic (control offset 5.5228...):
    // its length is within 0.03% of 5 pi.
    const double k = 10.0 * 0.5522847498307936;
    Sim::BezierPath quarter;
    quarter.vertices = {{10.0, 0.0, 0.0, 0.0, 0.0, k}, {0.0, 10.0, k, 0.0, 0.0, 0.0}};
    other.textOutlines = {quarter};
    auto text = textLayer();
    double length = 0.0;
    ASSERT_EQ(text->getOutlineLength(0, &length), PF_Err_NONE);
    // 5 pi is the arc, and 10 sqrt 2 is the straight closing side from (0, 10) back to (10, 0).
    // The 0.01 tolerance lies above the cubic's 0.03% error.
    EXPECT_NEAR(length, 15.70796 + 10.0 * std::sqrt(2.0), 0.01);
    Orvane::PathPoint p{};
    ASSERT_EQ(text->getPathPoint(0, 0.0, false, &p), PF_Err_NONE);
    EXPECT_DOUBLE_EQ(p.x, 10.0);
    // At its start, a cubic's derivative is three times the offset to its first control point,
    // here (0, k).
    EXPECT_DOUBLE_EQ(p.dx, 0.0);
    EXPECT_DOUBLE_EQ(p.dy, 3.0 * k);  // the host's first derivative, not normalised
}

TEST_F(TextLayerTest, LayerWithoutTextIsNotValid) {
    other.objectType = AEGP_ObjectType_AV;
    PF_InData* in = command();
    Common::TextLayer text(kPluginId, in, suites, handleOf(other));
    EXPECT_EQ(text.init(A_Time{0, 30}), A_Err_PARAMETER);
    EXPECT_FALSE(text.isValid());
    Orvane::PathPoint p{};
    // After a failed init, the whole-text lookup reports PF_Err_BAD_CALLBACK_PARAM.
    EXPECT_EQ(text.getPathPoint(5.0, true, &p), PF_Err_BAD_CALLBACK_PARAM);
}

TEST_F(TextLayerTest, EmptyTextAndOutOfRangeOutlines) {
    other.textOutlines = {};
    auto text = textLayer();
    EXPECT_FALSE(text->isValid());
    Orvane::PathPoint p{};
    // With no outlines, the whole-text lookup reports PF_Err_BAD_CALLBACK_PARAM while the indexed
    // lookups report PF_Err_INVALID_INDEX.
    EXPECT_EQ(text->getPathPoint(5.0, true, &p), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(text->getPathPoint(0, 5.0, true, &p), PF_Err_INVALID_INDEX);
    // Set to 1.0 so the test can see that a failed lookup writes 0.0.
    double length = 1.0;
    EXPECT_EQ(text->getOutlineLength(3, &length), PF_Err_INVALID_INDEX);
    EXPECT_EQ(length, 0.0);
}

TEST_F(TextLayerTest, InitAgainReleasesTheFormerOutlines) {
    other.textOutlines = {square(10.0)};
    auto text = textLayer();
    double total = 0.0;
    text->getTotalLength(&total);
    other.textOutlines = {square(10.0), square(5.0)};
    ASSERT_EQ(text->init(A_Time{0, 30}), PF_Err_NONE);
    text->getTotalLength(&total);
    // This is 40 + 20 from the second init alone; the first square's 40 is not kept.
    EXPECT_DOUBLE_EQ(total, 60.0);
    EXPECT_EQ(text->dispose(), PF_Err_NONE);
    // A second dispose also returns PF_Err_NONE.
    EXPECT_EQ(text->dispose(), PF_Err_NONE);
}

TEST_F(TextLayerTest, MeasuringErrorCountsAsMeasured) {
    other.textOutlines = {square(10.0), square(5.0)};
    auto text = textLayer();
    host.faults().failCall("PF_PathGetSegLength", 5);  // the first segment of outline 1
    double total = 0.0;
    EXPECT_EQ(text->getTotalLength(&total), PF_Err_INTERNAL_STRUCT_DAMAGED);
    // Measuring stops at the failing call, which leaves only outline 0's 40.
    EXPECT_DOUBLE_EQ(total, 40.0);
    EXPECT_EQ(text->getTotalLength(&total), PF_Err_NONE);  // not measured again
}

}  // namespace
