// The Molecule Transform effect through the simulated host: its parameter list, which transform
// groups each mode shows, the scales that uniform scaling greys, and parameter setup failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Sprite/SpriteTransformParams.h"
#include "atom_effects/atom_effect_fixture.h"
#include "sim/command_scope.h"
#include "sim/effect.h"
#include "sim/faults.h"

namespace {

using namespace Common::SpriteTransformParam;
using AtomEffectTest::kMoleculeTransform;

// Fixture for the effect's parameter list and UI updates. It applies the effect to the simulated
// host once per test and runs every helper against that one instance.
class MoleculeTransformEffectTest : public AtomEffectTest::AtomEffectTest {
protected:
    // The instance is applied on the first call and reused afterwards. Values set and UI updates
    // made by earlier steps of a test therefore carry into later steps.
    Sim::EffectInstance& effect() {
        if (!instance) instance = apply(kMoleculeTransform);
        return *instance;
    }
    // The fatal assertion inside this void helper ends only the helper. The calling test keeps
    // running, and later failures show up there.
    void setAndUpdate(int index, double value) {
        set(effect(), index, {value});
        ASSERT_EQ(updateUi(effect()), PF_Err_NONE);
    }
    const PF_ParamDef& def(int index) { return effect().param(index).def; }
    // Topics are checked in a fixed order, so the result compares directly with the ordered
    // vectors in EachModeShowsItsTransformGroups. The second Transition group is reached by adding
    // kTransition2Shift to the first group's start.
    std::vector<int> shownTopics() {
        std::vector<int> shown;
        const std::initializer_list<int> topics = {kTransformTopic,  kFirstTransformTopic,
                                                   kLastTransformTopic, kTransitionTopic,
                                                   kTransitionTopic + kTransition2Shift, kScatterTopic};
        for (int topic : topics) {
            if (!hidden(effect(), topic)) shown.push_back(topic);
        }
        return shown;
    }

