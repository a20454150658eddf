// The Molecule Locus effect through the simulated host: its parameter list, what the
// parameter-UI update shows and greys by "Position Type", and the trail guide.
#include <gtest/gtest.h>

#include "Sprite/MoleculeLocusParams.h"
#include "atom_effects/atom_effect_fixture.h"
#include "sim/events.h"

namespace {

using namespace SpriteLocus::Param;

class LocusEffectTest : public AtomEffectTest::AtomEffectTest {
protected:
    // Applies the effect on first use only, so every helper in one test works on the same
    // instance.
    Sim::EffectInstance& effect() {
        if (!instance) instance = apply("OrvaneMoleculeLocus");
        return *instance;
    }
    // The static definition as the effect registered it, as opposed to the current value.
    const PF_ParamDef& def(int index) { return effect().param(index).def; }
    bool shown(int index) { return !hidden(effect(), index); }
    // Walks a fixed list of the inputs that "Position Type" switches, in this order, so each
    // expected vector in the cases must list indices in the same order.
    std::vector<int> shownOfType() {
        std::vector<int> result;
        for (int index : {kPosition, kPath, kAllPaths, kTextLayer, kOutlineIndex, kAllOutlines, kPathPosition, kBake,
                          kPathTransform, kAutoRotate}) {
            if (shown(index)) result.push_back(index);
        }
        return result;
    }

