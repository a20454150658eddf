// The soft line circle, line polygon and polyline: the soft-edge profile across a line of half width h, from each
// pixel's distance to the arc, the polygon outline or the polyline.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Drawer/FadeProfile.h"
#include "Drawer/FadedLineCircleDrawer.h"
#include "Drawer/FadedLinePolygonDrawer.h"
#include "Drawer/FadedLinePolylineDrawer.h"
#include "soft_fixture.h"

namespace {

using namespace SoftTesting;
using Drawer::LineDrawerParameters;

// An opaque white hard line (inner thickness 1) of width 6 around a circle of radius 30 at (50, 50).
LineDrawerParameters ring(double length, double alignment) {
    LineDrawerParameters p;
    p.center = {50, 50};
    p.radius = 30;
    p.width = 6;
    p.innerThickness = 1;
    p.length = length;
    p.alignment = alignment;
    p.fillColor = Orvane::Color<float>(1, 1, 1, 1);
    return p;
}

LineDrawerParameters polyline(std::vector<Vector> points, double width) {
    LineDrawerParameters p;
    p.pointCount = static_cast<int>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) p.points[i] = points[i];
    p.width = width;
    p.fillColor = Orvane::Color<float>(1, 1, 1, 1);
    return p;
}

// The pixel on the circle of radius 30 about (50, 50) at `turns` clockwise from straight up.
std::pair<int, int> onRing(double turns) {
    const double t = 2 * kPi * turns;
    return {static_cast<int>(std::lround(50 + 30 * std::sin(t))), static_cast<int>(std::lround(50 - 30 * std::cos(t)))};
}

using FadedLineTest = SoftTest;

struct ArcCase {
    std::string name;
    double length, alignment;
    std::vector<double> covered, clear;  // probes on the ring, in turns
};

// `alignment` slides the arc through the free part of the turn; below 0 the arc keeps its start and loses its
// end, above 1 it keeps its end one turn on and loses its start.
TEST_F(FadedLineTest, ArcWindowFollowsLengthAndAlignment) {
    const ArcCase cases[] = {
        {"QuarterFromTheTop", 0.25, 0, {0.02, 0.125, 0.23}, {0.4, 0.6, 0.9}},
        {"ClosedRing", 1, 0, {0, 0.25, 0.5, 0.75}, {}},
        {"CutAtTheEnd", 0.25, -0.1, {0.02, 0.075, 0.13}, {0.22, 0.5, 0.9}},
        {"CutAtTheStart", 0.25, 1.1, {0.87, 0.925, 0.98}, {0.05, 0.5, 0.78}},
        {"CutAway", 0.25, -0.25, {}, {0, 0.125, 0.5}},
        {"SlidBeyondTheTurn", 0.25, 1.25, {}, {0, 0.875, 0.5}},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sim::World world(100, 100, Sim::BitDepth::Eight);
        ASSERT_EQ(drawCircleLine(world, ring(c.length, c.alignment)), PF_Err_NONE);
        for (double t : c.covered) EXPECT_EQ(alphaAt(world, onRing(t).first, onRing(t).second), 1.0) << t;
        for (double t : c.clear) EXPECT_EQ(alphaAt(world, onRing(t).first, onRing(t).second), 0.0) << t;
        EXPECT_EQ(alphaAt(world, 50, 50), 0.0);
    }
}

// The ends of an arc are round caps of radius h; a length of 0 inside the turn leaves one round dot.
TEST_F(FadedLineTest, ArcEndsAreRoundCaps) {
    Sim::World quarter(100, 100, Sim::BitDepth::Float);
    ASSERT_EQ(drawCircleLine(quarter, ring(0.25, 0)), PF_Err_NONE);
    EXPECT_EQ(alphaAt(quarter, 48, 20), 1.0);  // 2 px before the start along the tangent
    EXPECT_EQ(alphaAt(quarter, 46, 20), 0.0);  // 4 px: beyond the cap
    Sim::World dot(100, 100, Sim::BitDepth::Float);
    ASSERT_EQ(drawCircleLine(dot, ring(0, 0.5)), PF_Err_NONE);  // the start slides half a turn: (50, 80)
    EXPECT_EQ(alphaAt(dot, 50, 80), 1.0);
    EXPECT_EQ(alphaAt(dot, 52, 80), 1.0);
    EXPECT_EQ(alphaAt(dot, 55, 80), 0.0);
    EXPECT_EQ(alphaAt(dot, 50, 20), 0.0);
}

