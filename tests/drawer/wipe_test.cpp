// Wipe visibility functions, the easing builder and the small geometric helpers of the drawers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "drawer_fixture.h"
#include "support/test_numbers.h"

namespace {

using Common::WipeParameters;
using Drawer::Vector;
using Drawer::WipeBox;

using TestSupport::kPi;

// An unrotated 100 x 100 box with c0 at the top left.
const WipeBox kBox = {Vector(0, 0), Vector(100, 0), Vector(100, 100), Vector(0, 100)};

WipeParameters linear(double completion, double direction, double alignment) {
    WipeParameters wipe;
    wipe.type = 1;
    wipe.completion = completion;
    wipe.direction = direction;
    wipe.alignment = alignment;
    return wipe;
}

TEST(FastAtan2, SpecifiedValues) {
    struct Case {
        double y, x, expected;
    };
    const Case cases[] = {
        {1, 0, kPi / 2},
        {0, 0, 0},
        {-1, 0, -kPi / 2},
        {1, 1, 0.7895463267948966},
        {1, -1, 2.3520463267948966},
        {-1, -1, 0.7895463267948966 - kPi},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Drawer::fast_atan2(c.y, c.x), c.expected) << c.y << ", " << c.x;
}

TEST(FastAtan2, StaysCloseToAtan2AllRound) {
    for (int i = 0; i < 360; ++i) {
        const double a = i * kPi / 180.0;
        const double y = std::sin(a) * 3.0, x = std::cos(a) * 3.0;
        double error = std::fabs(Drawer::fast_atan2(y, x) - std::atan2(y, x));
        error = std::min(error, 2 * kPi - error);  // the two may name +pi and -pi
        EXPECT_LT(error, 0.0055) << i;
    }
}

TEST(GetIntersection, LinesAndParallels) {
    const auto origin = Drawer::getIntersection(Vector(-3, 0), Vector(5, 0), Vector(0, 2), Vector(0, -7));
    ASSERT_TRUE(origin.has_value());
    EXPECT_EQ(*origin, Vector(0, 0));
    const auto crossing = Drawer::getIntersection(Vector(0, 0), Vector(1, 1), Vector(4, 0), Vector(4, 1));
    ASSERT_TRUE(crossing.has_value());
    EXPECT_EQ(*crossing, Vector(4, 4));
    EXPECT_FALSE(Drawer::getIntersection(Vector(0, 0), Vector(1, 1), Vector(0, 1), Vector(2, 3)).has_value());
}

class Atan2FuncTest : public DrawerTesting::DrawerTest {};

TEST_F(Atan2FuncTest, HostAtan2BeyondRadius250) {
    EXPECT_EQ(Drawer::getAtan2Func(inData(), 250.0), &Drawer::fast_atan2);
    EXPECT_EQ(Drawer::getAtan2Func(inData(), 250.5), inData()->utils->ansi.atan2);
    EXPECT_EQ(Drawer::getAtan2Func(inData(), std::numeric_limits<double>::quiet_NaN()), &Drawer::fast_atan2);
}

TEST(EasingFunc, TypeAndModeFromThePopups) {
    struct Case {
        int type, mode;
        double at, expected;
    };
    const Case cases[] = {
        {3, 1, 0.5, 0.125},  // cubic in
        {3, 2, 0.5, 0.875},  // cubic out
        {2, 3, 0.25, 0.125},  // quad in-out
        {2, 7, 0.25, 0.125},  // any other mode: in-out
        {1, 1, 0.3, 0.3},     // linear
        {0, 1, 0.3, 0.3},     // out of range: linear
        {10, 2, 0.3, 0.3},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Drawer::generateEasingFunc(c.type, c.mode)(c.at), c.expected) << c.type << "/" << c.mode;
    }
}

