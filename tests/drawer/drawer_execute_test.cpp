// The execute pattern every drawer follows, through the circle drawer and the simulated host: leaf choice, the
// band threshold, host threads, the abort poll, blend selection, skipping opaque pixels and what is written back
// into the caller's block.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Drawer/CircleFillDrawer.h"
#include "drawer_fixture.h"

namespace {

using Drawer::CircleDrawerParameters;
using Drawer::Vector;
using DrawerTesting::disc;

class DrawerExecuteTest : public DrawerTesting::DrawerTest {
protected:
    // The simulated host counts IterateGeneric calls, which show whether the drawing was spread
    // over host threads.
    int iterateCalls() { return host.faults().callCount(Sim::Call::IterateGeneric); }
};

TEST_F(DrawerExecuteTest, DrawModeOutsideOneToThreeDoesNothing) {
    // A mode outside 1 to 3 returns at once: nothing is drawn, abort is not polled even while one
    // is pending, and nothing is written back. The fill alpha stays 1 despite opacity 0.25, and
    // the column cache keeps the 42.0 put there.
    for (int mode : {0, 4, -1}) {
        for (double completion : {1.0, 0.5}) {
            CircleDrawerParameters params = disc({50, 50}, 10);
            params.drawMode = mode;
            params.completion = completion;
            params.opacity = 0.25;
            params.columnOffsets = {42.0};
            Sim::World world(100, 100, Sim::BitDepth::Eight);
            const Sim::World before = world;
            const int polls = host.faults().abortPolls();
            // The pending abort shows the early return skips the poll; a poll would have turned
            // the result into PF_Interrupt_CANCEL.
            host.faults().triggerAbort();
            EXPECT_EQ(drawCircle(world, params), PF_Err_NONE);
            host.faults().cancelAbort();
            EXPECT_EQ(host.faults().abortPolls(), polls);
            EXPECT_TRUE(TestSupport::samePixels(*before.def(), *world.def()));
            EXPECT_EQ(params.fillColor.alpha, 1.0f);
            EXPECT_EQ(params.columnOffsets, std::vector<double>{42.0});
        }
    }
}

// The area is the centre plus or minus r + 1, grown by the stroke width only in modes 2 and 3,
// then clamped. At (50, 50) with size 10, that is 44 to 56 on both axes, and a width of 2 gives 42
// to 58. At (3, 97), x runs from -3 clamped to 0 up to 9, and y from 91 up to 103 clamped to 100.
// A centre at -100 leaves an area of zero width.
TEST_F(DrawerExecuteTest, AreaIsTheGrownBoxClampedToTheWorld) {
    struct Case {
        Vector center;
        double size;
        int drawMode;
        double strokeWidth;
        Orvane::Rect<int> area;
    };
    const Case cases[] = {
        {{50, 50}, 10, 1, 0, {44, 44, 56, 56}},
        {{50, 50}, 10, 2, 2, {42, 42, 58, 58}},
        {{50, 50}, 10, 1, 2, {44, 44, 56, 56}},  // the stroke grows only modes 2 and 3
        {{3, 97}, 10, 1, 0, {0, 91, 9, 100}},
        {{-100, 50}, 10, 1, 0, {0, 44, 0, 56}},
    };
    Sim::World world(100, 100, Sim::BitDepth::Eight);
    for (const Case& c : cases) {
        CircleDrawerParameters params = disc(c.center, c.size);
        params.drawMode = c.drawMode;
        params.strokeWidth = c.strokeWidth;
        // The leaf is built directly so its area can be read without drawing.
        const Drawer::CircleFillDrawer leaf(inData(), *suites, Orvane::Bpc::Bits8, nullptr, world.def(), &params);
        EXPECT_EQ(leaf.drawArea(), c.area);
    }
}

// Host threads are used only when the area has at least five rows per requested thread. Ten rows
// with two threads uses them; nine rows with two, or ten rows with three, stays on the calling
// thread. A count of 0 or -1 always goes to the host. The centre pixel is drawn either way.
TEST_F(DrawerExecuteTest, HostThreadsFromFiveRowsPerThread) {
    struct Case {
        Vector center;  // with size 8: 10 rows at (50, 50), 9 rows at (50.5, 50.5)
        int threadCount;
        int iterateCalls;
    };
    const Case cases[] = {
        {{50, 50}, 2, 1}, {{50.5, 50.5}, 2, 0}, {{50, 50}, 3, 0}, {{50, 50}, 0, 1}, {{50, 50}, -1, 1},
    };
    for (const Case& c : cases) {
        CircleDrawerParameters params = disc(c.center, 8);
        params.threadCount = c.threadCount;
        Sim::World world(100, 100, Sim::BitDepth::Eight);
        const int before = iterateCalls();
        ASSERT_EQ(drawCircle(world, params), PF_Err_NONE);
        EXPECT_EQ(iterateCalls() - before, c.iterateCalls) << c.threadCount;
        EXPECT_EQ(world.at<PF_Pixel>(static_cast<int>(c.center.x), static_cast<int>(c.center.y)).alpha, 255);
    }
}

TEST_F(DrawerExecuteTest, MoreThreadsThanRowsDrawEveryRowOnce) {
    // A threadCount of 100 keeps the three rows on the calling thread. Eight host threads with a
    // count of 0 then split those three rows, and the pixels must not change.
    CircleDrawerParameters params = disc({50, 50}, 1);  // 3 rows
    Sim::World reference(100, 100, Sim::BitDepth::Sixteen);
    params.threadCount = 100;
    ASSERT_EQ(drawCircle(reference, params), PF_Err_NONE);

    host.setThreadCount(8);
    params.threadCount = 0;
    Sim::World banded(100, 100, Sim::BitDepth::Sixteen);
    ASSERT_EQ(drawCircle(banded, params), PF_Err_NONE);
    EXPECT_TRUE(TestSupport::samePixels(*reference.def(), *banded.def()));
}

TEST_F(DrawerExecuteTest, AbortIsPolledAfterDrawing) {
    // Below the threshold the shape is drawn on the calling thread and the cancel shows afterwards.
    CircleDrawerParameters params = disc({50, 50}, 10);
    // A count of 100 keeps this ten-row disc under the threshold. The pixel is already drawn when
    // the cancel is returned.
    params.threadCount = 100;
    Sim::World world(100, 100, Sim::BitDepth::Eight);
    host.faults().triggerAbort();
    EXPECT_EQ(drawCircle(world, params), PF_Interrupt_CANCEL);
    host.faults().cancelAbort();
    EXPECT_EQ(world.at<PF_Pixel>(50, 50).alpha, 255);
}

TEST_F(DrawerExecuteTest, EmptyAreaStillPollsAbort) {
    // A disc far outside the world has an empty area, yet each call still polls abort exactly once
    // and reports a pending cancel; the world stays untouched.
    CircleDrawerParameters params = disc({-100, -100}, 10);
    Sim::World world(100, 100, Sim::BitDepth::Eight);
    const Sim::World before = world;
    const int polls = host.faults().abortPolls();
    EXPECT_EQ(drawCircle(world, params), PF_Err_NONE);
    EXPECT_EQ(host.faults().abortPolls(), polls + 1);
    host.faults().triggerAbort();
    EXPECT_EQ(drawCircle(world, params), PF_Interrupt_CANCEL);
    host.faults().cancelAbort();
    EXPECT_TRUE(TestSupport::samePixels(*before.def(), *world.def()));
}

TEST_F(DrawerExecuteTest, AbortOnHostThreadsIsReturned) {
    // Size 40 with the default thread count goes to host threads, and an abort seen there comes
    // back as the call's result.
    CircleDrawerParameters params = disc({50, 50}, 40);
    Sim::World world(100, 100, Sim::BitDepth::Eight);
    host.faults().triggerAbort();
    EXPECT_EQ(drawCircle(world, params), PF_Interrupt_CANCEL);
    host.faults().cancelAbort();
}

// Each bad value draws nothing in every mode, for full circles and arcs alike, through both the
// circle and the faded drawer.
TEST_F(DrawerExecuteTest, NonFiniteOrInvertedGeometryDrawsNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Vector center;
        double size;
        double strokeWidth;
    };
    const Case cases[] = {{{nan, 50}, 10, 0}, {{50, inf}, 10, 0}, {{50, 50}, inf, 0}, {{50, 50}, nan, 0},
                          {{50, 50}, -10, 0}, {{1e300, 50}, 10, 0}};
    for (const Case& c : cases) {
        for (int mode : {1, 2, 3}) {
            for (double completion : {1.0, 0.5}) {
                CircleDrawerParameters params = disc(c.center, c.size);
                params.drawMode = mode;
                params.strokeWidth = c.strokeWidth;
                params.completion = completion;
                Sim::World world(100, 100, Sim::BitDepth::Float);
                const Sim::World before = world;
                EXPECT_EQ(drawCircle(world, params), PF_Err_NONE);
                EXPECT_TRUE(TestSupport::samePixels(*before.def(), *world.def()));
                // The parameters are reset because the first draw wrote into them.
                params = disc(c.center, c.size);
                EXPECT_EQ(drawFaded(world, params), PF_Err_NONE);
                EXPECT_TRUE(TestSupport::samePixels(*before.def(), *world.def()));
            }
        }
    }
}

