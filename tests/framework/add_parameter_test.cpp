/*
 * Checks the plug-in's parameter helpers by adding each parameter through a simulated host and
 * reading back what the host stored. Each test turns a ParameterDef into a PF_ParamDef, and values
 * are checked after conversion: 16.16 fixed point for points and angles, 8-bit channels for
 * colours. Popups take their choice count from the valid maximum, names are cut to the name field,
 * and the caller's flags survive. Any error the host gives is passed back unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "orvane/plugin/parameter.h"
#include "sim/command_scope.h"
#include "sim/faults.h"
#include "sim/host.h"
#include "support/pixel_compare.h"

namespace {

using Orvane::Plugin::ParameterDef;
using Orvane::Plugin::ParameterUnionValue;

// The name is copied with snprintf, so a long name is cut to the field and always ends in a nul;
// all other fields start at zero.
ParameterDef definition(const char* name, int index, ParameterUnionValue dephault) {
    ParameterDef def{};
    std::snprintf(def.name, sizeof(def.name), "%s", name);
    def.index = index;
    def.defaultValue = dephault;
    return def;
}

class AddParameterTest : public testing::Test {
protected:
    // Adds through the host and returns the definition as the host stored it.
    template <typename Add>
    Sim::Param add(Add&& adder) {
        PF_ParamDef def{};
        EXPECT_EQ(adder(scope.inData(), def), PF_Err_NONE);
        return scope.effect().params().back();
    }

    // The host is declared before scope because scope is built from it; reordering these members
    // would hand scope an unbuilt host.
    Sim::Host host;
    Sim::CommandScope scope{host};
};

TEST_F(AddParameterTest, PointDefaultsAreWholePixelsTruncatedTowardZero) {
    const ParameterDef center = definition("Center", 3, ParameterUnionValue::fromPoint(10.9, -3.7));
    const Sim::Param& p = add([&](PF_InData* in, PF_ParamDef& d) { return Orvane::Plugin::addPoint(in, d, center, true); });
    EXPECT_EQ(p.def.param_type, PF_Param_POINT);
    EXPECT_EQ(p.def.uu.id, 3);
    EXPECT_STREQ(p.def.name, "Center");
    // 10.9 becomes 10 and -3.7 becomes -3 before scaling by 65536, so the fractional part is
    // dropped toward zero, not rounded.
    EXPECT_EQ(p.def.u.td.x_dephault, 10 * 65536);
    EXPECT_EQ(p.def.u.td.y_dephault, -3 * 65536);
    EXPECT_EQ(p.def.u.td.x_value, 10 * 65536);
    // The last argument of addPoint becomes restrict_bounds.
    EXPECT_TRUE(p.def.u.td.restrict_bounds);
}

TEST_F(AddParameterTest, AnglesAndHugePointsSaturateInsteadOfOverflowing) {
    struct Case {
        double degrees;
        PF_Fixed fixed;
    };
    // 45.5 × 65536 = 2981888 and -90.25 × 65536 = -5914624. -0.00001 gives 0, not -1, so the
    // conversion truncates toward zero. ±1e12 clamp to the int32 limits.
    const Case cases[] = {{45.5, 2981888}, {-0.00001, 0}, {-90.25, -5914624}, {1e12, 0x7FFFFFFF},
                          {-1e12, INT32_MIN}};
    for (const Case& c : cases) {
        const ParameterDef angle = definition("Angle", 1, ParameterUnionValue::fromDouble(c.degrees));
        const Sim::Param& p = add([&](PF_InData* in, PF_ParamDef& d) { return Orvane::Plugin::addAngle(in, d, angle); });
        EXPECT_EQ(p.def.u.ad.dephault, c.fixed) << c.degrees;
        EXPECT_EQ(p.def.u.ad.value, c.fixed) << c.degrees;
    }
    // 40000 × 65536 is past 2^31, so both coordinates saturate instead of wrapping.
    const ParameterDef far = definition("Far", 2, ParameterUnionValue::fromPoint(40000.0, -40000.0));
    const Sim::Param& p = add([&](PF_InData* in, PF_ParamDef& d) { return Orvane::Plugin::addPoint(in, d, far, false); });
    EXPECT_EQ(p.def.u.td.x_dephault, 0x7FFFFFFF);
    EXPECT_EQ(p.def.u.td.y_dephault, INT32_MIN);
}

TEST_F(AddParameterTest, ColourDefaultsRoundAndClampEachChannel) {
    const ParameterDef tint = definition("Tint", 1, ParameterUnionValue::fromColor(1.2f, -0.1f, 0.5f));
    const Sim::Param& p = add([&](PF_InData* in, PF_ParamDef& d) { return Orvane::Plugin::addColor(in, d, tint); });
    // PF_Pixel holds alpha, red, green, blue. Alpha is full, red 1.2 clamps to 255, green -0.1
    // clamps to 0, and blue 0.5 × 255 = 127.5 rounds to 128.
    const PF_Pixel expected{255, 255, 0, 128};
    EXPECT_EQ(p.def.u.cd.dephault, expected);
    EXPECT_EQ(p.def.u.cd.value, expected);
}

TEST_F(AddParameterTest, PopupsTakeChoicesFromTheValidMaximum) {
    ParameterDef mode = definition("Mode", 4, ParameterUnionValue::fromInteger(1));
    mode.validMax = ParameterUnionValue::fromInteger(4);
    const Sim::Param& p =
        add([&](PF_InData* in, PF_ParamDef& d) { return Orvane::Plugin::addPopup(in, d, mode, "A|B|C|D"); });
    EXPECT_EQ(p.def.param_type, PF_Param_POPUP);
    // The count of 4 comes from validMax, not from counting the choices in the item text.
    EXPECT_EQ(p.def.u.pd.num_choices, 4);
    EXPECT_EQ(p.def.u.pd.dephault, 1);
    EXPECT_EQ(p.def.u.pd.value, 1);
    EXPECT_EQ(p.itemText, "A|B|C|D");
}

TEST_F(AddParameterTest, FloatSlidersKeepADoubleValueAndFloatDefaults) {
    ParameterDef scale = definition("Scale", 5, ParameterUnionValue::fromDouble(0.1));
    scale.validMin = ParameterUnionValue::fromDouble(-1e3);
    scale.validMax = ParameterUnionValue::fromDouble(1e3);
    scale.sliderMin = ParameterUnionValue::fromDouble(0.0);
    scale.sliderMax = ParameterUnionValue::fromDouble(2.5);
    const Sim::Param& plain =
        add([&](PF_InData* in, PF_ParamDef& d) { return Orvane::Plugin::addFloat(in, d, scale, 3); });
    EXPECT_EQ(plain.def.param_type, PF_Param_FLOAT_SLIDER);
    // The value keeps the double 0.1 exactly, while the default and the bounds are floats, hence
    // the f literals.
    EXPECT_EQ(plain.def.u.fs_d.value, 0.1);
    EXPECT_EQ(plain.def.u.fs_d.dephault, 0.1f);
    EXPECT_EQ(plain.def.u.fs_d.valid_min, -1e3f);
    EXPECT_EQ(plain.def.u.fs_d.slider_max, 2.5f);
    EXPECT_EQ(plain.def.u.fs_d.precision, 3);
    // A plain float slider gets no display flags; addPercent differs only by setting the percent
    // flag.
    EXPECT_EQ(plain.def.u.fs_d.display_flags, 0);
    const Sim::Param& percent =
        add([&](PF_InData* in, PF_ParamDef& d) { return Orvane::Plugin::addPercent(in, d, scale, 1); });
    EXPECT_EQ(percent.def.u.fs_d.display_flags, PF_ValueDisplayFlag_PERCENT);
}

TEST_F(AddParameterTest, SlidersCheckboxesAndTopicsCarryTheirFields) {
    ParameterDef amount = definition("Amount", 1, ParameterUnionValue::fromInteger(7));
    amount.validMin = ParameterUnionValue::fromInteger(-5);
    amount.validMax = ParameterUnionValue::fromInteger(500);
    amount.sliderMin = ParameterUnionValue::fromInteger(0);
    amount.sliderMax = ParameterUnionValue::fromInteger(100);
    const Sim::Param& slider = add([&](PF_InData* in, PF_ParamDef& d) { return Orvane::Plugin::addSlider(in, d, amount); });
    EXPECT_EQ(slider.def.u.sd.value, 7);
    EXPECT_EQ(slider.def.u.sd.dephault, 7);
    EXPECT_EQ(slider.def.u.sd.valid_min, -5);
    EXPECT_EQ(slider.def.u.sd.slider_max, 100);

    const ParameterDef enabled = definition("Enabled", 2, ParameterUnionValue::fromBool(true));
    const Sim::Param& box =
        add([&](PF_InData* in, PF_ParamDef& d) { return Orvane::Plugin::addCheckbox(in, d, enabled, "On"); });
    EXPECT_EQ(box.def.u.bd.dephault, 1);
    EXPECT_EQ(box.itemText, "On");

    const std::string longName(40, 'n');
    const Sim::Param& topic =
        add([&](PF_InData* in, PF_ParamDef& d) { return Orvane::Plugin::addTopic(in, d, 9, longName.c_str()); });
    EXPECT_EQ(topic.def.param_type, PF_Param_GROUP_START);
    // The name field takes 31 characters plus the nul, so the 40-character name is cut to its
    // first 31.
    EXPECT_EQ(std::string(topic.def.name), longName.substr(0, 31));
    const Sim::Param& end = add([&](PF_InData* in, PF_ParamDef& d) { return Orvane::Plugin::addTopicEnd(in, d, 10); });
    EXPECT_EQ(end.def.param_type, PF_Param_GROUP_END);
    EXPECT_EQ(end.def.uu.id, 10);
    EXPECT_STREQ(end.def.name, "");
}

TEST_F(AddParameterTest, LayersPathsAnd3DPointsCarryTheirDefaults) {
    const ParameterDef layer = definition("Layer", 1, ParameterUnionValue::fromInteger(0));
    EXPECT_EQ(add([&](PF_InData* in, PF_ParamDef& d) { return Orvane::Plugin::addLayer(in, d, layer); }).def.param_type,
              PF_Param_LAYER);
    const ParameterDef path = definition("Path", 2, ParameterUnionValue::fromInteger(3));
    EXPECT_EQ(add([&](PF_InData* in, PF_ParamDef& d) { return Orvane::Plugin::addPath(in, d, path); })
                  .def.u.path_d.dephault,
              3);
    // 3D points are stored as doubles without fixed-point conversion, so 1e6 passes through
    // unclamped.
    const ParameterDef origin = definition("Origin", 3, ParameterUnionValue::fromPoint3D(1.5, -2.25, 1e6));
    const Sim::Param& p3 = add([&](PF_InData* in, PF_ParamDef& d) { return Orvane::Plugin::addPoint3D(in, d, origin); });
    EXPECT_EQ(p3.def.u.point3d_d.x_dephault, 1.5);
    EXPECT_EQ(p3.def.u.point3d_d.y_value, -2.25);
    EXPECT_EQ(p3.def.u.point3d_d.z_dephault, 1e6);
}

TEST_F(AddParameterTest, KeepsTheCallersFlagsAndReturnsTheHostsError) {
    const ParameterDef amount = definition("Amount", 1, ParameterUnionValue::fromInteger(1));
    const Sim::Param& p = add([&](PF_InData* in, PF_ParamDef& d) {
        d.flags = PF_ParamFlag_SUPERVISE;
        d.ui_flags = PF_PUI_DISABLED;
        return Orvane::Plugin::addSlider(in, d, amount);
    });
    // Flags set on the def before the call are kept, not overwritten by the helper.
    EXPECT_EQ(p.def.flags, PF_ParamFlag_SUPERVISE);
    EXPECT_EQ(p.def.ui_flags, PF_PUI_DISABLED);

    // The host is told to fail AddParam with out-of-memory, and addSlider must hand back that same
    // code as its result.
    host.faults().failCall(Sim::Call::AddParam, 1, PF_Err_OUT_OF_MEMORY);
    PF_ParamDef def{};
    EXPECT_EQ(Orvane::Plugin::addSlider(scope.inData(), def, amount), PF_Err_OUT_OF_MEMORY);
}

}  // namespace
