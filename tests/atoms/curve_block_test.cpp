// The drawer blocks of the Curve and Path atoms, seen through recording drawers: the curve's
// points spread about their mean, the dash and width fields, the "Scale " stream handed to
// the drawers, the path transform, the sample spacing at reduced resolution, the mask
// check-out and what draws nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Atom/CurveAtom.h"
#include "Atom/PathAtom.h"
#include "atom_fixture.h"
#include "block_recorder.h"
#include "sim/faults.h"
#include "sim/masks.h"

namespace {

using namespace AtomTesting;
using V = Orvane::Vector2<double>;
using Color = Orvane::Color<float>;
using CurveParam = CurveAtom::Param;
using PathParam = PathAtom::Param;

// Each test sets parameters on effect first and then calls initCurve, which binds the handle and
// runs init; sp is changed after init and before the draw, and drawers records every block handed
// to a drawer.
class CurveBlockTest : public AtomTest {
protected:
    void SetUp() override {
        AtomTest::SetUp();
        plainRender(sp);
        effect = &applyStandIn(layer, "OrvaneCurveAtom", TestSupport::curveAtomParams());
    }

    // The four drawers are recorder entries with distinct names, two flat and two texture, so the
    // name drawOnce returns tells which form of the curve the atom chose.
    std::unique_ptr<CurveAtom::Atom> initCurve() {
        handleFor(*effect);
        auto atom = std::make_unique<CurveAtom::Atom>(
            kPluginId, inData(), suites, handle,
            CurveAtom::Drawers{drawers.flat("normal"), drawers.flat("faded"), drawers.texture("normalTexture"),
                               drawers.texture("fadedTexture")});
        EXPECT_EQ(atom->init(), PF_Err_NONE);
        return atom;
    }
    // Returns the names of the drawers called during this one draw, found by counting the
    // recorder's calls beforehand; an empty string means the atom drew nothing, while the draw
    // itself must still return PF_Err_NONE.
    std::string drawOnce(CurveAtom::Atom& atom, const Common::TransformParameters& tp,
                         const Common::DynamicParameters& dp = neutralColours()) {
        const std::size_t before = drawers.calls.size();
        EXPECT_EQ(atom.draw(0.0, {}, tp, dp, sp), PF_Err_NONE);
        return drawers.calledSince(before);
    }

