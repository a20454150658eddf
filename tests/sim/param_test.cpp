// Parameter values: keyframe interpolation and the conversions at check-out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "sim/command_scope.h"
#include "support/sim_support.h"

namespace {

using Sim::Interpolation;
using Sim::Keyframe;
using Sim::ParamValue;

// A value built from a plain vector has no keyframes, so at() is expected to return that vector
// for any time, even one before zero.
TEST(ParamValueTest, ConstantWithoutKeyframes) {
    const ParamValue value({3.0, 4.0});
    EXPECT_FALSE(value.animated());
    EXPECT_EQ(value.at(-100.0), (std::vector<double>{3.0, 4.0}));
}

TEST(ParamValueTest, LinearAndHoldKeyframes) {
    ParamValue value;
    // The keyframes are expected to be sorted by time whatever order they are given in. The mode
    // on each keyframe governs the span after it, up to the next keyframe.
    value.setKeyframes({{2.0, {20.0, 0.0}, Interpolation::Hold},
                        {0.0, {0.0, 100.0}, Interpolation::Linear},  // given out of order
                        {3.0, {30.0, 30.0}, Interpolation::Linear}});
    struct Case {
        double time;
        std::vector<double> expected;
    };
    // Before the first keyframe and at it, the value is the first keyframe's. At 0.5 the Linear
    // span from 0 to 2 is a quarter done, giving 0 + 0.25 × 20 = 5 and 100 − 0.25 × 100 = 75. At
    // 1.5 it is three quarters done, giving 15 and 25. From 2 up to 2.99 the Hold keyframe keeps
    // {20, 0}, and from 3 on the last value holds.
    for (const Case& c : {Case{-1.0, {0.0, 100.0}}, Case{0.0, {0.0, 100.0}}, Case{0.5, {5.0, 75.0}},
                          Case{1.5, {15.0, 25.0}}, Case{2.0, {20.0, 0.0}}, Case{2.99, {20.0, 0.0}},
                          Case{3.0, {30.0, 30.0}}, Case{9.0, {30.0, 30.0}}}) {
        // Streaming the time into the failure message shows which case failed.
        EXPECT_EQ(value.at(c.time), c.expected) << c.time;
    }
    // Kinds that cannot interpolate hold every keyframe.
    EXPECT_EQ(value.at(0.5, false), (std::vector<double>{0.0, 100.0}));
    // A NaN time is expected to give the first keyframe's value rather than an interpolated one.
    EXPECT_EQ(value.at(std::nan("")), (std::vector<double>{0.0, 100.0}));
}

TEST(ParamValueTest, SetKeyframeReplacesTheOneAtTheSameTime) {
    ParamValue value;
    value.setKeyframe(1.0, {1.0});
    value.setKeyframe(0.0, {0.0});
    // This call has the same time as the first one, so it replaces that keyframe's value and mode
    // instead of adding a third; two keyframes remain, and the one at time 1 sorts second.
    value.setKeyframe(1.0, {5.0}, Interpolation::Hold);
    ASSERT_EQ(value.keyframes().size(), 2u);
    EXPECT_EQ(value.keyframes()[1].value, std::vector<double>{5.0});
    // The keyframe at 0 was set without a mode and still interpolates, so halfway to the replaced
    // value gives (0 + 5) / 2 = 2.5. The Hold on the later keyframe only governs times after 1.
    EXPECT_EQ(value.at(0.5), std::vector<double>{2.5});
    // Setting a constant drops the keyframes, so the value is no longer animated.
    value.setConstant({7.0});
    EXPECT_FALSE(value.animated());
}

// The definition is zero-filled first and at most size − 1 bytes of the name are copied, so the
// name's last byte stays NUL and a longer name is cut.
PF_ParamDef defOf(PF_ParamType type, const char* name) {
    PF_ParamDef def{};
    def.param_type = type;
    std::strncpy(def.name, name, sizeof def.name - 1);
    return def;
}

// Each case holds the doubles stored for a parameter, its type, and a check of the fields
// deliverValue writes. The what text also serves as the def's name and as the failure message.
struct Delivery {
    const char* what;
    PF_ParamType type;
    std::vector<double> stored;
    // Checks the delivered definition.
    bool (*check)(const PF_ParamDef&);
};

TEST(ParamDeliveryTest, ConvertsStoredDoublesToTheHostsUnits) {
    // Angle, point and fixed slider use 16.16 fixed point: 45.5 × 65536 = 45 × 65536 + 32768, 10.5
    // × 65536 = 688128, −3.25 × 65536 = −212992, and 0.5 gives 32768. The tiny angle −0.00001 ×
    // 65536 ≈ −0.66 is expected as −1, so it is rounded rather than cut toward zero. A huge point
    // coordinate clamps to 2147483647 and NaN becomes 0. A slider value of −2.5 gives −3, a
    // checkbox value of 0.3 gives 1, and float and 3-D values keep the double.
    const Delivery cases[] = {
        {"angle 45.5 degrees", PF_Param_ANGLE, {45.5}, [](const PF_ParamDef& d) { return d.u.ad.value == 45 * 65536 + 32768; }},
        {"angle rounds half up", PF_Param_ANGLE, {-0.00001}, [](const PF_ParamDef& d) { return d.u.ad.value == -1; }},
        {"point to 16.16", PF_Param_POINT, {10.5, -3.25},
         [](const PF_ParamDef& d) { return d.u.td.x_value == 688128 && d.u.td.y_value == -212992; }},
        {"huge point clamps", PF_Param_POINT, {1e12, std::nan("")},
         [](const PF_ParamDef& d) { return d.u.td.x_value == 2147483647 && d.u.td.y_value == 0; }},
        {"colour to bytes", PF_Param_COLOR, {1.0, 0.5, 1.2, -0.1},
         [](const PF_ParamDef& d) {
             // Colour doubles are read as alpha, red, green, blue and scaled by 255. So 0.5 × 255
             // = 127.5 gives 128, while 1.2 and −0.1 clamp to 255 and 0.
             return d.u.cd.value.alpha == 255 && d.u.cd.value.red == 128 && d.u.cd.value.green == 255 &&
                    d.u.cd.value.blue == 0;
         }},
        {"slider rounds half away from zero", PF_Param_SLIDER, {-2.5}, [](const PF_ParamDef& d) { return d.u.sd.value == -3; }},
        {"popup", PF_Param_POPUP, {3.0}, [](const PF_ParamDef& d) { return d.u.pd.value == 3; }},
        {"checkbox", PF_Param_CHECKBOX, {0.3}, [](const PF_ParamDef& d) { return d.u.bd.value == 1; }},
        {"float slider keeps the double", PF_Param_FLOAT_SLIDER, {0.1}, [](const PF_ParamDef& d) { return d.u.fs_d.value == 0.1; }},
        {"3-D point keeps doubles", PF_Param_POINT_3D, {1.5, 2.5, -3.5},
         [](const PF_ParamDef& d) { return d.u.point3d_d.z_value == -3.5 && d.u.point3d_d.x_value == 1.5; }},
        {"fixed slider", PF_Param_FIX_SLIDER, {0.5}, [](const PF_ParamDef& d) { return d.u.fd.value == 32768; }},
    };
    for (const Delivery& c : cases) {
        PF_ParamDef def = defOf(c.type, c.what);
        // Writes the stored doubles into the union member of def that matches the type defOf gave
        // it.
        Sim::deliverValue(c.stored, def);
        EXPECT_TRUE(c.check(def)) << c.what;
    }
}

// Round trip: valueOfDef reads a def's value as doubles and deliverValue writes it back. The test
// expects every byte of the union restored.
TEST(ParamDeliveryTest, AddedValuesComeBackUnchanged) {
    PF_ParamDef point = defOf(PF_Param_POINT, "Point");
    point.u.td.x_value = 10 * 65536;
    point.u.td.y_value = -3 * 65536;
    PF_ParamDef color = defOf(PF_Param_COLOR, "Color");
    color.u.cd.value = {255, 1, 128, 254};
    PF_ParamDef angle = defOf(PF_Param_ANGLE, "Angle");
    angle.u.ad.value = 2981888;  // 45.5 degrees
    for (const PF_ParamDef& added : {point, color, angle}) {
        PF_ParamDef delivered = added;
        // Zeroing the union first means any field left unwritten shows up as a difference in the
        // memcmp.
        std::memset(&delivered.u, 0, sizeof delivered.u);
        Sim::deliverValue(Sim::valueOfDef(added), delivered);
        EXPECT_EQ(std::memcmp(&delivered.u, &added.u, sizeof added.u), 0) << added.name;
    }
}

// The fixture takes the host it works with from TestSupport::HostTest.
class CheckoutTest : public TestSupport::HostTest {};

TEST_F(CheckoutTest, ParametersAreKeptAsAddedAndCheckedOutAtTheAskedTime) {
    Sim::CommandScope setup(host);
    PF_InData* in = setup.inData();
    PF_ParamDef popup = defOf(PF_Param_POPUP, "Mode");
    popup.uu.id = 7;
    popup.u.pd.num_choices = 3;
    popup.u.pd.dephault = popup.u.pd.value = 2;
    popup.u.pd.namesptr = "A|B|C";
    PF_ParamDef twin = defOf(PF_Param_SLIDER, "Mode");  // same name and identifier: allowed
    twin.uu.id = 7;
    twin.u.sd.value = 5;
    // An index of −1 appends the parameter, and a second one with the same name and identifier is
    // accepted.
    ASSERT_EQ(in->inter.add_param(in->effect_ref, -1, &popup), PF_Err_NONE);
    ASSERT_EQ(in->inter.add_param(in->effect_ref, -1, &twin), PF_Err_NONE);
    // Type 16 is not a recognised parameter type, so it is refused and nothing is added.
    PF_ParamDef unknown = defOf(16, "Bad");
    EXPECT_EQ(in->inter.add_param(in->effect_ref, -1, &unknown), PF_Err_UNRECOGNIZED_PARAM_TYPE);
    // Index 9 lies past the end, so this add is refused too, leaving three parameters.
    EXPECT_EQ(in->inter.add_param(in->effect_ref, 9, &twin), PF_Err_INVALID_INDEX);

    Sim::EffectInstance& effect = setup.effect();
    ASSERT_EQ(effect.params().size(), 3u);  // the input layer first
    // With two parameters named Mode, the lookup is expected to return the first, at index 1.
    EXPECT_EQ(effect.findParam("Mode"), 1);
    EXPECT_EQ(effect.param(1).itemText, "A|B|C");
    // The popup's item names are kept in itemText and the stored def's pointer is cleared.
    // Checkout later hands back a pointer to the kept text.
    EXPECT_EQ(effect.param(1).def.u.pd.namesptr, nullptr);
    // These keyframes replace the 5 the slider was added with, running from 0 at 0 s to 10 at 1 s.
    effect.param(2).value.setKeyframes({{0.0, {0.0}}, {1.0, {10.0}}});

    PF_ParamDef got{};
    // The time is what_time / time_scale = 15 / 30 = 0.5 s, so the linear keyframes give 5. The
    // identifier 7 comes back with the def.
    ASSERT_EQ(in->inter.checkout_param(in->effect_ref, 2, 15, 1, 30, &got), PF_Err_NONE);  // 0.5 s
    EXPECT_EQ(got.u.sd.value, 5);
    EXPECT_EQ(got.uu.id, 7);
    EXPECT_EQ(in->inter.checkin_param(in->effect_ref, &got), PF_Err_NONE);
    ASSERT_EQ(in->inter.checkout_param(in->effect_ref, 1, 0, 1, 30, &got), PF_Err_NONE);
    EXPECT_STREQ(got.u.pd.namesptr, "A|B|C");
    EXPECT_EQ(got.u.pd.value, 2);
    EXPECT_EQ(in->inter.checkin_param(in->effect_ref, &got), PF_Err_NONE);

    // Index 3 lies past the three parameters. A time scale of 0 cannot divide a time, so that call
    // is refused.
    EXPECT_EQ(in->inter.checkout_param(in->effect_ref, 3, 0, 1, 30, &got), PF_Err_INVALID_INDEX);
    EXPECT_EQ(in->inter.checkout_param(in->effect_ref, 1, 0, 1, 0, &got), PF_Err_BAD_CALLBACK_PARAM);
    const auto& records = host.records().checkouts;
    // All four checkout calls are recorded, the refused ones included, each with its index, time,
    // result and whether it was checked in.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].index, 2);
    EXPECT_EQ(records[0].time, 15);
    EXPECT_TRUE(records[0].checkedIn);
    EXPECT_EQ(records[2].result, PF_Err_INVALID_INDEX);
}

TEST_F(CheckoutTest, LayerParametersArriveAsWorldsAndMustBeCheckedIn) {
    Sim::Project project;
    Sim::Composition& comp = project.addComposition(8, 6);
    // Composition layer 1 is the effect's own layer. Layer 2, made 4 by 3 with green at 1, is the
    // one the parameter selects.
    Sim::Layer& own = comp.addSolidLayer("own", {1, 1, 0, 0});
    comp.addSolidLayer("other", {1, 0, 1, 0}, 4, 3);
    Sim::EffectInstance effect(nullptr);
    PF_ParamDef layer = defOf(PF_Param_LAYER, "Layer");
    ASSERT_TRUE(effect.addParam(layer));
    effect.param(1).value.setConstant({2.0});  // composition layer 2

    Sim::CommandSetup setup;
    setup.layer = &own;
    // The command's depth decides the depth of the delivered world: 16 bits, where a full channel
    // reads 32768.
    setup.depth = Sim::BitDepth::Sixteen;
    Sim::CommandScope scope(host, &effect, setup);
    PF_InData* in = scope.inData();
    PF_ParamDef got{};
    ASSERT_EQ(in->inter.checkout_param(in->effect_ref, 1, 0, 1, 30, &got), PF_Err_NONE);
    ASSERT_NE(got.u.ld.data, nullptr);
    EXPECT_EQ(got.u.ld.width, 4);
    EXPECT_EQ(Sim::depthOf(got.u.ld), Sim::BitDepth::Sixteen);
    EXPECT_EQ(reinterpret_cast<const PF_Pixel16*>(got.u.ld.data)->green, 32768);
    // The layer checkout stays outstanding until it is checked in.
    EXPECT_EQ(host.records().outstandingCheckouts(), 1);
    PF_ParamDef copy = got;  // a copy checks in too
    // Check-in goes by the def's contents, not its address: the copy is accepted, and the original
    // is then refused as already in.
    EXPECT_EQ(in->inter.checkin_param(in->effect_ref, &copy), PF_Err_NONE);
    EXPECT_EQ(in->inter.checkin_param(in->effect_ref, &got), PF_Err_BAD_CALLBACK_PARAM);  // already in
    host.records().hostMessages.clear();

    effect.param(1).value.setConstant({0.0});  // no layer
    ASSERT_EQ(in->inter.checkout_param(in->effect_ref, 1, 0, 1, 30, &got), PF_Err_NONE);
    // A value of 0 selects no layer, yet the checkout still succeeds with a null world and the
    // check-in is still accepted.
    EXPECT_EQ(got.u.ld.data, nullptr);
    EXPECT_EQ(in->inter.checkin_param(in->effect_ref, &got), PF_Err_NONE);
}

TEST_F(CheckoutTest, AFailedCheckoutDeliversZeroAndNeedsNoCheckin) {
    Sim::CommandScope scope(host);
    PF_InData* in = scope.inData();
    PF_ParamDef slider = defOf(PF_Param_SLIDER, "S");
    slider.u.sd.value = 9;
    ASSERT_EQ(in->inter.add_param(in->effect_ref, -1, &slider), PF_Err_NONE);
    // The second CheckoutParam call fails with out of memory, while the first runs normally.
    host.faults().failCall(Sim::Call::CheckoutParam, 2, PF_Err_OUT_OF_MEMORY);
    PF_ParamDef got{};
    ASSERT_EQ(in->inter.checkout_param(in->effect_ref, 1, 0, 1, 30, &got), PF_Err_NONE);
    EXPECT_EQ(in->inter.checkin_param(in->effect_ref, &got), PF_Err_NONE);
    // Putting 1 in the def shows that the failed checkout overwrites the value with zero rather
    // than leaving it alone.
    got.u.sd.value = 1;
    EXPECT_EQ(in->inter.checkout_param(in->effect_ref, 1, 0, 1, 30, &got), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(got.u.sd.value, 0);
    // Both calls reach the fault counter, the failing one included, and no check-in follows the
    // failure.
    EXPECT_EQ(host.faults().callCount(Sim::Call::CheckoutParam), 2);
}

}  // namespace
