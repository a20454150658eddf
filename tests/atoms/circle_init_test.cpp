// What a Circle atom reads from its effect when it is made: the one-off settings, the
// parameter bindings with their unit changes, and which parameters it reads again later.
#include <gtest/gtest.h>

#include "circle_fixture.h"
#include "sim/faults.h"

namespace {

using namespace AtomTesting;

// Each one-off setting is stored one lower than the value read: Molecule ID 10 becomes index 9 and
// Repeater Type 3 becomes index 2. New Group 1 or 0 becomes true or false, and Molecule ID and New
// Group are each read from the host exactly once.
TEST_F(CircleTest, OneOffSettingsAreZeroBased) {
    const struct {
        double moleculeId, repeaterType, newGroup;
        int moleculeIndex, repeaterIndex;
        bool expectedNewGroup;
    } cases[] = {{10, 1, 1, 9, 0, true}, {1, 3, 0, 0, 2, false}};
    for (const auto& c : cases) {
        // Each case gets a fresh effect, so the read counts below start from zero for it.
        Sim::EffectInstance& effect = applyCircle();
        set(effect, kMoleculeId, {c.moleculeId});
        set(effect, kRepeaterBase + Common::RepeaterGroup::kType, {c.repeaterType});
        set(effect, kNewGroup, {c.newGroup});
        const auto atom = initCircle(effect);
        EXPECT_EQ(atom->moleculeIndex, c.moleculeIndex);
        EXPECT_EQ(atom->repeaterType, c.repeaterIndex);
        EXPECT_EQ(atom->newGroup, c.expectedNewGroup);
        EXPECT_EQ(readsOf(effect, kMoleculeId), 1);
        EXPECT_EQ(readsOf(effect, kNewGroup), 1);
    }
}

// Turning On off with no keyframes is stored in `on` and leaves no shape stream. Keyframing it
// keeps one stream, so the value is looked up at each draw time. In both cases a draw that finds
// On at 0 returns no error and calls no drawer.
TEST_F(CircleTest, OnIsKeptAsAStreamOnlyWhenAnimated) {
    Common::StaticParameters sp;
    // One set of statics serves every draw in both halves of the test.
    plainRender(sp);
    {
        Sim::EffectInstance& constant = applyCircle();
        set(constant, kOn, {0});
        const auto atom = initCircle(constant);
        EXPECT_TRUE(atom->shapeStreams.empty());
        EXPECT_FALSE(atom->on);
        EXPECT_EQ(atom->draw(0.0, {}, unitTransform(), neutralColours(), sp), PF_Err_NONE);
        EXPECT_TRUE(calls.empty());
    }
    Sim::EffectInstance& animated = applyCircle();
    // The Hold keyframe keeps On at 1 from time 0 until the keyframe at 1.0 switches it to 0.
    animated.param(kOn).value.setKeyframes({{0.0, {1}, Sim::Interpolation::Hold}, {1.0, {0}}});
    const auto atom = initCircle(animated);
    EXPECT_EQ(atom->shapeStreams.size(), 1u);
    // `on` holds the value at the init time of 0 seconds, which is the held 1.
    EXPECT_TRUE(atom->on);
    // At 1.5, past the second keyframe, On is 0, so nothing is drawn.
    EXPECT_EQ(atom->draw(1.5, {}, unitTransform(), neutralColours(), sp), PF_Err_NONE);
    EXPECT_TRUE(calls.empty());
    // At 0.5 the held 1 still applies, giving exactly one drawer call.
    EXPECT_EQ(atom->draw(0.5, {}, unitTransform(), neutralColours(), sp), PF_Err_NONE);
    EXPECT_EQ(calls.size(), 1u);
}

// Only Position, Size, Stroke Width and Power pass through unchanged. Percentages are scaled by
// 0.01, Phase goes from degrees to radians, and a parameter left unset keeps its default.
TEST_F(CircleTest, ParametersArriveInTheirUnits) {
    Sim::EffectInstance& effect = applyCircle();
    set(effect, kType, {2});
    set(effect, kPosition, {12.5, -7.0});
    set(effect, kSize, {80});
    set(effect, kScale, {50});
    set(effect, kInnerRadius, {25});
    set(effect, kCentralAngle, {75});
    set(effect, kAlignment, {10});
    set(effect, kPhase, {90});
    set(effect, kPower, {3.5});
    set(effect, kInvert, {1});
    set(effect, kFillStroke, {3});
    set(effect, kFillColor, {1, 0.25, 0.5, 0.75});
    set(effect, kStrokeWidth, {4});
    set(effect, kOpacity, {40});
    set(effect, kBlendWithFill, {30});
    set(effect, kBlendWithStroke, {60});
    set(effect, kApplyHlsFill, {0});
    const auto atom = initCircle(effect);
    EXPECT_EQ(atom->type, 2);
    EXPECT_EQ(atom->position, Orvane::Vector2<double>(12.5, -7.0));
    EXPECT_EQ(atom->size, 80.0);
    EXPECT_EQ(atom->scale, 50 * 0.01);
    EXPECT_EQ(atom->innerRadius, 25 * 0.01);
    EXPECT_EQ(atom->centralAngle, 75 * 0.01);
    EXPECT_EQ(atom->alignment, 10 * 0.01);
    // Phase 90 degrees becomes 90 × π/180, about 1.5708 radians.
    EXPECT_EQ(atom->phase, 90 * 0.017453292519943295);
    EXPECT_EQ(atom->power, 3.5);
    EXPECT_TRUE(atom->invert);
    EXPECT_EQ(atom->fillStroke, 3);
    EXPECT_EQ(atom->fillColor, Orvane::Color<float>(1.0f, 0.25f, 0.5f, 0.75f));
    // Stroke Color is never set, so it keeps its default of all ones.
    EXPECT_EQ(atom->strokeColor, Orvane::Color<float>(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(atom->strokeWidth, 4.0);
    EXPECT_EQ(atom->opacity, 40 * 0.01);
    // The blends are narrowed to float after the 0.01 scaling, so 30 is compared as float(0.3).
    EXPECT_EQ(atom->settings.blendWithFill, float(30 * 0.01));
    EXPECT_EQ(atom->settings.blendWithStroke, float(60 * 0.01));
    EXPECT_FALSE(atom->settings.applyHlsFill);
    // Apply HLS Stroke is never set and keeps its default of true.
    EXPECT_TRUE(atom->settings.applyHlsStroke);
}

TEST_F(CircleTest, WipeGroupFillsTheRecordInItsOwnOrder) {
    Sim::EffectInstance& effect = applyCircle();
    // The values follow the parameter order from kWipeFirst, which the checks below map member by
    // member.
    const double values[] = {25, 300, 3, 7, 40, 30, 10, 20, 3, 42, 5, 2};
    for (int i = 0; i < 12; ++i) set(effect, kWipeFirst + i, {values[i]});
    const auto atom = initCircle(effect);
    const Common::WipeParameters& wipe = atom->parameters.wipe;
    EXPECT_EQ(wipe.completion, 25 * 0.01);
    // A percentage above 100 is still only scaled: 300 gives a delay of 3.
    EXPECT_EQ(wipe.delay, 300 * 0.01);
    EXPECT_EQ(wipe.type, 3);
    EXPECT_EQ(wipe.divisionNumber, 7);
    EXPECT_EQ(wipe.alignment, 40 * 0.01);
    // Direction stays in degrees here, unlike Phase.
    EXPECT_EQ(wipe.direction, 30.0);
    EXPECT_EQ(wipe.centerX, 10 * 0.01);
    EXPECT_EQ(wipe.centerY, 20 * 0.01);
    EXPECT_EQ(wipe.order, 3);
    EXPECT_EQ(wipe.orderSeed, 42);
    EXPECT_EQ(wipe.easingType, 5);
    EXPECT_EQ(wipe.easingMode, 2);
}

// Direction is reduced into [0, 360). For example, -90 gains a turn to 270, 450 loses one to 90,
// exact multiples such as 360 or -720 land on 0, and -1080.25 gains four turns to 359.75.
TEST_F(CircleTest, WipeDirectionIsWrappedIntoOneTurn) {
    const struct {
        double degrees, stored;
    } cases[] = {{-90, 270}, {450, 90}, {360, 0}, {-720, 0}, {359.5, 359.5}, {-1080.25, 359.75}};
    for (const auto& c : cases) {
        Sim::EffectInstance& effect = applyCircle();
        set(effect, kWipeFirst + Common::kWipeDirection, {c.degrees});
        EXPECT_EQ(initCircle(effect)->parameters.wipe.direction, c.stored) << c.degrees;
    }
}

// Only Opacity is keyframed, so it is the one stream. Constants are read at init and kept, and an
// animated value is fetched at most once per distinct time.
TEST_F(CircleTest, ConstantParametersAreReadOnceAnimatedOncePerTime) {
    Sim::EffectInstance& effect = applyCircle();
    effect.param(kOpacity).value.setKeyframes({{0.0, {0}}, {1.0, {100}}});
    const auto atom = initCircle(effect);
    EXPECT_EQ(atom->streams.size(), 1u);
    set(effect, kSize, {10});  // a change after creation is not seen during the command
    Common::StaticParameters sp;
    plainRender(sp);
    // The repeated 0.25 is not fetched again, as the read count below shows.
    for (double t : {0.25, 0.5, 0.25, 0.75}) {
        ASSERT_EQ(atom->draw(t, {}, unitTransform(), neutralColours(), sp), PF_Err_NONE);
        // Keyframes from 0 to 100 over one second give 100·t percent; for example, 0.75 gives 75,
        // then 0.75.
        EXPECT_EQ(lastCall().block.opacity, t * 100 * 0.01) << t;
        // Size stays at 300, the value read at init, not the 10 set afterwards.
        EXPECT_EQ(lastCall().block.size, 300.0);
    }
    EXPECT_EQ(readsOf(effect, kSize), 1);
    // The second 0.25 adds no read.
    EXPECT_EQ(readsOf(effect, kOpacity), 4);  // binding, 0.25, 0.5, 0.75
}

TEST_F(CircleTest, FailedReadsEndInitWithTheHostCode) {
    const struct {
        const char* name;
        int failingRead;  // 1 "Molecule ID", 2 "Repeater Type", 3 "On", 4 "New Group", 5 "Type", 20 a wipe member
        int moleculeIndex, repeaterIndex;
    } cases[] = {{"MoleculeId", 1, -1, -1}, {"RepeaterType", 2, 0, -1}, {"On", 3, 0, 0},
                 {"NewGroup", 4, 0, 0},     {"Type", 5, 0, 0},         {"Wipe", 20, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sim::EffectInstance& effect = applyCircle();
        handleFor(effect);
        // The failingRead-th GetNewStreamValue call fails with out of memory, and the reads before
        // it succeed.
        host.faults().failCall(Sim::Call::GetNewStreamValue, c.failingRead, PF_Err_OUT_OF_MEMORY);
        CircleAtom::Atom atom(kPluginId, inData(), suites, handle, recordingDrawers());
        EXPECT_EQ(atom.init(), PF_Err_OUT_OF_MEMORY);
        // A setting whose read failed, or was never reached, keeps -1. One read before the failure
        // holds its zero-based value, 0 here.
        EXPECT_EQ(atom.moleculeIndex, c.moleculeIndex);
        EXPECT_EQ(atom.repeaterType, c.repeaterIndex);
        // Clearing the fault keeps it from reaching the next case's reads.
        host.faults().clearCallFaults(Sim::Call::GetNewStreamValue);
    }
}

}  // namespace