    Sim::EffectInstance* effect = nullptr;
    BlockRecorder<CurveAtom::Block> drawers;
    Common::StaticParameters sp;
};

// The points (10, 24), (20, 10), (40, 38), (54, 24) have the mean (31, 24).
TEST_F(CurveBlockTest, PointsSpreadAboutTheirMeanByTheGraphicShareOfTheXScale) {
    set(*effect, CurveParam::kSegmentNumber, {4});
    set(*effect, CurveParam::kSegmentLength, {50});
    set(*effect, CurveParam::kOffset, {-25});
    set(*effect, CurveParam::kFillStroke, {3});
    const auto atom = initCurve();
    // Half resolution halves positions and widths: the mean (31, 24) becomes (15.5, 12).
    sp.downsample = {0.5, 0.5};
    Common::TransformParameters tp = unitTransform();
    // The spread factor is the graphic scale over the magnitude of the x scale, 4 / 2 = 2, so the
    // first point (5, 12) moves to (15.5, 12) + (-10.5, 0) × 2 = (-5.5, 12).
    tp.scaleX = -2.0;
    tp.graphicScale = 4.0;
    ASSERT_EQ(drawOnce(*atom, tp), "normal");
    const CurveAtom::Block& b = drawers.last();
    const V mean(31 * 0.5, 24 * 0.5);
    EXPECT_EQ(b.points[0], mean + (V(10 * 0.5, 24 * 0.5) - mean) * 2.0);
    EXPECT_EQ(b.points[3], mean + (V(54 * 0.5, 24 * 0.5) - mean) * 2.0);
    // Widths take both the render scale and the graphic scale: 4 × 0.5 × 4 = 8, and for the stroke
    // 20 × 0.5 × 4 = 40.
    EXPECT_EQ(b.width, 4 * 0.5 * 4.0);
    EXPECT_EQ(b.strokeWidth, 20 * 0.5 * 4.0);
    EXPECT_EQ(b.segmentNumber, 4);
    // Percent settings arrive as fractions: segment length 50 becomes 0.5 and offset -25 becomes
    // -0.25.
    EXPECT_EQ(b.segmentLength, 0.5);
    EXPECT_EQ(b.offset, -0.25);
    EXPECT_EQ(b.drawMode, 3);
    // An unanimated scale still hands the drawer a stream, one that reports itself constant.
    EXPECT_EQ(b.scale, 1.0);
    ASSERT_NE(b.scaleStream, nullptr);
    EXPECT_TRUE(b.scaleStream->isConstant());
}

TEST_F(CurveBlockTest, TextureFormWidensByTheGraphicScaleOnly) {
    set(*effect, CurveParam::kType, {2});
    // Type 2, with sprite static parameters present, selects the faded texture drawer.
    const auto atom = initCurve();
    sp.spriteStaticParameters = std::make_unique<Common::SpriteStaticParameters>();
    sp.downsample = {0.5, 0.5};
    // The downsampled centre (25, 20) at half resolution is the full-size centre (50, 40), which
    // is subtracted from each point, so (10, 24) becomes (-40, -16) with no render scale applied.
    sp.downsampledCentre = {25, 20};
    Common::TransformParameters tp = unitTransform();
    tp.graphicScale = 3.0;
    tp.scaleX = 3.0;
    ASSERT_EQ(drawOnce(*atom, tp), "fadedTexture");
    const CurveAtom::Block& b = drawers.last();
    EXPECT_EQ(b.points[0], V(10 - 50, 24 - 40));
    // The texture width, 4 × 3 = 12, takes the graphic scale but not the half resolution; with
    // graphic and x scale both 3 the spread factor is 1, leaving the points unspread.
    EXPECT_EQ(b.width, 4 * 3.0);
    EXPECT_EQ(b.innerRatio, 0.5);
    EXPECT_EQ(b.fadePower, 2.0);
}

// One row of the table: values are (parameter index, value) pairs set before init, animatedScale
// keyframes the scale from 0 to 100, and opacity goes into the transform record.
struct CurveNothingCase {
    const char* name;
    std::vector<std::pair<int, double>> values;
    bool animatedScale;
    double opacity;
    const char* drawer;  // "" when nothing is drawn
};
// Makes gtest print a case by its name rather than its bytes.
void PrintTo(const CurveNothingCase& c, std::ostream* os) { *os << c.name; }

class CurveNothingTest : public CurveBlockTest, public testing::WithParamInterface<CurveNothingCase> {};

TEST_P(CurveNothingTest, WhatReachesTheDrawer) {
    const CurveNothingCase& c = GetParam();
    for (const auto& [index, value] : c.values) set(*effect, index, {value});
    if (c.animatedScale) {
        // Keyframes at 0 and 1 make the scale stream animated; the draw runs at time 0, where the
        // scale is still 0, yet the block is handed on.
        effect->param(CurveParam::kScale).value.setKeyframe(0.0, {0});
        effect->param(CurveParam::kScale).value.setKeyframe(1.0, {100});
    }
    const auto atom = initCurve();
    Common::TransformParameters tp = unitTransform();
    tp.opacity = c.opacity;
    EXPECT_EQ(drawOnce(*atom, tp), c.drawer);
    // Only a drawn case with opacity above one checks that the block's opacity is clamped to 1.
    if (*c.drawer && c.opacity > 1) {
        EXPECT_EQ(drawers.last().opacity, 1.0);
    }
}

// Each case changes the defaults in one way; the last argument names each test from its name
// field, so names must stay unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveNothingTest,
    testing::Values(CurveNothingCase{"ZeroLength", {{CurveParam::kLength, 0}}, false, 1, ""},
                    CurveNothingCase{"ZeroSegmentLength", {{CurveParam::kSegmentLength, 0}}, false, 1, ""},
                    CurveNothingCase{"ZeroThickness", {{CurveParam::kThickness, 0}}, false, 1, ""},
                    CurveNothingCase{"ConstantZeroScale", {{CurveParam::kScale, 0}}, false, 1, ""},
                    // The profile starts at 0 but widens along the curve: the drawer decides.
                    CurveNothingCase{"AnimatedScaleFromZero", {}, true, 1, "normal"},
                    CurveNothingCase{"TypeThree", {{CurveParam::kType, 3}}, false, 1, ""},
                    CurveNothingCase{"OpacityAboveOne", {}, false, 2, "normal"},
                    CurveNothingCase{"NegativeOpacity", {}, false, -1, ""}),
    [](const testing::TestParamInfo<CurveNothingCase>& info) { return info.param.name; });

