// What each instance of a Molecule Repeater hands its child: transition samples along the
// orders, the colour transition along the enumeration, the scatter and the random order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "generator_fixture.h"

namespace {

using namespace MoleculeRepeaterTest;

// The helpers split building from generating, so a test can read the parameter reads made by
// generate alone and collect the seeds the child received.
class InstancesTest : public GeneratorFixture {
protected:
    // Builds the repeater, then forgets the binding reads so only the walk's reads remain.
    Common::SpriteRepeater* repeaterAfterBinding(double time = 1.0) {
        startCommand(time);
        Common::SpriteRepeater* r = standAlone();
        // Cleared after the repeater is built, so reads made while binding do not show in
        // readTimes.
        host.projectServices().clearLogs();
        return r;
    }
    Common::GeneratedSprites run(Common::SpriteRepeater& r, double time = 1.0) {
        Common::GeneratedSprites sprites;
        EXPECT_EQ(r.generate(time, {}, sp, {}, sprites), 0);
        return sprites;
    }
    // The child records its calls in order, so entry k is the seed handed to instance k.
    std::vector<Common::SpriteSeed> seeds() const {
        std::vector<Common::SpriteSeed> result;
        for (const auto& call : child->calls) result.push_back(call.seed);
        return result;
    }
};

// The main group samples at inPoint + (ordered index / n) x duration: never at the range end.
TEST_F(InstancesTest, TransitionSampledAlongTheMainOrder) {
    constexpr int opacity = kTransition + Common::SpriteRepeaterGroup::Transition::kOpacity;
    set(kNumberX, {4});
    set(kTransition + Transition::kInPoint, {2.0});
    set(kTransition + Transition::kDuration, {1.0});
    // Opacity falls from 100 at 2 s to 0 at 3 s. A sample at 2.25 s gives 75 %, which reaches the
    // seed as 0.75.
    animate(opacity, {{2.0, {100.0}}, {3.0, {0.0}}});
    const struct {
        int order;
        std::vector<double> times;
        std::vector<double> opacities;
    } cases[] = {{1, {2.0, 2.25, 2.5, 2.75}, {1.0, 0.75, 0.5, 0.25}},
                 {2, {2.75, 2.5, 2.25, 2.0}, {0.25, 0.5, 0.75, 1.0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        set(kOrder, {double(c.order)});
        // kOrder is set before each build, so each case creates a new repeater.
        Common::SpriteRepeater* r = repeaterAfterBinding();
        run(*r);
        EXPECT_EQ(readTimes(opacity), c.times);
        const auto s = seeds();
        ASSERT_EQ(s.size(), 4u);
        // Seeds follow the read times one to one, which shows reads and child calls both go in
        // instance order.
        for (std::size_t k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(s[k].opacity, c.opacities[k]) << k;
    }
}

// Factors multiply into the seed, offsets move the instance along the frame.
TEST_F(InstancesTest, TransitionValuesFoldIntoTheSeedAndPlace) {
    set(kTransitionX + Transition::kStretch, {50.0});
    set(kTransitionX + Transition::kPosition, {kCentre + 10.0, kCentre - 4.0});
    set(kTransitionX + Transition::kPositionZ, {3.0});
    set(kTransitionX + Transition::kRotation, {90.0});
    set(kTransitionX + Transition::kHue, {30.0});
    set(kTransitionX + Transition::kLightness, {50.0});
    set(kTransitionX + Transition::kScale, {50.0});
    // "Graphic Scaling Only" decides whether the scale reaches scale.x. graphicScale takes it in
    // both cases.
    for (bool graphicOnly : {false, true}) {
        SCOPED_TRACE(graphicOnly);
        set(kTransitionX + Transition::kGraphicScalingOnly, {graphicOnly ? 1.0 : 0.0});
        const auto sprites = generate();
        ASSERT_EQ(sprites.size(), 1u);
        const Common::SpriteSeed& s = child->calls[0].seed;
        // Percentages become factors (50 gives 0.5) and 90 degrees becomes pi/2. Hue stays in
        // degrees in hls.red, lightness becomes a factor in hls.green, and the position counts
        // from the centre.
        EXPECT_EQ(s.timeStretch, 0.5);
        EXPECT_EQ(s.graphicScale, 0.5);
        EXPECT_EQ(s.scale.x, graphicOnly ? 1.0 : 0.5);
        EXPECT_DOUBLE_EQ(s.rotation, M_PI / 2);
        EXPECT_EQ(s.hls.red, 30.0f);
        EXPECT_EQ(s.hls.green, 0.5f);
        EXPECT_EQ(sprites[0].position - point, Orvane::Vector3<double>(10.0, -4.0, 3.0));
    }
}

// mode and per go to the colour transition's mode and "Per" parameters. count is the number of X
// instances, and fractions holds the share of the duration at which each instance samples.
struct ColorCase {
    const char* name;
    int mode, per, count;
    std::vector<double> fractions;
};

class ColorTransitionTest : public InstancesTest, public testing::WithParamInterface<ColorCase> {};

// Modes Normal and Per sample along the enumeration index; in point 2 s, duration 4 s. The
// opacity runs from 0 to 100 % over 10 s, so an instance's colour weight tells its sample time.
TEST_P(ColorTransitionTest, SampleTimes) {
    const ColorCase& c = GetParam();
    set(kNumberX, {double(c.count)});
    set(kOrder, {2.0});  // the colour transition ignores the order
    set(kColorTransitionMode, {double(c.mode)});
    set(kColorTransitionPer, {double(c.per)});
    set(kColorTransitionInPoint, {2.0});
    set(kColorTransitionDuration, {4.0});
    animate(kColorTransitionOpacity, {{0.0, {0.0}}, {10.0, {100.0}}});
    generate();
    const auto s = seeds();
    ASSERT_EQ(s.size(), c.fractions.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Opacity ramps 0 to 100 over 10 s. With fraction 0.25 the sample is at 2 + 0.25 x 4 = 3
        // s, giving alpha 0.3.
        EXPECT_NEAR(s[i].color.alpha, (2.0 + c.fractions[i] * 4.0) / 10.0, 1e-5) << i;
    }
}

void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Modes, ColorTransitionTest,
                         testing::Values(ColorCase{"Normal", 1, 3, 4, {0.0, 0.25, 0.5, 0.75}},
                                         ColorCase{"PerThree", 2, 3, 5, {0.0, 1.0 / 3, 2.0 / 3, 0.0, 1.0 / 3}},
                                         ColorCase{"PerZeroActsAsOne", 2, 0, 3, {0.0, 0.0, 0.0}},
                                         ColorCase{"Unknown", 7, 3, 2, {0.0, 0.0}}),
                         [](const testing::TestParamInfo<ColorCase>& info) { return std::string(info.param.name); });

TEST_F(InstancesTest, ColourTransitionGoesUnderTheSeedColour) {
    set(kColorTransitionColor, {1.0, 0.2, 0.4, 0.6});
    set(kColorTransitionOpacity, {50.0});
    startCommand();
    Common::SpriteRepeater* r = standAlone();
    const struct {
        Orvane::Color<float> seedColor, expected;
    } cases[] = {
        {{0.0f, 0.9f, 0.9f, 0.9f}, {0.5f, 0.2f, 0.4f, 0.6f}},
        {{1.0f, 0.9f, 0.8f, 0.7f}, {1.0f, 0.9f, 0.8f, 0.7f}},
    };
    for (const auto& c : cases) {
        // Cleared so at(0) is this case's call, not the previous one's.
        child->calls.clear();
        Common::SpriteSeed seed;
        seed.color = c.seedColor;
        Common::GeneratedSprites sprites;
        ASSERT_EQ(r->generate(1.0, {}, sp, seed, sprites), 0);
        const Orvane::Color<float> got = child->calls.at(0).seed.color;
        EXPECT_FLOAT_EQ(got.alpha, c.expected.alpha);
        EXPECT_FLOAT_EQ(got.red, c.expected.red);
        EXPECT_FLOAT_EQ(got.green, c.expected.green);
        EXPECT_FLOAT_EQ(got.blue, c.expected.blue);
    }
    // With "Z Depth" the transition is neither sampled nor laid under.
    sp.zDepth = true;
    animate(kColorTransitionOpacity, {{0.0, {0.0}}, {10.0, {100.0}}});
    Common::SpriteRepeater* animated = repeaterAfterBinding();
    run(*animated);
    EXPECT_TRUE(readTimes(kColorTransitionOpacity).empty());
    // The default seed's colour alpha of 0 passes through unchanged.
    EXPECT_EQ(child->calls.at(0).seed.color.alpha, 0.0f);
}

// The outer repeater's colour transition goes under the seed first, so it lies over the inner's.
TEST_F(InstancesTest, NestedRepeatersLayTheOuterColourOverTheInner) {
    Sim::ProjectServices& services = host.projectServices();
    Sim::EffectInstance& inner =
        services.applyStandIn(layer, *services.installed(services.installStandIn("OrvaneTestInnerRepeater", {})));
    {
        Sim::CommandSetup setup;
        setup.effect = &inner;
        setup.layer = &layer;
        Sim::CommandScope scope(host, setup);
        ASSERT_EQ(Common::SpriteRepeaterParamsSetup(scope.inData(), base), PF_Err_NONE);
    }
    // Inner: opaque blue at 50 %. Outer: opaque red at 50 %.
    inner.param(base + kColorTransitionColor).value.setConstant({1.0, 0.0, 0.0, 1.0});
    inner.param(base + kColorTransitionOpacity).value.setConstant({50.0});
    set(kColorTransitionColor, {1.0, 1.0, 0.0, 0.0});
    set(kColorTransitionOpacity, {50.0});

    startCommand();
    AEGP_LayerH layerH = nullptr;
    ASSERT_EQ(suites->PFInterfaceSuite1()->AEGP_GetEffectLayer(scope->inData()->effect_ref, &layerH), A_Err_NONE);
    auto innerHandle = std::make_shared<Orvane::EffectHandle>(kPluginId, scope->inData(), *suites);
    ASSERT_EQ(innerHandle->init(layerH, 1), PF_Err_NONE);
    std::shared_ptr<Common::SpriteGenerator> innerRepeater, outerRepeater;
    ASSERT_EQ(Common::SpriteRepeater::create(kPluginId, scope->inData(), *suites, {kCentre, kCentre}, innerHandle,
                                             child, innerRepeater),
              0);
    // The inner repeater is the outer repeater's child, so the outer one handles the seed first.
    ASSERT_EQ(Common::SpriteRepeater::create(kPluginId, scope->inData(), *suites, {kCentre, kCentre}, handle,
                                             innerRepeater, outerRepeater),
              0);
    Common::GeneratedSprites sprites;
    ASSERT_EQ(outerRepeater->generate(1.0, {}, sp, {}, sprites), 0);
    ASSERT_EQ(child->calls.size(), 1u);
    const Orvane::Color<float> c = child->calls[0].seed.color;
    // Red lies over blue: alpha is 0.5 + 0.5 x (1 - 0.5) = 0.75. Straight red is 0.5/0.75 and blue
    // is 0.25/0.75.
    EXPECT_FLOAT_EQ(c.alpha, 0.75f);
    EXPECT_FLOAT_EQ(c.red, 0.5f / 0.75f);
    EXPECT_FLOAT_EQ(c.green, 0.0f);
    EXPECT_FLOAT_EQ(c.blue, 0.25f / 0.75f);
}

TEST_F(InstancesTest, NoScatterLeavesTheSeedNeutral) {
    set(kNumberX, {3});
    generate();
    for (const Common::SpriteSeed& s : seeds()) {
        EXPECT_EQ(s.timeStretch, 1.0);
        EXPECT_EQ(s.scale.x, 1.0);
        EXPECT_EQ(s.graphicScale, 1.0);
        EXPECT_EQ(s.rotation, 0.0);
        EXPECT_EQ(s.opacity, 1.0);
        EXPECT_EQ(s.hls.red, 0.0f);
        // The neutral hue is 0 and the neutral lightness factor is 1.
        EXPECT_EQ(s.hls.green, 1.0f);
        EXPECT_EQ(s.seed, 0);
    }
}

// Instance i of a one-axis layout draws channel s at fract(sin((y + 0.5) 78.233 + (i + s + 0.5)
// 12.9898) 43758.5453) with y = "Seed for Scatter"; deviation (r - 0.5) x 2 x amount.
TEST_F(InstancesTest, ScatterFollowsTheHashOfIndexAndSalt) {
    set(kNumberX, {3});
    set(kScatterX, {100.0});
    set(kScatterOpacity, {50.0});
    set(kScatterSeed, {1000.0});
    set(kSeedForScatter, {7});
    const auto sprites = generate();
    ASSERT_EQ(sprites.size(), 3u);
    // Reproduces the hash for instance i under a channel salt. Here 162 is position X, 173 opacity
    // and 177 the seed.
    const auto r = [](int i, int salt) {
        const double v = std::sin((7 + 0.5) * 78.233 + (i + salt + 0.5) * 12.9898) * 43758.5453;
        return v - std::floor(v);
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ((sprites[i].position - point).x, (r(i, 162) - 0.5) * 2 * 100.0);
        // The 50 % opacity amount becomes 0.5, and the result is floored at 0.
        EXPECT_DOUBLE_EQ(child->calls[i].seed.opacity, std::max(1.0 + (r(i, 173) - 0.5) * 2 * 0.5, 0.0));
        // The seed deviation is truncated toward zero by the int conversion.
        EXPECT_EQ(child->calls[i].seed.seed, int((r(i, 177) - 0.5) * 2 * 1000.0));
    }
}

// A stretch that would go below 0.01 stops there; scale and opacity stop at 0.
TEST_F(InstancesTest, ScatterFactorsHaveFloors) {
    set(kNumberX, {200});
    set(kScatterStretch, {10000.0});
    set(kScatterScale, {10000.0});
    set(kScatterGraphicScalingOnly, {1.0});
    generate();
    bool floored = false;
    for (const Common::SpriteSeed& s : seeds()) {
        EXPECT_GE(s.timeStretch, 0.01);
        EXPECT_GE(s.graphicScale, 0.0);
        EXPECT_EQ(s.scale.x, 1.0);
        floored = floored || s.timeStretch == 0.01;
    }
    EXPECT_TRUE(floored);
}

// The orientations matter only without a child: with one they are never bound.
TEST_F(InstancesTest, StandAloneIgnoresScatterOrientations) {
    set(kScatterOrientationX, {90.0});
    startCommand();
    standAlone();
    host.projectServices().clearLogs();
    // Orientation X was set to 90 yet comes back 0.
    EXPECT_EQ(repeater->getScatterValue(1.0, 0, 0, 0).orientationX, 0.0);
}

TEST_F(InstancesTest, RandomOrderIsAStablePermutationOfItsSeed) {
    set(kNumberX, {6});
    set(kDelay, {1.0});
    set(kOrder, {3.0});
    set(kOrder + Order::kSeed, {5.0});
    // With a 1 s delay, 6 instances at layer time 10 run at 10 minus their ordered index, giving 5
    // to 10 in a permuted order.
    generate(10.0);
    const std::vector<double> first = childTimes();
    std::vector<double> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<double>{5, 6, 7, 8, 9, 10}));
    generate(10.0);
    // A fresh repeater with the same seed repeats the same permutation. Seed 6 is expected to give
    // a different one.
    EXPECT_EQ(childTimes(), first);
    set(kOrder + Order::kSeed, {6.0});
    generate(10.0);
    EXPECT_NE(childTimes(), first);
}

}  // namespace
