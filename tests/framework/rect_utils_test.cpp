/*
 * Runs UnionLRect, IsEmptyRect and IsEdgePixel against small tables of PF_LRect cases given as
 * left, top, right, bottom; each union case works on its own copy of the destination.
 */
#include <gtest/gtest.h>

#include "Smart_Utils.h"
#include "support/rect_compare.h"

namespace {

struct UnionCase {
    PF_LRect src;
    PF_LRect dst;
    PF_LRect expected;
};

TEST(UnionLRect, GrowsCopiesOrKeepsTheDestination) {
    const UnionCase cases[] = {
        {{5, -5, 20, 3}, {0, 0, 10, 10}, {0, -5, 20, 10}},  // both non-empty: the bounding box
        {{1, 2, 3, 4}, {0, 0, 0, 0}, {1, 2, 3, 4}},         // empty destination: copy
        {{7, 7, 7, 9}, {5, 5, 2, 2}, {7, 7, 7, 9}},         // empty destination copies even an empty source
        {{4, 4, 4, 9}, {0, 0, 10, 10}, {0, 0, 10, 10}},     // empty source: unchanged
    };
    for (const UnionCase& c : cases) {
        // UnionLRect writes through the destination pointer, so the const table entry is copied
        // and each case starts fresh.
        PF_LRect dst = c.dst;
        UnionLRect(&c.src, &dst);
        EXPECT_TRUE(dst == c.expected) << dst.left << "," << dst.top << "," << dst.right << "," << dst.bottom;
    }
}

TEST(IsEmptyRect, NeedsPositiveWidthAndHeight) {
    const PF_LRect wide{0, 0, 1, 1};
    // top equals bottom, so the height is 0 even though the width is 10.
    const PF_LRect flat{0, 3, 10, 3};
    // right is less than left, which counts as empty rather than as a negative width.
    const PF_LRect crossed{5, 0, 4, 10};
    EXPECT_FALSE(IsEmptyRect(&wide));
    EXPECT_TRUE(IsEmptyRect(&flat));
    EXPECT_TRUE(IsEmptyRect(&crossed));
    EXPECT_TRUE(IsEmptyRect(nullptr));
}

TEST(IsEdgePixel, CountsRightAndBottomEdges) {
    const PF_LRect rect{0, 0, 10, 10};
    struct Case {
        A_long x, y;
        bool edge;
    };
    // Points on the border count, including x equal to right (10) or y equal to bottom (10);
    // points past it, such as (10,11) or (-1,0), do not.
    const Case cases[] = {{10, 5, true}, {5, 0, true}, {0, 10, true}, {10, 10, true},
                          {5, 5, false}, {10, 11, false}, {-1, 0, false}};
    for (const Case& c : cases) EXPECT_EQ(IsEdgePixel(&rect, c.x, c.y), c.edge) << c.x << "," << c.y;
}

}  // namespace
