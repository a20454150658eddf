// Which Repeater parameters each "Repeater Type" shows, hides and greys, on a shape
// atom (Circle, group at 38) and on the Repeater atom (group at 2), read back from
// the host's stream flags and parameter definitions.
#include <gtest/gtest.h>

#include <set>

#include "atom_effect_fixture.h"
#include "sim/faults.h"

namespace {

using namespace AtomEffectTest;

// Offsets of the parameters the layouts show or hide.
const std::set<int> kLayoutParams = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 17, 18, 19, 21, 23, 24,
                                     25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 80, 84};
const std::set<int> kRepeaterAtomOnly = {107, 110, 111};

enum RandomMode { kNumber = 1, kDistance = 2 };

struct LayoutCase {
    int type;
    int randomMode;
    std::set<int> shown;  // of kLayoutParams; the rest hidden
};

const LayoutCase kLayouts[] = {
    {1, kNumber, {21}},
    {2, kNumber, {21, 23, 24, 25, 37, 38}},
    {3, kNumber, {21, 23, 24, 25, 37, 38}},
    {4, kNumber, {2, 3, 4, 5, 11, 21, 25, 38}},
    {5, kNumber, {21, 25, 26, 27, 30, 34, 35, 36, 37, 38, 80, 84}},
    {6, kNumber, {21, 25, 34, 35, 36, 37, 38}},
    {7, kNumber, {21, 25, 33, 34, 35, 37, 38}},
    {8, kNumber, {21, 23, 25, 28, 31, 37, 38}},
    {9, kNumber, {6, 7, 11, 21, 25, 38}},
    {10, kNumber, {8, 9, 10, 11, 21, 25, 38}},
    {11, kNumber, {21, 23, 24, 25, 26, 27, 28, 29, 30, 32, 37, 38, 80, 84}},
    {12, kNumber, {21, 23, 24, 25, 26, 27, 28, 29, 30, 32, 37, 38, 80, 84}},
    {13, kNumber, {17, 19, 21, 23, 25, 28, 37, 38}},
    {14, kNumber, {17, 19, 21, 23, 25, 28, 37, 38}},
    {14, kDistance, {17, 18, 19, 23, 25, 28, 37, 38}},
    {15, kNumber, {17, 19, 21, 25, 35, 37, 38}},
    {15, kDistance, {17, 18, 19, 25, 35, 37, 38}},
};

constexpr int kType = 0, kAllPaths = 7, kPath = 6, kOutlineIndex = 9, kAllOutlines = 10, kRandomMode = 17;
constexpr int kColorMode = 40, kColorPer = 41, kColorSeed = 42;

class RepeaterVisibilityTest : public AtomEffectTest::AtomEffectTest {
protected:
    void SetUp() override {
        AtomEffectTest::SetUp();
        circle = apply(kCircle);
        repeater = apply(kRepeater);
        ASSERT_TRUE(circle && repeater);
    }

    struct Target {
        Sim::EffectInstance* effect;
        int base;
        bool repeaterAtom;
    };
    std::vector<Target> targets() const {
        return {{circle, kCircleRepeaterBase, false}, {repeater, kRepeaterAtomBase, true}};
    }

    Sim::EffectInstance* circle = nullptr;
    Sim::EffectInstance* repeater = nullptr;
};

TEST_F(RepeaterVisibilityTest, EachLayoutShowsItsParametersAndHidesTheRest) {
    for (const Target& t : targets()) {
        for (const LayoutCase& c : kLayouts) {
            SCOPED_TRACE(t.effect->matchName() + " type " + std::to_string(c.type) + " random mode " +
                         std::to_string(c.randomMode));
            set(*t.effect, t.base + kType, {double(c.type)});
            set(*t.effect, t.base + kRandomMode, {double(c.randomMode)});
            ASSERT_EQ(updateUi(*t.effect), PF_Err_NONE);
            for (int k = 0; k < 112; ++k) {
                bool expectHidden = false;
                if (kLayoutParams.count(k)) expectHidden = !c.shown.count(k);
                if (kRepeaterAtomOnly.count(k)) expectHidden = !t.repeaterAtom;
                EXPECT_EQ(hidden(*t.effect, t.base + k), expectHidden) << "offset " << k;
            }
        }
    }
    EXPECT_TRUE(host.projectServices().streamReads().empty());  // values come with the command
}

// A type outside the popup leaves the layout's parameters as they were; the colour
// transition and the Repeater atom's own parameters are still set.
TEST_F(RepeaterVisibilityTest, AnUnknownTypeLeavesTheLayoutAlone) {
    for (const Target& t : targets()) {
        SCOPED_TRACE(t.effect->matchName());
        set(*t.effect, t.base + kType, {4.0});
        ASSERT_EQ(updateUi(*t.effect), PF_Err_NONE);
        std::vector<bool> before;
        for (int k = 0; k < 112; ++k) before.push_back(hidden(*t.effect, t.base + k));
        for (const double type : {0.0, 16.0, -3.0}) {
            set(*t.effect, t.base + kType, {type});
            set(*t.effect, t.base + kColorMode, {3.0});
            ASSERT_EQ(updateUi(*t.effect), PF_Err_NONE);
            for (int k = 0; k < 112; ++k) EXPECT_EQ(hidden(*t.effect, t.base + k), before[k]) << "offset " << k;
            EXPECT_TRUE(greyed(*t.effect, t.base + kColorPer));
            EXPECT_FALSE(greyed(*t.effect, t.base + kColorSeed));
            set(*t.effect, t.base + kColorMode, {1.0});
        }
    }
}

