// The curve strokes: dash layout and sampling, the caps, exact pixels at the three depths, the same pixels for
// any thread count and piece order, the perspective drawers against their flat twins, and the abort heard within
// a bounded amount of field work.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Drawer/CurveTextureDrawer.h"
#include "Drawer/FieldRuns.h"
#include "field_fixture.h"
#include "orvane/utility/abort_budget.h"

namespace {

using Drawer::CurveDrawerParameters;
using Drawer::Points;
using Drawer::Vector;
using FieldTesting::dashedCurve;
using FieldTesting::straightCurve;

Points sample(CurveDrawerParameters p, PF_Err expected = PF_Err_NONE) {
    Points points;
    EXPECT_EQ(Drawer::generateCurvePoints(p, 0.0, FieldTesting::noAbort, points), expected);
    return points;
}

// A straight curve 100 long and 10 wide: one sample per unit of length.
CurveDrawerParameters ruler() { return straightCurve(0, 100, 0, 10); }

TEST(CurveSampling, PhaseCarriesADashPastTheEndToTheStart) {
    CurveDrawerParameters p = ruler();
    p.offset = 0.25;
    const Points points = sample(p);
    ASSERT_EQ(points.points.size(), 100u);  // [0.25, 1]: 75 samples, then [0, 0.25]: 25
    EXPECT_NEAR(points.points[0].point.x, 25, 1e-9);
    EXPECT_EQ(points.points[74].point.x, 100);
    EXPECT_EQ(points.points[75].point.x, 0);
    EXPECT_NEAR(points.points[99].point.x, 25, 1e-9);  // the joining point twice
    for (const auto& d : points.points) EXPECT_EQ(d.value, 5);
}

TEST(CurveSampling, EdgeCasesOfTheLayout) {
    struct Case {
        std::string name;
        int segmentNumber;
        double length, segmentLength, offset;
        std::size_t samples;
        double lastX;
    };
    const Case cases[] = {
        {"no periods", 0, 1, 1, 0, 0, 0},
        {"negative periods", -3, 1, 1, 0, 0, 0},
        {"no length", 1, 0, 1, 0, 0, 0},
        {"no segment length", 4, 1, 0, 0, 0, 0},
        {"an end just past 1 is one stretch", 1, 1, 1, 0.000000476837158203125, 100, 100},  // 2^-21
        {"a stretch shorter than a step: its two ends", 1, 0.001, 1, 0, 2, 0.1},
        {"four dashes of half their period", 4, 1, 0.5, 0, 4 * 13, 87.5},
    };
    for (const Case& c : cases) {
        CurveDrawerParameters p = ruler();
        p.segmentNumber = c.segmentNumber;
        p.length = c.length;
        p.segmentLength = c.segmentLength;
        p.offset = c.offset;
        const Points points = sample(p);
        ASSERT_EQ(points.points.size(), c.samples) << c.name;
        if (c.samples == 0) {
            EXPECT_GT(points.bounds.minX, points.bounds.maxX) << c.name;  // still inverted: nothing is drawn
        } else {
            EXPECT_NEAR(points.points.back().point.x, c.lastX, 1e-9) << c.name;
        }
    }
}

TEST(CurveSampling, DiscsOfNoRadiusAreDroppedButWidenTheBox) {
    CurveDrawerParameters p = ruler();
    p.scale = 0;
    const Points points = sample(p);
    EXPECT_TRUE(points.points.empty());
    EXPECT_EQ(points.bounds.minX, 0);
    EXPECT_EQ(points.bounds.maxX, 100);
}

TEST(CurveSampling, StrokesOverTheSampleCapAreOutOfMemory) {
    CurveDrawerParameters far = straightCurve(0, 5e6, 0, 10);  // 5,000,000 samples
    sample(far, PF_Err_OUT_OF_MEMORY);
    CurveDrawerParameters endless = ruler();  // periods that draw nothing still count
    endless.segmentNumber = 1 << 30;
    endless.segmentLength = 0;
    sample(endless, PF_Err_OUT_OF_MEMORY);
    CurveDrawerParameters broken = ruler();
    broken.points[3].x = NAN;
    sample(broken, PF_Err_OUT_OF_MEMORY);
}

class CurveStrokeTest : public FieldTesting::FieldTest {
protected:
    PF_Err drawFlat(Sim::World& world, CurveDrawerParameters p, bool faded = false) {
        return faded ? Drawer::FadedCurveDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(), &p)
                     : Drawer::CurveDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(), &p);
    }
    PF_Err drawTexture(Sim::World& world, CurveDrawerParameters& p, const Common::StaticParameters& statics,
                       bool faded = false) {
        return faded ? Drawer::FadedCurveTextureDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(),
                                                                &p, statics)
                     : Drawer::CurveTextureDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(), &p,
                                                           statics);
    }
};

