#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Atom/OutlineLayout.h"
#include "layout_walk.h"
#include "support/test_numbers.h"

namespace {

using namespace LayoutTest;
using Shape = Common::OutlineLayout::Shape;

using TestSupport::kPi;

std::vector<Orvane::Vector2<double>> positions(const Walk& w) {
    std::vector<Orvane::Vector2<double>> out;
    for (const Slot& s : w.slots) out.push_back(s.position);
    return out;
}

// A 200 x 100 rectangle without corner radius: four copies split its 600-pixel outline.
TEST(OutlineLayout, RectangleSplitsTheOutlineEvenly) {
    Common::OutlineLayout layout(nullptr, Shape::Rectangle);
    layout.numberX = 4;
    layout.centralAngle = 1.0;
    layout.width = 200.0;
    layout.height = 100.0;
    const auto p = positions(walk(layout, staticParameters()));
    ASSERT_EQ(p.size(), 4u);
    expectNear(p[0], {-100, -50}, "start");
    expectNear(p[1], {50, -50}, "150 along");
    expectNear(p[2], {100, 50}, "300 along");
    expectNear(p[3], {-50, 50}, "450 along");
}

// Negative sides count as 0: the outline collapses onto the start point, never a negative walk.
TEST(OutlineLayout, NegativeRectangleSidesCountAsZero) {
    Common::OutlineLayout layout(nullptr, Shape::Rectangle);
    layout.numberX = 3;
    layout.centralAngle = 1.0;
    layout.width = -400.0;
    layout.height = 100.0;
    for (const auto& p : positions(walk(layout, staticParameters()))) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_EQ(p.x, 0.0);
    }
    layout.height = -1000000.0;
    for (const auto& p : positions(walk(layout, staticParameters()))) expectNear(p, {0.0, 0.0}, "point");
}

// As many copies as sides sit on the vertices; "Offset X" of half a side moves them onto the
// edge middles. The layout's "Rotation" turns the copies' places and offsets together.
TEST(OutlineLayout, PolygonVerticesAndEdgeMiddles) {
    Common::OutlineLayout layout(nullptr, Shape::Polygon);
    layout.numberX = 4;
    layout.sides = 4;
    layout.centralAngle = 1.0;
    layout.radius = 100.0;
    auto p = positions(walk(layout, staticParameters()));
    ASSERT_EQ(p.size(), 4u);
    expectNear(p[0], {100, 0}, "vertex 0");
    expectNear(p[1], {0, 100}, "vertex 1");
    layout.offsetX = 0.125;
    p = positions(walk(layout, staticParameters()));
    expectNear(p[0], {50, 50}, "middle of edge 0");
    layout.offsetX = 0.0;
    layout.rotation = kPi / 2;
    layout.autoRotate = true;
    const Walk w = walk(layout, staticParameters());
    expectNear(w.slots[0].position, {0, 100}, "turned vertex 0");
    EXPECT_NEAR(w.slots[0].rotation, kPi / 2 + kPi / 4, 1e-12);
    const Common::LayoutRow row = layout.row(0);
    expectNear(layout.position(row, layout.copy(row, 0), {10.0, 0.0}), {0, 110}, "turned offset");
}

TEST(OutlineLayout, OrdersKeepTheirSlotsWhateverTheOffset) {
    Common::OutlineLayout layout(nullptr, Shape::Polygon);
    layout.numberX = 3;
    layout.sides = 5;
    layout.offsetX = 2.5;
    const Walk w = walk(layout, staticParameters());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(w.slots[std::size_t(k)].copy.identity, k);
        EXPECT_EQ(w.slots[std::size_t(k)].copy.lookupMain, k);
        EXPECT_EQ(w.slots[std::size_t(k)].copy.divisorMain, 3.0);
    }
}

}  // namespace
