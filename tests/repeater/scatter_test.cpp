/*
 * Checks the per-copy values of ScatterParameters against a reference of its hash, then how a
 * repeater caches scatter between draws. u reproduces one draw: a sine hash of copy i, row j, the
 * sprite seed, the scatter seed and a channel salt k, mapped to [-1, 1). The additive channels
 * (time, position, rotation, hue and seed) are the amount times a draw. The factor channels are 1
 * plus the amount times a draw, never below 0. The cache tests draw a three-copy repeater with a
 * 40-pixel X scatter and compare each copy's x translation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "Atom/RepeaterScatter.h"
#include "support/repeater_fixture.h"

namespace {

using namespace RepeaterTest;

// The channel draw as the scatter defines it: salt k is the channel's offset in the group.
double u(int i, int j, int seed, int seedForScatter, int k) {
    // c depends on the row and both seeds but not on the copy, so copies in one row differ only
    // through i inside the sine.
    const double c = (seed * 0.345 + (j + seedForScatter) + 0.5) * 78.233;
    const double v = std::sin(c + (i + k + 0.5) * 12.9898) * 43758.5453;
    // v - floor(v) lies in [0, 1); subtracting 0.5 and doubling gives [-1, 1).
    return 2.0 * ((v - std::floor(v)) - 0.5);
}

// Gives every channel a nonzero amount. enable() comes last because its flags follow the amounts,
// as the zero-amount and seed tests show.
Common::ScatterParameters amounts() {
    Common::ScatterParameters p;
    p.time = 0.5;
    p.x = 30.0;
    p.y = -12.0;
    p.scale = 0.4;
    p.rotation = 0.3;
    p.opacity = 0.6;
    p.hue = 90.0;
    p.lightness = 0.2;
    p.saturation = 0.8;
    p.seed = 1000;
    p.seedForScatter = 3;
    p.enable();
    return p;
}

TEST(RepeaterScatterValues, EveryChannelFollowsItsOwnDraw) {
    const Common::ScatterParameters p = amounts();
    // Zero, positive and negative copy indices and seeds all follow the same formula.
    for (const auto& [i, j, seed] : {std::tuple{0, 0, 0}, std::tuple{7, 2, 11}, std::tuple{-3, 1, -40}}) {
        const Common::ScatterValue v = p.valueFor(i, j, seed);
        const auto draw = [&](int k) { return u(i, j, seed, 3, k); };
        // Salts 97 to 107 pick each channel's draw. graphicScale has no draw of its own and copies
        // scale's draw 100.
        EXPECT_EQ(v.time, 0.5 * draw(97));
        EXPECT_EQ(v.x, 30.0 * draw(98));
        EXPECT_EQ(v.y, -12.0 * draw(99));
        // With an amount of 0.4 the factor stays within [0.6, 1.4], so the clamp only matters for
        // amounts above 1.
        EXPECT_EQ(v.scale, std::max(1.0 + 0.4 * draw(100), 0.0));
        EXPECT_EQ(v.graphicScale, v.scale);
        EXPECT_EQ(v.rotation, 0.3 * draw(102));
        EXPECT_EQ(v.opacity, std::max(1.0 + 0.6 * draw(103), 0.0));
        EXPECT_EQ(v.hue, float(90.0 * draw(104)));
        EXPECT_EQ(v.lightness, float(std::max(1.0 + 0.2 * draw(105), 0.0)));
        EXPECT_EQ(v.saturation, float(std::max(1.0 + 0.8 * draw(106), 0.0)));
        EXPECT_EQ(v.seed, int(1000 * draw(107)));
    }
}

// With every amount zero, the additive channels are 0 and the factors are 1, whatever the indices
// and seeds.
TEST(RepeaterScatterValues, ZeroAmountsAreNeutral) {
    Common::ScatterParameters p;
    p.seedForScatter = 17;
    p.enable();
    const Common::ScatterValue v = p.valueFor(5, 1, 9);
    EXPECT_EQ(v.time, 0.0);
    EXPECT_EQ(v.x, 0.0);
    EXPECT_EQ(v.y, 0.0);
    EXPECT_EQ(v.rotation, 0.0);
    EXPECT_EQ(v.hue, 0.0f);
    EXPECT_EQ(v.seed, 0);
    EXPECT_EQ(v.scale, 1.0);
    EXPECT_EQ(v.graphicScale, 1.0);
    EXPECT_EQ(v.opacity, 1.0);
    EXPECT_EQ(v.lightness, 1.0f);
    EXPECT_EQ(v.saturation, 1.0f);
}

// The scale draw then goes to graphicScale only, and the geometry scale stays 1.
TEST(RepeaterScatterValues, GraphicScalingOnlyLeavesTheGeometry) {
    Common::ScatterParameters p = amounts();
    p.graphicScalingOnly = true;
    const Common::ScatterValue v = p.valueFor(2, 0, 0);
    EXPECT_EQ(v.scale, 1.0);
    EXPECT_EQ(v.graphicScale, std::max(1.0 + 0.4 * u(2, 0, 0, 3, 100), 0.0));
}

TEST(RepeaterScatterValues, FactorsNeverTurnNegativeAndSmallSeedsTruncate) {
    Common::ScatterParameters p;
    p.opacity = -50.0;  // 1 + amount x u is negative for every u above 0.02
    p.seed = 1;         // |u| < 1: the offset truncates to 0
    p.enable();
    for (int i = 0; i < 50; ++i) {
        const Common::ScatterValue v = p.valueFor(i, 0, 0);
        EXPECT_GE(v.opacity, 0.0) << i;
        EXPECT_EQ(v.seed, 0) << i;
    }
    // enable() sets each flag from whether its amount is nonzero. There is no scale amount, so
    // scale is off; the seed amount is 1, so seed stays on even though every offset truncates to
    // 0.
    EXPECT_FALSE(p.enableScale);
    EXPECT_TRUE(p.enableSeed);
}

class RepeaterScatterCache : public RepeaterFixture {
protected:
    void SetUp() override {
        addAtomElement();
        set(kNumberX, {3});
        set(kScatterX, {40.0});
    }
    // Reads the x translation m[2][0] of each logged copy and clears the log, so the next draw
    // starts empty.
    std::vector<double> offsets() {
        std::vector<double> x;
        for (const Draw& d : log) x.push_back(d.m[2][0]);
        log.clear();
        return x;
    }
};

// Without an animated scatter amount the key's time is 0: every draw time gives the same scatter.
TEST_F(RepeaterScatterCache, UnanimatedScatterIsTheSameAtEveryTime) {
    startCommand();
    auto repeater = atomForm();
    ASSERT_EQ(draw(*repeater, 0.5), 0);
    const std::vector<double> first = offsets();
    ASSERT_EQ(first.size(), 3u);
    // Distinct offsets show that the scatter is drawn per copy.
    EXPECT_NE(first[0], first[1]);
    for (double t : {1.5, 0.5, -2.0}) {
        ASSERT_EQ(draw(*repeater, t), 0);
        EXPECT_EQ(offsets(), first) << t;
    }
    // A sprite's seed is part of the key.
    dp.seed = 5;
    ASSERT_EQ(draw(*repeater, 0.5), 0);
    EXPECT_NE(offsets(), first);
}

// With an animated amount the key holds the time: the scatter changes with the amount and is
// identical whenever a time comes back, cached or not.
TEST_F(RepeaterScatterCache, AnimatedScatterIsKeyedByTime) {
    // The amount is 20 at 0.5 and 60 at 1.5, so each offset triples while the draws of u stay the
    // same.
    animate(kScatterX, {{0.0, {0.0}}, {2.0, {80.0}}});
    startCommand();
    auto repeater = atomForm();
    std::vector<std::vector<double>> byTime;
    for (double t : {0.5, 1.5}) {
        ASSERT_EQ(draw(*repeater, t), 0);
        byTime.push_back(offsets());
    }
    EXPECT_NE(byTime[0], byTime[1]);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(byTime[1][std::size_t(k)], 3.0 * byTime[0][std::size_t(k)], 1e-9) << k;
    }
    // Drawing at 0.5 again must give exactly the first values, whether they come from the cache or
    // are recomputed.
    ASSERT_EQ(draw(*repeater, 0.5), 0);
    EXPECT_EQ(offsets(), byTime[0]);

    startCommand();  // a new repeater computes the same values from scratch
    auto fresh = atomForm();
    ASSERT_EQ(draw(*fresh, 1.5), 0);
    EXPECT_EQ(offsets(), byTime[1]);
}

// scatterX is zeroed so only time and seed scatter; seedForScatter stays 0 here, unlike in
// amounts().
TEST_F(RepeaterScatterCache, ScatterTimeAndSeedReachTheChildren) {
    set(kScatterX, {0.0});
    set(kScatterTime, {0.25});
    set(kScatterSeed, {500});
    startCommand();
    auto repeater = atomForm();
    ASSERT_EQ(draw(*repeater, 2.0), 0);
    ASSERT_EQ(log.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        // The delay terms are zero, so the child runs 0.25 × u before or after 2.0.
        EXPECT_EQ(log[std::size_t(k)].t, 2.0 - 0 * 0.0 - 0 * 0.0 - 0.25 * u(k, 0, 0, 0, 97)) << k;
        EXPECT_EQ(log[std::size_t(k)].dp.seed, int(500 * u(k, 0, 0, 0, 107))) << k;
    }
}

}  // namespace