TEST_F(RepeaterVisibilityTest, SwitchingFromPlaneToGridHidesTheRandomParameters) {
    set(*circle, kCircleRepeaterBase + kType, {14.0});
    ASSERT_EQ(updateUi(*circle), PF_Err_NONE);
    for (const int k : {17, 18, 19}) EXPECT_EQ(hidden(*circle, kCircleRepeaterBase + k), k == 18);
    set(*circle, kCircleRepeaterBase + kType, {12.0});
    ASSERT_EQ(updateUi(*circle), PF_Err_NONE);
    for (const int k : {17, 18, 19}) EXPECT_TRUE(hidden(*circle, kCircleRepeaterBase + k));
}

TEST_F(RepeaterVisibilityTest, TheColourTransitionModeGreysWhatItIgnores) {
    const struct {
        int mode;
        bool perGreyed, seedGreyed;
    } cases[] = {{1, true, true}, {2, false, true}, {3, true, false}, {1, true, true}};
    for (const Target& t : targets()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(t.effect->matchName() + " mode " + std::to_string(c.mode));
            set(*t.effect, t.base + kColorMode, {double(c.mode)});
            ASSERT_EQ(updateUi(*t.effect), PF_Err_NONE);
            EXPECT_EQ(greyed(*t.effect, t.base + kColorPer), c.perGreyed);
            EXPECT_EQ(greyed(*t.effect, t.base + kColorSeed), c.seedGreyed);
        }
        // Another mode keeps the greying as it was.
        set(*t.effect, t.base + kColorMode, {4.0});
        ASSERT_EQ(updateUi(*t.effect), PF_Err_NONE);
        EXPECT_TRUE(greyed(*t.effect, t.base + kColorPer));
        EXPECT_TRUE(greyed(*t.effect, t.base + kColorSeed));
    }
}

// "All Paths" overrides the path choice, "All Outlines" the outline index; each rule
// applies only under its own layout.
TEST_F(RepeaterVisibilityTest, AllPathsAndAllOutlinesGreyTheChoiceTheyOverride) {
    const struct {
        int type, checkbox, greyedParam;
        bool on;
        bool greyed;
    } cases[] = {
        {9, kAllPaths, kPath, true, true},         {9, kAllPaths, kPath, false, false},
        {10, kAllOutlines, kOutlineIndex, true, true}, {10, kAllOutlines, kOutlineIndex, false, false},
        {10, kAllPaths, kPath, true, false},       {9, kAllOutlines, kOutlineIndex, true, false},
    };
    for (const auto& c : cases) {
        Sim::EffectInstance* made = apply(kCircle);
        ASSERT_NE(made, nullptr);
        Sim::EffectInstance& fresh = *made;
        SCOPED_TRACE("type " + std::to_string(c.type) + " checkbox " + std::to_string(c.checkbox));
        set(fresh, kCircleRepeaterBase + kType, {double(c.type)});
        set(fresh, kCircleRepeaterBase + c.checkbox, {c.on ? 1.0 : 0.0});
        ASSERT_EQ(updateUi(fresh), PF_Err_NONE);
        EXPECT_EQ(greyed(fresh, kCircleRepeaterBase + c.greyedParam), c.greyed);
    }
}

// The first failure ends the update: no later parameter is touched, every stream and
// the effect reference are given back (the fixture checks the ledgers), and the
// interface is refreshed anyway. The Circle layout hides 20 parameters of a fresh
// Repeater atom; the colour-transition greying comes after them.
TEST_F(RepeaterVisibilityTest, AFailureStopsTheUpdate) {
    set(*repeater, kRepeaterAtomBase + kType, {5.0});
    const struct {
        std::string_view call;
        int nth;
        int flagWrites;  // hidden-flag writes asked for, the failing one included
    } cases[] = {{Sim::Call::GetNewEffectForEffect, 1, 0},
                 {Sim::Call::GetNewEffectStreamByIndex, 1, 0},
                 {Sim::Call::GetNewEffectStreamByIndex, 20, 0},
                 {"AEGP_SetDynamicStreamFlag", 1, 1},
                 {Sim::Call::UpdateParamUI, 1, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " #" + std::to_string(c.nth));
        host.faults().reset();
        host.records().clear();
        host.faults().failCall(c.call, c.nth, A_Err_GENERIC);
        EXPECT_EQ(updateUi(*repeater), A_Err_GENERIC);
        EXPECT_TRUE(lastOutFlags() & PF_OutFlag_REFRESH_UI);
        EXPECT_EQ(host.faults().callCount("AEGP_SetDynamicStreamFlag"), c.flagWrites);
        EXPECT_TRUE(host.records().paramUiUpdates.empty());
    }
    host.faults().reset();
    ASSERT_EQ(updateUi(*repeater), PF_Err_NONE);
    EXPECT_EQ(host.faults().callCount("AEGP_SetDynamicStreamFlag"), 0);
    EXPECT_TRUE(greyed(*repeater, kRepeaterAtomBase + kColorPer));
    EXPECT_TRUE(greyed(*repeater, kRepeaterAtomBase + kColorSeed));
}

}  // namespace
