// What each copy of a Molecule Transform hands its child: the time, the instance matrix of its
// transform (sampled along the window or blended from first to last), the transitions and the
// scatter folded into its seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "sim/faults.h"
#include "transform_fixture.h"

namespace {

using namespace MoleculeTransformTest;

// The hash the scatter draws with, written out independently of the code under test.
double hashR(int a, int k) {
    // The fractional part v - floor(v) puts r in [0, 1). The 0.5 added to each of a and k keeps
    // index 0 and seed 0 from giving sin(0).
    const double v = std::sin((a + 0.5) * 12.9898 + (k + 0.5) * 78.233) * 43758.5453;
    return v - std::floor(v);
}

// Uses TransformFixture unchanged; each test sets parameters, builds and generates through it.
class GeneratorTest : public TransformFixture {};

// With every parameter at its default each copy gets the parent matrix and the incoming seed,
// so n copies coincide.
TEST_F(GeneratorTest, DefaultsHandEveryCopyTheParentAndTheSeed) {
    set(kNumber, {3});
    // A translation followed by a rotation gives a parent matrix that no identity or pure offset
    // could match by chance.
    Orvane::Matrix4<double> parent = Orvane::translation(Orvane::Vector3<double>(3.0, -2.0, 9.0));
    parent = Orvane::rotate(parent, 0.3, Orvane::Vector3<double>(0.0, 0.0, 1.0), false);
    const auto sprites = generate(1.0, parent);
    ASSERT_EQ(child->calls.size(), 3u);
    // A default-constructed seed supplies the expected scale and colour.
    const Common::SpriteSeed in;
    for (const auto& call : child->calls) {
        EXPECT_EQ(call.parent, parent);
        EXPECT_EQ(call.time, 1.0);
        EXPECT_EQ(call.seed.timeStretch, 1.0);
        EXPECT_EQ(call.seed.scale, in.scale);
        EXPECT_EQ(call.seed.graphicScale, 1.0);
        EXPECT_EQ(call.seed.rotation, 0.0);
        EXPECT_EQ(call.seed.opacity, 1.0);
        EXPECT_EQ(call.seed.hls, in.hls);
        EXPECT_EQ(call.seed.seed, 0);
    }
}

// Three cases: zero copies, a negative count and mode 3, which names no mode. The sprite list
// starts with one entry so the test also proves generate neither appends to it nor clears it.
TEST_F(GeneratorTest, NoCopiesWithoutANumberOrAKnownMode) {
    for (const auto& [number, mode] : {std::pair{0, 1}, std::pair{-3, 1}, std::pair{2, 3}}) {
        SCOPED_TRACE(std::to_string(number) + " copies, mode " + std::to_string(mode));
        set(kNumber, {double(number)});
        set(kTransformMode, {double(mode)});
        // Rebuilt for each case so the new number and mode are read.
        ASSERT_EQ(build(), 0);
        Common::GeneratedSprites sprites;
        sprites.push_back({});
        EXPECT_EQ(transform->generate(1.0, {}, sp, {}, sprites), 0);
        EXPECT_EQ(sprites.size(), 1u);
        EXPECT_TRUE(child->calls.empty());
    }
}

// The "Transform" group is sampled at in point + i / (n - 1) x duration, whatever the frame time.
TEST_F(GeneratorTest, TransformWindowSampledFromFirstToLastCopy) {
    set(kNumber, {5});
    set(kInPoint, {0.0});
    set(kDuration, {1.0});
    // Position runs from the centre to the centre plus 100 over the window 0 to 1. With five
    // copies the samples fall at 0, 0.25, 0.5, 0.75 and 1, giving x offsets of 0, 25, 50, 75 and
    // 100, even though the frame time 3 lies outside the window.
    animate(kPosition, {{0.0, {kCentre, kCentre}}, {1.0, {kCentre + 100.0, kCentre}}});
    const auto sprites = generate(3.0);
    EXPECT_EQ(readTimes(kPosition), (std::vector<double>{0.0, 0.25, 0.5, 0.75, 1.0}));
    ASSERT_EQ(sprites.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(sprites[i].position.x - point.x, 25.0 * i, 1e-9) << i;
        EXPECT_EQ(sprites[i].position.y, point.y) << i;
    }
    EXPECT_EQ(childTimes(), (std::vector<double>(5, 3.0)));
}

// With one copy, i / (n - 1) would divide by zero, so each window is read only at its own in
// point. Opacity at 4 s of a 0-to-100 ramp over 10 s is 40 %, giving 0.4, and Transition 2 Scale
// at 6 s gives 0.6.
TEST_F(GeneratorTest, OneCopySamplesEveryWindowAtItsInPoint) {
    set(kInPoint, {2.0});
    set(kTransitionInPoint, {4.0});
    set(kTransitionInPoint + kTransition2Shift, {6.0});
    animate(kZRotation, {{0.0, {0.0}}, {10.0, {10.0}}});
    animate(kTransitionOpacity, {{0.0, {0.0}}, {10.0, {100.0}}});
    animate(kTransitionScale + kTransition2Shift, {{0.0, {0.0}}, {10.0, {100.0}}});
    generate(1.0);
    EXPECT_EQ(readTimes(kZRotation), (std::vector<double>{2.0}));
    EXPECT_EQ(readTimes(kTransitionOpacity), (std::vector<double>{4.0}));
    EXPECT_EQ(readTimes(kTransitionScale + kTransition2Shift), (std::vector<double>{6.0}));
    ASSERT_EQ(child->calls.size(), 1u);
    EXPECT_NEAR(child->calls[0].seed.opacity, 0.4, 1e-12);
    EXPECT_NEAR(child->calls[0].seed.graphicScale, 0.6, 1e-12);
}

// First & Last: copy 0 is exactly the First Transform, the last copy exactly the Last.
TEST_F(GeneratorTest, FirstAndLastBlendEndsExactly) {
    set(kTransformMode, {double(kFirstAndLast)});
    set(kNumber, {2});
    set(kPosition + kFirstShift, {kCentre + 10.0, kCentre});
    set(kScaleX + kFirstShift, {200.0});
    set(kScaleY + kFirstShift, {10.0});  // ignored: uniform scaling is on
    set(kGraphicScaling + kFirstShift, {50.0});
    set(kPosition + kLastShift, {kCentre, kCentre + 20.0});
    set(kUniformScaling + kLastShift, {0.0});
    set(kScaleY + kLastShift, {50.0});
    set(kZRotation + kLastShift, {90.0});
    // First's Scale X of 200 applies on all three axes because its uniform scaling is on by
    // default. Its Graphic Scaling of 50 becomes 0.5 on copy 0, while Last keeps 1.
    const auto sprites = generate();
    ASSERT_EQ(sprites.size(), 2u);
    // (point - centre) x 2 + centre + (10, 0, 0)
    EXPECT_EQ(sprites[0].position, Orvane::Vector3<double>(-12.0, -20.0, 14.0));
    // (point - centre) scaled by (1, 0.5, 1) = (-27, -13, 7), turned a quarter about Z, moved to (32, 52)
    const Orvane::Vector3<double> last = sprites[1].position;
    EXPECT_NEAR(last.x, 45.0, 1e-9);
    EXPECT_NEAR(last.y, 25.0, 1e-9);
    EXPECT_NEAR(last.z, 7.0, 1e-9);
    EXPECT_EQ(child->calls[0].seed.graphicScale, 0.5);
    EXPECT_EQ(child->calls[1].seed.graphicScale, 1.0);
}

// First's uniform scale (2, 7, 7) is expanded to (2, 2, 2) before mixing. Halfway to (1, 0.5, 1)
// that gives (1.5, 1.25, 1.5), which is no longer uniform. Rotation Z goes from 1 to 0 and
// position from (0, 0) to (10, 20), giving 0.5 and (5, 10).
TEST_F(GeneratorTest, BlendExpandsEachSidesUniformScaleFirst) {
    Common::SpriteTransform::TransformParameters first, last;
    first.uniformScaling = true;
    first.scale = {2.0, 7.0, 7.0};
    last.scale = {1.0, 0.5, 1.0};
    first.rotation = {0.0, 0.0, 1.0};
    last.position = {10.0, 20.0};
    const auto mid = Common::SpriteTransform::blend(first, last, 0.5);
    EXPECT_EQ(mid.scale, Orvane::Vector3<double>(1.5, 1.25, 1.5));
    EXPECT_EQ(mid.rotation, Orvane::Vector3<double>(0.0, 0.0, 0.5));
    EXPECT_EQ(mid.position, Orvane::Vector2<double>(5.0, 10.0));
    EXPECT_FALSE(mid.uniformScaling);
}

// The main list, First and Last groups included, follows the frame time.
TEST_F(GeneratorTest, FirstAndLastFollowTheFrameTime) {
    set(kTransformMode, {double(kFirstAndLast)});
    // First's x rises by 100 over 2 s, so at frame time 1 the copy sits halfway, 50 to the right.
    animate(kPosition + kFirstShift, {{0.0, {kCentre, kCentre}}, {2.0, {kCentre + 100.0, kCentre}}});
    const auto sprites = generate(1.0);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_NEAR(sprites[0].position.x - point.x, 50.0, 1e-9);
}

// One scale case: whether uniform scaling is on, the three slider percents, and the factor
// expected on each axis.
struct ScaleCase {
    const char* name;
    bool uniform;
    Orvane::Vector3<double> percents;  // "Scale X", "Scale Y", "Scale Z"
    Orvane::Vector3<double> factors;   // on the child's offset from the anchor
};

class ScaleTest : public GeneratorTest, public testing::WithParamInterface<ScaleCase> {};

// The copy's offset from the anchor (centre, centre, 0) must be multiplied by the case's factors.
// Uniform scaling uses Scale X on every axis, and all-zero factors put the copy exactly on the
// anchor.
TEST_P(ScaleTest, ScalesAboutTheAnchor) {
    const ScaleCase& c = GetParam();
    set(kUniformScaling, {c.uniform ? 1.0 : 0.0});
    set(kScaleX, {c.percents.x});
    set(kScaleY, {c.percents.y});
    set(kScaleZ, {c.percents.z});
    const auto sprites = generate();
    ASSERT_EQ(sprites.size(), 1u);
    const Orvane::Vector3<double> anchor(kCentre, kCentre, 0.0);
    const Orvane::Vector3<double> d = point - anchor;
    EXPECT_EQ(sprites[0].position - anchor,
              Orvane::Vector3<double>(d.x * c.factors.x, d.y * c.factors.y, d.z * c.factors.z));
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaleTest,
                         testing::Values(ScaleCase{"UniformTakesScaleX", true, {200, 50, 300}, {2.0, 2.0, 2.0}},
                                         ScaleCase{"PerAxis", false, {200, 50, 300}, {2.0, 0.5, 3.0}},
                                         ScaleCase{"ZeroCollapsesOntoThePosition", false, {0, 0, 0}, {0, 0, 0}}),
                         [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

// One time case: the time mode, Time, Delay, the copy count and the expected child time of each
// copy.
struct TimeCase {
    const char* name;
    int mode;
    double time, delay;
    int number;
    std::vector<double> childTimes;  // at frame time 1 s
};

class TimeTest : public GeneratorTest, public testing::WithParamInterface<TimeCase> {};

TEST_P(TimeTest, CopyTimes) {
    const TimeCase& c = GetParam();
    set(kTimeMode, {double(c.mode)});
    set(kTime, {c.time});
    set(kDelay, {c.delay});
    set(kNumber, {double(c.number)});
    generate(1.0);
    EXPECT_EQ(childTimes(), c.childTimes);
}

// Copy i gets the base time minus i x delay. Absolute mode uses Time 2 as the base: 2, 1.5, 1.
// Relative adds Time to the frame: 1 - 1 = 0. A delay of -0.5 pushes later copies ahead: 1, 1.5,
// 2. Unknown mode 5 keeps the frame as the base: 1, 0.75.
INSTANTIATE_TEST_SUITE_P(
    Modes, TimeTest,
    testing::Values(TimeCase{"AbsoluteIgnoresTheFrame", kAbsolute, 2.0, 0.5, 3, {2.0, 1.5, 1.0}},
                    TimeCase{"RelativeShifts", kRelative, -1.0, 0.0, 1, {0.0}},
                    TimeCase{"NegativeDelayLeadsLaterCopies", kRelative, 0.0, -0.5, 3, {1.0, 1.5, 2.0}},
                    TimeCase{"UnknownModeKeepsTheFrame", 5, 7.0, 0.25, 2, {1.0, 0.75}}),
    [](const testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

// Transitions sample their own windows at i / (n - 1); factors multiply, offsets move the copy.
TEST_F(GeneratorTest, TransitionsSampledAlongTheirWindows) {
    set(kNumber, {3});
    set(kTransitionInPoint, {2.0});
    set(kTransitionDuration, {2.0});
    // Opacity falls from 100 to 0 over 2 to 4 s, and the three copies read it at 2, 3 and 4,
    // giving 1, 0.5 and 0. The set values are constant: hue 30, lightness 50 giving 0.5, stretch
    // 200 giving 2, and an offset of (10, -4, 3) from the centre. Frame time 9 lies outside the
    // window.
    animate(kTransitionOpacity, {{2.0, {100.0}}, {4.0, {0.0}}});
    set(kTransitionPosition, {kCentre + 10.0, kCentre - 4.0});
    set(kTransitionPositionZ, {3.0});
    set(kTransitionScale + kTransition2Shift, {50.0});
    set(kTransitionGraphicScalingOnly + kTransition2Shift, {1.0});
    set(kTransitionHue + kTransition2Shift, {30.0});
    set(kTransitionLightness, {50.0});
    set(kTransitionStretch, {200.0});
    const auto sprites = generate(9.0);
    EXPECT_EQ(readTimes(kTransitionOpacity), (std::vector<double>{2.0, 3.0, 4.0}));
    const auto s = seeds();
    ASSERT_EQ(s.size(), 3u);
    const double opacities[] = {1.0, 0.5, 0.0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(s[i].opacity, opacities[i]);
        EXPECT_EQ(s[i].graphicScale, 0.5);
        EXPECT_EQ(s[i].scale, Orvane::Vector2<double>(1.0, 1.0));
        EXPECT_EQ(s[i].hls.red, 30.0f);
        EXPECT_EQ(s[i].hls.green, 0.5f);
        EXPECT_EQ(s[i].timeStretch, 2.0);
        EXPECT_EQ(sprites[i].position - point, Orvane::Vector3<double>(10.0, -4.0, 3.0));
    }
}

// One scatter case: the slider it sets, the amount, the seed, and how to compute the expected and
// the actual value of one copy.
struct ScatterCase {
    const char* name;
    int parameter;
    double amount;
    int seedForScatter;
    // The expected value from the copy's random number r, and the value the copy got.
    std::function<double(double r)> expected;
    std::function<double(const TestSupport::TestGenerator::Call&, const Common::Sprite&)> actual;
};

class ScatterTest : public GeneratorTest, public testing::WithParamInterface<ScatterCase> {};

// Copy i draws r = hash(i + the parameter's index, "Seed for Scatter") for each component.
TEST_P(ScatterTest, CopyDeviations) {
    const ScatterCase& c = GetParam();
    // 24 copies draw enough values for the clamped branches of the expectations to be reached.
    constexpr int n = 24;
    set(kNumber, {double(n)});
    set(c.parameter, {c.amount});
    set(kSeedForScatter, {double(c.seedForScatter)});
    const auto sprites = generate();
    ASSERT_EQ(sprites.size(), std::size_t(n));
    for (int i = 0; i < n; ++i) {
        // The slider's own index is added to the copy index, so each scattered parameter draws its
        // own sequence from the same seed.
        const double r = hashR(i + c.parameter, c.seedForScatter);
        EXPECT_NEAR(c.actual(child->calls[i], sprites[i]), c.expected(r), 1e-9) << "copy " << i << ", r " << r;
    }
}

// Makes gtest print the case name instead of the raw bytes of its std::function members.
void PrintTo(const ScatterCase& c, std::ostream* os) { *os << c.name; }

using Call = TestSupport::TestGenerator::Call;

// Each case turns the amount into a spread around 1 or 0. Opacity 200: 1 + (r - 0.5) x 4 = 4r - 1,
// so r = 0.1 clamps to 0 and r = 0.75 gives 2. Stretch 100 gives 2r, with a floor of 0.01. Scale
// -150 reverses the direction. Seed 10 truncates toward zero into -10 to 10. Hue 40 spans ±40
// degrees. Y 30 moves the copy by ±30 from the y of 6 it has at r = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Components, ScatterTest,
    testing::Values(
        ScatterCase{"Opacity200", kScatterOpacity, 200.0, 0, [](double r) { return std::max(4.0 * r - 1.0, 0.0); },
                    [](const Call& c, const Common::Sprite&) { return c.seed.opacity; }},
        ScatterCase{"Stretch100", kScatterStretch, 100.0, 3, [](double r) { return std::max(2.0 * r, 0.01); },
                    [](const Call& c, const Common::Sprite&) { return c.seed.timeStretch; }},
        ScatterCase{"ScaleMinus150", kScatterScale, -150.0, -8,
                    [](double r) { return std::max(1.0 - (r - 0.5) * 3.0, 0.0); },
                    [](const Call& c, const Common::Sprite&) { return c.seed.scale.x; }},
        ScatterCase{"SeedOffsetsWithinTheAmount", kScatterSeed, 10.0, 5,
                    [](double r) { return double(int((r - 0.5) * 20.0)); },
                    [](const Call& c, const Common::Sprite&) { return double(c.seed.seed); }},
        ScatterCase{"HueInDegrees", kScatterHue, 40.0, 0, [](double r) { return float((r - 0.5) * 80.0); },
                    [](const Call& c, const Common::Sprite&) { return double(c.seed.hls.red); }},
        ScatterCase{"YMovesTheCopy", kScatterY, 30.0, 1, [](double r) { return (r - 0.5) * 60.0; },
                    [](const Call&, const Common::Sprite& s) { return s.position.y - 6.0; }}),
    [](const testing::TestParamInfo<ScatterCase>& info) { return std::string(info.param.name); });

// With Graphic Scaling Only set, the scale pair stays at (1, 1) and graphicScale alone takes 1 +
// (r - 0.5) x 1.6, clamped at 0, since 80 % on each side spans 1.6.
TEST_F(GeneratorTest, ScatterScaleCanReachOnlyTheGraphicScale) {
    set(kNumber, {4});
    set(kScatterScale, {80.0});
    set(kScatterGraphicScalingOnly, {1.0});
    generate();
    ASSERT_EQ(child->calls.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const double w = std::max(1.0 + (hashR(i + kScatterScale, 0) - 0.5) * 1.6, 0.0);
        EXPECT_EQ(child->calls[i].seed.scale, Orvane::Vector2<double>(1.0, 1.0));
        EXPECT_NEAR(child->calls[i].seed.graphicScale, w, 1e-12);
    }
}

// Bake must call only the child's bake, once per copy. With a delay of 0.5 at time 2 the copies
// run at 2, 1.5, 1 and 0.5. The Position of centre plus 5 becomes a parent translation of (5, 0,
// 0).
TEST_F(GeneratorTest, BakeRunsTheChildsBakeOncePerCopy) {
    set(kNumber, {4});
    set(kDelay, {0.5});
    set(kPosition, {kCentre + 5.0, kCentre});
    ASSERT_EQ(build(2.0), 0);
    EXPECT_EQ(transform->bake(2.0, {}, sp, {}, {}), 0);
    EXPECT_TRUE(child->calls.empty());
    ASSERT_EQ(child->bakes.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(child->bakes[i].time, 2.0 - 0.5 * i);
        EXPECT_EQ(child->bakes[i].parent, Orvane::translation(Orvane::Vector3<double>(5.0, 0.0, 0.0)));
    }
}

// The child fails on its first copy, so generate and bake each stop after one call and return the
// child's code 7.
TEST_F(GeneratorTest, AChildsErrorEndsTheCopies) {
    set(kNumber, {5});
    ASSERT_EQ(build(), 0);
    child->failWith = 7;
    Common::GeneratedSprites sprites;
    EXPECT_EQ(transform->generate(1.0, {}, sp, {}, sprites), 7);
    EXPECT_EQ(child->calls.size(), 1u);
    EXPECT_EQ(transform->bake(1.0, {}, sp, {}, {}), 7);
    EXPECT_EQ(child->bakes.size(), 1u);
}

// The fourth stream read fails, and build must report a nonzero error instead of binding partly.
TEST_F(GeneratorTest, AFailedReadEndsTheBinding) {
    host.faults().failCall(Sim::Call::GetNewStreamValue, 4);
    EXPECT_NE(build(), 0);
}

// The count is large enough that only the abort can end the loop. The child runs kUnitsPerPoll - 1
// times before the poll sees the abort, and generate then returns PF_Interrupt_CANCEL.
TEST_F(GeneratorTest, AnAbortStopsTheCopies) {
    set(kNumber, {10000000});
    ASSERT_EQ(build(), 0);
    host.faults().triggerAbort();
    Common::GeneratedSprites sprites;
    EXPECT_EQ(transform->generate(1.0, {}, sp, {}, sprites), PF_Interrupt_CANCEL);
    EXPECT_EQ(child->calls.size(), std::size_t(Orvane::AbortBudget::kUnitsPerPoll - 1));
}

}  // namespace