    // Null until effect() first applies the effect.
    Sim::EffectInstance* instance = nullptr;
};

// Index 0 is the input layer, so the id check starts at 1. The size of 93 counts that layer too.
TEST_F(MoleculeTransformEffectTest, IdentifiersEqualPositions) {
    ASSERT_EQ(effect().params().size(), 93u);
    for (int index = 1; index < 93; ++index) EXPECT_EQ(effect().param(index).def.uu.id, index);
}

// One expected row of the parameter table: the slot, the shown name, the parameter kind and the
// exact flag bits.
struct ParamFacts {
    int index;
    const char* name;
    PF_ParamType type;
    PF_ParamFlags flags;
};

// The rows sample each group. The First, Last and Transition 2 groups reuse the main group's
// offsets plus their shift, and every group end has an empty name and zero flags. Checkboxes such
// as Uniform Scaling carry 0x22, the union of the two single bits seen on other rows.
TEST_F(MoleculeTransformEffectTest, NamesKindsAndFlags) {
    const ParamFacts facts[] = {
        {kTimeMode, "Time Mode", PF_Param_POPUP, 0x20},
        {kTime, "Time(sec)", PF_Param_FLOAT_SLIDER, 0x20},
        {kTransformMode, "Transform Mode", PF_Param_POPUP, 0x02},
        {kNumber, "Number", PF_Param_SLIDER, 0x20},
        {kDelay, "Delay(sec)", PF_Param_FLOAT_SLIDER, 0x20},
        {kTransformTopic, "Transform", PF_Param_GROUP_START, 0x20},
        {kInPoint, "In Point(sec)", PF_Param_FLOAT_SLIDER, 0x20},
        {kDuration, "Duration(sec)", PF_Param_FLOAT_SLIDER, 0x20},
        {kAnchorPoint, "Anchor Point", PF_Param_POINT, 0x20},
        {kUniformScaling, "Uniform Scaling", PF_Param_CHECKBOX, 0x22},
        {kScaleZ, "Scale Z", PF_Param_FLOAT_SLIDER, 0x20},
        {kZRotation, "Z Rotation", PF_Param_ANGLE, 0x20},
        {kTransformTopicEnd, "", PF_Param_GROUP_END, 0},
        {kFirstTransformTopic, "First Transform", PF_Param_GROUP_START, 0x20},
        {kAnchorPoint + kFirstShift, "First Anchor Point", PF_Param_POINT, 0x20},
        {kUniformScaling + kFirstShift, "First Uniform Scaling", PF_Param_CHECKBOX, 0x22},
        {kTransformTopicEnd + kFirstShift, "", PF_Param_GROUP_END, 0},
        {kLastTransformTopic, "Last Transform", PF_Param_GROUP_START, 0x20},
        {kZRotation + kLastShift, "Last Z Rotation", PF_Param_ANGLE, 0x20},
        {kTransformTopicEnd + kLastShift, "", PF_Param_GROUP_END, 0},
        {kTransitionTopic, "Transition", PF_Param_GROUP_START, 0x20},
        {kTransitionInPoint, "Transition In Point(sec)", PF_Param_FLOAT_SLIDER, 0x20},
        {kTransitionGraphicScalingOnly, "Trans. Graphic Scaling Only", PF_Param_CHECKBOX, 0x02},
        {kTransitionSaturation, "Transition Saturation", PF_Param_FLOAT_SLIDER, 0x20},
        {kTransitionTopicEnd, "", PF_Param_GROUP_END, 0},
        {kTransitionTopic + kTransition2Shift, "Transition 2", PF_Param_GROUP_START, 0x20},
        {kTransitionInPoint + kTransition2Shift, "Transition In Point 2(sec)", PF_Param_FLOAT_SLIDER, 0x20},
        {kTransitionDuration + kTransition2Shift, "Transition Duration 2(sec)", PF_Param_FLOAT_SLIDER, 0x20},
        {kTransitionGraphicScalingOnly + kTransition2Shift, "Trans. Graphic Scaling Only 2", PF_Param_CHECKBOX, 0x02},
        {kTransitionPositionZ + kTransition2Shift, "Transition Position Z 2", PF_Param_FLOAT_SLIDER, 0x20},
        {kTransitionTopicEnd + kTransition2Shift, "", PF_Param_GROUP_END, 0},
        {kScatterTopic, "Scatter", PF_Param_GROUP_START, 0x20},
        {kScatterGraphicScalingOnly, "Scatter Graphic Scaling Only", PF_Param_CHECKBOX, 0x02},
        {kScatterHue, "Scatter Hue", PF_Param_ANGLE, 0x20},
        {kSeedForScatter, "Seed for Scatter", PF_Param_SLIDER, 0x20},
        {kScatterTopicEnd, "", PF_Param_GROUP_END, 0},
    };
    // SCOPED_TRACE tags every failure with the slot, since one loop checks all rows.
    for (const ParamFacts& f : facts) {
        SCOPED_TRACE(f.index);
        EXPECT_STREQ(def(f.index).name, f.name);
        EXPECT_EQ(def(f.index).param_type, f.type);
        EXPECT_EQ(def(f.index).flags, f.flags);
    }
}

// Point defaults are PF_Fixed, so 50 << 16 is 50.0. Number accepts 0 while its slider starts at 1.
// The loop checks that all three scales in the main, First and Last groups share one range and
// show as percent.
TEST_F(MoleculeTransformEffectTest, RangesAndDefaults) {
    EXPECT_EQ(def(kTransformMode).u.pd.num_choices, 2);
    EXPECT_EQ(def(kNumber).u.sd.valid_min, 0);
    EXPECT_EQ(def(kNumber).u.sd.slider_min, 1);
    EXPECT_EQ(def(kNumber).u.sd.valid_max, 10000000);
    EXPECT_EQ(def(kUniformScaling).u.bd.dephault, 1);
    EXPECT_EQ(def(kAnchorPoint).u.td.x_dephault, 50 << 16);
    EXPECT_EQ(def(kPosition + kLastShift).u.td.y_dephault, 50 << 16);
    for (int shift : {0, kFirstShift, kLastShift}) {
        for (int scale : {kScaleX, kScaleY, kScaleZ}) {
            const PF_FloatSliderDef& s = def(scale + shift).u.fs_d;
            EXPECT_EQ(s.valid_min, -1000000.0f) << scale + shift;
            EXPECT_EQ(s.valid_max, 100000.0f) << scale + shift;
            EXPECT_EQ(s.display_flags, PF_ValueDisplayFlag_PERCENT) << scale + shift;
        }
    }
    EXPECT_EQ(def(kPositionZ).u.fs_d.valid_max, 1000000.0f);
    EXPECT_EQ(def(kTransitionPositionZ).u.fs_d.valid_min, -100000.0f);
    EXPECT_EQ(def(kTransitionStretch).u.fs_d.valid_min, 0.001f);
    EXPECT_EQ(def(kDelay).u.fs_d.precision, 6);
    EXPECT_EQ(def(kScatterSeed).u.sd.valid_min, -1000000);
    EXPECT_EQ(def(kScatterSeed).u.sd.slider_min, 0);
}

// Each mode shows only its own transform groups: First & Last hides "Transform", and In Point &
// Duration hides First and Last. Both Transitions and Scatter stay visible in either mode. Each
// mode change must also ask the host to refresh the UI.
TEST_F(MoleculeTransformEffectTest, EachModeShowsItsTransformGroups) {
    const struct {
        int mode;
        std::vector<int> shown;
    } cases[] = {
        {kFirstAndLast,
         {kFirstTransformTopic, kLastTransformTopic, kTransitionTopic, kTransitionTopic + kTransition2Shift,
          kScatterTopic}},
        {kInPointAndDuration,
         {kTransformTopic, kTransitionTopic, kTransitionTopic + kTransition2Shift, kScatterTopic}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        setAndUpdate(kTransformMode, c.mode);
        // Without PF_OutFlag_REFRESH_UI the host would not redraw the newly hidden or shown
        // groups.
        EXPECT_EQ(lastOutFlags() & PF_OutFlag_REFRESH_UI, PF_OutFlag_REFRESH_UI);
        EXPECT_EQ(shownTopics(), c.shown);
    }
}

// Uniform Scaling defaults on, so the first update greys Y and Z, and Scale X remains the single
// scale in use.
TEST_F(MoleculeTransformEffectTest, UniformScalingGreysTheYAndZScalesOfItsGroup) {
    ASSERT_EQ(updateUi(effect()), PF_Err_NONE);
    EXPECT_FALSE(greyed(effect(), kScaleX));
    EXPECT_TRUE(greyed(effect(), kScaleY));
    EXPECT_TRUE(greyed(effect(), kScaleZ));
    setAndUpdate(kUniformScaling, 0);
    EXPECT_FALSE(greyed(effect(), kScaleY));
    EXPECT_FALSE(greyed(effect(), kScaleZ));

    // Last's checkbox is cleared before switching modes. After the switch, First, still on by
    // default, greys its Y and Z while Last greys neither, which shows that each group follows
    // only its own checkbox.
    setAndUpdate(kUniformScaling + kLastShift, 0);
    setAndUpdate(kTransformMode, kFirstAndLast);
    EXPECT_TRUE(greyed(effect(), kScaleY + kFirstShift));
    EXPECT_TRUE(greyed(effect(), kScaleZ + kFirstShift));
    EXPECT_FALSE(greyed(effect(), kScaleX + kFirstShift));
    EXPECT_FALSE(greyed(effect(), kScaleY + kLastShift));
    EXPECT_FALSE(greyed(effect(), kScaleZ + kLastShift));
}

// A refused parameter ends the setup without declaring a count.
TEST_F(MoleculeTransformEffectTest, ARefusedParameterEndsTheSetup) {
    // The 40th AddParam call fails with out of memory.
    host.faults().failCall(Sim::Call::AddParam, 40, PF_Err_OUT_OF_MEMORY);
    Sim::EffectInstance bare(&type(kMoleculeTransform));
    Sim::CommandScope scope(host, &bare);
    // Set to 0 beforehand so the test can see that setup never writes a count.
    scope.outData()->num_params = 0;
    EXPECT_EQ(Sim::sendCommand(scope, PF_Cmd_PARAMS_SETUP), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(scope.outData()->num_params, 0);
    EXPECT_EQ(bare.params().size(), 40u);  // the input layer and the 39 added before the refusal
}

// A failed acquisition of the options suite releases nothing; the count is declared all the same.
TEST_F(MoleculeTransformEffectTest, OptionsSuiteRefusedStillDeclaresTheParameters) {
    // Only the first acquisition of the UI suite is refused. The setup then returns the nonzero
    // code 516 but still declares all 93 parameters.
    host.faults().refuseSuite(kPFEffectUISuite, 1);
    Sim::EffectInstance bare(&type(kMoleculeTransform));
    Sim::CommandScope scope(host, &bare);
    EXPECT_EQ(Sim::sendCommand(scope, PF_Cmd_PARAMS_SETUP), 516);
    EXPECT_EQ(scope.outData()->num_params, 93);
    // Every suite event is scanned so that any release of the refused suite fails the test.
    for (const Sim::SuiteEvent& event : host.suites().events()) {
        EXPECT_FALSE(event.name == kPFEffectUISuite && !event.acquire) << "a release of a suite never acquired";
    }
}

}  // namespace
