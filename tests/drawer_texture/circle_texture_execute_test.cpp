// What CircleTextureDrawer::execute does with the block and the sprite record: the in-place scaling, the plane
// corners it projects, the cases that draw nothing, the depth colour, the wipe box and the blend.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/test_numbers.h"
#include "texture_fixture.h"

namespace {

using Drawer::CircleDrawerParameters;
using Drawer::Vector;
using Orvane::Vector3;

using TestSupport::kNaN;
using TestSupport::kInf;

// Runs CircleTextureDrawer::execute directly on the fixture's statics and checks what it leaves
// behind. Each test starts from the identity record and edits it through sprite(). drawInPlace
// passes the test's own block, so the size and stroke width the drawer scales in place can be read
// back afterwards. Worlds prefilled with a pattern show whether anything was written, and the
// host's abort-poll count shows whether the drawer reached the polled drawing step.
class CircleTextureExecuteTest : public TextureTesting::TextureTest {
protected:
    Common::StaticParameters statics = TextureTesting::identityStatics();
    // Dereferences without a check, so tests that reset spriteStaticParameters must not call this
    // afterwards.
    Common::SpriteStaticParameters& sprite() { return *statics.spriteStaticParameters; }

    // TextureTest::drawTexture takes the block by value; this one passes the caller's block by
    // pointer, so the in-place scaling stays visible.
    PF_Err drawInPlace(Sim::World& world, CircleDrawerParameters& params) {
        return Drawer::CircleTextureDrawer::execute(inData(), *suites, DrawerTesting::bpcOf(world.depth()), nullptr,
                                                    world.def(), &params, statics);
    }
};

TEST_F(CircleTextureExecuteTest, FullPerspectiveScalesTheBlockAndProjectsTheUnscaledPlaneBox) {
    std::vector<Vector3<double>> projected;
    // Nominal disc size is 50 and its stroke width is 1.5; under this record both double, to 100
    // and 3.
    sprite().perspectiveRatio = 2.0;  // m = k: ratio 1, pixel scale 2
    sprite().project = [&](const Vector3<double>& p) {
        projected.push_back(p);
        return std::make_pair(p, true);
    };
    CircleDrawerParameters params = DrawerTesting::disc({30, 20}, 50);
    params.strokeWidth = 1.5;
    Sim::World world(80, 60, Sim::BitDepth::Eight);
    ASSERT_EQ(drawInPlace(world, params), PF_Err_NONE);
    EXPECT_EQ(params.size, 100.0);
    EXPECT_EQ(params.strokeWidth, 3.0);
    // The corners are the centre plus or minus half the unscaled size 25: (30 - 25, 20 - 25) = (5,
    // -5) up to (55, 45), on z = 0 in projection order.
    const std::vector<Vector3<double>> corners = {{5, -5, 0}, {55, -5, 0}, {55, 45, 0}, {5, 45, 0}};
    EXPECT_EQ(projected, corners);
}

TEST_F(CircleTextureExecuteTest, PerspectiveAmountAndScaleSetTheRatioAndThePixelScale) {
    std::vector<Vector3<double>> projected;
    sprite().perspectiveRatio = 2.0;
    sprite().position = Vector3<double>(100, 200, 300);
    sprite().frame.x = Vector3<double>(0, 1, 0);
    sprite().frame.y = Vector3<double>(0, 0, 2);
    sprite().project = [&](const Vector3<double>& p) {
        projected.push_back(p);
        // The first corner fails, so the recorder sees exactly one point.
        return std::make_pair(Vector3<double>(), false);  // nothing drawn, the block is scaled all the same
    };
    statics.perspective = 0.5;  // m = 1.5, ratio 0.75
    statics.scale = -2.0;
    // Only downsample.x enters the pixel scale: m 1.5 x |-2| x 0.5 = 1.5.
    statics.downsample = Orvane::Vector2<double>(0.5, 0.25);
    CircleDrawerParameters params = DrawerTesting::disc({8, -4}, 20);
    params.drawMode = 2;
    params.strokeWidth = 2;
    Sim::World world(10, 10, Sim::BitDepth::Eight);
    ASSERT_EQ(drawInPlace(world, params), PF_Err_NONE);
    EXPECT_EQ(params.size, 20 * 1.5);  // pixel scale m |scale| downsample.x = 1.5
    EXPECT_EQ(params.strokeWidth, 2 * 1.5);
    // Corner 0: centre x ratio (6, -3) minus the half extent (10 + 2) x 0.75 = 9, on the sprite plane.
    ASSERT_EQ(projected.size(), 1u);
    // Local corner (6 - 9, -3 - 9) = (-3, -12) maps to position + (-3) frame.x + (-12) frame.y.
    EXPECT_EQ(projected[0], Vector3<double>(100, 200 - 3, 300 + 2 * -12));
}

TEST_F(CircleTextureExecuteTest, CasesThatDrawNothingLeaveTheWorldAndSkipTheAbortPoll) {
    struct Case {
        std::string name;
        std::function<void(Common::StaticParameters&, CircleDrawerParameters&)> change;
    };
    // Wraps a projection function as a case edit that installs it on the sprite record.
    const auto projectWith = [](std::function<std::pair<Vector3<double>, bool>(const Vector3<double>&)> f) {
        return [f](Common::StaticParameters& s, CircleDrawerParameters&) { s.spriteStaticParameters->project = f; };
    };
    const auto ratio = [](double k) {
        return [k](Common::StaticParameters& s, CircleDrawerParameters&) {
            s.spriteStaticParameters->perspectiveRatio = k;
        };
    };
    const std::vector<Case> cases = {
        {"CornerBehindTheCamera",
         projectWith([](const Vector3<double>& p) { return std::make_pair(p, p.x < 40 || p.y < 40); })},
        {"CornerProjectedToNaN",
         projectWith([](const Vector3<double>& p) { return std::make_pair(Vector3<double>(p.x, kNaN, 0), true); })},
        {"CornerProjectedToInfinity",
         projectWith([](const Vector3<double>& p) { return std::make_pair(Vector3<double>(kInf, p.y, 0), true); })},
        {"AllCornersOnOnePoint",
         projectWith([](const Vector3<double>&) { return std::make_pair(Vector3<double>(20, 20, 0), true); })},
        {"PerspectiveShrinksToNothing",
         [](Common::StaticParameters& s, CircleDrawerParameters&) {
             s.spriteStaticParameters->perspectiveRatio = 3.0;
             s.perspective = -1.0;  // 1 + (k - 1) x -1 < 0: m = 0
         }},
        {"NewRecordRatioZero", ratio(0.0)},
        {"NegativeRatio", ratio(-1.0)},
        {"RatioNotANumber", ratio(kNaN)},
        {"InfiniteRatio", ratio(kInf)},
        {"NoSpriteRecord",
         [](Common::StaticParameters& s, CircleDrawerParameters&) { s.spriteStaticParameters.reset(); }},
        {"NoProjection",
         [](Common::StaticParameters& s, CircleDrawerParameters&) { s.spriteStaticParameters->project = nullptr; }},
        {"ZDepthWithoutDepthFunction",
         [](Common::StaticParameters& s, CircleDrawerParameters&) {
             s.zDepth = true;
             s.spriteStaticParameters->depthFactor = nullptr;
         }},
        {"DrawModeZero", [](Common::StaticParameters&, CircleDrawerParameters& p) { p.drawMode = 0; }},
        {"DrawModeFour", [](Common::StaticParameters&, CircleDrawerParameters& p) { p.drawMode = 4; }},
    };
    // Each case starts from the identity record again, because the previous case's edit was made
    // in place.
    for (const Case& c : cases) {
        statics = TextureTesting::identityStatics();
        CircleDrawerParameters params = DrawerTesting::disc({30, 30}, 20);
        c.change(statics, params);
        // A patterned world rather than a blank one, so that any write, even transparent black,
        // changes the pixels.
        Sim::World world = TestSupport::patternWorld(60, 60, Sim::BitDepth::Eight, 3);
        const Sim::World before = world;
        // The poll count is compared before and after, so an early return must happen before the
        // abort poll.
        const int polls = host.faults().abortPolls();
        EXPECT_EQ(drawInPlace(world, params), PF_Err_NONE) << c.name;
        EXPECT_TRUE(TestSupport::samePixels(*before.def(), *world.def())) << c.name;
        EXPECT_EQ(host.faults().abortPolls(), polls) << c.name;
    }
}

TEST_F(CircleTextureExecuteTest, DrawnShapeIsPolledOnceAndWritesTheOpacityIntoBothColours) {
    CircleDrawerParameters params = DrawerTesting::disc({30, 30}, 20);
    params.opacity = 0.25;
    params.threadCount = 1000;  // on the calling thread: no poll before the band
    Sim::World world(60, 60, Sim::BitDepth::Eight);
    const int polls = host.faults().abortPolls();
    ASSERT_EQ(drawInPlace(world, params), PF_Err_NONE);
    // Exactly one poll for a shape drawn on the calling thread.
    EXPECT_EQ(host.faults().abortPolls(), polls + 1);
    // The opacity replaces the colours' alpha in the caller's block; only the alpha is asserted
    // here.
    EXPECT_EQ(params.fillColor.alpha, 0.25f);
    EXPECT_EQ(params.strokeColor.alpha, 0.25f);
}

TEST_F(CircleTextureExecuteTest, ZDepthPaintsTheDepthColourWithTheShapesCoverage) {
    statics.zDepth = true;
    // The identity depthFactor returns the projected depth unchanged, so depth 0 should give
    // zColor1 and depth 1 zColor2. The colours are read once, before the loop.
    for (const auto& [depth, colour] : {std::make_pair(0.0, sprite().zColor1), std::make_pair(1.0, sprite().zColor2)}) {
        // The depth is copied into the lambda because structured bindings cannot be captured by
        // the lambda before C++20.
        sprite().project = [depth = depth](const Vector3<double>& p) {
            return std::make_pair(Vector3<double>(p.x, p.y, depth), true);
        };
        for (int mode : {1, 2, 3}) {
            CircleDrawerParameters params = DrawerTesting::disc({30, 30}, 30);
            params.drawMode = mode;
            params.strokeWidth = 3;
            params.opacity = 0.5;
            params.fillColor = Orvane::Color<float>(1, 0.2f, 0.7f, 0.4f);
            params.strokeColor = Orvane::Color<float>(1, 0.9f, 0.1f, 0.3f);
            Sim::World world(60, 60, Sim::BitDepth::Float);
            ASSERT_EQ(drawInPlace(world, params), PF_Err_NONE);
            const int x = mode == 2 ? 30 + 17 : 30;  // inside the stroke band, or the disc's centre
            const PF_PixelFloat& p = world.at<PF_PixelFloat>(x, 30);
            // Under zDepth the alpha is the opacity 0.5, whatever the alpha of the fill and stroke
            // colours (0.4 and 0.3).
            EXPECT_EQ(p.alpha, 0.5f) << "mode " << mode << ", depth " << depth;
            // The depth colour's RGB replaces both the fill and the stroke colour, in every draw
            // mode.
            EXPECT_EQ(p.red, colour.red);
            EXPECT_EQ(p.green, colour.green);
            EXPECT_EQ(p.blue, colour.blue);
        }
    }
}

TEST_F(CircleTextureExecuteTest, FlipsNeverMoveTheWipeBox) {
    CircleDrawerParameters params = DrawerTesting::disc({30, 30}, 40);
    params.wipe.type = 1;
    params.wipe.completion = 0.5;
    params.rotation = 0.3;
    Sim::World plain(60, 60, Sim::BitDepth::Eight);
    // Drawn through the by-value path, so params is not scaled between the three draws.
    ASSERT_EQ(drawTexture(plain, params, statics), PF_Err_NONE);
    params.flipX = true;
    params.flipY = true;
    Sim::World flipped(60, 60, Sim::BitDepth::Eight);
    ASSERT_EQ(drawTexture(flipped, params, statics), PF_Err_NONE);
    // With rotation 0.3 and the wipe half done, flipping both axes leaves every pixel where it
    // was.
    EXPECT_TRUE(TestSupport::samePixels(*plain.def(), *flipped.def()));
    Sim::World unwiped(60, 60, Sim::BitDepth::Eight);
    params.wipe.completion = 0.0;
    ASSERT_EQ(drawTexture(unwiped, params, statics), PF_Err_NONE);
    // This check shows the wipe at 0.5 really cut something, so the equality above is not
    // trivially true.
    EXPECT_FALSE(TestSupport::samePixels(*plain.def(), *unwiped.def()));
}

TEST_F(CircleTextureExecuteTest, PixelsWithEverySampleOutsideStayUntouchedUnderAnyBlend) {
    // Four blend indices are tried, so untouched pixels cannot depend on one blend that happens to
    // leave the destination alone.
    for (int blend : {1, 2, 12, 16}) {
        CircleDrawerParameters params = DrawerTesting::disc({30.4, 29.7}, 24);
        params.blendIndex = blend;
        params.holeRatio = 0.5;
        Sim::World world = TestSupport::patternWorld(60, 60, Sim::BitDepth::Sixteen, 5);
        const Sim::World before = world;
        ASSERT_EQ(drawTexture(world, params, statics), PF_Err_NONE);
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                const double d = std::hypot(x - 30.4, y - 29.7);
                // The outer radius is 24 / 2 = 12. The hole is (12 + 0.5) x 0.5 - 0.5 = 5.75. Each
                // bound is widened by the 0.5 ramp and by 0.36, just above the 0.354 that a
                // quarter-pixel sample lies from the pixel centre.
                const bool outside = d > 12 + 0.5 + 0.36 || d < 5.75 - 0.5 - 0.36;  // beyond every sample's ramp
                if (outside) {
                    EXPECT_EQ(world.at<PF_Pixel16>(x, y), before.at<PF_Pixel16>(x, y)) << x << ", " << y;
                }
            }
        }
        // (30, 20) lies 9.7 from the centre, well inside the ring from 5.75 to 12, so every blend
        // must change it.
        EXPECT_FALSE(world.at<PF_Pixel16>(30, 20) == before.at<PF_Pixel16>(30, 20)) << "blend " << blend;
    }
}

}  // namespace
