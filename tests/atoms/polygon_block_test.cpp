// The drawer block a Polygon atom fills on each of its four paths, seen through recording
// drawers: sizes tested signed, the corner count, the sector and its mirroring, the faded
// colour and what stays from an earlier draw.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Atom/PolygonAtom.h"
#include "Atom/PolygonAtomParams.h"
#include "atom_fixture.h"
#include "block_recorder.h"
#include "support/test_numbers.h"

namespace {

using namespace AtomTesting;
using PolygonParam = PolygonAtom::Param;

using TestSupport::kDegree;

using Color = Orvane::Color<float>;

// Fixture for the Polygon atom with one recording drawer per path, "normal", "faded",
// "normalTexture" and "fadedTexture", so the name drawOnce returns shows which path a draw took.
class PolygonBlockTest : public AtomTest {
protected:
    void SetUp() override {
        AtomTest::SetUp();
        plainRender(sp);
        effect = &applyStandIn(layer, "OrvanePolygonAtom", TestSupport::polygonAtomParams());
    }

    // Builds a fresh atom from the effect's current values; set parameters before calling it.
    std::unique_ptr<PolygonAtom::Atom> initPolygon() {
        handleFor(*effect);
        auto atom = std::make_unique<PolygonAtom::Atom>(
            kPluginId, inData(), suites, handle,
            PolygonAtom::Drawers{drawers.flat("normal"), drawers.flat("faded"), drawers.texture("normalTexture"),
                                 drawers.texture("fadedTexture")});
        EXPECT_EQ(atom->init(), PF_Err_NONE);
        return atom;
    }
    std::string drawOnce(PolygonAtom::Atom& atom, const Common::TransformParameters& tp,
                         const Common::DynamicParameters& dp = neutralColours()) {
        // The returned names cover only the calls made by this draw; an empty string means no
        // drawer ran.
        const std::size_t before = drawers.calls.size();
        EXPECT_EQ(atom.draw(0.0, {}, tp, dp, sp), PF_Err_NONE);
        return drawers.calledSince(before);
    }
    // A non-null sprite record switches the draw to the texture drawers; call it after initPolygon
    // and before drawOnce.
    void useTexture() { sp.spriteStaticParameters = std::make_unique<Common::SpriteStaticParameters>(); }

