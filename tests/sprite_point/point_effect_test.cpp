// The Molecule Point effect through the simulated host: its parameter list, what the
// parameter-UI update shows, hides and greys, and the embedded repeater's Curve guide.
#include <gtest/gtest.h>

#include "Sprite/MoleculePointParams.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "atom_effects/atom_effect_fixture.h"
#include "sim/events.h"

namespace {

using namespace SpritePoint::Param;
using Field = Common::MoleculeSlotField;
namespace Group = Common::SpriteRepeaterGroup;

// Slot numbers here count from 1, while kSlots.position takes a 0-based slot.
int slotParamIndex(int n, Field field) { return kSlots.position(n - 1, field); }

class PointEffectTest : public AtomEffectTest::AtomEffectTest {
protected:
    Sim::EffectInstance& effect() {
        // The effect is applied on first use only, so every set, update and check in a test acts
        // on the same instance.
        if (!instance) instance = apply("OrvaneMoleculePoint");
        return *instance;
    }
    const PF_ParamDef& def(int index) { return effect().param(index).def; }
    // An ASSERT inside this void helper ends only the helper, not the calling test, so a failing
    // update is reported but the test's checks still run.
    void setAndUpdate(int index, double value) {
        set(effect(), index, {value});
        ASSERT_EQ(updateUi(effect()), PF_Err_NONE);
    }
    // A parameter counts as shown exactly when the host does not report it hidden.
    bool shown(int index) { return !hidden(effect(), index); }

