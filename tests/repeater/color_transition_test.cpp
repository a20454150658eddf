/*
 * Checks Common::ColorTransition directly, both the time at which each copy samples the transition
 * and how mix lays a copy's own colour over the transition colour, and then draws a four-copy
 * repeater through RepeaterFixture to see the colours and the per-copy parameter reads that
 * result. In every Color here the first component is alpha, and mix divides the colour channels by
 * the resulting alpha. The fixture tests clear the host logs after building the repeater, so
 * readTimes holds only the draw's own reads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Atom/RepeaterColor.h"
#include "support/repeater_fixture.h"

namespace {

using namespace RepeaterTest;
using Color = Orvane::Color<float>;

// In-point 2 and duration 4 make every expected sample time 2 + fraction * 4; for example, Normal
// mode's copy 3 of 6 gives 2 + 0.5 * 4 = 4.
Common::ColorTransition transition(int mode, int per = 3, int seed = 0) {
    Common::ColorTransition c;
    c.mode = mode;
    c.per = per;
    c.seed = seed;
    c.inPoint = 2.0;
    c.duration = 4.0;
    return c;
}

// Folds negatives up into 0..1 through floor, so -0.25 gives 0.75.
double fract(double v) { return v - std::floor(v); }

struct FractionCase {
    const char* name;
    Common::ColorTransition settings;
    std::vector<double> fractions;  // of copies 0..5 of 6
};

TEST(RepeaterColorTransition, SampleTimeByMode) {
    const double third = 1.0 / 3, twoThirds = 2.0 / 3;
    const FractionCase cases[] = {
        {"Normal", transition(1), {0.0, 1.0 / 6, 2.0 / 6, 3.0 / 6, 4.0 / 6, 5.0 / 6}},
        {"PerThree", transition(2, 3), {0.0, third, twoThirds, 0.0, third, twoThirds}},
        {"PerZeroActsAsOne", transition(2, 0), {0, 0, 0, 0, 0, 0}},
        {"PerNegativeActsAsOne", transition(2, -4), {0, 0, 0, 0, 0, 0}},
        {"OutOfRangeSamplesTheInPoint", transition(7), {0, 0, 0, 0, 0, 0}},
    };
    for (const FractionCase& c : cases) {
        for (int i = 0; i < 6; ++i) {
            // EXPECT_EQ compares doubles exactly, so each expected time is built as the same
            // product 2 + f * 4 instead of being written out as a literal.
            EXPECT_EQ(c.settings.sampleTime(i, 6), 2.0 + c.fractions[std::size_t(i)] * 4.0) << c.name << " " << i;
        }
    }
}

// Random swaps the hash's arguments: the seed takes the 78.233 factor.
TEST(RepeaterColorTransition, RandomHashesSeedAndIndex) {
    for (int seed : {0, 5, -12}) {
        const Common::ColorTransition c = transition(3, 3, seed);
        for (int i : {0, 1, 9, -3}) {
            // The seed takes the first slot and the copy index the second, each offset by 0.5; the
            // count of 10 plays no part in the expected value.
            const double f = fract(std::sin((seed + 0.5) * 78.233 + (i + 0.5) * 12.9898) * 43758.5453);
            EXPECT_EQ(c.sampleTime(i, 10), 2.0 + f * 4.0) << seed << " " << i;
        }
    }
}

TEST(RepeaterColorTransition, PerTakesNegativeIndicesModuloThePeriod) {
    const Common::ColorTransition c = transition(2, 4);
    // Period 4 maps index -1 to 3, fraction 3/4, so the time is 2 + 0.75 * 4 = 5; -4 maps to 0 and
    // samples the in-point.
    EXPECT_EQ(c.sampleTime(-1, 8), 2.0 + 0.75 * 4.0);
    EXPECT_EQ(c.sampleTime(-4, 8), 2.0);
}

TEST(RepeaterColorTransition, OwnColourLiesOverTheTransitionColour) {
    Common::ColorTransition c;
    c.color = {1.0f, 1.0f, 0.0f, 0.5f};
    c.opacity = 0.0f;
    const Color own{0.5f, 0.2f, 0.4f, 0.6f};
    // At opacity 0 the own colour comes back unchanged.
    EXPECT_EQ(c.mix(own), own);

    c.opacity = 0.8f;
    // An own alpha of 0 leaves only the transition colour: alpha 0 + 0.8 = 0.8, and the
    // unpremultiplied channels are the transition's own 1, 0, 0.5.
    EXPECT_EQ(c.mix({0.0f, 0.3f, 0.3f, 0.3f}), Color(0.8f, 1.0f, 0.0f, 0.5f));

    // Own alpha 0.5 leaves half uncovered, and the transition fills it at opacity 0.8: under =
    // 0.4, so alpha = 0.9, and each channel is the premultiplied sum divided by 0.9.
    const float under = 0.8f * (1.0f - 0.5f);
    const float alpha = 0.5f + under;
    EXPECT_EQ(c.mix(own), Color(alpha, (0.2f * 0.5f + 1.0f * under) / alpha, (0.4f * 0.5f + 0.0f * under) / alpha,
                                (0.6f * 0.5f + 0.5f * under) / alpha));
}

class RepeaterColorCopies : public RepeaterFixture {
protected:
    // Four copies, an opaque red transition colour at 50 %, in-point 0 and duration 1, so copy i
    // samples at i / 4.
    void SetUp() override {
        addAtomElement();
        set(kNumberX, {4});
        set(kColorTransitionColor, {1.0, 1.0, 0.0, 0.0});
        set(kColorTransitionOpacity, {50.0});
        set(kColorTransitionInPoint, {0.0});
        set(kColorTransitionDuration, {1.0});
    }
};

TEST_F(RepeaterColorCopies, TransparentCopiesTakeTheTransitionColour) {
    startCommand();
    auto repeater = atomForm();
    ASSERT_EQ(draw(*repeater), 0);
    ASSERT_EQ(log.size(), 4u);
    // Each copy starts from the empty colour, so half of the opaque red gives alpha 0.5 with the
    // channels 1, 0, 0.
    for (const Draw& d : log) EXPECT_EQ(d.dp.color, Color(0.5f, 1.0f, 0.0f, 0.0f));
}

// An animated colour is re-read per copy at the copy's sampling time: i / n in Normal mode.
TEST_F(RepeaterColorCopies, AnimatedColourIsSampledPerCopy) {
    animate(kColorTransitionOpacity, {{0.0, {0.0}}, {1.0, {100.0}}});
    startCommand();
    auto repeater = atomForm();
    host.projectServices().clearLogs();
    ASSERT_EQ(draw(*repeater), 0);
    EXPECT_EQ(readTimes(kColorTransitionOpacity), (std::vector<double>{0.0, 0.25, 0.5, 0.75}));
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].dp.color, Color{});  // opacity 0 leaves the colour alone
    // Copy 2 samples opacity 50 at time 0.5 and gets the same colour as the constant case.
    EXPECT_EQ(log[2].dp.color, Color(0.5f, 1.0f, 0.0f, 0.0f));
}

// Depth colouring owns the colour: no HLS scatter, no transition, no per-copy reads.
TEST_F(RepeaterColorCopies, DepthModeLeavesColourAlone) {
    animate(kColorTransitionOpacity, {{0.0, {0.0}}, {1.0, {100.0}}});
    set(104, {90.0});  // "Scatter Hue"
    startCommand();
    auto repeater = atomForm();
    host.projectServices().clearLogs();
    // Depth colouring is switched on only for this draw, after the repeater is built and the logs
    // cleared.
    sp.zDepth = true;
    dp.color = {0.7f, 0.1f, 0.2f, 0.3f};
    ASSERT_EQ(draw(*repeater), 0);
    // Not even the animated opacity is read, so depth mode bypasses the transition before any
    // per-copy sampling.
    EXPECT_TRUE(readTimes(kColorTransitionOpacity).empty());
    for (const Draw& d : log) {
        EXPECT_EQ(d.dp.color, dp.color);
        EXPECT_EQ(d.dp.hls, dp.hls);
    }
}

}  // namespace
