// The Locus's path bake through the simulated host: one "Position" keyframe per frame of the
// layer inside one undo group, then "Position Type" back to Normal and the popup at rest.
#include <ostream>

#include "Common/MoleculesParams.h"
#include "sim/faults.h"
#include "sim/masks.h"
#include "sprite_locus/locus_fixture.h"

namespace {

using namespace LocusTest;

constexpr const char* kUndoName = "OrvaneSpriteLocus: Bake Path Position";

struct Outcome {
    PF_Err err;
    A_long positionType;
    A_long bakePopup;
    bool positionTypeChanged;
};

class LocusBakeTest : public LocusFixture {
protected:
    void SetUp() override {
        LocusFixture::SetUp();
        // A straight open mask 60 pixels long; "Path Position" runs along it over the layer.
        maskId = Sim::addMask(layer, Sim::polygonPath({{0, 10}, {60, 10}}, false));
        animate(kPathPosition, {{0.0, {0}}, {2.0, {100}}});
        set(kPositionType, {2});
        set(kAllPaths, {1});
        set(kBake, {2});
    }

    // The user's change of the bake popup; the parameter array as the command left it.
    Outcome bake(Sim::CommandSetup setup) {
        Sim::CommandScope scope(host, setup);
        PF_UserChangedParamExtra extra{kBake};
        Outcome o{};
        o.err = Sim::sendCommand(scope, PF_Cmd_USER_CHANGED_PARAM, scope.params(), nullptr, &extra);
        o.positionType = scope.params()[kPositionType]->u.pd.value;
        o.bakePopup = scope.params()[kBake]->u.pd.value;
        o.positionTypeChanged = scope.params()[kPositionType]->uu.change_flags & PF_ChangeFlag_CHANGED_VALUE;
        return o;
    }
    Outcome bake() { return bake(setupAt(0.5)); }

    const std::vector<Sim::Keyframe>& keys() const { return effect->param(kPosition).value.keyframes(); }