    Sim::EffectInstance* effect = nullptr;
    BlockRecorder<PolygonAtom::Block> drawers;
    Common::StaticParameters sp;
};

TEST_F(PolygonBlockTest, NormalBlockCarriesTheOutlineAndTheSector) {
    set(*effect, PolygonParam::kScale, {50});
    set(*effect, PolygonParam::kSides, {7});
    set(*effect, PolygonParam::kStarness, {40});
    set(*effect, PolygonParam::kInnerRadius, {20});
    set(*effect, PolygonParam::kCentralAngle, {60});
    set(*effect, PolygonParam::kFillStroke, {3});
    const auto atom = initPolygon();
    // Different downsamples per axis show which axis each field reads.
    sp.downsample = {0.5, 0.25};
    Common::TransformParameters tp = unitTransform();
    tp.graphicScale = 2.0;
    ASSERT_EQ(drawOnce(*atom, tp), "normal");
    const PolygonAtom::Block& b = drawers.last();
    // The centre is scaled per axis: (50 × 0.5, 40 × 0.25) = (25, 10).
    EXPECT_EQ(b.center, Orvane::Vector2<double>(50 * 0.5, 40 * 0.25));
    // Size takes only the horizontal downsample: 300 × Scale 0.5 × (0.5 × graphic scale 2) = 150;
    // stroke width 20 × 0.5 × 1 = 10.
    EXPECT_EQ(b.size, 300 * 0.5 * (0.5 * 2.0));
    EXPECT_EQ(b.strokeWidth, 20 * 0.5 * (0.5 * 2.0));
    EXPECT_EQ(b.vertexCount, 7);
    // Starness, Inner Radius and Central Angle arrive as fractions, 40 % as 0.4, 20 % as 0.2 and
    // 60 % as 0.6, while sides and Fill/Stroke pass as integers.
    EXPECT_EQ(b.starDepth, 40 * 0.01);
    EXPECT_EQ(b.holeRatio, 20 * 0.01);
    EXPECT_EQ(b.completion, 60 * 0.01);
    EXPECT_EQ(b.drawMode, 3);
}

// One mirroring case: the instance scale signs, whether to take the texture path, and the expected
// sweep start and start angle in degrees before rotation.
struct PolygonMirrorCase {
    const char* name;
    double scaleX, scaleY;
    bool texture;
    double sweepStart, degrees;
};
void PrintTo(const PolygonMirrorCase& c, std::ostream* os) { *os << c.name; }

class PolygonMirrorTest : public PolygonBlockTest, public testing::WithParamInterface<PolygonMirrorCase> {};

// "Alignment" 30 %, "Phase" 20 degrees, rotation 0.25.
TEST_P(PolygonMirrorTest, TheSectorFollowsTheMirrorOnlyWhenFlat) {
    const PolygonMirrorCase& c = GetParam();
    set(*effect, PolygonParam::kAlignment, {30});
    set(*effect, PolygonParam::kPhase, {20});
    const auto atom = initPolygon();
    // The texture path is chosen after the atom is built, just before the draw.
    if (c.texture) useTexture();
    Common::TransformParameters tp = unitTransform();
    tp.scaleX = c.scaleX;
    tp.scaleY = c.scaleY;
    tp.rotation = 0.25;
    ASSERT_EQ(drawOnce(*atom, tp), c.texture ? "normalTexture" : "normal");
    // Alignment 30 % gives a sweep start of 0.3; a mirror in exactly one axis turns it to 1 − 0.3
    // = 0.7, and a mirror in both brings it back to 0.3.
    EXPECT_NEAR(drawers.last().sweepStart, c.sweepStart, 1e-12);
    // Phase 20 becomes −20 mirrored in X, 180 − 20 = 160 in Y and 180 + 20 = 200 in both, and the
    // rotation 0.25 is added after the mirroring.
    EXPECT_NEAR(drawers.last().startAngle, c.degrees * kDegree + 0.25, 1e-12);
}

// The texture case keeps 0.3 and 20 degrees although scaleX is −1, because only the flat path
// mirrors the sector.
INSTANTIATE_TEST_SUITE_P(Signs, PolygonMirrorTest,
                         testing::Values(PolygonMirrorCase{"Unmirrored", 1, 1, false, 0.3, 20},
                                         PolygonMirrorCase{"MirroredInX", -1, 1, false, 0.7, -20},
                                         PolygonMirrorCase{"MirroredInY", 1, -1, false, 0.7, 160},
                                         PolygonMirrorCase{"MirroredInBoth", -1, -1, false, 0.3, 200},
                                         PolygonMirrorCase{"TextureMirroredInX", -1, 1, true, 0.3, 20}),
                         [](const testing::TestParamInfo<PolygonMirrorCase>& info) { return info.param.name; });

// One case: parameters to set as (index, value) pairs, the instance graphic scale, whether to take
// the texture path and the drawer expected to run.
struct PolygonNothingCase {
    const char* name;
    std::vector<std::pair<int, double>> values;
    double graphicScale;
    bool texture;
    const char* drawer;  // "" when nothing is drawn
};
void PrintTo(const PolygonNothingCase& c, std::ostream* os) { *os << c.name; }

class PolygonNothingTest : public PolygonBlockTest, public testing::WithParamInterface<PolygonNothingCase> {};

TEST_P(PolygonNothingTest, WhatReachesTheDrawer) {
    const PolygonNothingCase& c = GetParam();
    // Every pair is set before initPolygon so that the new atom sees it.
    for (const auto& [index, value] : c.values) set(*effect, index, {value});
    const auto atom = initPolygon();
    if (c.texture) useTexture();
    Common::TransformParameters tp = unitTransform();
    // A graphic scale of −1 checks the signed size test on each of the four paths.
    tp.graphicScale = c.graphicScale;
    // Comparing the name, not only its emptiness, also checks that the cases that do draw pick the
    // right drawer, as with three sides.
    EXPECT_EQ(drawOnce(*atom, tp), c.drawer);
}

// A negative graphic scale would hand the drawers a negative diameter: every variant draws
// nothing instead. Fewer than three sides draw nothing either.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolygonNothingTest,
    testing::Values(
        PolygonNothingCase{"NegativeGraphicScaleNormal", {}, -1, false, ""},
        PolygonNothingCase{"NegativeGraphicScaleFaded", {{PolygonParam::kType, 2}}, -1, false, ""},
        PolygonNothingCase{"NegativeGraphicScaleNormalTexture", {}, -1, true, ""},
        PolygonNothingCase{"NegativeGraphicScaleFadedTexture", {{PolygonParam::kType, 2}}, -1, true, ""},
        PolygonNothingCase{"ZeroSize", {{PolygonParam::kSize, 0}}, 1, false, ""},
        PolygonNothingCase{"ZeroScaleFaded", {{PolygonParam::kScale, 0}, {PolygonParam::kType, 2}}, 1, false, ""},
        PolygonNothingCase{"TwoSides", {{PolygonParam::kSides, 2}}, 1, false, ""},
        PolygonNothingCase{"TwoSidesFadedTexture", {{PolygonParam::kSides, 2}, {PolygonParam::kType, 2}}, 1, true, ""},
        PolygonNothingCase{"ThreeSides", {{PolygonParam::kSides, 3}}, 1, false, "normal"},
        PolygonNothingCase{"ZeroCentralAngle", {{PolygonParam::kCentralAngle, 0}}, 1, false, ""},
        PolygonNothingCase{"FullInnerRadius", {{PolygonParam::kInnerRadius, 100}}, 1, false, ""},
        PolygonNothingCase{
            "ZeroCentralAngleFaded", {{PolygonParam::kCentralAngle, 0}, {PolygonParam::kType, 2}}, 1, false, "faded"},
        PolygonNothingCase{
            "FullInnerRadiusFaded", {{PolygonParam::kInnerRadius, 100}, {PolygonParam::kType, 2}}, 1, false, "faded"},
        PolygonNothingCase{"TypeThree", {{PolygonParam::kType, 3}}, 1, false, ""},
        PolygonNothingCase{"TypeThreeTexture", {{PolygonParam::kType, 3}}, 1, true, ""}),
    [](const testing::TestParamInfo<PolygonNothingCase>& info) { return info.param.name; });

