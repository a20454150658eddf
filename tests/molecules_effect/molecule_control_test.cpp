// The MoleculeControl effect of the plug-in file: its registry record, its 16 parameters
// exactly as saved projects and baked expressions know them, and its pass-through render.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/MoleculeControlParams.h"
#include "sim/driver.h"
#include "sim/effect.h"
#include "sim/plugin_file.h"
#include "sim/project.h"
#include "support/sim_support.h"

namespace {

namespace Control = MoleculeControl;

// Loads the plug-in file and finds the control effect by its reported plugin name. Unlike
// EffectTest, it applies nothing, so each test chooses its own layer.
class MoleculeControlTest : public TestSupport::HostTest {
protected:
    void SetUp() override {
        std::string error;
        // On failure, load fills error, and the assert prints it.
        file = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
        ASSERT_NE(file, nullptr) << error;
        type = file->find(Control::getPluginName());
        ASSERT_NE(type, nullptr);
    }
    // The plug-in file is released before the base host teardown runs.
    void TearDown() override {
        file.reset();
        HostTest::TearDown();
    }

    Sim::Project project;
    Sim::Driver driver{host};
    std::unique_ptr<Sim::PluginFile> file;
    Sim::EffectType* type = nullptr;
};

// Both flag words are compared whole, so adding or dropping any bit fails. The separate checks
// then name the bits that matter.
TEST_F(MoleculeControlTest, IsAHiddenPassThroughEffect) {
    EXPECT_EQ(type->outFlags, 0x06200000);
    EXPECT_EQ(type->outFlags2, 0x1480);
    EXPECT_TRUE(type->outFlags & PF_OutFlag_I_AM_OBSOLETE);
    EXPECT_FALSE(type->outFlags & (PF_OutFlag_I_DO_DIALOG | PF_OutFlag_CUSTOM_UI));
}

// The expected float slider definition for one parameter index.
struct SliderRow {
    int index;
    double dephault, validMin, validMax, sliderMin, sliderMax;
    int precision;
};

TEST_F(MoleculeControlTest, AddsItsSixteenParametersCollapsedWithTheirDefaults) {
    Sim::Layer& layer = project.addComposition(200, 100).addSolidLayer("Solid", Sim::Color{1, 1, 1, 1});
    Sim::EffectInstance* control = nullptr;
    ASSERT_EQ(driver.applyEffect(layer, *type, &control), PF_Err_NONE);
    // The rows table covers indices kPosition to kSaturation and is read as rows[index - 1]. It
    // lines up only if kPosition is 1 and kSaturation is 15, with index 0 left out.
    ASSERT_EQ(control->params().size(), 16u);

    const struct {
        const char* name;
        PF_ParamType type;
    } rows[] = {{"Position", PF_Param_POINT},       {"Position Z", PF_Param_FLOAT_SLIDER},
                {"Scale", PF_Param_FLOAT_SLIDER},   {"Rotation", PF_Param_ANGLE},
                {"Orientations", PF_Param_GROUP_START}, {"Orientation X", PF_Param_ANGLE},
                {"Orientation Y", PF_Param_ANGLE},  {"Orientation Z", PF_Param_ANGLE},
                {"", PF_Param_GROUP_END},           {"Opacity", PF_Param_FLOAT_SLIDER},
                {"Color", PF_Param_COLOR},          {"Color Opacity", PF_Param_FLOAT_SLIDER},
                {"Hue", PF_Param_ANGLE},            {"Lightness", PF_Param_FLOAT_SLIDER},
                {"Saturation", PF_Param_FLOAT_SLIDER}};
    for (int index = Control::kPosition; index <= Control::kSaturation; ++index) {
        const PF_ParamDef& def = control->param(index).def;
        SCOPED_TRACE(index);
        EXPECT_EQ(std::string(def.name), rows[index - 1].name);
        EXPECT_EQ(def.param_type, rows[index - 1].type);
        // The identifier must equal the index. Saved projects and baked expressions match
        // parameters by these values.
        EXPECT_EQ(def.uu.id, index);
        // Every control parameter is collapsed and carries no other flag.
        EXPECT_EQ(def.flags, PF_ParamFlag_COLLAPSE_TWIRLY);
        EXPECT_EQ(def.ui_flags, 0);
    }

    // Point defaults are 16.16 fixed point: 50 << 16 is 3276800, which stands for 50.0.
    const PF_PointDef& position = control->param(Control::kPosition).def.u.td;
    EXPECT_EQ(position.x_dephault, 50 << 16);  // percent of the layer: its centre
    EXPECT_EQ(position.y_dephault, 50 << 16);
    EXPECT_FALSE(position.restrict_bounds);
    for (int angle :
         {Control::kRotation, Control::kOrientationX, Control::kOrientationY, Control::kOrientationZ, Control::kHue}) {
        EXPECT_EQ(control->param(angle).def.u.ad.dephault, 0) << angle;
    }
    // Channels are compared one by one because PF_Pixel has no equality operator.
    const PF_Pixel white{255, 255, 255, 255};
    const PF_Pixel color = control->param(Control::kColor).def.u.cd.dephault;
    EXPECT_TRUE(color.alpha == white.alpha && color.red == white.red && color.green == white.green &&
                color.blue == white.blue);

    // Each row gives value and default, valid range, slider range and precision. Position Z is the
    // only slider checked for plain display rather than percent.
    for (const SliderRow& r : {SliderRow{Control::kPositionZ, 0, -1000000, 1000000, -100, 100, 1},
                               SliderRow{Control::kScale, 100, -100000, 100000, 0, 100, 2},
                               SliderRow{Control::kOpacity, 100, 0, 100, 0, 100, 1},
                               SliderRow{Control::kColorOpacity, 0, 0, 100, 0, 100, 1},
                               SliderRow{Control::kLightness, 100, 0, 10000, 0, 200, 1},
                               SliderRow{Control::kSaturation, 100, 0, 10000, 0, 200, 1}}) {
        const PF_FloatSliderDef& fs = control->param(r.index).def.u.fs_d;
        SCOPED_TRACE(r.index);
        EXPECT_EQ(fs.value, r.dephault);
        EXPECT_EQ(fs.dephault, r.dephault);
        EXPECT_EQ(fs.valid_min, r.validMin);
        EXPECT_EQ(fs.valid_max, r.validMax);
        EXPECT_EQ(fs.slider_min, r.sliderMin);
        EXPECT_EQ(fs.slider_max, r.sliderMax);
        EXPECT_EQ(fs.precision, r.precision);
        EXPECT_FLOAT_EQ(fs.curve_tolerance, 0.05f);
        // Only Position Z shows its value as a plain number.
        EXPECT_EQ(fs.display_flags,
                  r.index == Control::kPositionZ ? PF_ValueDisplayFlag_NONE : PF_ValueDisplayFlag_PERCENT);
    }
}

// The fourth AddParam call is refused. A count of exactly 4 shows setup stops there and returns
// the refusal's error.
TEST_F(MoleculeControlTest, ParameterSetupStopsAtTheFirstRefusedAdd) {
    Sim::Layer& layer = project.addComposition(20, 10).addSolidLayer("Solid", Sim::Color{1, 1, 1, 1});
    host.faults().failCall(Sim::Call::AddParam, 4, PF_Err_OUT_OF_MEMORY);
    Sim::EffectInstance* control = nullptr;
    EXPECT_EQ(driver.applyEffect(layer, *type, &control), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(host.faults().callCount(Sim::Call::AddParam), 4);
}

TEST_F(MoleculeControlTest, RendersItsInputUnchangedAtEveryDepth) {
    // Each depth gets a new composition sized to the 13 x 9 image, so the output can be compared
    // pixel for pixel with the source.
    for (const Sim::BitDepth depth : {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float}) {
        SCOPED_TRACE(::testing::PrintToString(depth));
        auto image = std::make_shared<Sim::World>(TestSupport::patternWorld(13, 9, depth, 5));
        Sim::Layer& layer = project.addComposition(13, 9).addImageLayer("Image", image);
        ASSERT_EQ(driver.applyEffect(layer, *type), PF_Err_NONE);
        const Sim::RenderResult result = driver.render(layer, 0.0, depth);
        ASSERT_EQ(result.err, PF_Err_NONE);
        ASSERT_TRUE(result.output);
        // The output must equal the input exactly at every depth, with no tolerance.
        EXPECT_TRUE(TestSupport::samePixels(*image->def(), *result.output->def()));
    }
}

}  // namespace