    Sim::EffectInstance* instance = nullptr;
};

TEST_F(PointEffectTest, IdentifiersEqualPositions) {
    // After Effects keeps parameter 0 for the input layer, so the identifier check starts at index
    // 1.
    ASSERT_EQ(effect().params().size(), 492u);
    for (int index = 1; index < 492; ++index) EXPECT_EQ(def(index).uu.id, index);
}

struct ParamFacts {
    int index;
    const char* name;
    PF_ParamType type;
    PF_ParamFlags flags;
};

TEST_F(PointEffectTest, NamesKindsAndFlags) {
    const ParamFacts facts[] = {
        {kMode, "Mode", PF_Param_POPUP, 34},
        {kEternalLife, "Eternal Life", PF_Param_CHECKBOX, 2},
        {kDelayOrderSeed, "Delay Order Seed", PF_Param_SLIDER, 0},
        {kMoleculeMode, "Molecule Mode", PF_Param_POPUP, 0},
        {kMoleculeNumber, "Molecule Number", PF_Param_SLIDER, 34},
        {11, "Molecule 1", PF_Param_GROUP_START, 32},
        {12, "Molecule ID 1", PF_Param_POPUP, 34},
        {68, "Molecule Time Offset 3(sec)", PF_Param_FLOAT_SLIDER, 32},
        {slotParamIndex(2, Field::kTransformEnd), "", PF_Param_GROUP_END, 0},
        {slotParamIndex(10, Field::kRandomizeStartTime), "Molecule Randomize Start Time10", PF_Param_CHECKBOX, 0},
        {slotParamIndex(10, Field::kGroupEnd), "", PF_Param_GROUP_END, 32},
        {kMoleculesEnd, "", PF_Param_GROUP_END, 32},
        {kPositionZ, "Position Z", PF_Param_FLOAT_SLIDER, 32},
        {kRepeater, "Repeater", PF_Param_GROUP_START, 32},
        {kRepeaterBase, "Repeater Type", PF_Param_POPUP, 34},
        {kRepeaterEnd, "", PF_Param_GROUP_END, 32},
        {kMotionInPoint, "Motion In Point(sec)", PF_Param_FLOAT_SLIDER, 32},
        {468, "", PF_Param_GROUP_END, 32},
        {kTransformOrientation, "Transform Orientation", PF_Param_CHECKBOX, 0},
        {kSeed, "Seed", PF_Param_SLIDER, 32},
        {kOn, "On", PF_Param_CHECKBOX, 32},
    };
    // Names are compared character for character, so the unit suffix and the spacing before a slot
    // number are part of what is checked; flags are compared as whole values.
    for (const ParamFacts& f : facts) {
        SCOPED_TRACE(f.index);
        EXPECT_STREQ(def(f.index).name, f.name);
        EXPECT_EQ(def(f.index).param_type, f.type);
        EXPECT_EQ(def(f.index).flags, f.flags);
    }
    // Each slot's ID popup defaults to its own slot number, 1 to 10.
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(def(slotParamIndex(n, Field::kId)).u.pd.dephault, n);
    EXPECT_EQ(def(kTransformOrientation).u.bd.dephault, 1);
    EXPECT_EQ(def(kDelay).u.fs_d.precision, 6);
    EXPECT_EQ(def(slotParamIndex(4, Field::kStretch)).u.fs_d.display_flags, PF_ValueDisplayFlag_PERCENT);
}

// Molecule Number 3 must show the groups of slots 1 to 3 and hide 4 to 10, and the update must ask
// the host to refresh the UI; raising it to 4 shows slot 4 with Times but not Probability.
TEST_F(PointEffectTest, MoleculeNumberShowsTheSlotsInUse) {
    setAndUpdate(kMoleculeNumber, 3);
    EXPECT_EQ(lastOutFlags() & PF_OutFlag_REFRESH_UI, PF_OutFlag_REFRESH_UI);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(shown(slotParamIndex(n, Field::kGroup)), n <= 3) << n;
    setAndUpdate(kMoleculeNumber, 4);
    EXPECT_TRUE(shown(slotParamIndex(4, Field::kGroup)));
    EXPECT_TRUE(shown(slotParamIndex(4, Field::kTimes)));
    EXPECT_FALSE(shown(slotParamIndex(4, Field::kProbability)));
}

struct ModeCase {
    const char* name;
    int mode;
    bool dynamic;
};

class PointModeVisibilityTest : public PointEffectTest, public ::testing::WithParamInterface<ModeCase> {};

// Mode 1 (static) shows Stretch and Time Offset; Mode 2 (dynamic) shows In Point, Duration, Life,
// Details and Motion instead and ungreys Eternal Life.
TEST_P(PointModeVisibilityTest, ModeShowsItsTimingInputs) {
    const bool dynamic = GetParam().dynamic;
    setAndUpdate(kMode, GetParam().mode);
    for (Field f : {Field::kStretch, Field::kTimeOffset}) EXPECT_EQ(shown(slotParamIndex(1, f)), !dynamic);
    for (Field f : {Field::kInPoint, Field::kDuration, Field::kLife, Field::kDetails}) {
        EXPECT_EQ(shown(slotParamIndex(1, f)), dynamic);
    }
    EXPECT_EQ(shown(kMotion), dynamic);
    EXPECT_EQ(greyed(effect(), kEternalLife), !dynamic);
    // The embedded group has no child: its delays stay hidden.
    EXPECT_FALSE(shown(kRepeaterBase + Group::kDelay));
    EXPECT_TRUE(shown(kRepeaterBase + Group::kAxisAutoOrient));
}

INSTANTIATE_TEST_SUITE_P(Modes, PointModeVisibilityTest,
                         ::testing::Values(ModeCase{"Static", 1, false}, ModeCase{"Dynamic", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LoopCase {
    const char* name;
    int loopType;
    bool randomize;
    bool loopGreyed, randomizeGreyed, seedGreyed;
};

class PointLoopGreyingTest : public PointEffectTest, public ::testing::WithParamInterface<LoopCase> {};

// Mode and loop type are set without an update; the single update after Randomize Start Time sees
// all three values together.
TEST_P(PointLoopGreyingTest, LoopTypeGreysTheDetails) {
    const LoopCase& c = GetParam();
    set(effect(), kMode, {2});
    set(effect(), slotParamIndex(1, Field::kLoopType), {double(c.loopType)});
    setAndUpdate(slotParamIndex(1, Field::kRandomizeStartTime), c.randomize);
    EXPECT_EQ(greyed(effect(), slotParamIndex(1, Field::kLoop)), c.loopGreyed);
    EXPECT_EQ(greyed(effect(), slotParamIndex(1, Field::kRandomizeStartTime)), c.randomizeGreyed);
    EXPECT_EQ(greyed(effect(), slotParamIndex(1, Field::kStartTimeSeed)), c.seedGreyed);
}

// One Shot greys Loop, Randomize and Seed; Loop without randomizing greys only Seed; Pingpong with
// randomizing greys none; Random Sampling greys Loop and Randomize but keeps Seed.
INSTANTIATE_TEST_SUITE_P(LoopTypes, PointLoopGreyingTest,
                         ::testing::Values(LoopCase{"OneShot", 1, true, true, true, true},
                                           LoopCase{"Loop", 2, false, false, false, true},
                                           LoopCase{"PingpongRandomized", 3, true, false, false, false},
                                           LoopCase{"RandomSampling", 4, false, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointEffectTest, RandomMoleculeModeShowsTheProbabilities) {
    // Molecule Mode 2 swaps each slot's Times field for its Probability field.
    setAndUpdate(kMoleculeMode, 2);
    EXPECT_FALSE(shown(slotParamIndex(1, Field::kTimes)));
    EXPECT_TRUE(shown(slotParamIndex(1, Field::kProbability)));
}

// The embedded group draws the Curve layout's guide; other layouts draw nothing.
TEST_F(PointEffectTest, TheEmbeddedCurveDrawsItsGuide) {
    set(effect(), kRepeaterBase, {double(Common::SpriteRepeaterType::kCurve)});
    Sim::EventSetup setup;
    // The draw event is sent as if from the composition window.
    setup.window = PF_Window_COMP;
    const std::vector<Sim::EventRecord> sent = Sim::sendEvent(host, layer, effect(), PF_Event_DRAW, setup);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].result, PF_Err_NONE);
    std::size_t strokes = 0;
    // Only StrokePath calls are counted among the host's recorded drawing calls: the Curve guide
    // makes three.
    for (const Sim::DrawbotCall& call : host.records().drawbot) strokes += call.function == "StrokePath";
    EXPECT_EQ(strokes, 3u);
    // Clearing the record lets the Line check see only the second event's drawing calls.
    host.records().drawbot.clear();
    set(effect(), kRepeaterBase, {double(Common::SpriteRepeaterType::kLine)});
    // The second event's result is not checked; the test only needs the Line layout to draw
    // nothing.
    Sim::sendEvent(host, layer, effect(), PF_Event_DRAW, setup);
    EXPECT_TRUE(host.records().drawbot.empty());
}

}  // namespace
