/*
 * Checks the parameter groups that Common's setup functions add through a simulated host. It also
 * checks the wipe group's update, which greys members according to "Wipe Type", and the mapping
 * from popup value to blend table. Setup functions append to an effect whose slot 0 is the input
 * layer, so a group starting at kFirst fills the slots from kFirst onward. Faults injected on
 * AddParam or UpdateParamUI show that setup and update stop at the first failure and pass its
 * error back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrvaneCommonParams.h"
#include "sim/command_scope.h"
#include "sim/faults.h"
#include "support/sim_support.h"

namespace {

constexpr int kFirst = 1;  // the groups follow the input layer

class ParamGroupTest : public TestSupport::HostTest {
protected:
    // Reads the parameter the host holds at that index, with the input layer as index 0.
    const Sim::Param& param(int index) { return scope.effect().param(index); }

    Sim::CommandScope scope{host};
};

TEST_F(ParamGroupTest, CommonShapeAndEffectorGroupsKeepTheirIdentifiersAndFlags) {
    ASSERT_EQ(Common::CommonParamsSetup(scope.inData(), 7), PF_Err_NONE);
    ASSERT_EQ(Common::ShapeParamsSetup(scope.inData(), 2), PF_Err_NONE);  // the identifier need not be the slot
    ASSERT_EQ(Common::EffectorParamsSetup(scope.inData(), 40), PF_Err_NONE);
    struct Expected {
        const char* name;
        PF_ParamType type;
        int id;
        PF_ParamFlags flags;
        const char* items;
        A_long dephault;
    };
    // Flags are compared as raw numbers; the popups' choice counts, 10 and 4, are checked below.
    const Expected expected[] = {
        {"Molecule ID", PF_Param_POPUP, 7, 34,
         "Molecule 1|Molecule 2|Molecule 3|Molecule 4|Molecule 5|Molecule 6|Molecule 7|Molecule 8|Molecule 9|Molecule 10",
         1},
        {"On", PF_Param_CHECKBOX, 2, 0, "", 1},
        {"New Group", PF_Param_CHECKBOX, 3, 2, "", 0},
        {"Target", PF_Param_POPUP, 40, 34, "Last Atom|Last Group(Parent)|Last Group(Copy)|All Groups", 2},
    };
    // The input layer plus exactly the four expected parameters: no setup added anything else.
    ASSERT_EQ(scope.effect().params().size(), 1 + std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        // Slot i + 1, since the three setups append in call order after the input layer.
        const Sim::Param& p = param(static_cast<int>(i) + 1);
        SCOPED_TRACE(e.name);
        EXPECT_STREQ(p.def.name, e.name);
        EXPECT_EQ(p.def.param_type, e.type);
        EXPECT_EQ(p.def.uu.id, e.id);
        EXPECT_EQ(p.def.flags, e.flags);
        EXPECT_EQ(p.def.ui_flags, 0);
        EXPECT_EQ(p.itemText, e.items);
        if (e.type == PF_Param_POPUP) {
            EXPECT_EQ(p.def.u.pd.dephault, e.dephault);
            // Only the "Molecule ID" popup, identifier 7, has ten choices.
            EXPECT_EQ(p.def.u.pd.num_choices, e.type == PF_Param_POPUP && e.id == 7 ? 10 : 4);
        } else {
            EXPECT_EQ(p.def.u.bd.dephault, e.dephault);
        }
    }
}

TEST_F(ParamGroupTest, WipeGroupAddsTwelveMembersInParameterOrder) {
    ASSERT_EQ(Common::WipeParamsSetup(scope.inData(), kFirst), PF_Err_NONE);
    // Twelve members follow the input layer and nothing more.
    ASSERT_EQ(scope.effect().params().size(), 1u + Common::kWipeParamCount);
    const char* names[] = {"Wipe Completion", "Wipe Delay", "Wipe Type", "Wipe Division Number",
                           "Wipe Alignment", "Wipe Direction", "Wipe Center X", "Wipe Center Y",
                           "Wipe Order", "Wipe Order Seed", "Wipe Easing Type", "Wipe Easing Mode"};
    for (int pos = 0; pos < Common::kWipeParamCount; ++pos) {
        const Sim::Param& p = param(kFirst + pos);
        EXPECT_STREQ(p.def.name, names[pos]);
        // Each member's identifier equals its slot because the group starts at kFirst with
        // identifier kFirst.
        EXPECT_EQ(p.def.uu.id, kFirst + pos);
        EXPECT_EQ(p.def.flags, PF_ParamFlag_COLLAPSE_TWIRLY) << names[pos];
    }

    struct Percent {
        int pos;
        float dephault, validMin, validMax, sliderMin, sliderMax;
    };
    // Valid ranges can be wider than slider ranges: a delay up to 10000 % and a centre from -10000
    // % to 10000 % can be typed, while the sliders span 0 to 100.
    const Percent percents[] = {{Common::kWipeCompletion, 0, 0, 100, 0, 100},
                                {Common::kWipeDelay, 0, 0, 10000, 0, 100},
                                {Common::kWipeAlignment, 0, 0, 100, 0, 100},
                                {Common::kWipeCenterX, 50, -10000, 10000, 0, 100},
                                {Common::kWipeCenterY, 50, -10000, 10000, 0, 100}};
    for (const Percent& e : percents) {
        const PF_FloatSliderDef& fs = param(kFirst + e.pos).def.u.fs_d;
        SCOPED_TRACE(names[e.pos]);
        EXPECT_EQ(param(kFirst + e.pos).def.param_type, PF_Param_FLOAT_SLIDER);
        EXPECT_EQ(fs.value, e.dephault);
        EXPECT_EQ(fs.dephault, e.dephault);
        EXPECT_EQ(fs.valid_min, e.validMin);
        EXPECT_EQ(fs.valid_max, e.validMax);
        EXPECT_EQ(fs.slider_min, e.sliderMin);
        EXPECT_EQ(fs.slider_max, e.sliderMax);
        EXPECT_EQ(fs.precision, 1);
        EXPECT_EQ(fs.display_flags, PF_ValueDisplayFlag_PERCENT);
        EXPECT_EQ(fs.curve_tolerance, 0.05f);
        EXPECT_FALSE(fs.useExponent);
    }

    struct Slider {
        int pos;
        A_long dephault, validMin, validMax, sliderMin, sliderMax;
    };
    // Division Number is valid from 1 to 1000 with a slider from 1 to 10; Order Seed from 0 to
    // 1000000 with a slider from 0 to 10.
    const Slider sliders[] = {{Common::kWipeDivisionNumber, 1, 1, 1000, 1, 10},
                              {Common::kWipeOrderSeed, 0, 0, 1000000, 0, 10}};
    for (const Slider& e : sliders) {
        const PF_SliderDef& sd = param(kFirst + e.pos).def.u.sd;
        EXPECT_EQ(param(kFirst + e.pos).def.param_type, PF_Param_SLIDER);
        EXPECT_EQ(sd.dephault, e.dephault);
        EXPECT_EQ(sd.valid_min, e.validMin);
        EXPECT_EQ(sd.valid_max, e.validMax);
        EXPECT_EQ(sd.slider_min, e.sliderMin);
        EXPECT_EQ(sd.slider_max, e.sliderMax);
    }

    const Sim::Param& direction = param(kFirst + Common::kWipeDirection);
    EXPECT_EQ(direction.def.param_type, PF_Param_ANGLE);
    // Angles are fixed point with 65536 units per degree, so the default is 90 degrees.
    EXPECT_EQ(direction.def.u.ad.dephault, 90 * 65536);

    struct Popup {
        int pos;
        const char* items;
        A_short choices;
    };
    const Popup popups[] = {{Common::kWipeType, "Linear|Radial|Angular", 3},
                            {Common::kWipeOrder, "Normal|Inverse|Random", 3},
                            {Common::kWipeEasingType, "Linear|Quad|Cubic|Quart|Quint|Expo|Circ|Sine|Bounce", 9},
                            {Common::kWipeEasingMode, "In|Out|InOut", 3}};
    for (const Popup& e : popups) {
        const Sim::Param& p = param(kFirst + e.pos);
        EXPECT_EQ(p.def.param_type, PF_Param_POPUP);
        EXPECT_EQ(p.itemText, e.items);
        EXPECT_EQ(p.def.u.pd.num_choices, e.choices);
        // Every popup starts at its first item, value 1.
        EXPECT_EQ(p.def.u.pd.dephault, 1);
    }
}

TEST_F(ParamGroupTest, SetupStopsAtTheFirstFailedAddition) {
    // The third AddParam call fails with out-of-memory.
    host.faults().failCall(Sim::Call::AddParam, 3, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(Common::WipeParamsSetup(scope.inData(), kFirst), PF_Err_OUT_OF_MEMORY);
    // Setup makes no further call after the failure: three calls, the last one failing.
    EXPECT_EQ(host.faults().callCount(Sim::Call::AddParam), 3);
    EXPECT_EQ(scope.effect().params().size(), 3u);  // input layer and the two added before the failure
}

class WipeUpdateTest : public TestSupport::HostTest {
protected:
    // Sets up the wipe group once on effect; each update then reads it through its own command
    // scope.
    void SetUp() override {
        Sim::CommandScope setup(host, &effect);
        ASSERT_EQ(Common::WipeParamsSetup(setup.inData(), kFirst), PF_Err_NONE);
    }

    // Runs the update with the given "Wipe Type" and returns the greyed state of
    // direction, centre X and centre Y as the host holds them afterwards ('-' unchanged).
    std::string update(double wipeType, PF_Err expected = PF_Err_NONE) {
        // Sets "Wipe Type" to a constant before the scope reads parameters, and clears the log so
        // that only this update's UI changes count.
        effect.param(kFirst + Common::kWipeType).value.setConstant({wipeType});
        host.records().paramUiUpdates.clear();
        Sim::CommandScope scope(host, &effect);
        AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
        EXPECT_EQ(Common::WipeUpdateParams(0, scope.inData(), suites, scope.params(), kFirst), expected);
        std::string state;
        for (int pos : {Common::kWipeDirection, Common::kWipeCenterX, Common::kWipeCenterY}) {
            char c = '-';
            for (const Sim::ParamUiUpdate& u : host.records().paramUiUpdates) {
                // The last record for a member wins; a member that is never updated stays '-'.
                if (u.index == kFirst + pos) c = (u.uiFlags & PF_PUI_DISABLED) ? 'g' : 'e';
            }
            state += c;
        }
        return state;
    }

    Sim::EffectInstance effect{nullptr};
};

TEST_F(WipeUpdateTest, GreysTheMembersTheWipeTypeDoesNotUse) {
    EXPECT_EQ(update(1), "egg");  // linear: direction only
    EXPECT_EQ(update(2), "gee");  // radial: centre only
    EXPECT_EQ(update(3), "eee");  // angular: both
    // Types 0 and 4 are outside 1 to 3 and touch no member.
    EXPECT_EQ(update(0), "---");
    EXPECT_EQ(update(4), "---");
    // Each update clears the log first, so this shows that the last call, with type 4, made no UI
    // update.
    EXPECT_EQ(host.records().paramUiUpdates.size(), 0u);
}

TEST_F(WipeUpdateTest, StopsAtTheFirstFailedUpdate) {
    // The second UpdateParamUI call fails.
    host.faults().failCall(Sim::Call::UpdateParamUI, 2);
    // Radial greys direction first and that update is recorded; after the failing call no further
    // update is recorded.
    EXPECT_EQ(update(2, PF_Err_INTERNAL_STRUCT_DAMAGED), "g--");
}

TEST_F(WipeUpdateTest, AGroupOutsideTheParametersIsAnError) {
    Sim::CommandScope scope(host, &effect);
    AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
    // The twelve members fit only from slot 1. At -1 the group starts before the parameters. From
    // 2 its last member would be slot 13, one past the 13 slots held, and 1000 is far outside.
    for (int first : {-1, 2, 1000}) {
        EXPECT_EQ(Common::WipeUpdateParams(0, scope.inData(), suites, scope.params(), first), PF_Err_INVALID_INDEX)
            << first;
    }
    // A null parameter array gets the same error.
    EXPECT_EQ(Common::WipeUpdateParams(0, scope.inData(), suites, nullptr, kFirst), PF_Err_INVALID_INDEX);
    // An invalid group is rejected before any member is updated.
    EXPECT_TRUE(host.records().paramUiUpdates.empty());
}

TEST(BlendingMode, MapsPopupItemsOntoTheBlendTable) {
    // Values 1 and 2 share entry 0, as do 8 and 9 (7), 11 and 12 (9), and 16 and 17 (13).
    const int expected[] = {0, 0, 2, 3, 4, 5, 6, 7, 7, 8, 9, 9, 10, 11, 12, 13, 13, 14, 15, 16};
    for (int value = 1; value <= 20; ++value) {
        EXPECT_EQ(Common::convertBlendingMode(value), expected[value - 1]) << value;
    }
    // Values outside 1 to 20, including both int extremes, give 0; the minimum is written as
    // -2147483647 - 1 because 2147483648 does not fit an int.
    for (int value : {0, 21, -1, -2147483647 - 1, 2147483647}) EXPECT_EQ(Common::convertBlendingMode(value), 0);
}

}  // namespace