// With z depth on, the instance colour goes to both fill and stroke untouched, even though shading
// is on and the light colour differs.
TEST_F(CurveBlockTest, ZDepthTakesTheInstanceColourUnlit) {
    const auto atom = initCurve();
    sp.zDepth = true;
    sp.shading = true;
    Common::DynamicParameters dp = neutralColours();
    dp.color = Color(1.0f, 0.25f, 0.5f, 0.75f);
    dp.light = Color(1.0f, 0.5f, 0.5f, 0.5f);
    ASSERT_EQ(drawOnce(*atom, unitTransform(), dp), "normal");
    EXPECT_EQ(drawers.last().fillColor, dp.color);
    EXPECT_EQ(drawers.last().strokeColor, dp.color);
}

// The Path atom's four drawers are all texture entries in the recorder, and the block carries a
// pointer to the mask slot sp.paths[0] that useMask fills.
class PathBlockTest : public AtomTest {
protected:
    void SetUp() override {
        AtomTest::SetUp();
        plainRender(sp);
        effect = &applyStandIn(layer, "OrvanePathAtom", TestSupport::pathAtomParams());
    }
    void TearDown() override {
        sp.paths[0].reset();  // checks its path in before the host looks for leaks
        AtomTest::TearDown();
    }

    std::unique_ptr<PathAtom::Atom> initPath() {
        handleFor(*effect);
        auto atom = std::make_unique<PathAtom::Atom>(
            kPluginId, inData(), suites, handle,
            PathAtom::Drawers{drawers.texture("normal"), drawers.texture("faded"), drawers.texture("normalTexture"),
                              drawers.texture("fadedTexture")});
        EXPECT_EQ(atom->init(), PF_Err_NONE);
        return atom;
    }
    // Adds an open two-point mask from (10, 20) to (90, 20) to the layer and creates a
    // Common::Mask for it in sp.paths[0]; the tests call it after initPath.
    void useMask() {
        const AEGP_MaskIDVal id = Sim::addMask(layer, Sim::polygonPath({{10, 20}, {90, 20}}, false));
        ASSERT_EQ(Common::Mask::create(kPluginId, inData(), suites, id, sp.paths[0]), PF_Err_NONE);
    }
    // Unlike drawOnce in the other fixtures, this returns the draw's error code instead of
    // expecting success, so a failed check-out can be observed.
    int draw(PathAtom::Atom& atom, const Common::TransformParameters& tp, std::string& drawer) {
        const std::size_t before = drawers.calls.size();
        const int err = atom.draw(0.0, {}, tp, neutralColours(), sp);
        drawer = drawers.calledSince(before);
        return err;
    }

    Sim::EffectInstance* effect = nullptr;
    BlockRecorder<PathAtom::Block> drawers;
    Common::StaticParameters sp;
};

// Without useMask the slot sp.paths[0] holds no path, and the draw succeeds without calling a
// drawer.
TEST_F(PathBlockTest, AnEmptySlotDrawsNothing) {
    const auto atom = initPath();
    std::string drawer;
    EXPECT_EQ(draw(*atom, unitTransform(), drawer), PF_Err_NONE);
    EXPECT_EQ(drawer, "");
}