// Across a straight line of half width 10 with core 0.4 x 10.5 and power 1: linear from the core to the rim
// (normal), and its mirror behind the core's ramp (inverted).
TEST_F(FadedLineTest, ProfileAcrossTheLine) {
    const double h = 10, c = 0.4 * 10.5, w = 10.5 - c;
    for (bool invert : {false, true}) {
        LineDrawerParameters p = polyline({{20, 50}, {80, 50}}, 20);
        p.innerThickness = 0.4;
        p.power = 1;
        p.invert = invert;
        Sim::World world(100, 100, Sim::BitDepth::Float);
        ASSERT_EQ(drawPolyline(world, p), PF_Err_NONE);
        const Drawer::SoftEdge edge{h, c, w, 1};
        for (int k : {0, 3, 4, 6, 9, 10, 11}) {
            SCOPED_TRACE(std::to_string(k) + (invert ? " inverted" : ""));
            const double expected = invert ? edge.inverted(k) : edge.normal(k);
            EXPECT_NEAR(alphaAt(world, 50, 50 + k), expected, 1e-6);
            EXPECT_NEAR(alphaAt(world, 50, 50 - k), expected, 1e-6);
        }
        if (!invert) {
            EXPECT_NEAR(alphaAt(world, 50, 56), 1 - (6 - c) / w, 1e-6);  // the linear fall-off itself
        }
    }
}

TEST_F(FadedLineTest, PolylineDotsJoinsAndTruncatedAlpha) {
    Sim::World single(60, 60, Sim::BitDepth::Eight), twice(60, 60, Sim::BitDepth::Eight);
    LineDrawerParameters dot = polyline({{30, 30}}, 10);
    dot.innerThickness = 0.3;
    ASSERT_EQ(drawPolyline(single, dot), PF_Err_NONE);
    ASSERT_EQ(drawPolyline(twice, polyline({{30, 30}, {30, 30}}, 10)), PF_Err_NONE);
    EXPECT_EQ(alphaAt(single, 30, 30), 1.0);
    EXPECT_GT(alphaAt(single, 34, 30), 0.0);
    EXPECT_EQ(alphaAt(single, 36, 30), 0.0);
    LineDrawerParameters coincident = polyline({{30, 30}, {30, 30}}, 10);
    coincident.innerThickness = 0.3;
    Sim::World again(60, 60, Sim::BitDepth::Eight);
    ASSERT_EQ(drawPolyline(again, coincident), PF_Err_NONE);
    EXPECT_TRUE(TestSupport::samePixels(*single.def(), *again.def()));

    // A right-angle corner at (40, 10): round outside, beyond both segments' spans.
    LineDrawerParameters corner = polyline({{10, 10}, {40, 10}, {40, 40}}, 6);
    corner.innerThickness = 1;
    corner.opacity = 0.99;
    Sim::World joined(60, 60, Sim::BitDepth::Eight);
    ASSERT_EQ(drawPolyline(joined, corner), PF_Err_NONE);
    EXPECT_EQ(joined.at<PF_Pixel>(25, 10), (PF_Pixel{252, 255, 255, 255}));  // 0.99 x 255 = 252.45
    EXPECT_GT(alphaAt(joined, 42, 8), 0.0);                                  // 2.8 px from the vertex
    EXPECT_EQ(alphaAt(joined, 43, 7), 0.0);                                  // 4.2 px: a square join would cover it
}