TEST_F(CurveStrokeTest, CurvesOverTheCapReturnOutOfMemoryAndDrawNothing) {
    Sim::World world(20, 20, Sim::BitDepth::Eight);
    const Sim::World before = world;
    EXPECT_EQ(drawFlat(world, straightCurve(0, 5e6, 10, 4)), PF_Err_OUT_OF_MEMORY);
    EXPECT_TRUE(TestSupport::samePixels(*world.def(), *before.def()));
}

// The first sample sits on the first control point (10, 20.25); beside it no other sample is nearer. The field
// covers the samples' box grown by half the width and half a pixel: rows 14 to 25.
TEST_F(CurveStrokeTest, GoldenPixelsBesideTheStart) {
    const TextureTesting::Golden fill[] = {
        {10, 25, 1.0f, 255, 32768},     // D = -0.75
        {10, 15, 0.75f, 191, 24576},    // D = -0.25
        {10, 26, 0.0f, 0, 0},           // D = 0.25, but past the padded box: the field ends at D = 0
        {10, 14, 0.0f, 0, 0},           // beyond the disc's reach
    };
    const TextureTesting::Golden rim[] = {  // faded with a core to the rim: its plain half-pixel edge
        {10, 25, 0.75f, 191, 24576},
        {10, 15, 0.25f, 63, 8192},
        {10, 26, 0.0f, 0, 0},
    };
    for (Sim::BitDepth depth : {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float}) {
        CurveDrawerParameters p = straightCurve(10, 90, 20.25, 10);
        Sim::World normal(40, 40, depth);
        ASSERT_EQ(drawFlat(normal, p), PF_Err_NONE);
        for (const auto& g : fill) TextureTesting::expectGolden(normal, g);
        p.innerRatio = 1;
        Sim::World faded(40, 40, depth);
        ASSERT_EQ(drawFlat(faded, p, true), PF_Err_NONE);
        for (const auto& g : rim) TextureTesting::expectGolden(faded, g);
    }
}

struct Variant {
    std::string name;
    int drawMode;
    bool faded, invert;
};

const Variant kVariants[] = {{"Fill", 1, false, false},   {"Stroke", 2, false, false},
                             {"FillStroke", 3, false, false}, {"Faded", 1, true, false},
                             {"FadedInverted", 1, true, true}};

CurveDrawerParameters variantOf(const Variant& v) {
    CurveDrawerParameters p = dashedCurve();
    p.drawMode = v.drawMode;
    p.invert = v.invert;
    return p;
}

// Pixels do not depend on how the host deals out discs and bands, nor on the order its pieces start.
TEST_F(CurveStrokeTest, SamePixelsForAnyThreadsAndPieceOrder) {
    for (Sim::BitDepth depth : {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float}) {
        for (const Variant& v : kVariants) {
            SCOPED_TRACE(v.name);
            host.setThreadCount(1);
            host.setPieceStartOrder(Sim::PieceStartOrder::InOrder);
            Sim::World reference(64, 64, depth);
            ASSERT_EQ(drawFlat(reference, variantOf(v), v.faded), PF_Err_NONE);
            for (Sim::PieceStartOrder order :
                 {Sim::PieceStartOrder::InOrder, Sim::PieceStartOrder::Reversed, Sim::PieceStartOrder::Shuffled}) {
                host.setThreadCount(8);
                host.setPieceStartOrder(order, 99);
                Sim::World world(64, 64, depth);
                ASSERT_EQ(drawFlat(world, variantOf(v), v.faded), PF_Err_NONE);
                EXPECT_EQ(Sim::firstDifference(*reference.def(), *world.def()), "");
            }
        }
    }
}

// With the identity record the normal perspective drawers draw what their flat twins draw: each sample reads the
// cell nearest to it, the pixel's own.
template <typename Pixel>
class CurveTextureMatchTest : public CurveStrokeTest {};

using PixelTypes = testing::Types<PF_Pixel, PF_Pixel16, PF_PixelFloat>;
TYPED_TEST_SUITE(CurveTextureMatchTest, PixelTypes);

