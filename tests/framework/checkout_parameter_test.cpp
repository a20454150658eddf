/*
 * Exercises parameter checkout and conversion against a simulated effect whose parameters, added
 * in SetUp, each hold one fixed value at the position named by Index. The single-value helpers are
 * checked for conversion (scale factors, degrees to radians, an 8-bit colour channel to float) and
 * for writing a cleared value when the host refuses the checkout. checkoutParams reads a list of
 * definitions into union values, skips kinds with no value and stops at the first error.
 * copyParams converts PF_ParamDef pointers that are already checked out, without calling the host.
 * grayOutParameter is checked to change only the disabled UI flag, and each checkout test ends by
 * asserting nothing is left checked out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "orvane/parameter/checkout.h"
#include "orvane/plugin/parameter.h"
#include "sim/command_scope.h"
#include "sim/faults.h"
#include "sim/host.h"

namespace {

using namespace Orvane::Plugin;

// An effect whose parameters, after the input layer, are one of each value kind.
enum Index { kInput, kSlider, kCheckbox, kPopup, kFloat, kAngle, kPoint, kPoint3D, kColor, kPath, kCount };

// Sets only kind and index; value-initialisation leaves every other field zero.
ParameterDef def(int32_t kind, int32_t index) {
    ParameterDef d{};
    d.kind = kind;
    d.index = index;
    return d;
}

class CheckoutTest : public testing::Test {
protected:
    void SetUp() override {
        // Appends one parameter and gives it a constant value. A failed ASSERT_TRUE inside the
        // lambda returns from the lambda only, so SetUp still goes on to the next add.
        const auto add = [&](PF_ParamType type, std::vector<double> value) {
            PF_ParamDef def{};
            def.param_type = type;
            ASSERT_TRUE(scope.effect().addParam(def));
            scope.effect().params().back().value.setConstant(std::move(value));
        };
        // Parameters are appended after the input layer in Index order, so this first one lands at
        // kSlider (1) and the last at kPath.
        add(PF_Param_SLIDER, {42});
        add(PF_Param_CHECKBOX, {1});
        add(PF_Param_POPUP, {3});
        add(PF_Param_FLOAT_SLIDER, {0.1});
        add(PF_Param_ANGLE, {90.5});
        add(PF_Param_POINT, {12.25, -3.5});
        add(PF_Param_POINT_3D, {1.5, 2.5, -3.5});
        add(PF_Param_COLOR, {1.0, 1.0, 0.5, 0.0});
        add(PF_Param_PATH, {2});
    }

    // The number of host checkouts not yet checked back in.
    int outstanding() { return host.records().outstandingCheckouts(); }

    Sim::Host host;
    Sim::CommandScope scope{host};
};

TEST_F(CheckoutTest, SingleCheckoutsConvertAndCheckBackIn) {
    PF_InData* in = scope.inData();
    int slider = 0, popup = 0;
    unsigned path = 0;
    bool box = false;
    double degrees = 0, radians = 0, real = 0;
    float realFloat = 0;
    Orvane::Color<float> color;
    Orvane::Vector2<double> point;
    Orvane::Vector3<float> point3D;
    EXPECT_EQ(Orvane::checkoutSliderParam(in, kSlider, slider), PF_Err_NONE);
    EXPECT_EQ(Orvane::checkoutCheckboxParam(in, kCheckbox, box), PF_Err_NONE);
    EXPECT_EQ(Orvane::checkoutPopupParam(in, kPopup, popup), PF_Err_NONE);
    // The last argument is a scale factor: the stored 0.1 times 3.0.
    EXPECT_EQ(Orvane::checkoutFloatParam(in, kFloat, real, 3.0), PF_Err_NONE);
    // The float overload converts 0.1 to float before scaling, so the expectation is 0.1f * 3.0f
    // rather than float(0.3).
    EXPECT_EQ(Orvane::checkoutFloatParam(in, kFloat, realFloat, 3.0f), PF_Err_NONE);
    EXPECT_EQ(Orvane::checkoutAngleParam(in, kAngle, degrees, false), PF_Err_NONE);
    // true asks for radians, so 90.5 is multiplied by pi/180.
    EXPECT_EQ(Orvane::checkoutAngleParam(in, kAngle, radians, true), PF_Err_NONE);
    EXPECT_EQ(Orvane::checkoutPointParam(in, kPoint, point), PF_Err_NONE);
    EXPECT_EQ(Orvane::checkoutPoint3DParam(in, kPoint3D, point3D), PF_Err_NONE);
    EXPECT_EQ(Orvane::checkoutColorParam(in, kColor, color), PF_Err_NONE);
    EXPECT_EQ(Orvane::checkoutPathParam(in, kPath, path), PF_Err_NONE);

    EXPECT_EQ(slider, 42);
    EXPECT_TRUE(box);
    EXPECT_EQ(popup, 3);
    EXPECT_EQ(real, 0.1 * 3.0);
    EXPECT_EQ(realFloat, 0.1f * 3.0f);  // converted first, scaled in single precision
    EXPECT_EQ(degrees, 90.5);
    EXPECT_EQ(radians, 90.5 * 0.017453292519943295);
    EXPECT_EQ(point, Orvane::Vector2<double>(12.25, -3.5));
    EXPECT_EQ(point3D, Orvane::Vector3<float>(1.5f, 2.5f, -3.5f));
    // The 0.5 channel comes back as 128/255, so it reaches the plug-in as an 8-bit value rounded
    // to 128.
    EXPECT_EQ(color, Orvane::Color<float>(1.0f, 1.0f, 128 / 255.0f, 0.0f));
    EXPECT_EQ(path, 2u);
    EXPECT_EQ(outstanding(), 0);
}

TEST_F(CheckoutTest, AFailedCheckoutWritesTheClearedValue) {
    // Every checkout call now fails with PF_Err_INVALID_INDEX.
    host.faults().failAllCalls(Sim::Call::CheckoutParam, PF_Err_INVALID_INDEX);
    int slider = 5;
    double angle = 5;
    Orvane::Color<float> color(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(Orvane::checkoutSliderParam(scope.inData(), kSlider, slider), PF_Err_INVALID_INDEX);
    EXPECT_EQ(Orvane::checkoutAngleParam(scope.inData(), kAngle, angle, true), PF_Err_INVALID_INDEX);
    EXPECT_EQ(Orvane::checkoutColorParam(scope.inData(), kColor, color), PF_Err_INVALID_INDEX);
    EXPECT_EQ(slider, 0);
    EXPECT_EQ(angle, 0.0);
    // The cleared colour is not all zeros: its first component is 1.
    EXPECT_EQ(color, Orvane::Color<float>(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(outstanding(), 0);
}

TEST_F(CheckoutTest, CheckoutParamsReadsOnlyKindsWithAValue) {
    // kKindNone (the input layer) and the unknown kind 9 have no value; neither is checked out nor
    // written, which the -77 sentinels show.
    const ParameterDef defs[] = {def(kKindInteger, kSlider), def(kKindNone, kInput), def(kKindAngle, kAngle),
                                 def(kKindColor, kColor), def(9, kSlider)};
    ParameterUnionValue values[5];
    for (ParameterUnionValue& v : values) v = ParameterUnionValue::fromInteger(-77);
    EXPECT_EQ(checkoutParams(scope.inData(), defs, 5, values), PF_Err_NONE);
    EXPECT_EQ(values[0].integer, 42);
    EXPECT_EQ(values[1].integer, -77);
    EXPECT_EQ(values[2].real, 90.5);
    EXPECT_EQ(values[3].color.green, 128 / 255.0f);
    EXPECT_EQ(values[4].integer, -77);
    // Only the slider, angle and colour are checked out, in definition order, so the second
    // recorded checkout is the angle.
    ASSERT_EQ(host.records().checkouts.size(), 3u);
    EXPECT_EQ(host.records().checkouts[1].index, kAngle);
    EXPECT_EQ(outstanding(), 0);
}

TEST_F(CheckoutTest, CheckoutParamsStopsCheckingOutAtTheFirstError) {
    const ParameterDef defs[] = {def(kKindInteger, kSlider), def(kKindPopup, kPopup), def(kKindCheckbox, kCheckbox)};
    ParameterUnionValue values[3];
    for (ParameterUnionValue& v : values) v = ParameterUnionValue::fromInteger(-77);
    // Makes only the second checkout call fail; the call count of 2 afterwards shows the checkbox
    // is never attempted.
    host.faults().failCall(Sim::Call::CheckoutParam, 2, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(checkoutParams(scope.inData(), defs, 3, values), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(values[0].integer, 42);
    EXPECT_EQ(values[1].integer, -77);
    EXPECT_EQ(values[2].integer, -77);
    EXPECT_EQ(host.faults().callCount(Sim::Call::CheckoutParam), 2);
    // The slider checked out before the failure is still checked back in.
    EXPECT_EQ(outstanding(), 0);
}

TEST(CopyParams, ConvertsTheCommandsParametersByKind) {
    PF_ParamDef slider{}, box{}, angle{}, point{}, color{}, path{};
    slider.u.sd.value = -12;
    box.u.bd.value = 2;
    // Angles are fixed point at 65536 per degree: -45 * 65536 - 32768 reads as -45.5.
    angle.u.ad.value = -45 * 65536 - 32768;
    // Point coordinates use the same 16.16 form: 3 * 65536 + 16384 is 3.25, and -65536 is -1.0.
    point.u.td.x_value = 3 * 65536 + 16384;
    point.u.td.y_value = -65536;
    // PF_Pixel is ordered alpha, red, green, blue, so red 255 becomes 1.0f and green 51 becomes
    // 51/255.
    color.u.cd.value = PF_Pixel{0, 255, 51, 0};
    // Marked as a path, this parameter yields its path_id of 9 even though its definition asks for
    // an integer.
    path.param_type = PF_Param_PATH;
    path.u.path_d.path_id = 9;
    // Slot 0 is null and is paired with kKindNone, so copyParams must not read a parameter for
    // that kind.
    PF_ParamDef* params[] = {nullptr, &slider, &box, &angle, &point, &color, &path};
    const ParameterDef defs[] = {def(kKindNone, 0),  def(kKindInteger, 1), def(kKindCheckbox, 2), def(kKindAngle, 3),
                                 def(kKindPoint, 4), def(kKindColor, 5),   def(kKindInteger, 6)};
    ParameterValue values[7]{};
    values[0].value = ParameterUnionValue::fromInteger(-77);
    EXPECT_EQ(copyParams(params, defs, 7, values), PF_Err_NONE);
    EXPECT_EQ(values[0].value.integer, -77);
    // copyParams copies each definition's index and kind into the entry alongside the converted
    // value.
    EXPECT_EQ(values[1].index, 1);
    EXPECT_EQ(values[1].kind, kKindInteger);
    EXPECT_EQ(values[1].value.integer, -12);
    // A stored 2 reads as true, not only 1.
    EXPECT_TRUE(values[2].value.boolean);
    EXPECT_EQ(values[3].value.real, -45.5);
    EXPECT_EQ(values[4].value.point.x, 3.25);
    EXPECT_EQ(values[4].value.point.y, -1.0);
    EXPECT_EQ(values[5].value.color.red, 1.0f);
    EXPECT_EQ(values[5].value.color.green, 51 / 255.0f);
    EXPECT_EQ(values[6].value.integer, 9);
}

// A zero count with null arrays is accepted and leaves the output exactly as it was.
TEST(CopyParams, WithNoDefinitionsWritesNothing) {
    ParameterValue value{5, 6, ParameterUnionValue::fromInteger(7)};
    EXPECT_EQ(copyParams(nullptr, nullptr, 0, &value), PF_Err_NONE);
    EXPECT_EQ(value.index, 5);
    EXPECT_EQ(value.value.integer, 7);
}

TEST_F(CheckoutTest, GrayOutTogglesTheDisabledFlagOnly) {
    AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
    PF_ParamDef** params = scope.params();
    // An unrelated flag is set first so the test shows that it survives both changes.
    params[kSlider]->ui_flags = PF_PUI_NO_ECW_UI;
    ASSERT_EQ(Orvane::grayOutParameter(scope.inData(), suites, params, kSlider, true), PF_Err_NONE);
    EXPECT_EQ(host.records().paramUiUpdates.back().uiFlags, PF_PUI_NO_ECW_UI | PF_PUI_DISABLED);
    // Mimics the host having applied the disabled flag before it is cleared again.
    params[kSlider]->ui_flags |= PF_PUI_DISABLED;
    ASSERT_EQ(Orvane::grayOutParameter(scope.inData(), suites, params, kSlider, false), PF_Err_NONE);
    EXPECT_EQ(host.records().paramUiUpdates.back().uiFlags, PF_PUI_NO_ECW_UI);
    EXPECT_EQ(host.records().paramUiUpdates.back().index, kSlider);
}

}  // namespace