TEST(WipeFunc, NotBuiltBelowItsThresholdOrForUnknownTypes) {
    EXPECT_FALSE(Drawer::generateWipeFunc(linear(0.0, 90, 0), kBox));
    EXPECT_FALSE(Drawer::generateWipeFunc(linear(0.9e-8, 90, 0), kBox));
    for (int type : {0, 4, -1}) {
        WipeParameters wipe = linear(0.5, 90, 0);
        wipe.type = type;
        EXPECT_FALSE(Drawer::generateWipeFunc(wipe, kBox)) << type;
    }
    EXPECT_FALSE(Drawer::wipeFor(linear(1e-7, 90, 0), kBox));
    EXPECT_TRUE(Drawer::wipeFor(linear(1.1e-7, 90, 0), kBox));
}

TEST(WipeFunc, SingleLinearDivision) {
    struct Case {
        double completion, direction, alignment;
        double x, y, expected;
    };
    const Case cases[] = {
        // Half complete travelling right: alignment 0 keeps the right half, 1 the left, 0.5 the middle.
        {0.5, 90, 0, 25, 50, 0.0},
        {0.5, 90, 0, 75, 50, 1.0},
        {0.5, 90, 0, 50, 50, 0.5},
        {0.5, 90, 0, 50.9, 50, 0.5},  // the point is truncated first
        {0.5, 90, 1, 25, 50, 1.0},
        {0.5, 90, 1, 75, 50, 0.0},
        {0.5, 90, 0.5, 10, 50, 0.0},
        {0.5, 90, 0.5, 50, 50, 1.0},
        {0.5, 90, 0.5, 90, 50, 0.0},
        // Travelling up: the upper half stays.
        {0.5, 0, 0, 50, 25, 1.0},
        {0.5, 0, 0, 50, 75, 0.0},
        // Hardly started: visible up to the half-pixel ramps at the box's far ends.
        {1e-8, 90, 0, 1, 50, 1.0},
        {1e-8, 90, 0, 0, 50, 0.5},
        {1e-8, 90, 0, 100, 50, 0.5},
        // Nearly complete: at most a faint line at g.
        {0.99999999, 90, 0.5, 50, 50, 0.25},
    };
    for (const Case& c : cases) {
        const auto f = Drawer::generateWipeFunc(linear(c.completion, c.direction, c.alignment), kBox);
        ASSERT_TRUE(f);
        EXPECT_NEAR(f(c.x, c.y), c.expected, 1e-5)
            << c.completion << " " << c.direction << " " << c.alignment << " at " << c.x << ", " << c.y;
    }
}

TEST(WipeFunc, MirroredBoxMirrorsTheLinearDirection) {
    const WipeBox local = {Vector(-50, -50), Vector(50, -50), Vector(50, 50), Vector(-50, 50)};
    const WipeBox flipped = Drawer::placeWipeBox(local, 0.0, Vector(50, 50), true, false);
    const auto plain = Drawer::generateWipeFunc(linear(0.5, 90, 0), kBox);
    const auto mirrored = Drawer::generateWipeFunc(linear(0.5, 90, 0), flipped);
    EXPECT_EQ(plain(75, 50), 1.0);
    EXPECT_EQ(mirrored(75, 50), 0.0);
    EXPECT_EQ(mirrored(25, 50), 1.0);
}

TEST(WipeFunc, PlaceWipeBoxRotatesMovesAndReorders) {
    const WipeBox local = {Vector(-1, -2), Vector(1, -2), Vector(1, 2), Vector(-1, 2)};
    const WipeBox turned = Drawer::placeWipeBox(local, kPi / 2, Vector(10, 20), false, false);
    EXPECT_NEAR(turned[0].x, 12, 1e-12);
    EXPECT_NEAR(turned[0].y, 19, 1e-12);
    const WipeBox placed = Drawer::placeWipeBox(local, 0.0, Vector(10, 20), false, false);
    const WipeBox both = Drawer::placeWipeBox(local, 0.0, Vector(10, 20), true, true);
    const WipeBox expected = {placed[2], placed[3], placed[0], placed[1]};
    EXPECT_EQ(both, expected);
}