    AEGP_MaskIDVal maskId = 0;
};

TEST_F(LocusBakeTest, AllPathsBakesOneKeyPerFrameInOneUndoGroup) {
    const Outcome o = bake();
    ASSERT_EQ(o.err, PF_Err_NONE);
    EXPECT_EQ(o.positionType, kTypeNormal);
    EXPECT_TRUE(o.positionTypeChanged);
    EXPECT_EQ(o.bakePopup, kBakeRest);
    ASSERT_EQ(keys().size(), 60u);
    for (std::size_t k = 0; k < 60; ++k) {
        EXPECT_NEAR(keys()[k].time, double(k) / 30.0, 1e-9) << k;
        EXPECT_NEAR(keys()[k].value[0], 30.0 * keys()[k].time, 1e-3) << k;
        EXPECT_NEAR(keys()[k].value[1], 10.0, 1e-6) << k;
    }
    EXPECT_EQ(host.records().undoGroups, std::vector<std::string>{kUndoName});
    EXPECT_EQ(host.records().openUndoGroups, 0);
}

// "Path Transform Scale" -100 % mirrors the path through the anchor point.
TEST_F(LocusBakeTest, PathTransformMirrorsThroughTheAnchor) {
    set(kPathScale, {-100});
    ASSERT_EQ(bake().err, PF_Err_NONE);
    ASSERT_EQ(keys().size(), 60u);
    EXPECT_NEAR(keys()[0].value[0], 64.0, 1e-6);
    EXPECT_NEAR(keys()[0].value[1], 54.0, 1e-6);
}

// The single-path bake follows the mask that the Molecules effect's "Path 1" names.
TEST_F(LocusBakeTest, PathBakeFollowsTheMoleculesPathParameter) {
    set(kAllPaths, {0});
    Sim::EffectInstance* molecules = nullptr;
    ASSERT_EQ(driver.applyEffect(layer, *file->find("OrvaneMolecules"), &molecules), PF_Err_NONE);
    EXPECT_EQ(bake().err, PF_Err_NONE);
    EXPECT_TRUE(keys().empty()) << "no path chosen yet";
    molecules->param(Molecules::kParamPath1).value.setConstant({double(maskId)});
    set(kBake, {2});
    ASSERT_EQ(bake().err, PF_Err_NONE);
    EXPECT_EQ(keys().size(), 60u);
}

// The text as it stands at the text layer's current time; "Outline Index" -1 with four
// outlines follows the last one.
TEST_F(LocusBakeTest, TextBakeFollowsTheChosenOutline) {
    Sim::Layer& text = comp.addSolidLayer("Text", Sim::Color{});
    text.objectType = AEGP_ObjectType_TEXT;
    for (int k = 0; k < 4; ++k) {
        const double x = 100.0 * k;
        text.textOutlines.push_back(Sim::polygonPath({{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}}));
    }
    Sim::EffectInstance* molecules = nullptr;
    ASSERT_EQ(driver.applyEffect(layer, *file->find("OrvaneMolecules"), &molecules), PF_Err_NONE);
    // A layer parameter holds the layer's number.
    molecules->param(Molecules::kParamTextLayer1).value.setConstant({double(comp.numberOf(text))});
    set(kPositionType, {3});
    set(kAllOutlines, {0});
    set(kOutlineIndex, {-1});
    set(kPathPosition, {0});
    ASSERT_EQ(bake().err, PF_Err_NONE);
    ASSERT_EQ(keys().size(), 60u);
    EXPECT_NEAR(keys()[0].value[0], 300.0, 1e-9);
    EXPECT_NEAR(keys()[59].value[1], 0.0, 1e-9);
}

// An open mask of one vertex has no segment: no path to bake along. A frame where the mask has one vertex gets no
// key; when none gets one, nothing changes.
struct SegmentlessCase {
    const char* name;
    std::vector<Sim::MaskKeyframe> keys;  // of the mask "Path 1" names
    std::size_t baked;                    // keys
};

void PrintTo(const SegmentlessCase& c, std::ostream* os) { *os << c.name; }

class LocusSegmentlessBakeTest : public LocusBakeTest, public ::testing::WithParamInterface<SegmentlessCase> {};

TEST_P(LocusSegmentlessBakeTest, FramesWithoutASegmentGetNoKey) {
    const SegmentlessCase& c = GetParam();
    set(kAllPaths, {0});
    Sim::EffectInstance* molecules = nullptr;
    ASSERT_EQ(driver.applyEffect(layer, *file->find("OrvaneMolecules"), &molecules), PF_Err_NONE);
    molecules->param(Molecules::kParamPath1).value.setConstant({double(Sim::addMask(layer, c.keys))});
    const Outcome o = bake();
    ASSERT_EQ(o.err, PF_Err_NONE);
    EXPECT_EQ(o.bakePopup, kBakeRest);
    ASSERT_EQ(keys().size(), c.baked);
    if (c.baked == 0) {
        EXPECT_EQ(o.positionType, kTypePath);
        EXPECT_TRUE(host.records().undoGroups.empty());
        return;
    }
    EXPECT_EQ(o.positionType, kTypeNormal);
    EXPECT_EQ(host.records().undoGroups, std::vector<std::string>{kUndoName});
    EXPECT_EQ(host.records().openUndoGroups, 0);
    // The first key is the first frame of the line, half way along it.
    EXPECT_NEAR(keys()[0].time, 1.0, 1e-9);
    EXPECT_NEAR(keys()[0].value[0], 30.0, 1e-3);
    EXPECT_NEAR(keys()[0].value[1], 10.0, 1e-6);
}

const Sim::BezierPath kOneVertex = Sim::polygonPath({{20, 10}}, false);

INSTANTIATE_TEST_SUITE_P(
    Masks, LocusSegmentlessBakeTest,
    ::testing::Values(SegmentlessCase{"OneVertex", {{0.0, kOneVertex}}, 0},
                      SegmentlessCase{"OneVertexForTheFirstSecond",
                                      {{0.0, kOneVertex}, {1.0, Sim::polygonPath({{0, 10}, {60, 10}}, false)}},
                                      30}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoBakeCase {
    const char* name;
    int positionType;
    int popup;
};

class LocusNoBakeTest : public LocusBakeTest, public ::testing::WithParamInterface<NoBakeCase> {};

TEST_P(LocusNoBakeTest, OnlyThePopupGoesBackToRest) {
    set(kPositionType, {double(GetParam().positionType)});
    set(kBake, {double(GetParam().popup)});
    const Outcome o = bake();
    EXPECT_EQ(o.err, PF_Err_NONE);
    EXPECT_EQ(o.bakePopup, kBakeRest);
    EXPECT_EQ(o.positionType, GetParam().positionType);
    EXPECT_TRUE(keys().empty());
    EXPECT_TRUE(host.records().undoGroups.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LocusNoBakeTest,
                         ::testing::Values(NoBakeCase{"ExecuteWithNormal", 1, 2},
                                           NoBakeCase{"PopupAtRest", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A time step of 0 would never reach the layer's end.
TEST_F(LocusBakeTest, ATimeStepOfZeroBakesNothing) {
    Sim::CommandSetup setup = setupAt(0.0);
    setup.timeStep = 0;
    const Outcome o = bake(setup);
    EXPECT_EQ(o.err, PF_Err_NONE);
    EXPECT_EQ(o.positionType, kTypePath);
    EXPECT_EQ(o.bakePopup, kBakeRest);
    EXPECT_TRUE(keys().empty());
    EXPECT_TRUE(host.records().undoGroups.empty());
}

// The keys already added stay; "Position Type" keeps Path.
TEST_F(LocusBakeTest, AnAbortKeepsTheKeysAndThePositionType) {
    host.faults().triggerAbort(5);
    const Outcome o = bake();
    host.faults().cancelAbort();
    EXPECT_EQ(o.err, PF_Interrupt_CANCEL);
    EXPECT_EQ(o.positionType, kTypePath);
    EXPECT_FALSE(o.positionTypeChanged);
    EXPECT_EQ(o.bakePopup, kBakeRest);
    EXPECT_EQ(keys().size(), 6u);
    EXPECT_EQ(host.records().undoGroups.size(), 1u);
    EXPECT_EQ(host.records().openUndoGroups, 0);
}

}  // namespace
