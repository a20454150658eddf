// The Molecule Repeater effect through the simulated host: its parameter list, what the
// parameter-UI update shows, hides and greys for each layout, and its options button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Sprite/SpriteRepeaterParams.h"
#include "atom_effects/atom_effect_fixture.h"
#include "sim/command_scope.h"
#include "sim/effect.h"
#include "sim/faults.h"

namespace {

using namespace Common::SpriteRepeaterGroup;

using AtomEffectTest::kMoleculeRepeater;
// The group starts at parameter 1, so a group offset plus this base gives the effect's parameter
// index.
constexpr int kRepeaterGroupBase = 1;

// The 33 parameters whose visibility follows "Repeater Type".
constexpr int kTypeDependent[] = {kPoint1,     kPoint2,     kPoint3,      kPoint4,        kPath,          kAllPaths,
                                  kTextLayer,  kOutlineIndex, kAllOutlines, kPathTransform, kLayer,     kLayerDetails,
                                  kRandomMode, kRandomDistance, kRandomSeed, kNumberX,      kWidth,        kAlignmentX,
                                  kOffsetX,    kNumberY,    kHeight,      kAlignmentY,    kOffsetY,      kNumberZ,
                                  kDepth,      kAlignmentZ, kBorderRadius, kEvenRowOffset, kSides,       kCentralAngle,
                                  kRadius,     kRadius2,    kAutoRotate};
// The 11 whose visibility follows the axis count and the child.
constexpr int kAxisAndChild[] = {kOrderYTopic, kTransitionYTopic, kOrderZTopic, kTransitionZTopic, kAxisAutoOrient,
                                 kAutoOrient,  kScatterOrientations, kDelay,  kDelayX,          kDelayY,
                                 kDelayZ};

// The instance is applied lazily on the first call to effect() and reused for the rest of the
// test.
class MoleculeRepeaterEffectTest : public AtomEffectTest::AtomEffectTest {
protected:
    Sim::EffectInstance& effect() {
        if (!instance) instance = apply(kMoleculeRepeater);
        return *instance;
    }
    // Keeps the listed offsets whose parameters are not hidden, sorted so comparisons do not
    // depend on the order of the table.
    std::vector<int> shown(const int* offsets, std::size_t count) {
        std::vector<int> result;
        for (std::size_t i = 0; i < count; ++i) {
            if (!hidden(effect(), kRepeaterGroupBase + offsets[i])) result.push_back(offsets[i]);
        }
        std::sort(result.begin(), result.end());
        return result;
    }
    std::vector<int> shownOfType() { return shown(kTypeDependent, std::size(kTypeDependent)); }
    std::vector<int> shownOfAxes() { return shown(kAxisAndChild, std::size(kAxisAndChild)); }
    // Each change is followed by a full parameter-UI update, so visibility and greying reflect
    // every value set so far; a failed ASSERT returns only from this helper.
    void setAndUpdate(int offset, double value) {
        set(effect(), kRepeaterGroupBase + offset, {value});
        ASSERT_EQ(updateUi(effect()), PF_Err_NONE);
    }
    const PF_ParamDef& def(int offset) { return effect().param(kRepeaterGroupBase + offset).def; }