TYPED_TEST(CurveTextureMatchTest, MatchesTheFlatDrawerAtTheIdentityRecord) {
    constexpr Sim::BitDepth kDepth = DrawerTesting::depthOf<TypeParam>();
    const Common::StaticParameters statics = TextureTesting::identityStatics();
    for (const Variant& v : kVariants) {
        if (v.faded) continue;  // interpolated: a sample beside cells past the rim takes its stroke neighbours'
        SCOPED_TRACE(v.name);
        CurveDrawerParameters p = variantOf(v);
        p.wipe.completion = 0;  // the flat wipe is read at pixels, the texture's at samples
        CurveDrawerParameters texture = p;
        Sim::World world(64, 64, kDepth);
        ASSERT_EQ(this->drawTexture(world, texture, statics, v.faded), PF_Err_NONE);
        TextureTesting::expectMatchesFlatTwin<TypeParam>(
            world,
            [&](Vector shift) {
                CurveDrawerParameters moved = p;
                for (Vector& q : moved.points) q = q + shift;
                Sim::World flat(64, 64, kDepth);
                EXPECT_EQ(this->drawFlat(flat, moved, v.faded), PF_Err_NONE);
                return flat;
            },
            {}, TextureTesting::Excluding::EdgePixels);
    }
}

// Once on screen, the block's sizes are local pixels: times |Scale| x m x the downsample factor.
TEST_F(CurveStrokeTest, PerspectiveScalesTheBlockOnceOnScreen) {
    Common::StaticParameters statics = TextureTesting::identityStatics();
    statics.scale = -2;
    for (bool faded : {false, true}) {
        CurveDrawerParameters p = straightCurve(10, 30, 12, 4);
        p.drawMode = 3;
        p.strokeWidth = 1.5;
        Sim::World world(64, 64, Sim::BitDepth::Eight);
        ASSERT_EQ(drawTexture(world, p, statics, faded), PF_Err_NONE);
        EXPECT_EQ(p.points[3], Vector(60, 24));
        EXPECT_EQ(p.width, 8);
        EXPECT_EQ(p.strokeWidth, faded ? 1.5 : 3.0);

        Common::StaticParameters hidden = TextureTesting::identityStatics();
        hidden.spriteStaticParameters->project = [](const Orvane::Vector3<double>& q) {
            return std::make_pair(q, q.x < 20);  // the right corners cannot be seen
        };
        CurveDrawerParameters unseen = straightCurve(10, 30, 12, 4);
        ASSERT_EQ(drawTexture(world, unseen, hidden, faded), PF_Err_NONE);
        EXPECT_EQ(unseen.points[3], Vector(30, 12));
        EXPECT_EQ(unseen.width, 4);
    }
}

// A stroke 20,000 long and 100,000 wide over a 128 x 128 world, as a sprite scaled up a thousand times makes it:
// 2,000 discs that each cover the whole field, 33 million cell visits. Every curve drawer asks the host whether
// the user cancelled at least once per poll's worth of that work, on one thread or several.
TEST_F(CurveStrokeTest, HugeDiscsAreFoldedBetweenAbortPolls) {
    constexpr int kSide = 128;
    const CurveDrawerParameters huge = straightCurve(-10000, 10000, kSide / 2, 100000);
    const std::int64_t discs = static_cast<std::int64_t>(sample(huge).points.size());
    const std::int64_t polls =
        discs * kSide * kSide / Drawer::kFieldCellsPerAbortUnit / Orvane::AbortBudget::kUnitsPerPoll;
    const Common::StaticParameters statics = TextureTesting::identityStatics();
    for (int threads : {1, 8}) {
        for (bool texture : {false, true}) {
            for (bool faded : {false, true}) {
                SCOPED_TRACE(testing::Message() << threads << " threads, " << (texture ? "texture " : "flat ")
                                                << (faded ? "faded" : "normal"));
                host.setThreadCount(threads);
                CurveDrawerParameters p = huge;
                p.threadCount = threads;
                Sim::World world(kSide, kSide, Sim::BitDepth::Eight);
                const int before = host.faults().abortPolls();
                ASSERT_EQ(texture ? drawTexture(world, p, statics, faded) : drawFlat(world, p, faded), PF_Err_NONE);
                EXPECT_GE(host.faults().abortPolls() - before, polls);
                EXPECT_GT(world.at<PF_Pixel>(kSide / 2, kSide / 2).alpha, 0);  // drawn
            }
        }
    }
}

}  // namespace