// A NaN stroke width in modes 2 and 3 leaves the world unchanged, so in mode 3 even the fill is
// skipped.
TEST_F(DrawerExecuteTest, NonFiniteStrokeWidthDrawsNoStrokedShape) {
    for (int mode : {2, 3}) {
        CircleDrawerParameters params = disc({50, 50}, 10);
        params.drawMode = mode;
        params.strokeWidth = std::numeric_limits<double>::quiet_NaN();
        Sim::World world(100, 100, Sim::BitDepth::Eight);
        const Sim::World before = world;
        EXPECT_EQ(drawCircle(world, params), PF_Err_NONE);
        EXPECT_TRUE(TestSupport::samePixels(*before.def(), *world.def()));
    }
}

TEST_F(DrawerExecuteTest, NonFiniteSettingsStayWithinTheWorld) {
    // Captureless lambdas convert to plain function pointers. These cases require only a clean
    // return and intact padding; the pixels are not checked.
    void (*const spoil[])(CircleDrawerParameters&) = {
        [](CircleDrawerParameters& p) { p.holeRatio = std::numeric_limits<double>::quiet_NaN(); },
        [](CircleDrawerParameters& p) { p.opacity = std::numeric_limits<double>::quiet_NaN(); },
        [](CircleDrawerParameters& p) { p.completion = std::numeric_limits<double>::quiet_NaN(); },
        [](CircleDrawerParameters& p) { p.sweepStart = std::numeric_limits<double>::infinity(); },
        [](CircleDrawerParameters& p) { p.fadePower = std::numeric_limits<double>::quiet_NaN(); },
        [](CircleDrawerParameters& p) {
            p.wipe.completion = 0.5, p.wipe.alignment = std::numeric_limits<double>::quiet_NaN();
        },
        [](CircleDrawerParameters& p) { p.wipe.completion = 0.5, p.rotation = std::numeric_limits<double>::infinity(); },
    };
    for (auto change : spoil) {
        for (int mode : {1, 2, 3}) {
            for (Sim::BitDepth depth : {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float}) {
                CircleDrawerParameters params = disc({50, 50}, 30);
                params.drawMode = mode;
                params.strokeWidth = 2;
                change(params);
                // The faded copy is taken before drawCircle writes into params.
                CircleDrawerParameters faded = params;
                Sim::World world(100, 100, depth);
                EXPECT_EQ(drawCircle(world, params), PF_Err_NONE);
                EXPECT_EQ(drawFaded(world, faded), PF_Err_NONE);
                EXPECT_TRUE(world.paddingIntact());
            }
        }
    }
}

