// The effector element effects through the simulated host: registry flags and about text,
// their parameter lists and frame, visibility and greying, and their guides.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SpriteEffector/NoiseField.h"
#include "SpriteEffector/SpriteDistortion.h"
#include "SpriteEffector/SpriteEffector.h"
#include "SpriteEffector/SpriteMap.h"
#include "SpriteEffector/SpriteTransitionEffector.h"
#include "SpriteEffector/ZoneParams.h"
#include "sim/events.h"
#include "sprite_effectors/effector_fixture.h"

namespace {

using namespace EffectorTest;
namespace ZoneParam = Common::ZoneParam;

// One row per element: its parameter count, the index of its "On" checkbox, the index of "Zone
// Mode" in the shared zone group, and the event windows its UI registers for.
struct ElementFacts {
    const char* matchName;
    int parameterCount;
    int on;
    int zoneFirst;  // 0: none of the shared zone
    A_long windows;
};

// In every row parameterCount − on = 6, so the guide group at on … on + 5 closes the list.
const ElementFacts kElements[] = {
    {kNoiseFieldName, 101, 95, 34, PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER},
    {kEffectorName, 66, 60, 15, PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER},
    {kTransitionName, 67, 61, 0, PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER},
    {kDistortionName, 59, 53, 15, PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER | PF_CustomEFlag_EFFECT},
    {kMapName, 123, 117, 0, PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER | PF_CustomEFlag_EFFECT},
};
// The elements with the shared zone group.
const ElementFacts kZoned[] = {kElements[0], kElements[1], kElements[3]};

void PrintTo(const ElementFacts& f, std::ostream* os) { *os << f.matchName; }

class ElementTest : public EffectorFixture, public testing::WithParamInterface<ElementFacts> {};
// A separate class so that it can be instantiated over kZoned only.
class ZonedElementTest : public ElementTest {};

// Checks the registration flags as exact values, the about text, the identifier of every parameter
// past 0, the options button and the single UI registration.
TEST_P(ElementTest, RegistryAboutAndSetup) {
    const ElementFacts& f = GetParam();
    Sim::EffectType& effect = type(f.matchName);
    EXPECT_EQ(effect.outFlags, 0x06208020);
    EXPECT_EQ(effect.outFlags2, 0x1480);
    std::string about;
    ASSERT_EQ(driver.about(effect, &about), PF_Err_NONE);
    // rfind from position 0 only matches a prefix, so the about text must begin with the match
    // name and version.
    EXPECT_EQ(about.rfind(std::string(f.matchName) + ", v1.0.0", 0), 0u) << about;
    EXPECT_NE(about.find("2016"), std::string::npos) << about;

    Sim::EffectInstance& e = element(f.matchName);
    // Asserted rather than expected, so the loop below stays within the list.
    ASSERT_EQ(int(e.params().size()), f.parameterCount);
    for (int index = 1; index < f.parameterCount; ++index) {
        // The Map's "Scale" group start keeps the identifier of its "X" group start.
        const int id = f.parameterCount == 123 && index == 67 ? 49 : index;
        EXPECT_EQ(e.param(index).def.uu.id, id) << index;
    }
    EXPECT_EQ(e.optionsButtonName, "Refresh Cache");
    // Exactly one UI registration is allowed, with the row's windows as its events.
    ASSERT_EQ(host.records().registeredUi.size(), 1u);
    EXPECT_EQ(host.records().registeredUi[0].events, f.windows);
}

// Common to every element: the group "Molecules" at 1, ten "Molecule k" checkboxes that default to
// on at 2 … 11, its end at 12, and the guide group at the end.
TEST_P(ElementTest, FrameOfTheList) {
    const ElementFacts& f = GetParam();
    Sim::EffectInstance& e = element(f.matchName);
    const auto def = [&](int index) -> const PF_ParamDef& { return e.param(index).def; };
    EXPECT_STREQ(def(1).name, "Molecules");
    EXPECT_EQ(def(1).flags, 0x20);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(std::string(def(1 + k).name), "Molecule " + std::to_string(k));
        EXPECT_EQ(def(1 + k).u.bd.dephault, 1);
    }
    EXPECT_EQ(def(12).param_type, PF_Param_GROUP_END);
    EXPECT_STREQ(def(13).name, "Use Birth Position");
    EXPECT_STREQ(def(f.on).name, "On");
    EXPECT_EQ(def(f.on).param_type, PF_Param_CHECKBOX);
    EXPECT_STREQ(def(f.on + 1).name, "Guide");
    EXPECT_STREQ(def(f.on + 2).name, "Color");
    EXPECT_STREQ(def(f.on + 4).name, "Stroke Width");
    EXPECT_EQ(def(f.on + 5).param_type, PF_Param_GROUP_END);
    // Rows with zoneFirst 0 have no shared zone group and skip these checks.
    if (f.zoneFirst) {
        EXPECT_STREQ(def(f.zoneFirst - 1).name, "Zone");
        EXPECT_STREQ(def(f.zoneFirst).name, "Zone Mode");
        EXPECT_EQ(def(f.zoneFirst).flags, 0x22);
        EXPECT_EQ(def(f.zoneFirst).u.pd.num_choices, 6);
        EXPECT_EQ(e.param(f.zoneFirst).itemText, "Whole|(-|Half Spcae|Line|Sphere|Cuboid");
        // The remaining zone parameters are found by ZoneParam offsets from zoneFirst.
        EXPECT_STREQ(def(f.zoneFirst + ZoneParam::kFalloff).name, "Zone Falloff Distance");
        EXPECT_EQ(def(f.zoneFirst + ZoneParam::kRadius).u.fs_d.slider_min, 100.0f);
        EXPECT_EQ(def(f.zoneFirst + ZoneParam::kInvert).flags, 0);
        EXPECT_STREQ(def(f.zoneFirst + ZoneParam::kRotationZ).name, "Zone Z Rotation");
        EXPECT_EQ(def(f.zoneFirst + ZoneParam::kCount).param_type, PF_Param_GROUP_END);
    }
}