// "Path Rotation" 90 degrees turns the path clockwise about "Path Anchor Point", which lands
// on "Path Position"; "Path Scale" 200 % doubles it.
TEST_F(PathBlockTest, PathTransformTurnsClockwiseAboutTheAnchorOntoThePosition) {
    set(*effect, PathParam::kAnchorPoint, {20, 10});
    set(*effect, PathParam::kPosition, {60, 40});
    set(*effect, PathParam::kPathRotation, {90});
    set(*effect, PathParam::kPathScale, {200});
    const auto atom = initPath();
    useMask();
    // At half resolution the anchor (20, 10) is (10, 5) and the position (60, 40) is (30, 20).
    sp.downsample = {0.5, 0.5};
    std::string drawer;
    ASSERT_EQ(draw(*atom, unitTransform(), drawer), PF_Err_NONE);
    ASSERT_EQ(drawer, "normal");
    const PathAtom::Block& b = drawers.last();
    const V anchor = Orvane::transformPoint(b.transform, V(20 * 0.5, 10 * 0.5));
    EXPECT_NEAR(anchor.x, 30, 1e-9);
    EXPECT_NEAR(anchor.y, 20, 1e-9);
    // One unit right of the anchor lands two units below the position: clockwise on screen.
    const V right = Orvane::transformPoint(b.transform, V(20 * 0.5 + 1, 10 * 0.5));
    EXPECT_NEAR(right.x, 30, 1e-9);
    EXPECT_NEAR(right.y, 22, 1e-9);
    EXPECT_EQ(b.downsample, V(0.5, 0.5));
    // The block points at the mask slot itself, not at a copy of it.
    EXPECT_EQ(b.mask, &sp.paths[0]);
}

// Mask lengths come in downsampled units already: the spacing factor is the same at every
// resolution, so a mask gets the same number of samples at full and half resolution.
TEST_F(PathBlockTest, LengthScaleDoesNotDependOnTheResolution) {
    set(*effect, PathParam::kPathScale, {150});
    const auto atom = initPath();
    useMask();
    Common::TransformParameters tp = unitTransform();
    // The expected factors match the settings: the length scale 3.0 equals the path scale 1.5
    // times the graphic scale 2, and the point scale 0.5 equals the graphic scale over the
    // magnitude of the x scale, 2 / 4.
    tp.graphicScale = 2.0;
    tp.scaleX = -4.0;
    // Only the downsample changes between passes; the same atom draws each time and both factors
    // must stay put.
    for (double downsample : {1.0, 0.5, 0.25}) {
        sp.downsample = {downsample, downsample};
        std::string drawer;
        ASSERT_EQ(draw(*atom, tp, drawer), PF_Err_NONE);
        ASSERT_EQ(drawer, "normal");
        EXPECT_EQ(drawers.last().lengthScale, 3.0) << downsample;
        EXPECT_EQ(drawers.last().pointScale, 0.5);
    }
}

// A failed check-out still fills the block but calls no drawer, and its code is returned.
TEST_F(PathBlockTest, AFailedCheckOutFillsTheBlockAndReturnsItsCode) {
    const auto atom = initPath();
    useMask();
    // Makes the first PF_CheckoutPath call fail with out of memory.
    host.faults().failCall("PF_CheckoutPath", 1, PF_Err_OUT_OF_MEMORY);
    std::string drawer;
    EXPECT_NE(draw(*atom, unitTransform(), drawer), PF_Err_NONE);
    EXPECT_EQ(drawer, "");
    // The width 4 and the mask pointer are in place although the check-out failed, so the block is
    // filled before the path is checked out.
    EXPECT_EQ(atom->parameters.width, 4.0);
    EXPECT_EQ(atom->parameters.mask, &sp.paths[0]);
}

}  // namespace