TEST_F(DrawerExecuteTest, HugeDiscCoversTheWorld) {
    // Unlike a centre at 1e300, a size of 1e300 is drawn, and it reaches the world's corners.
    CircleDrawerParameters params = disc({50, 50}, 1e300);
    Sim::World world(20, 20, Sim::BitDepth::Eight);
    EXPECT_EQ(drawCircle(world, params), PF_Err_NONE);
    EXPECT_EQ(world.at<PF_Pixel>(0, 0).alpha, 255);
    EXPECT_EQ(world.at<PF_Pixel>(19, 19).alpha, 255);
}

TEST_F(DrawerExecuteTest, OnlyBlendZeroSkipsOpaquePixels) {
    // A float pixel of alpha 0.999995 counts as opaque; blending white under it lifts its red.
    struct Case {
        int blendIndex;
        bool changed;
    };
    // Every index other than 0, including 17 and -1, draws over the near-opaque pixel.
    const Case cases[] = {{0, false}, {1, true}, {17, true}, {-1, true}};
    for (const Case& c : cases) {
        Sim::World world(100, 100, Sim::BitDepth::Float);
        world.fill(Sim::Color{0.999995, 0.0, 0.0, 0.0});
        CircleDrawerParameters params = disc({50, 50}, 10);
        params.blendIndex = c.blendIndex;
        ASSERT_EQ(drawCircle(world, params), PF_Err_NONE);
        EXPECT_EQ(world.at<PF_PixelFloat>(50, 50).red > 0.0f, c.changed) << c.blendIndex;
    }
}

TEST_F(DrawerExecuteTest, SixteenBitOpaqueMeansExactlyFullScale) {
    // Blending reads channels above 32768 as full, so a skipped pixel keeps its out-of-range red.
    for (A_u_short alpha : {A_u_short(32768), A_u_short(32767)}) {
        Sim::World world(100, 100, Sim::BitDepth::Sixteen);
        world.at<PF_Pixel16>(50, 50) = PF_Pixel16{alpha, 40000, 0, 0};
        CircleDrawerParameters params = disc({50, 50}, 10);
        ASSERT_EQ(drawCircle(world, params), PF_Err_NONE);
        EXPECT_EQ(world.at<PF_Pixel16>(50, 50).red == 40000, alpha == 32768);
    }
}

