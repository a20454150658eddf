// The drawer block a Rectangle atom fills, flat and in Texture Z, seen through
// recording drawers: placement, sizes, colours, opacity, the mirror rule and
// what draws nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Atom/RectangleAtom.h"
#include "Atom/RectangleAtomParams.h"
#include "atom_fixture.h"
#include "block_recorder.h"
#include "support/test_numbers.h"

namespace {

using namespace AtomTesting;
using RectangleParam = RectangleAtom::Param;

using TestSupport::kDegree;

using Color = Orvane::Color<float>;

// Fixture for the Rectangle atom drawing into an 8 × 8 16-bit world whose def goes to plainRender,
// so tests can check the output a drawer received.
class RectangleBlockTest : public AtomTest {
protected:
    void SetUp() override {
        AtomTest::SetUp();
        // world is usable here because members are constructed before gtest calls SetUp.
        plainRender(sp, world.def(), Orvane::Bpc::Bits16);
        effect = &applyStandIn(layer, "OrvaneRectangleAtom", TestSupport::rectangleAtomParams());
    }

    // Builds a fresh atom from the effect's current values with recorders named "flat" and
    // "texture"; set parameters before calling it.
    std::unique_ptr<RectangleAtom::Atom> initRectangle() {
        handleFor(*effect);
        auto atom = std::make_unique<RectangleAtom::Atom>(
            kPluginId, inData(), suites, handle,
            RectangleAtom::Drawers{drawers.flat("flat"), drawers.texture("texture")});
        EXPECT_EQ(atom->init(), PF_Err_NONE);
        return atom;
    }
    // Draws once at t = 0 and returns the drawer name ("" when nothing was
    // drawn).
    std::string drawOnce(RectangleAtom::Atom& atom, const Common::TransformParameters& tp,
                         const Orvane::Matrix3<double>& m = {}) {
        const std::size_t before = drawers.calls.size();
        // m is the instance matrix; the tests show its translation added to the centre.
        EXPECT_EQ(atom.draw(0.0, m, tp, neutralColours(), sp), PF_Err_NONE);
        return drawers.calledSince(before);
    }
    // A non-null sprite record switches the draw to the "texture" drawer.
    void useTexture() { sp.spriteStaticParameters = std::make_unique<Common::SpriteStaticParameters>(); }