// What each "Zone Mode" shows of radius, width, height, depth, falloff and the rotations.
TEST_P(ZonedElementTest, ZoneModeShowsItsInputs) {
    const ElementFacts& f = GetParam();
    Sim::EffectInstance& e = element(f.matchName);
    const int b = f.zoneFirst;
    // The order here is the order of the letters in each row's shown string.
    const int watched[] = {ZoneParam::kRadius,  ZoneParam::kWidth,     ZoneParam::kHeight,    ZoneParam::kDepth,
                           ZoneParam::kFalloff, ZoneParam::kRotationX, ZoneParam::kRotationY, ZoneParam::kRotationZ};
    const struct {
        int mode;
        const char* shown;  // one letter per watched parameter
    } rows[] = {{1, "--------"}, {3, "----SSSS"}, {4, "S---SSSS"}, {5, "S---S---"}, {6, "-SSSSSSS"}, {2, "--------"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        set(e, b + ZoneParam::kMode, {double(row.mode)});
        // Each mode change must also ask the host to refresh the UI.
        ASSERT_EQ(updateUi(e), PF_Err_NONE);
        EXPECT_EQ(lastOutFlags() & PF_OutFlag_REFRESH_UI, PF_OutFlag_REFRESH_UI);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(!hidden(e, b + watched[i]), row.shown[i] == 'S') << watched[i];
        // Power and Invert stay visible in every mode.
        EXPECT_FALSE(hidden(e, b + ZoneParam::kPower));
        EXPECT_FALSE(hidden(e, b + ZoneParam::kInvert));
    }
}

// An instance is named by its match name without its first six characters, for example NoiseField.
std::string nameOf(const testing::TestParamInfo<ElementFacts>& info) {
    return std::string(info.param.matchName).substr(6);  // after "Orvane"
}

INSTANTIATE_TEST_SUITE_P(Effectors, ElementTest, testing::ValuesIn(kElements), nameOf);

INSTANTIATE_TEST_SUITE_P(Effectors, ZonedElementTest, testing::ValuesIn(kZoned), nameOf);

// By default the molecule id and rotation-centre inputs are greyed; overriding the id and turning
// off the zone centre ungreys them. The checks after that cover static definitions.
TEST_F(EffectorFixture, EffectorGreysMoleculeIdAndRCentre) {
    using namespace SpriteEffector::Param;
    Sim::EffectInstance& e = element(kEffectorName);
    ASSERT_EQ(updateUi(e), PF_Err_NONE);
    EXPECT_TRUE(greyed(e, kMoleculeId));
    EXPECT_TRUE(greyed(e, kRCenter));
    EXPECT_TRUE(greyed(e, kRCenterZ));
    set(e, kOverrideMoleculeId, {1});
    set(e, kUseZoneCenter, {0});
    ASSERT_EQ(updateUi(e), PF_Err_NONE);
    EXPECT_FALSE(greyed(e, kMoleculeId));
    EXPECT_FALSE(greyed(e, kRCenter));
    EXPECT_STREQ(e.param(kTime).def.name, "Time(sec)");
    EXPECT_EQ(e.param(kGraphicScalingOnly).def.flags, PF_ParamFlag_CANNOT_TIME_VARY);
    EXPECT_EQ(e.param(kScale).def.u.fs_d.display_flags, PF_ValueDisplayFlag_PERCENT);
    EXPECT_EQ(e.param(kUseZoneCenter).def.flags, 0);
}

// Uniform scaling is on by default and greys the Y and Z scales; turning it off ungreys both.
TEST_F(EffectorFixture, NoiseFieldGreysTheScalesAndRCentre) {
    using namespace NoiseField::Param;
    Sim::EffectInstance& e = element(kNoiseFieldName);
    ASSERT_EQ(updateUi(e), PF_Err_NONE);
    EXPECT_TRUE(greyed(e, kScaleY));
    EXPECT_TRUE(greyed(e, kScaleZ));
    EXPECT_TRUE(greyed(e, kRCenter));
    set(e, kUniformScaling, {0});
    ASSERT_EQ(updateUi(e), PF_Err_NONE);
    EXPECT_FALSE(greyed(e, kScaleY));
    EXPECT_FALSE(greyed(e, kScaleZ));
    EXPECT_STREQ(e.param(kSeed).def.name, "Noise Seed");
    EXPECT_EQ(e.param(kSeed).def.param_type, PF_Param_SLIDER);
    EXPECT_EQ(e.param(kTimeDirection).itemText, "One Direction|Both Directions");
    EXPECT_EQ(e.param(kTimeDirection).def.u.pd.dephault, 2);
    EXPECT_STREQ(e.param(kSaturationDirection + 2).def.name, "Saturation Evolution");
    EXPECT_EQ(e.param(kGraphicScalingOnly).def.flags, PF_ParamFlag_CANNOT_TIME_VARY);
    EXPECT_EQ(e.param(kColorOpacity).def.u.fs_d.valid_max, 10000.0f);
}

// Collects the DRAWBOT calls of one element. The element is applied once per test, so a second
// draw sees the same instance.
class GuideTest : public EffectorFixture {
protected:
    // The DRAWBOT calls of one draw event in a window.
    std::vector<std::string> draw(Sim::EffectInstance& e, PF_WindowType window, PF_Err* err = nullptr,
                                  PF_EventOutFlags* flags = nullptr) {
        // Cleared first, so only the calls of this event are returned.
        host.records().drawbot.clear();
        Sim::EventSetup setup;
        setup.window = window;
        const auto results = Sim::sendEvent(host, layer, e, PF_Event_DRAW, setup);
        // results.at(0) throws if no instance answered the event.
        if (err) *err = results.at(0).result;
        if (flags) *flags = results.at(0).outFlags;
        std::vector<std::string> calls;
        for (const Sim::DrawbotCall& call : host.records().drawbot) calls.push_back(call.function);
        return calls;
    }
    static int count(const std::vector<std::string>& calls, const std::string& function) {
        return int(std::count(calls.begin(), calls.end(), function));
    }
};

// In the effect-controls window the Effector draws nothing, returns no error and does not mark the
// event handled.
TEST_F(GuideTest, NothingInTheEffectControls) {
    Sim::EffectInstance& e = element(kEffectorName);
    PF_EventOutFlags flags = 0;
    PF_Err err = 0;
    EXPECT_TRUE(draw(e, PF_Window_EFFECT, &err, &flags).empty());
    EXPECT_EQ(err, PF_Err_NONE);
    EXPECT_EQ(flags, 0);
}

// The comp-window draw must be marked handled; "at least three" strokes leaves room for strokes
// beyond the arrows.
TEST_F(GuideTest, WholeZoneShowsItsCentreThenTheAxes) {
    Sim::EffectInstance& e = element(kEffectorName);
    PF_EventOutFlags flags = 0;
    const auto calls = draw(e, PF_Window_COMP, nullptr, &flags);
    EXPECT_EQ(flags, PF_EO_HANDLED_EVENT);
    // Two centre points (zone, then the Effector's own), three arrows.
    EXPECT_EQ(count(calls, "PaintRect"), 2);
    EXPECT_GE(count(calls, "StrokePath"), 3);
}

// The same instance is drawn twice: first in the comp window as applied, then in the layer window
// after mode 5 (Sphere), which must add strokes.
TEST_F(GuideTest, SphereZoneAddsTwoSpheres) {
    Sim::EffectInstance& whole = element(kEffectorName);
    const int strokesOfWhole = count(draw(whole, PF_Window_COMP), "StrokePath");
    set(whole, SpriteEffector::Param::kZoneFirst + ZoneParam::kMode, {5});
    const int strokesOfSphere = count(draw(whole, PF_Window_LAYER), "StrokePath");
    EXPECT_GT(strokesOfSphere, strokesOfWhole);
}

}  // namespace