TEST_F(FadedLineTest, PolygonOutlineHasRoundOuterCornersAndAWholeCircleWipe) {
    LineDrawerParameters square = ring(1, 0);
    square.radius = 30 * std::sqrt(2.0);  // sides 60 long, axis-aligned at a quarter-turn start
    square.sides = 4;
    square.startAngle = kPi / 4;
    Sim::World world(100, 100, Sim::BitDepth::Eight);
    ASSERT_EQ(drawPolygonLine(world, square), PF_Err_NONE);
    for (auto [x, y] : {std::pair{50, 20}, {80, 50}, {50, 80}, {20, 50}}) EXPECT_EQ(alphaAt(world, x, y), 1.0);
    EXPECT_EQ(alphaAt(world, 50, 50), 0.0);
    EXPECT_GT(alphaAt(world, 82, 82), 0.0);  // 2.8 px beyond the vertex (80, 80)
    EXPECT_EQ(alphaAt(world, 83, 83), 0.0);  // 4.2 px

    // Half the outline with a wipe: the wipe box spans the whole polygon, so a half wipe from the left hides
    // the left of the whole square's box even where only the right half is drawn.
    LineDrawerParameters half = square;
    half.length = 0.5;
    half.wipe.completion = 0.5;
    half.wipe.direction = 90;
    Sim::World halfWorld(100, 100, Sim::BitDepth::Eight);
    ASSERT_EQ(drawPolygonLine(halfWorld, half), PF_Err_NONE);
    EXPECT_EQ(alphaAt(halfWorld, 80, 50), 1.0);
    EXPECT_EQ(alphaAt(halfWorld, 20, 50), 0.0);
}

TEST_F(FadedLineTest, InvertedHardLinesDrawNothing) {
    LineDrawerParameters circle = ring(1, 0);
    circle.invert = true;
    LineDrawerParameters polygon = circle;
    polygon.sides = 5;
    LineDrawerParameters chain = polyline({{10, 10}, {60, 70}, {90, 20}}, 8);
    chain.innerThickness = 1;
    chain.invert = true;
    const std::pair<std::string, std::function<PF_Err(Sim::World&)>> draws[] = {
        {"Circle", [&](Sim::World& w) { return drawCircleLine(w, circle); }},
        {"Polygon", [&](Sim::World& w) { return drawPolygonLine(w, polygon); }},
        {"Polyline", [&](Sim::World& w) { return drawPolyline(w, chain); }},
    };
    for (const auto& [name, draw] : draws) {
        SCOPED_TRACE(name);
        Sim::World world(100, 100, Sim::BitDepth::Sixteen);
        const Sim::World blank = world;
        ASSERT_EQ(draw(world), PF_Err_NONE);
        EXPECT_TRUE(TestSupport::samePixels(*blank.def(), *world.def()));
    }
}

TEST_F(FadedLineTest, SoftLinesArePixelIdenticalOnAnyNumberOfThreads) {
    const auto render = [&](Sim::BitDepth depth, int threadCount) {
        Sim::World world = TestSupport::patternWorld(100, 80, depth, 7);
        for (int n = 0; n < 9; ++n) {
            LineDrawerParameters p = ring(0.3 + 0.1 * n, -0.2 + 0.2 * n);
            p.center = {15.0 + 9.3 * n, 20.0 + 5.1 * n};
            p.radius = 8 + 2 * n;
            p.width = 2 + n;
            p.sides = 3 + n % 4;
            p.pointCount = 2 + n % 4;
            for (int i = 0; i < 5; ++i) p.points[i] = p.center + Vector(7.0 * i, 4.0 * ((i + n) % 3));
            p.threadCount = threadCount;
            p.innerThickness = 0.15 * (n % 5);
            p.power = 0.5 + n % 3;
            p.invert = n % 2 == 1;
            p.blendIndex = n % 17;
            p.opacity = 0.8;
            p.wipe.type = n % 4;
            p.wipe.completion = p.wipe.type ? 0.4 : 0.0;
            p.rotation = 0.3 * n;
            p.flipY = n % 3 == 0;
            EXPECT_EQ(drawCircleLine(world, p), PF_Err_NONE);
            EXPECT_EQ(drawPolygonLine(world, p), PF_Err_NONE);
            EXPECT_EQ(drawPolyline(world, p), PF_Err_NONE);
        }
        return world;
    };
    expectSamePixelsOnAnyThreadCount(render);
}

}  // namespace
