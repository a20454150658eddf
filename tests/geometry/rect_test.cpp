/*
 * Checks Orvane::Rect<int>, built from left, top, right, bottom with right and bottom exclusive.
 * It covers emptiness, width and height, point containment and intersection.
 */
#include "orvane/rect.h"

#include <gtest/gtest.h>

namespace {

using R = Orvane::Rect<int>;

struct EmptyCase {
    R rect;
    bool empty;
};

class RectEmptyTest : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(RectEmptyTest, EmptyWhenLeftNotBeforeRightOrTopNotAboveBottom) {
    EXPECT_EQ(GetParam().rect.isEmpty(), GetParam().empty);
}

// {3,0,2,5} is empty because left 3 lies past right 2. Negative coordinates are fine as long as
// left < right and top < bottom.
INSTANTIATE_TEST_SUITE_P(Rect, RectEmptyTest,
                         ::testing::Values(EmptyCase{{0, 0, 1, 1}, false}, EmptyCase{{0, 0, 0, 5}, true},
                                           EmptyCase{{0, 0, 5, 0}, true}, EmptyCase{{3, 0, 2, 5}, true},
                                           EmptyCase{{0, 4, 5, 2}, true}, EmptyCase{{-5, -5, -4, -4}, false}));

TEST(RectTest, RightAndBottomAreExclusive) {
    const R r(2, 3, 5, 7);
    EXPECT_EQ(r.width(), 3);
    EXPECT_EQ(r.height(), 4);
    EXPECT_TRUE(r.contains(2, 3));
    EXPECT_TRUE(r.contains(4, 6));
    EXPECT_FALSE(r.contains(5, 6));
    EXPECT_FALSE(r.contains(4, 7));
}

TEST(RectTest, IntersectionOfDisjointRectsIsEmpty) {
    // Intersection takes the larger left and top and the smaller right and bottom, giving
    // (5,0,10,5). Rects that share only the edge x = 2 give left = right, hence an empty result.
    EXPECT_EQ(Orvane::intersection(R(0, 0, 10, 10), R(5, -5, 20, 5)), R(5, 0, 10, 5));
    EXPECT_TRUE(Orvane::intersection(R(0, 0, 2, 2), R(2, 0, 4, 2)).isEmpty());
}

}  // namespace