namespace {

using namespace EffectorTest;

// The Transition uses its own zone list instead of the shared group, and Sphere (2) is its
// default.
TEST_F(EffectorFixture, TransitionZoneShowsItsInputsAndGreys) {
    using namespace SpriteTransitionEffector::Param;
    Sim::EffectInstance& e = element(kTransitionName);
    EXPECT_EQ(e.param(kZoneMode).itemText, "Line|Sphere|Cuboid");
    EXPECT_EQ(e.param(kZoneMode).def.u.pd.dephault, 2);
    EXPECT_EQ(e.param(kZoneFalloff).def.u.fs_d.dephault, 0.0f);
    EXPECT_EQ(e.param(kDuration).def.u.fs_d.dephault, 1.0f);
    const int watched[] = {kZoneRadius, kZoneWidth, kZoneHeight, kZoneDepth, kZoneRotationX, kZoneRotationY,
                           kZoneRotationZ};
    const struct {
        int mode;
        const char* shown;
    } rows[] = {{2, "S------"}, {1, "S---SSS"}, {3, "-SSSSSS"}, {7, "-SSSSSS"}};  // 7 changes nothing
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        set(e, kZoneMode, {double(row.mode)});
        ASSERT_EQ(updateUi(e), PF_Err_NONE);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(!hidden(e, watched[i]), row.shown[i] == 'S') << watched[i];
        EXPECT_FALSE(hidden(e, kZoneFalloff));
    }
    // Checked in the state left by the last row: the molecule id and rotation centre stay greyed.
    EXPECT_TRUE(greyed(e, kMoleculeId));
    EXPECT_TRUE(greyed(e, kRCenter));
}

