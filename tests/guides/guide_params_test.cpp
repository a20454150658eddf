// The guide style group as the host receives it.
#include <gtest/gtest.h>

#include <cstring>

#include "guide_effect.h"

namespace {

using Guides::GuideTest;

// Every parameter in the group is expected to carry exactly this pair of flags and nothing more.
constexpr PF_ParamFlags kStaticCollapsed = PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_COLLAPSE_TWIRLY;

// Index 0 is the layer input, so a size of 4 means the group adds exactly three parameters, at 1
// to 3, since guideEntry calls GuiParamsSetup with index 1; each id must also equal its index.
TEST_F(GuideTest, ColorOpacityAndStrokeWidthFollowTheirIndex) {
    const auto& params = effect->params();
    ASSERT_EQ(params.size(), 4u);
    const char* names[] = {"Color", "Opacity", "Stroke Width"};
    for (int i = 1; i <= 3; ++i) {
        const PF_ParamDef& def = params[i].def;
        EXPECT_STREQ(def.name, names[i - 1]);
        EXPECT_EQ(def.uu.id, i);
        EXPECT_EQ(def.flags, kStaticCollapsed);
        EXPECT_EQ(def.ui_flags, 0);
    }
    const PF_ParamDef& color = params[1].def;
    ASSERT_EQ(color.param_type, PF_Param_COLOR);
    // The default is compared channel by channel as ints, in alpha, red, green, blue order: full
    // alpha, full red and green, no blue.
    const PF_Pixel yellow = color.u.cd.dephault;
    EXPECT_EQ((std::vector<int>{yellow.alpha, yellow.red, yellow.green, yellow.blue}),
              (std::vector<int>{255, 255, 255, 0}));

    // One row per float slider: its index, its default, its valid range, its slider range and its
    // display flags; Opacity reads 0 to 100 as a percentage, Stroke Width defaults to 1.5 with a
    // valid range of 0 to 10 and a slider of 1 to 5.
    const struct {
        int index;
        float dephault, validMin, validMax, sliderMin, sliderMax;
        A_short displayFlags;
    } sliders[] = {{2, 100, 0, 100, 0, 100, PF_ValueDisplayFlag_PERCENT}, {3, 1.5f, 0, 10, 1, 5, 0}};
    for (const auto& s : sliders) {
        const PF_ParamDef& def = params[s.index].def;
        ASSERT_EQ(def.param_type, PF_Param_FLOAT_SLIDER) << s.index;
        const PF_FloatSliderDef& fs = def.u.fs_d;
        EXPECT_EQ(fs.dephault, s.dephault);
        // The current value must also start at the default.
        EXPECT_EQ(fs.value, s.dephault);
        EXPECT_EQ(fs.valid_min, s.validMin);
        EXPECT_EQ(fs.valid_max, s.validMax);
        EXPECT_EQ(fs.slider_min, s.sliderMin);
        EXPECT_EQ(fs.slider_max, s.sliderMax);
        EXPECT_EQ(fs.precision, 1);
        EXPECT_EQ(fs.display_flags, s.displayFlags);
        EXPECT_EQ(fs.curve_tolerance, 0.05f);
        EXPECT_FALSE(fs.useExponent);
    }
}

// With the fault set, applying the effect a second time must stop after two AddParam calls and
// return 7; the third addition is never tried and no instance is handed back.
TEST_F(GuideTest, AFailedAdditionStopsTheGroup) {
    Sim::EffectInstance* second = nullptr;
    host.faults().failCall(Sim::Call::AddParam, 2, 7);
    const int before = host.faults().callCount(Sim::Call::AddParam);
    EXPECT_EQ(Sim::Driver(host).applyEffect(layer, type, &second), 7);
    EXPECT_EQ(host.faults().callCount(Sim::Call::AddParam) - before, 2);
    EXPECT_EQ(second, nullptr);
}

}  // namespace