    Sim::EffectInstance* effect = nullptr;
    BlockRecorder<RectangleAtom::Block> drawers;
    Common::StaticParameters sp;
    // Output target for the flat path; its def is compared with the recorded call's output.
    Sim::World world{8, 8, Sim::BitDepth::Sixteen};
};

TEST_F(RectangleBlockTest, FlatBlockIsPlacedPerAxisAndSizedByTheHorizontalDownsample) {
    set(*effect, RectangleParam::kPosition, {50, 40});
    set(*effect, RectangleParam::kScale, {50});
    set(*effect, RectangleParam::kPhase, {30});
    set(*effect, RectangleParam::kFillStroke, {3});
    set(*effect, RectangleParam::kOpacity, {80});
    const auto atom = initRectangle();
    // Different downsamples and origin per axis show which axis each field reads.
    sp.downsample = {0.5, 0.25};
    sp.origin = {3.0, 4.0};
    sp.threadCount = 3;
    sp.blendIndex = 5;
    Common::TransformParameters tp = unitTransform();
    tp.graphicScale = 2.0;
    tp.rotation = 0.25;
    tp.opacity = 0.5;
    const Orvane::Matrix3<double> m = Orvane::translation(Orvane::Vector2<double>(10.0, 20.0));

    ASSERT_EQ(drawOnce(*atom, tp, m), "flat");
    const RectangleAtom::Block& b = drawers.last();
    EXPECT_EQ(drawers.calls.back().output, world.def());
    // Thread count and blend index are copied from sp.
    EXPECT_EQ(b.threadCount, 3);
    EXPECT_EQ(b.blendIndex, 5);
    // Centre is position × downsample per axis, plus the matrix translation, minus the origin: (25
    // + 10 − 3, 10 + 20 − 4) = (32, 26).
    EXPECT_EQ(b.center, Orvane::Vector2<double>(50 * 0.5 + 10.0 - 3.0, 40 * 0.25 + 20.0 - 4.0));
    // Both sides use the horizontal downsample 0.5: 400 × Scale 0.5 × (0.5 × 2) = 200 and 300 ×
    // 0.5 × 1 = 150; stroke 20 × 0.5 × 1 = 10.
    EXPECT_EQ(b.size, Orvane::Vector2<double>(400 * 0.5 * (0.5 * 2.0), 300 * 0.5 * (0.5 * 2.0)));
    EXPECT_EQ(b.strokeWidth, 20 * 0.5 * (0.5 * 2.0));
    EXPECT_EQ(b.drawMode, 3);
    EXPECT_EQ(b.fillColor, Color(1, 1, 0, 0));
    EXPECT_EQ(b.strokeColor, Color(1, 1, 1, 1));
    // Opacity multiplies 80 % by the instance opacity: 0.8 × 0.5 = 0.4.
    EXPECT_EQ(b.opacity, 80 * 0.01 * 0.5);
    // The angle is Phase 30° plus the rotation, and the rotation is also handed over alone.
    EXPECT_EQ(b.angle, 30 * kDegree + 0.25);
    EXPECT_EQ(b.rotation, 0.25);
    EXPECT_FALSE(b.flipX);
    EXPECT_FALSE(b.flipY);
}

TEST_F(RectangleBlockTest, TextureBlockIsInLayerPixelsAroundTheCentreAndNotMirrored) {
    set(*effect, RectangleParam::kPosition, {50, 40});
    set(*effect, RectangleParam::kScale, {50});
    set(*effect, RectangleParam::kPhase, {30});
    const auto atom = initRectangle();
    Common::TransformParameters tp = unitTransform();
    tp.scaleX = -1.0;
    ASSERT_EQ(drawOnce(*atom, tp), "flat");
    // The flat draw with scaleX −1 sets flipX so the texture draw below can show it leaves the
    // flag alone.
    ASSERT_TRUE(drawers.last().flipX);

    sp.downsample = {0.5, 0.25};
    sp.downsampledCentre = {20.0, 8.0};
    useTexture();
    tp.rotation = 0.25;
    const Orvane::Matrix3<double> m = Orvane::translation(Orvane::Vector2<double>(10.0, 20.0));
    ASSERT_EQ(drawOnce(*atom, tp, m), "texture");
    const RectangleAtom::Block& b = drawers.last();
    // The texture drawer receives the static parameters by address.
    EXPECT_EQ(drawers.calls.back().statics, &sp);
    // The texture centre is in layer pixels around the downsampled centre: ((25 + 10 − 20) / 0.5,
    // (10 + 20 − 8) / 0.25) = (30, 88).
    EXPECT_EQ(b.center, Orvane::Vector2<double>((50 * 0.5 + 10.0 - 20.0) / 0.5, (40 * 0.25 + 20.0 - 8.0) / 0.25));
    // Size drops the downsample: 400 × 0.5 = 200 and 300 × 0.5 = 150, stroke 20 × 0.5 = 10.
    EXPECT_EQ(b.size, Orvane::Vector2<double>(400 * 0.5, 300 * 0.5));
    EXPECT_EQ(b.strokeWidth, 20 * 0.5);
    // The angle is not mirrored here: with scaleX −1 the flat path would give −30°, while this one
    // keeps +30° plus the rotation.
    EXPECT_EQ(b.angle, 30 * kDegree + 0.25);
    EXPECT_TRUE(b.flipX);  // never written on this path: the flat draw's value stays
}

// One mirroring case: the Phase in degrees, the instance scale signs, and the expected angle and
// flips.
struct RectangleMirrorCase {
    const char* name;
    double phase, scaleX, scaleY;
    double angle;  // degrees
    bool flipX, flipY;
};

void PrintTo(const RectangleMirrorCase& c, std::ostream* os) { *os << c.name; }

class RectangleMirrorTest : public RectangleBlockTest, public testing::WithParamInterface<RectangleMirrorCase> {};

TEST_P(RectangleMirrorTest, PhaseFollowsTheSignsOfTheScales) {
    const RectangleMirrorCase& c = GetParam();
    set(*effect, RectangleParam::kPhase, {c.phase});
    const auto atom = initRectangle();
    Common::TransformParameters tp = unitTransform();
    tp.scaleX = c.scaleX;
    tp.scaleY = c.scaleY;
    ASSERT_EQ(drawOnce(*atom, tp), "flat");
    EXPECT_NEAR(drawers.last().angle, c.angle * kDegree, 1e-12);
    EXPECT_EQ(drawers.last().flipX, c.flipX);
    EXPECT_EQ(drawers.last().flipY, c.flipY);
}

// Phase 30 gives 150 mirrored in Y and −30 in X; −30 mirrored in Y and 30 mirrored in both give
// 210. A Y scale of 0 turns the angle as a mirror in Y does but sets no flip.
INSTANTIATE_TEST_SUITE_P(Signs, RectangleMirrorTest,
                         testing::Values(RectangleMirrorCase{"Unmirrored", 30, 1, 1, 30, false, false},
                                         RectangleMirrorCase{"MirroredInY", 30, 1, -1, 150, false, true},
                                         RectangleMirrorCase{"NegativePhaseMirroredInY", -30, 1, -1, 210, false, true},
                                         RectangleMirrorCase{"MirroredInX", 30, -1, 1, -30, true, false},
                                         RectangleMirrorCase{"MirroredInBoth", 30, -1, -1, 210, true, true},
                                         RectangleMirrorCase{"ZeroYScaleMirrorsWithoutFlip", 30, 1, 0, 150, false,
                                                             false}),
                         [](const testing::TestParamInfo<RectangleMirrorCase>& info) { return info.param.name; });

struct RectangleNothingCase {
    const char* name;
    int index;  // a parameter set to value; 0: none
    double value;
    double graphicScale;
};

void PrintTo(const RectangleNothingCase& c, std::ostream* os) { *os << c.name; }

class RectangleNothingTest : public RectangleBlockTest, public testing::WithParamInterface<RectangleNothingCase> {};

// Sizes are tested signed, so a graphic scale of 0 or below draws nothing.
TEST_P(RectangleNothingTest, TheDrawerIsNotCalled) {
    const RectangleNothingCase& c = GetParam();
    // Index 0 leaves every parameter as TestSupport::rectangleAtomParams() sets it.
    if (c.index) set(*effect, c.index, {c.value});
    const auto atom = initRectangle();
    Common::TransformParameters tp = unitTransform();
    tp.graphicScale = c.graphicScale;
    EXPECT_EQ(drawOnce(*atom, tp), "");
}

// Each case reaches no drawer: zero width, height or Scale, a graphic scale of 0, −1 or NaN, wipe
// completion 100 % at kWipeFirst + Common::kWipeCompletion, or On set to 0.
INSTANTIATE_TEST_SUITE_P(Cases, RectangleNothingTest,
                         testing::Values(RectangleNothingCase{"ZeroWidth", RectangleParam::kWidth, 0, 1},
                                         RectangleNothingCase{"ZeroHeight", RectangleParam::kHeight, 0, 1},
                                         RectangleNothingCase{"ZeroScale", RectangleParam::kScale, 0, 1},
                                         RectangleNothingCase{"ZeroGraphicScale", 0, 0, 0},
                                         RectangleNothingCase{"NegativeGraphicScale", 0, 0, -1},
                                         RectangleNothingCase{"NaNGraphicScale", 0, 0, std::nan("")},
                                         RectangleNothingCase{
                                             "WipedAway", RectangleParam::kWipeFirst + Common::kWipeCompletion, 100, 1},
                                         RectangleNothingCase{"Off", RectangleParam::kOn, 0, 1}),
                         [](const testing::TestParamInfo<RectangleNothingCase>& info) { return info.param.name; });

TEST_F(RectangleBlockTest, InstanceOpacityIsClampedAndANegativeOneLeavesZero) {
    const auto atom = initRectangle();
    Common::TransformParameters tp = unitTransform();
    tp.opacity = 1.5;
    ASSERT_EQ(drawOnce(*atom, tp), "flat");
    // Instance opacity 1.5 is clamped to 1.0 before it reaches the block.
    EXPECT_EQ(drawers.last().opacity, 1.0);
    tp.opacity = -0.5;
    EXPECT_EQ(drawOnce(*atom, tp), "");
    // A negative opacity is clamped to 0, which draws nothing, yet the 0 is still written into the
    // atom's parameters.
    EXPECT_EQ(atom->parameters.opacity, 0.0);
}

TEST_F(RectangleBlockTest, ZDepthDrawsFillAndStrokeInTheInstanceColour) {
    set(*effect, RectangleParam::kFillStroke, {3});
    const auto atom = initRectangle();
    sp.zDepth = true;
    Common::DynamicParameters dp = neutralColours();
    dp.color = Color(0.5f, 0.25f, 0.5f, 0.75f);
    // Calls draw directly because drawOnce here always passes neutralColours() and cannot take dp.
    ASSERT_EQ(atom->draw(0.0, {}, unitTransform(), dp, sp), PF_Err_NONE);
    // Exactly one call: fill and stroke go out in a single block, both in dp.color.
    ASSERT_EQ(drawers.calls.size(), 1u);
    EXPECT_EQ(drawers.last().fillColor, dp.color);
    EXPECT_EQ(drawers.last().strokeColor, dp.color);
}

}  // namespace