// The faded colour is the fill half of the colour settings; a faded draw leaves what only
// the normal one writes.
TEST_F(PolygonBlockTest, FadedDrawTakesTheFillAloneAndLeavesTheNormalFields) {
    set(*effect, PolygonParam::kCentralAngle, {60});
    set(*effect, PolygonParam::kPower, {3});
    set(*effect, PolygonParam::kInvert, {1});
    // A first normal draw with Central Angle 60 % leaves completion 0.6 in this atom's parameters.
    const auto atom = initPolygon();
    ASSERT_EQ(drawOnce(*atom, unitTransform()), "normal");

    set(*effect, PolygonParam::kType, {2});
    // A second atom is built after Type is set to 2, the faded path.
    const auto faded = initPolygon();
    // Copying the first atom's parameters carries the normal-only fields, such as completion, into
    // the faded draw.
    faded->parameters = atom->parameters;
    Common::DynamicParameters dp = neutralColours();
    dp.color = Color(0.5f, 0.0f, 0.0f, 1.0f);  // half-weighted blue over red
    ASSERT_EQ(drawOnce(*faded, unitTransform(), dp), "faded");
    const PolygonAtom::Block& b = drawers.last();
    // Power 3 and Invert 1 arrive as fadePower 3.0 and invert true.
    EXPECT_EQ(b.fadePower, 3.0);
    EXPECT_TRUE(b.invert);
    EXPECT_EQ(b.completion, 60 * 0.01);  // from the normal draw
    EXPECT_EQ(b.fillColor, Color(1.0f, 0.5f, 0.0f, 0.5f));
}

}  // namespace