    Sim::EffectInstance* instance = nullptr;
};

// Sixty entries, and from 1 on each parameter's id equals its position. Index 0 is not checked.
TEST_F(LocusEffectTest, IdentifiersEqualPositions) {
    ASSERT_EQ(effect().params().size(), 60u);
    for (int index = 1; index < 60; ++index) EXPECT_EQ(def(index).uu.id, index);
}

// Expected name, type and raw flags of one parameter. The flags are compared as plain numbers.
struct ParamFacts {
    int index;
    const char* name;
    PF_ParamType type;
    PF_ParamFlags flags;
};

TEST_F(LocusEffectTest, NamesKindsAndFlags) {
    const ParamFacts facts[] = {
        {kMoleculeId, "Molecule ID", PF_Param_POPUP, 34},
        {kNumber, "Number", PF_Param_SLIDER, 32},
        {kPositionType, "Position Type", PF_Param_POPUP, 98},
        {kAllPaths, "All Paths", PF_Param_CHECKBOX, 0},
        {kBake, "", PF_Param_POPUP, 98},
        {kPathRotation, "Path Transform Rotation", PF_Param_ANGLE, 34},
        {kPathTransformEnd, "", PF_Param_GROUP_END, 0},
        {kGraphicScalingOnly, "Graphic Scaling Only", PF_Param_CHECKBOX, 32},
        {29, "", PF_Param_GROUP_END, 32},
        {kTransitionOverrideTime, "Transition Override Time", PF_Param_CHECKBOX, 34},
        {kTransitionGraphicScalingOnly, "Trans. Graphic Scaling Only", PF_Param_CHECKBOX, 0},
        {kOrder, "Order", PF_Param_POPUP, 34},
        {kOn, "On", PF_Param_CHECKBOX, 0},
        {kGuide, "Guide", PF_Param_GROUP_START, 32},
        {kGuideEnd, "", PF_Param_GROUP_END, 32},
    };
    // SCOPED_TRACE adds the index to any failure, since the names alone repeat (several group ends
    // are unnamed).
    for (const ParamFacts& f : facts) {
        SCOPED_TRACE(f.index);
        EXPECT_STREQ(def(f.index).name, f.name);
        EXPECT_EQ(def(f.index).param_type, f.type);
        EXPECT_EQ(def(f.index).flags, f.flags);
    }
    // The popup's items are separated by '|': a first item, then "Execute".
    EXPECT_EQ(effect().param(kBake).itemText, "Bake Path Position?|Execute");
    EXPECT_EQ(def(kOrder).u.pd.dephault, 2);
    EXPECT_EQ(def(kNumber).u.sd.valid_max, 10000000);
}

struct TypeCase {
    const char* name;
    int type;
    std::vector<int> shown;
};

class LocusVisibilityTest : public LocusEffectTest, public ::testing::WithParamInterface<TypeCase> {};

// Sets the type, asks for a parameter-UI update, and requires that the update asks the host to
// refresh the UI before checking which inputs are visible.
TEST_P(LocusVisibilityTest, PositionTypeShowsItsInputs) {
    set(effect(), kPositionType, {double(GetParam().type)});
    ASSERT_EQ(updateUi(effect()), PF_Err_NONE);
    EXPECT_EQ(lastOutFlags() & PF_OutFlag_REFRESH_UI, PF_OutFlag_REFRESH_UI);
    EXPECT_EQ(shownOfType(), GetParam().shown);
}

// Normal shows only "Position". Path and Text Layer each show their own source inputs, and both
// share the path position, bake, path transform and auto-rotate inputs.
INSTANTIATE_TEST_SUITE_P(
    Types, LocusVisibilityTest,
    ::testing::Values(TypeCase{"Normal", 1, {kPosition}},
                      TypeCase{"Path", 2, {kPath, kAllPaths, kPathPosition, kBake, kPathTransform, kAutoRotate}},
                      TypeCase{"TextLayer", 3,
                               {kTextLayer, kOutlineIndex, kAllOutlines, kPathPosition, kBake, kPathTransform,
                                kAutoRotate}}),
    [](const auto& info) { return std::string(info.param.name); });

// With "All Paths" on, the single "Path" input is greyed, and "Transition Time" is greyed while
// its override checkbox is left unset. Turning "All Outlines" off and the override on un-greys
// "Outline Index" and "Transition Time".
TEST_F(LocusEffectTest, CheckboxesGreyWhatTheyOverride) {
    set(effect(), kPositionType, {2});
    set(effect(), kAllPaths, {1});
    ASSERT_EQ(updateUi(effect()), PF_Err_NONE);
    EXPECT_TRUE(greyed(effect(), kPath));
    EXPECT_TRUE(greyed(effect(), kTransitionTime));
    set(effect(), kPositionType, {3});
    set(effect(), kAllOutlines, {0});
    set(effect(), kTransitionOverrideTime, {1});
    ASSERT_EQ(updateUi(effect()), PF_Err_NONE);
    EXPECT_FALSE(greyed(effect(), kOutlineIndex));
    EXPECT_FALSE(greyed(effect(), kTransitionTime));
}

class LocusGuideTest : public LocusEffectTest {
protected:
    // Clears the recorded drawing calls first so counts cover only this draw event, and expects
    // the host to report exactly one event sent.
    Sim::EventRecord draw() {
        Sim::EventSetup setup;
        setup.window = PF_Window_COMP;
        host.records().drawbot.clear();
        const std::vector<Sim::EventRecord> sent = Sim::sendEvent(host, layer, effect(), PF_Event_DRAW, setup);
        EXPECT_EQ(sent.size(), 1u);
        return sent.front();
    }
    // Counts recorded drawing calls whose function name matches.
    std::size_t count(const char* function) {
        std::size_t n = 0;
        for (const Sim::DrawbotCall& call : host.records().drawbot) n += call.function == function;
        return n;
    }
};

// A marker at "Position" and one open polyline of 301 points.
TEST_F(LocusGuideTest, NormalDrawsTheMarkerAndTheTrail) {
    effect().param(kPosition).value.setKeyframes({{0.0, {10, 10}}, {1.0, {50, 40}}});
    const Sim::EventRecord record = draw();
    EXPECT_EQ(record.result, PF_Err_NONE);
    EXPECT_EQ(record.outFlags, PF_EO_HANDLED_EVENT);
    EXPECT_EQ(count("PaintRect"), 1u);
    EXPECT_EQ(count("StrokePath"), 1u);
    // A 301-point polyline is recorded as its first point plus 300 LineTo calls.
    EXPECT_EQ(count("LineTo"), 300u);
}

// Both path types are tried in one instance, and draw() clears the record before each, so each
// empty check covers only that type's event.
TEST_F(LocusGuideTest, PathTypesDrawNothingButTakeTheEvent) {
    for (double type : {2.0, 3.0}) {
        set(effect(), kPositionType, {type});
        const Sim::EventRecord record = draw();
        EXPECT_EQ(record.result, PF_Err_NONE);
        EXPECT_EQ(record.outFlags, PF_EO_HANDLED_EVENT);
        EXPECT_TRUE(host.records().drawbot.empty());
    }
}

}  // namespace