TEST_F(DrawerExecuteTest, NewShapesGoUnderWhatIsDrawn) {
    Sim::World world(100, 100, Sim::BitDepth::Eight);
    CircleDrawerParameters red = disc({50, 50}, 20);
    red.fillColor = Orvane::Color<float>(1, 1, 0, 0);
    CircleDrawerParameters blue = disc({55, 50}, 20);
    blue.fillColor = Orvane::Color<float>(1, 0, 0, 1);
    // The world is kept between passes. Under both blends, the red disc drawn first keeps (50,
    // 50), and (62, 50) lies only in the blue disc, so the second pass changes neither pixel.
    for (int blendIndex : {0, 1}) {
        red.blendIndex = blue.blendIndex = blendIndex;
        ASSERT_EQ(drawCircle(world, red), PF_Err_NONE);
        ASSERT_EQ(drawCircle(world, blue), PF_Err_NONE);
        EXPECT_EQ(world.at<PF_Pixel>(50, 50), (PF_Pixel{255, 255, 0, 0}));
        EXPECT_EQ(world.at<PF_Pixel>(62, 50), (PF_Pixel{255, 0, 0, 255}));
    }
}

TEST_F(DrawerExecuteTest, OpacityIsWrittenIntoBothColourAlphas) {
    // Every mode, on full circles and arcs, writes the opacity into both colour alphas of the
    // caller's parameters; the faded drawer writes it into the fill alpha.
    for (int mode : {1, 2, 3}) {
        for (double completion : {1.0, 0.5}) {
            CircleDrawerParameters params = disc({50, 50}, 10);
            params.drawMode = mode;
            params.completion = completion;
            params.opacity = 0.3;
            Sim::World world(100, 100, Sim::BitDepth::Eight);
            ASSERT_EQ(drawCircle(world, params), PF_Err_NONE);
            EXPECT_EQ(params.fillColor.alpha, 0.3f);
            EXPECT_EQ(params.strokeColor.alpha, 0.3f);
        }
    }
    CircleDrawerParameters faded = disc({50, 50}, 10);
    faded.opacity = 0.3;
    Sim::World world(100, 100, Sim::BitDepth::Eight);
    ASSERT_EQ(drawFaded(world, faded), PF_Err_NONE);
    EXPECT_EQ(faded.fillColor.alpha, 0.3f);
}

TEST_F(DrawerExecuteTest, ColumnCachesCoverTheClampedArea) {
    Sim::World world(100, 100, Sim::BitDepth::Eight);
    // Centre x = 3 with size 10 spans columns -3 to 9, clamped to the nine columns 0 to 8. The
    // full circle caches absolute offsets and the arc caches signed ones; both cache the same
    // squares.
    const std::vector<double> absolute = {3, 2, 1, 0, 1, 2, 3, 4, 5};
    const std::vector<double> signedOffsets = {-3, -2, -1, 0, 1, 2, 3, 4, 5};
    const std::vector<double> squares = {9, 4, 1, 0, 1, 4, 9, 16, 25};
    CircleDrawerParameters whole = disc({3, 50}, 10);
    ASSERT_EQ(drawCircle(world, whole), PF_Err_NONE);
    EXPECT_EQ(whole.columnOffsets, absolute);
    EXPECT_EQ(whole.columnOffsetsSquared, squares);

    CircleDrawerParameters arc = disc({3, 50}, 10);
    arc.completion = 0.5;
    ASSERT_EQ(drawCircle(world, arc), PF_Err_NONE);
    EXPECT_EQ(arc.columnOffsets, signedOffsets);
    EXPECT_EQ(arc.columnOffsetsSquared, squares);

    // For the faded area, 4 + 1.5 from x = 3 clamps to the same nine columns.
    CircleDrawerParameters faded = disc({3, 50}, 8);  // the faded area's margin is 1.5
    ASSERT_EQ(drawFaded(world, faded), PF_Err_NONE);
    EXPECT_EQ(faded.columnOffsetsSquared, squares);
}

TEST_F(DrawerExecuteTest, WipeScalesTheAlpha) {
    // A linear wipe travelling right, half complete: the disc's left half is gone.
    CircleDrawerParameters params = disc({50, 50}, 40);
    params.wipe.completion = 0.5;
    // Direction 90 moves the wipe rightward, so at half completion (40, 50) is cleared and (60,
    // 50) stays fully opaque.
    params.wipe.direction = 90;
    Sim::World world(100, 100, Sim::BitDepth::Eight);
    ASSERT_EQ(drawCircle(world, params), PF_Err_NONE);
    EXPECT_EQ(world.at<PF_Pixel>(40, 50).alpha, 0);
    EXPECT_EQ(world.at<PF_Pixel>(60, 50).alpha, 255);
}

}  // namespace
