/*
 * Checks Common::SampledLayout, which places copies at seeded random points in a plane or a disk,
 * in a number mode and a distance mode. Each test builds a layout by hand and runs it through the
 * shared walk helper. It then compares the slots with layout.points(), the sampled list the layout
 * holds after a walk. The plane helper fixes every field, so results depend only on the mode, the
 * seed and whatever field a test changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Atom/SampledLayout.h"
#include "layout_walk.h"

namespace {

using namespace LayoutTest;
using SampledShape = Common::SampledLayout::Shape;

// Collects the copy places in slot order, so two walks compare as plain vectors.
std::vector<Orvane::Vector2<double>> walkedPlaces(const Walk& w) {
    std::vector<Orvane::Vector2<double>> out;
    for (const Slot& s : w.slots) out.push_back(s.copy.place);
    return out;
}

// A 300 by 200 plane, so points are expected within ±150 and ±100 of the centre, with seed 7 and
// ten copies.
Common::SampledLayout plane(int mode) {
    Common::SampledLayout layout(nullptr, SampledShape::Plane);
    layout.randomMode = mode;
    layout.numberX = 10;
    layout.width = 300.0;
    layout.height = 200.0;
    layout.randomDistance = 40.0;
    layout.randomSeed = 7;
    return layout;
}

// Equal seeds must give equal points across two layouts and across two walks of one layout; seed 8
// must give a different list.
TEST(SampledLayout, SameSeedSamePointsInBothModes) {
    for (int mode : {Common::SampledLayout::kNumber, Common::SampledLayout::kDistance}) {
        Common::SampledLayout a = plane(mode), b = plane(mode);
        const auto first = walkedPlaces(walk(a, staticParameters()));
        EXPECT_EQ(first, walkedPlaces(walk(b, staticParameters()))) << mode;
        EXPECT_EQ(first, walkedPlaces(walk(a, staticParameters()))) << mode;
        EXPECT_FALSE(first.empty());
        b.randomSeed = 8;
        EXPECT_NE(first, walkedPlaces(walk(b, staticParameters()))) << mode;
    }
}

// The copy count is the number of points found; the order divides by it.
TEST(SampledLayout, DistanceModeCountsThePointsFound) {
    Common::SampledLayout layout = plane(Common::SampledLayout::kDistance);
    const Walk w = walk(layout, staticParameters());
    // n is the size of the list the sampler actually produced, so the count and the last copy's
    // divisor are checked against it.
    const auto n = static_cast<std::int64_t>(layout.points().size());
    EXPECT_EQ(w.counts.main, n);
    EXPECT_EQ(w.slots.back().copy.divisorMain, double(n));
    for (const auto& p : layout.points()) EXPECT_TRUE(std::fabs(p.x) <= 150.0 && std::fabs(p.y) <= 100.0);
}

// h truncates toward zero: -15 % of 10 points is -1.
TEST(SampledLayout, OffsetShiftsWhichPointACopyTakes) {
    // With ten points, offset 0.5 shifts by 5 and 1.0 by 10, a whole turn that puts every copy
    // back on its own point.
    const struct {
        double offset;
        int shift;
    } cases[] = {{0.5, 5}, {-0.15, -1}, {1.0, 10}};
    for (const auto& c : cases) {
        Common::SampledLayout layout = plane(Common::SampledLayout::kNumber);
        layout.offsetX = c.offset;
        const Walk w = walk(layout, staticParameters());
        ASSERT_EQ(w.slots.size(), 10u);
        for (int j = 0; j < 10; ++j) {
            // The double modulo keeps the index in 0 to 9 for negative shifts: copy 0 with shift
            // -1 takes point 9; identity stays j whatever the offset.
            EXPECT_EQ(w.slots[std::size_t(j)].copy.place, layout.points()[std::size_t(((j + c.shift) % 10 + 10) % 10)])
                << c.offset << " copy " << j;
            EXPECT_EQ(w.slots[std::size_t(j)].copy.identity, j);
        }
    }
}

// An area without extent gives the one point at the centre without sampling.
TEST(SampledLayout, DegenerateDistanceAreaGivesOnePoint) {
    Common::SampledLayout flat = plane(Common::SampledLayout::kDistance);
    flat.height = 0.0;
    // The disk's radius is left at its default.
    Common::SampledLayout disk(nullptr, SampledShape::Disk);
    disk.randomMode = Common::SampledLayout::kDistance;
    disk.randomDistance = 10.0;
    for (Common::SampledLayout* layout : {&flat, &disk}) {
        const Walk w = walk(*layout, staticParameters());
        ASSERT_EQ(w.slots.size(), 1u);
        EXPECT_EQ(w.slots[0].copy.place, Orvane::Vector2<double>(0.0, 0.0));
    }
}

TEST(SampledLayout, DiskPointsStayWithinTheRadius) {
    for (int mode : {Common::SampledLayout::kNumber, Common::SampledLayout::kDistance}) {
        Common::SampledLayout layout(nullptr, SampledShape::Disk);
        layout.randomMode = mode;
        layout.numberX = 50;
        layout.radius = 120.0;
        layout.randomDistance = 30.0;
        walk(layout, staticParameters());
        ASSERT_FALSE(layout.points().empty());
        // The 1e-9 margin allows for rounding in the sampled coordinates and in hypot.
        for (const auto& p : layout.points()) EXPECT_LE(std::hypot(p.x, p.y), 120.0 + 1e-9) << mode;
    }
}

// Points and offsets turn about the "Repeater Center"; they scale per axis only at placement.
TEST(SampledLayout, PlacementTurnsPointAndOffsetTogether) {
    Common::SampledLayout layout = plane(Common::SampledLayout::kNumber);
    layout.center = {100.0, 80.0};
    layout.rotation = 3.141592653589793 / 2;
    walk(layout, staticParameters(0.5, 0.25));
    const Common::LayoutRow row = layout.row(0);
    const Common::LayoutCopy copy = layout.copy(row, 0);
    const Orvane::Vector2<double> p = copy.place + Orvane::Vector2<double>(4.0, 8.0);
    // Traced: a quarter turn sends p to (-p.y, p.x); the expected first coordinate is that times
    // 0.25 plus 50, and the second is times 0.5 plus 20, where 50 and 20 are 100 × 0.5 and 80 ×
    // 0.25.
    expectNear(layout.position(row, copy, {4.0, 8.0}), {50.0 - p.y * 0.25, 20.0 + p.x * 0.5}, "turned");
}

TEST(SampledLayout, OtherModesHaveNoPoints) {
    // A mode value of 0 yields no slots at all.
    Common::SampledLayout layout = plane(0);
    EXPECT_TRUE(walk(layout, staticParameters()).slots.empty());
}

}  // namespace