TEST(WipeFunc, SingleRadialDivisionUsesTheExtraPixel) {
    // W_r + 1 from the centre (50, 50) to the corners: at completion 0.5 and alignment 0 the outer half stays.
    WipeParameters wipe = linear(0.5, 0, 0);
    wipe.type = 2;
    const auto f = Drawer::generateWipeFunc(wipe, kBox);
    const double reach = std::sqrt(50.0 * 50.0 * 2) + 1;  // W_r + 1
    EXPECT_EQ(f(50, 50), 0.0);
    EXPECT_EQ(f(50, 50 - std::ceil(reach * 0.5 + 1)), 1.0);
    EXPECT_EQ(f(50, 50 - std::floor(reach * 0.5 - 1)), 0.0);
}

TEST(WipeFunc, SingleAngularDivision) {
    // From straight up clockwise; half complete with alignment 0 keeps the half from straight down to up.
    WipeParameters wipe = linear(0.5, 0, 0);
    wipe.type = 3;
    const auto f = Drawer::generateWipeFunc(wipe, kBox);
    EXPECT_EQ(f(25, 50), 1.0);
    EXPECT_EQ(f(75, 50), 0.0);
    EXPECT_EQ(f(30, 20), 1.0);
    EXPECT_EQ(f(70, 80), 0.0);
    // Turned by 90 degrees; in a box mirrored by one flip the start direction turns the other way.
    wipe.direction = 90;
    const auto turned = Drawer::generateWipeFunc(wipe, kBox);
    EXPECT_EQ(turned(50, 25), 1.0);
    EXPECT_EQ(turned(50, 75), 0.0);
    const WipeBox local = {Vector(-50, -50), Vector(50, -50), Vector(50, 50), Vector(-50, 50)};
    const auto mirrored = Drawer::generateWipeFunc(wipe, Drawer::placeWipeBox(local, 0, Vector(50, 50), true, false));
    EXPECT_EQ(mirrored(50, 75), 1.0);
    EXPECT_EQ(mirrored(50, 25), 0.0);
}

TEST(WipeFunc, AngularCentrePixelHasAlmostHardRamps) {
    WipeParameters wipe = linear(0.5, 0, 0);
    wipe.type = 3;
    const auto f = Drawer::generateWipeFunc(wipe, kBox);
    const double centre = f(50, 50);  // angle 0, k = 1e-6: outside [pi, 2 pi]
    EXPECT_EQ(centre, 0.0);
    wipe.direction = 160;  // the centre's angle t is now 200 degrees, inside the visible half
    EXPECT_EQ(Drawer::generateWipeFunc(wipe, kBox)(50, 50), 1.0);
}

// Visibility at the middle of each of four divisions along the x axis of the box.
std::vector<double> divisionMiddles(const WipeParameters& wipe) {
    const auto f = Drawer::generateWipeFunc(wipe, kBox);
    std::vector<double> values;
    for (double x : {12.5, 37.5, 62.5, 87.5}) values.push_back(f(x, 50));
    return values;
}

TEST(WipeFunc, DivisionOrder) {
    WipeParameters wipe = linear(0.3, 90, 0);
    wipe.divisionNumber = 4;
    wipe.delay = 1;
    wipe.order = 1;
    const std::vector<double> normal = divisionMiddles(wipe);
    EXPECT_EQ(normal.front(), 0.0);  // the first division is wiped first
    EXPECT_EQ(normal.back(), 1.0);
    wipe.order = 2;
    const std::vector<double> inverse = divisionMiddles(wipe);
    EXPECT_EQ(inverse.front(), 1.0);
    EXPECT_EQ(inverse.back(), 0.0);  // the division farthest along the direction goes first
    for (int invalid : {0, 4, -2}) {
        wipe.order = invalid;
        EXPECT_EQ(divisionMiddles(wipe), std::vector<double>(4, 0.0)) << invalid;
    }
    wipe.divisionNumber = 1;  // with one division the order is ignored
    EXPECT_EQ(Drawer::generateWipeFunc(wipe, kBox)(75, 50), 1.0);
}

