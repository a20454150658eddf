// Which parameters the parameter-UI update greys out, for a fresh instance and for the
// values that decide it.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "molecules_fixture.h"

namespace MoleculesTest {
namespace {

using namespace Molecules;

// Builds the inclusive set first..last; for example range(66, 69) gives {66, 67, 68, 69}. If first
// is greater than last, the set is empty.
std::set<int> range(int first, int last) {
    std::set<int> indices;
    for (int i = first; i <= last; ++i) indices.insert(i);
    return indices;
}

// Merges the parts into one set, so an index listed in two parts counts once.
std::set<int> unite(std::vector<std::set<int>> parts) {
    std::set<int> all;
    for (const auto& part : parts) all.insert(part.begin(), part.end());
    return all;
}

class Greying : public EffectTest {};

// Mode keeps its default here: item 1, "Preview" in the Mode popup. The greyed set must match
// exactly, so one index greyed too many or too few fails the test.
TEST_F(Greying, AFreshInstanceGreysWhatPreviewLeavesUnused) {
    ASSERT_EQ(driver.updateParamsUi(layer, *effect, 0.0), PF_Err_NONE);
    // By the parameter table, 66–69 are Motion Blur Samples through Shutter Phase, 108–117 are
    // Visibility through Z Color 2, and 123 and 124 are Prefix and the bake popup.
    const std::set<int> expected =
        unite({range(44, 54), range(56, 62), range(66, 69), {71, 78, 80, 89}, range(108, 117), {123, 124}});
    EXPECT_EQ(greyed(), expected);
    // The last recorded command must ask the host to redraw the controls.
    EXPECT_TRUE(lastCommand().outFlags & PF_OutFlag_REFRESH_UI);
}

TEST_F(Greying, FollowsModeSwitchesAndHostVersion) {
    // Each case sets only the values that decide greying. Indices in neither greyedOnes nor
    // enabledOnes go unchecked, so the lists assert only what each case cares about.
    struct Case {
        const char* what;
        // On {13, 28} the first case greys Falloff Radius and Distance (61, 62) and leaves
        // Override Falloff (60) enabled. On {13, 0} it greys 60 and enables 61 and 62.
        PF_SpecVersion hostVersion;
        std::vector<std::pair<int, double>> values;
        std::set<int> greyedOnes;
        std::set<int> enabledOnes;
    };
    const std::vector<Case> cases = {
        {"Sprite Z, shading on, override off, newer host",
         {13, 28},
         {{kParamMode, kModeSpriteZ}, {kParamEnableShading, 1}},
         {61, 62, 71, 72, 114, 115, 116, 117},
         {56, 57, 58, 59, 60, 78, 80, 89, 108, 113, 44}},
        {"Sprite Z, shading on, override off, host generation 3",
         {13, 0},
         {{kParamMode, kModeSpriteZ}, {kParamEnableShading, 1}},
         {60},
         {58, 59, 61, 62}},
        {"Sprite Z, shading and override on",
         {13, 1},
         {{kParamMode, kModeSpriteZ}, {kParamEnableShading, 1}, {kParamOverrideFalloff, 1}},
         {},
         {58, 59, 60, 61, 62}},
        {"Texture Z: auto rotate stays greyed",
         {13, 28},
         {{kParamMode, kModeTextureZ}, {kParamZDepth, 1}},
         {80, 58, 59},
         {78, 56, 57, 108, 113, 114, 115, 116, 117}},
        {"Sprite: no depth settings",
         {13, 28},
         {{kParamMode, kModeSprite}, {kParamAllMolecules, 0}},
         {56, 57, 71, 72, 78, 80, 108, 113},
         {44, 45, 54, 89, 123, 124}},
        {"Preview, one molecule", {13, 28}, {{kParamAllMolecules, 0}}, {44, 124}, {71, 72}},
        {"infinite time resolution", {13, 28}, {{kParamInfiniteTimeResolution, 1}}, {106}, {}},
        {"motion blur on without override", {13, 28}, {{kParamMotionBlur, kMotionBlurOn}}, {68, 69}, {66, 67}},
        {"motion blur from the composition with override",
         {13, 28},
         {{kParamMotionBlur, kMotionBlurCompSettings}, {kParamOverrideShutter, 1}},
         {},
         {66, 67, 68, 69}},
    };
    for (const Case& c : cases) {
        // Clears every flag from index 1 on before each case. Otherwise a PF_PUI_DISABLED left by
        // an earlier case could satisfy this case's greyedOnes check.
        for (int i = 1; i < static_cast<int>(effect->params().size()); ++i) effect->param(i).def.ui_flags = 0;
        // Puts the eight deciding parameters back to their declared defaults. The default is read
        // from u.pd for popups and from u.bd for the rest, so each listed index must be a popup or
        // a checkbox.
        for (int index : {kParamMode, kParamAllMolecules, kParamEnableShading, kParamOverrideFalloff, kParamMotionBlur,
                          kParamOverrideShutter, kParamZDepth, kParamInfiniteTimeResolution}) {
            set(index, {effect->param(index).def.param_type == PF_Param_POPUP
                            ? double(effect->param(index).def.u.pd.dephault)
                            : double(effect->param(index).def.u.bd.dephault)});
        }
        for (const auto& [index, value] : c.values) set(index, {value});
        // The host version is set before the update because the falloff rules depend on it.
        host.setApiVersion(c.hostVersion);
        ASSERT_EQ(driver.updateParamsUi(layer, *effect, 0.0), PF_Err_NONE) << c.what;
        const std::set<int> now = greyed();
        // The message says "enabled" because this check fails only when an index expected greyed
        // is not.
        for (int index : c.greyedOnes) EXPECT_TRUE(now.count(index)) << c.what << ": " << index << " enabled";
        for (int index : c.enabledOnes) EXPECT_FALSE(now.count(index)) << c.what << ": " << index << " greyed";
    }
}

// The Motion Blur popup has three items (Off|On|Comp Settings). A value of 7 matches none of them,
// so no UI update may touch indices 66–69.
TEST_F(Greying, AMotionBlurValueOutOfRangeLeavesItsParametersAlone) {
    set(kParamMotionBlur, {7});
    ASSERT_EQ(driver.updateParamsUi(layer, *effect, 0.0), PF_Err_NONE);
    for (const Sim::ParamUiUpdate& update : host.records().paramUiUpdates) {
        EXPECT_TRUE(update.index < 66 || update.index > 69) << update.index;
    }
}

TEST_F(Greying, AFailedUpdateEndsTheRulesWithItsErrorAndStillAsksForARefresh) {
    // The third UpdateParamUI call returns out-of-memory.
    host.faults().failCall(Sim::Call::UpdateParamUI, 3, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(driver.updateParamsUi(layer, *effect, 0.0), PF_Err_OUT_OF_MEMORY);
    // A count of exactly 3 shows that no update is sent after the failing one.
    EXPECT_EQ(host.faults().callCount(Sim::Call::UpdateParamUI), 3);
    // The refresh request is still made after the error.
    EXPECT_TRUE(lastCommand().outFlags & PF_OutFlag_REFRESH_UI);
}

}  // namespace
}  // namespace MoleculesTest