// The three expressions are arbitrary-data parameters whose arb id equals their own index.
TEST_F(EffectorFixture, DistortionTypeShowsItsInputs) {
    using namespace SpriteDistortion::Param;
    Sim::EffectInstance& e = element(kDistortionName);
    EXPECT_EQ(e.param(kXExpression).def.param_type, PF_Param_ARBITRARY_DATA);
    EXPECT_EQ(e.param(kXExpression).def.flags, 0x22);
    EXPECT_EQ(e.param(kXExpression).def.ui_flags & PF_PUI_TOPIC, PF_PUI_TOPIC);
    EXPECT_EQ(e.param(kZExpression).def.u.arb_d.id, kZExpression);
    EXPECT_STREQ(e.param(kA + 7).def.name, "H");
    const int watched[] = {kWaveType, kWaveHeight, kDistortionPhase, kReferenceLength, kAutoOrient,
                           kXExpression, kYExpression, kZExpression, kVariables};
    const struct {
        int type;
        const char* shown;
    } rows[] = {{1, "--SSS----"}, {2, "--SSS----"}, {3, "SSSSS----"}, {4, "-----SSSS"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        set(e, kDistortionType, {double(row.type)});
        ASSERT_EQ(updateUi(e), PF_Err_NONE);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(!hidden(e, watched[i]), row.shown[i] == 'S') << watched[i];
    }
}

// The Map's greying depends on its Scale group entries +1 and +3 and on Freeze Frame; each
// updateUi re-reads them.
TEST_F(EffectorFixture, MapListAndGreying) {
    using namespace SpriteMap::Param;
    Sim::EffectInstance& e = element(kMapName);
    EXPECT_EQ(e.findParam("Scale"), kScaleGroup);
    EXPECT_EQ(e.param(kScaleGroup).def.param_type, PF_Param_GROUP_START);
    EXPECT_EQ(e.param(kScaleGroup + 6).def.flags, PF_ParamFlag_CANNOT_TIME_VARY);
    EXPECT_EQ(e.param(kXGroup + 2).itemText,
              "Brightness|Red|Green|Blue|Alpha|Lightness|Saturation|Saturation(Cone)||Luminance");
    EXPECT_EQ(e.param(kXGroup + 2).def.u.pd.num_choices, 9);
    EXPECT_EQ(e.param(kXGroup + 4).def.u.fs_d.dephault, 50.0f);
    EXPECT_EQ(e.param(kScaleX).def.u.fs_d.valid_min, -1000000.0f);
    ASSERT_EQ(updateUi(e), PF_Err_NONE);
    EXPECT_TRUE(greyed(e, kScaleGroup));
    EXPECT_TRUE(greyed(e, kScaleGroup + 5));
    EXPECT_FALSE(greyed(e, kScaleGroup + 1));
    EXPECT_FALSE(greyed(e, kScaleGroup + 6));
    EXPECT_TRUE(greyed(e, kMapTime));
    EXPECT_FALSE(greyed(e, kStretch));
    EXPECT_TRUE(greyed(e, kDepth));
    EXPECT_TRUE(greyed(e, kScaleY));
    set(e, kScaleGroup + 1, {1});
    ASSERT_EQ(updateUi(e), PF_Err_NONE);
    EXPECT_FALSE(greyed(e, kScaleGroup + 3));
    EXPECT_TRUE(greyed(e, kScaleGroup + 5));  // the offset waits for Absolute
    set(e, kScaleGroup + 3, {2});
    set(e, kFreezeFrame, {1});
    // With +3 at 2 the offset ungreys. Freeze Frame ungreys map time and greys stretch and the map
    // time offset.
    ASSERT_EQ(updateUi(e), PF_Err_NONE);
    EXPECT_FALSE(greyed(e, kScaleGroup + 5));
    EXPECT_FALSE(greyed(e, kMapTime));
    EXPECT_TRUE(greyed(e, kStretch));
    EXPECT_TRUE(greyed(e, kMapTimeOffset));
}

}  // namespace