TEST(WipeFunc, RandomOrderIsASeededPermutation) {
    WipeParameters wipe = linear(0.5, 90, 0);
    wipe.divisionNumber = 4;
    wipe.delay = 1;
    wipe.order = 3;
    wipe.orderSeed = 5;
    const std::vector<double> first = divisionMiddles(wipe);
    EXPECT_EQ(first, divisionMiddles(wipe));
    std::vector<double> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<double>{0.0, 0.0, 1.0, 1.0}));  // the progresses 1, 1, 0, 0 reordered
}

TEST(WipeFunc, EasingBendsOnlySeveralDivisions) {
    WipeParameters wipe = linear(0.4, 90, 0);
    wipe.easingType = 3;
    const auto single = Drawer::generateWipeFunc(wipe, kBox);
    wipe.easingType = 1;
    const auto singleLinear = Drawer::generateWipeFunc(wipe, kBox);
    for (double x = 0; x <= 100; x += 7) EXPECT_EQ(single(x, 50), singleLinear(x, 50));

    wipe.divisionNumber = 2;
    const auto twoLinear = Drawer::generateWipeFunc(wipe, kBox);
    wipe.easingType = 3;
    const auto twoCubic = Drawer::generateWipeFunc(wipe, kBox);
    EXPECT_EQ(twoLinear(10, 50), 0.0);
    EXPECT_EQ(twoCubic(10, 50), 1.0);
}

TEST(WipeFunc, SeveralDivisionsLeaveNoLineAtCompletion) {
    WipeParameters wipe = linear(0.99999999, 90, 0.5);
    wipe.divisionNumber = 2;
    const auto f = Drawer::generateWipeFunc(wipe, kBox);
    for (double x = 0; x <= 100; x += 0.5) EXPECT_LT(f(x, 50), 1e-6) << x;
}

TEST(WipeFunc, DegenerateInputsGiveDefinedValues) {
    const WipeBox point = {Vector(5, 5), Vector(5, 5), Vector(5, 5), Vector(5, 5)};
    for (int type : {1, 2, 3}) {
        for (int divisions : {1, 3}) {
            WipeParameters wipe = linear(0.5, 30, 0.2);
            wipe.type = type;
            wipe.divisionNumber = divisions;
            const auto f = Drawer::generateWipeFunc(wipe, point);
            for (double x : {-3.0, 5.0, 7.5}) {
                const double v = f(x, 5);
                EXPECT_TRUE(std::isfinite(v) && v >= 0.0) << type << " " << divisions << " " << v;
            }
        }
    }
    // A division number outside the group's 1..1000 draws nothing.
    for (int divisions : {0, -4, 1001}) {
        WipeParameters wipe = linear(0.5, 90, 0);
        wipe.divisionNumber = divisions;
        const auto f = Drawer::generateWipeFunc(wipe, kBox);
        EXPECT_EQ(f(75, 50), 0.0) << divisions;
    }
}

TEST(WipeFunc, SeveralAngularDivisionsWrapAround) {
    WipeParameters wipe = linear(0.5, 0, 0);
    wipe.type = 3;
    wipe.divisionNumber = 4;
    const auto f = Drawer::generateWipeFunc(wipe, kBox);
    // With no delay every quarter keeps its second half: just clockwise of straight up is wiped, just
    // anticlockwise (the end of the last quarter) is kept.
    EXPECT_EQ(f(55, 10), 0.0);
    EXPECT_EQ(f(45, 10), 1.0);
    EXPECT_EQ(f(50, 10), 0.5);  // straight up: the end edge of the last quarter, reached across the wrap
}

}  // namespace