    Sim::EffectInstance* instance = nullptr;
};

// 181 includes parameter 0; the loop checks ids 1 to 180.
TEST_F(MoleculeRepeaterEffectTest, IdentifiersEqualPositions) {
    ASSERT_EQ(effect().params().size(), 181u);
    for (int index = 1; index < 181; ++index) EXPECT_EQ(effect().param(index).def.uu.id, index);
}

struct ParamFacts {
    int offset;
    const char* name;
    PF_ParamType type;
    PF_ParamFlags flags;
};

// Group ends carry empty names, and flags are compared as raw values against the table.
TEST_F(MoleculeRepeaterEffectTest, NamesKindsAndFlags) {
    const ParamFacts facts[] = {
        {kType, "Repeater Type", PF_Param_POPUP, 0x22},
        {1, "Repeater Axes", PF_Param_GROUP_START, 0x20},
        {kAxisAutoOrient, "Repeater Axis Auto Orient", PF_Param_CHECKBOX, 0},
        {6, "", PF_Param_GROUP_END, 0},
        {kScale, "Repeater Scale", PF_Param_FLOAT_SLIDER, 0x20},
        {34, "Freeze Frame", PF_Param_CHECKBOX, 0x02},
        {35, "Stretch", PF_Param_FLOAT_SLIDER, 0x20},
        {44, "Layer Map Graphic Scaling Only", PF_Param_CHECKBOX, 0x02},
        {kNumberX, "Number X", PF_Param_SLIDER, 0x20},
        {kColorTransitionDuration, "Color Transition Duration(sec)", PF_Param_FLOAT_SLIDER, 0x20},
        {kOrderTopic, "Order", PF_Param_GROUP_START, 0x20},
        {kOrder, "Order", PF_Param_POPUP, 0},
        {kOrder + 1, "Order Seed", PF_Param_SLIDER, 0},
        {kTransition, "In Point(sec)", PF_Param_FLOAT_SLIDER, 0x20},
        {kTransition + 2, "Stretch", PF_Param_FLOAT_SLIDER, 0x20},
        {kTransitionX, "In Point X(sec)", PF_Param_FLOAT_SLIDER, 0x20},
        {kTransitionX + 4, "Transition Position X Z", PF_Param_FLOAT_SLIDER, 0x20},
        {kTransitionX + 6, "Graphic Scaling Only X", PF_Param_CHECKBOX, 0x02},
        {kOrderYTopic, "Order Y", PF_Param_GROUP_START, 0x20},
        {kTransitionZ + 11, "Transition Saturation Z", PF_Param_FLOAT_SLIDER, 0x20},
        {kTransitionZ + 12, "", PF_Param_GROUP_END, 0},
        {kScatterGraphicScalingOnly, "Scatter Graphic Scaling Only", PF_Param_CHECKBOX, 0x02},
        {172, "", PF_Param_GROUP_END, 0x20},
        {kSeedForScatter, "Seed for Scatter", PF_Param_SLIDER, 0x20},
        {179, "", PF_Param_GROUP_END, 0},
    };
    // Each failure is tagged with the offset that produced it.
    for (const ParamFacts& f : facts) {
        SCOPED_TRACE(f.offset);
        EXPECT_STREQ(def(f.offset).name, f.name);
        EXPECT_EQ(def(f.offset).param_type, f.type);
        EXPECT_EQ(def(f.offset).flags, f.flags);
    }
    // The Repeater Type popup offers 20 choices, and the central angle's default of 360 degrees is
    // stored in 16.16 fixed point.
    EXPECT_EQ(def(kType).u.pd.num_choices, 20);
    EXPECT_EQ(def(41).u.pd.num_choices, 9);
    EXPECT_EQ(def(46).u.pd.dephault, 5);
    EXPECT_EQ(def(kScale).u.fs_d.valid_max, 100000.0f);
    EXPECT_EQ(def(kCentralAngle).u.ad.dephault, 360 << 16);
}

// With untouched defaults, the update must ask for a UI refresh; among the type-dependent inputs
// only Number X shows, among the axis inputs only Delay and Delay X, and both colour-transition
// inputs start greyed.
TEST_F(MoleculeRepeaterEffectTest, DefaultVisibility) {
    ASSERT_EQ(updateUi(effect()), PF_Err_NONE);
    EXPECT_EQ(lastOutFlags() & PF_OutFlag_REFRESH_UI, PF_OutFlag_REFRESH_UI);
    EXPECT_EQ(shownOfType(), (std::vector<int>{kNumberX}));
    EXPECT_EQ(shownOfAxes(), (std::vector<int>{kDelay, kDelayX}));
    EXPECT_TRUE(greyed(effect(), kRepeaterGroupBase + kColorTransitionPer));
    EXPECT_TRUE(greyed(effect(), kRepeaterGroupBase + kColorTransitionSeed));
}

// One layout: its popup value, the type-dependent offsets it shows, and the axis-and-child offsets
// it shows.
struct TypeCase {
    const char* name;
    int type;
    std::vector<int> shown;
    std::vector<int> axisShown;  // with the Molecule Repeater's child
};

class TypeTable : public MoleculeRepeaterEffectTest, public testing::WithParamInterface<TypeCase> {};

// Both expectations are sorted because shown() returns sorted offsets.
TEST_P(TypeTable, ShowsTheInputsOfTheLayout) {
    const TypeCase& c = GetParam();
    setAndUpdate(kType, c.type);
    std::vector<int> expected = c.shown;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shownOfType(), expected);
    std::vector<int> axes = c.axisShown;
    std::sort(axes.begin(), axes.end());
    EXPECT_EQ(shownOfAxes(), axes);
}

// Axis sets: one axis shows only the main and X delays; two add the Y delay and Y topics; three
// add the Z ones too. Circle uses two, and Grid and Layer use three.
const std::vector<int> kOneAxis = {kDelay, kDelayX};
const std::vector<int> kTwoAxes = {kDelay, kDelayX, kDelayY, kOrderYTopic, kTransitionYTopic};
const std::vector<int> kThreeAxes = {kDelay,       kDelayX,           kDelayY,     kDelayZ,
                                     kOrderYTopic, kTransitionYTopic, kOrderZTopic, kTransitionZTopic};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Types, TypeTable,
    testing::Values(
        TypeCase{"Point", 1, {kNumberX}, kOneAxis},
        TypeCase{"Line", 3, {kNumberX, kWidth, kAlignmentX, kHeight, kAlignmentY, kDepth, kAlignmentZ}, kOneAxis},
        TypeCase{"Curve", 4,
                 {kPoint1, kPoint2, kPoint3, kPoint4, kPathTransform, kNumberX, kOffsetX, kDepth, kAlignmentZ,
                  kCentralAngle, kAutoRotate},
                 kOneAxis},
        TypeCase{"Circle", 5,
                 {kNumberX, kOffsetX, kNumberY, kOffsetY, kDepth, kAlignmentZ, kCentralAngle, kRadius, kRadius2,
                  kAutoRotate},
                 kTwoAxes},
        TypeCase{"Spiral", 6, {kNumberX, kDepth, kAlignmentZ, kCentralAngle, kRadius, kRadius2, kAutoRotate}, kOneAxis},
        TypeCase{"Polygon", 7,
                 {kNumberX, kOffsetX, kDepth, kAlignmentZ, kSides, kCentralAngle, kRadius, kAutoRotate}, kOneAxis},
        TypeCase{"Rectangle", 8,
                 {kNumberX, kWidth, kOffsetX, kHeight, kDepth, kAlignmentZ, kBorderRadius, kCentralAngle, kAutoRotate},
                 kOneAxis},
        TypeCase{"Path", 9,
                 {kPath, kAllPaths, kPathTransform, kNumberX, kOffsetX, kDepth, kAlignmentZ, kCentralAngle,
                  kAutoRotate},
                 kOneAxis},
        TypeCase{"TextLayer", 10,
                 {kTextLayer, kOutlineIndex, kAllOutlines, kPathTransform, kNumberX, kOffsetX, kDepth, kAlignmentZ,
                  kCentralAngle, kAutoRotate},
                 kOneAxis},
        TypeCase{"Grid", 12,
                 {kNumberX, kWidth, kAlignmentX, kNumberY, kHeight, kAlignmentY, kNumberZ, kDepth, kAlignmentZ,
                  kEvenRowOffset},
                 kThreeAxes},
        TypeCase{"Layer", 13,
                 {kLayer, kLayerDetails, kNumberX, kAlignmentX, kNumberY, kAlignmentY, kNumberZ, kDepth, kAlignmentZ},
                 kThreeAxes},
        TypeCase{"Plane", 15, {kRandomMode, kRandomSeed, kNumberX, kWidth, kHeight}, kOneAxis},
        TypeCase{"Disk", 16, {kRandomMode, kRandomSeed, kNumberX, kRadius}, kOneAxis},
        TypeCase{"Cuboid", 18, {kRandomMode, kRandomSeed, kNumberX, kWidth, kHeight, kDepth}, kOneAxis},
        TypeCase{"Sphere", 19, {kRandomMode, kRandomSeed, kNumberX, kRadius}, kOneAxis},
        TypeCase{"SphereSurface", 20, {kRandomMode, kRandomSeed, kNumberX, kRadius}, kOneAxis}),
    [](const testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

// A walk through dependent controls, where each step builds on the values set before it.
TEST_F(MoleculeRepeaterEffectTest, ModesAndCheckboxesGrey) {
    setAndUpdate(kType, 10);
    EXPECT_TRUE(greyed(effect(), kRepeaterGroupBase + kOutlineIndex));  // "All Outlines" is on by default
    setAndUpdate(kType, 9);
    EXPECT_FALSE(greyed(effect(), kRepeaterGroupBase + kPath));
    // Set while the type is still 9, so the path chooser greys as soon as all paths are used.
    setAndUpdate(kAllPaths, 1);
    EXPECT_TRUE(greyed(effect(), kRepeaterGroupBase + kPath));
    setAndUpdate(kType, 16);
    // Random mode 2 on the Disk swaps the count for a distance: Random Distance shows and Number X
    // hides.
    setAndUpdate(kRandomMode, 2);
    EXPECT_FALSE(hidden(effect(), kRepeaterGroupBase + kRandomDistance));
    EXPECT_TRUE(hidden(effect(), kRepeaterGroupBase + kNumberX));
    // Mode 2 frees the Per control only, and mode 3 frees the Seed control only.
    setAndUpdate(kColorTransitionMode, 2);
    EXPECT_FALSE(greyed(effect(), kRepeaterGroupBase + kColorTransitionPer));
    EXPECT_TRUE(greyed(effect(), kRepeaterGroupBase + kColorTransitionSeed));
    setAndUpdate(kColorTransitionMode, 3);
    EXPECT_TRUE(greyed(effect(), kRepeaterGroupBase + kColorTransitionPer));
    EXPECT_FALSE(greyed(effect(), kRepeaterGroupBase + kColorTransitionSeed));
}

// Updates are cumulative, so going back to Line must hide again the Y and Z inputs that Grid had
// shown.
TEST_F(MoleculeRepeaterEffectTest, SwitchingFromGridToLineHidesTheOtherAxes) {
    setAndUpdate(kType, 12);
    setAndUpdate(kType, 3);
    for (int offset : std::initializer_list<int>{kNumberY, kNumberZ, kEvenRowOffset, kDelayY, kDelayZ, kOrderYTopic, kTransitionZTopic}) {
        EXPECT_TRUE(hidden(effect(), kRepeaterGroupBase + offset)) << offset;
    }
}

// A failed acquisition releases nothing; the parameter count is declared all the same.
TEST_F(MoleculeRepeaterEffectTest, OptionsSuiteRefusedStillDeclaresTheParameters) {
    host.faults().refuseSuite(kPFEffectUISuite, 1);
    // A bare instance built straight from the type, so PARAMS_SETUP is sent by hand inside its own
    // command scope rather than through applyEffect.
    Sim::EffectInstance bare(&type(kMoleculeRepeater));
    Sim::CommandScope scope(host, &bare);
    // Setup reports a non-zero error, yet it still declares all 181 parameters.
    EXPECT_EQ(Sim::sendCommand(scope, PF_Cmd_PARAMS_SETUP), 516);
    EXPECT_EQ(scope.outData()->num_params, 181);
    // Scans every recorded suite event for a release of the refused suite.
    for (const Sim::SuiteEvent& event : host.suites().events()) {
        EXPECT_FALSE(event.name == kPFEffectUISuite && !event.acquire) << "a release of a suite never acquired";
    }
}

}  // namespace
