// The drawer block a Noise atom fills, seen through recording drawers: the noise values as
// the streams deliver them, the size factor, the mirrored phase, the colours and what draws
// nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Atom/NoiseAtom.h"
#include "Atom/NoiseAtomParams.h"
#include "atom_fixture.h"
#include "block_recorder.h"
#include "support/test_numbers.h"

namespace {

using namespace AtomTesting;
namespace Noise = NoiseAtom::Param;
using V = Orvane::Vector2<double>;
using Color = Orvane::Color<float>;

using TestSupport::kDegree;

// Fixture for the Noise atom. SetUp fills sp for a plain render and applies the effect. A test
// then sets parameters on effect, builds the atom with initNoise, adjusts sp, calls drawOnce and
// reads the recorded block.
class NoiseBlockTest : public AtomTest {
protected:
    void SetUp() override {
        AtomTest::SetUp();
        plainRender(sp);
        effect = &applyStandIn(layer, "OrvaneNoiseAtom", TestSupport::noiseAtomParams());
    }

    // Each call builds a fresh atom from the effect's current values, wired to recorders named
    // "flat" and "texture", so the name drawOnce returns tells which path ran. Set parameters
    // before calling it.
    std::unique_ptr<NoiseAtom::Atom> initNoise() {
        handleFor(*effect);
        auto atom = std::make_unique<NoiseAtom::Atom>(
            kPluginId, inData(), suites, handle, NoiseAtom::Drawers{drawers.flat("flat"), drawers.texture("texture")});
        EXPECT_EQ(atom->init(), PF_Err_NONE);
        return atom;
    }
    std::string drawOnce(NoiseAtom::Atom& atom, const Common::TransformParameters& tp,
                         const Common::DynamicParameters& dp = neutralColours()) {
        // Counting the calls first lets the returned string cover only this draw; it is empty when
        // the atom called no drawer.
        const std::size_t before = drawers.calls.size();
        EXPECT_EQ(atom.draw(0.0, {}, tp, dp, sp), PF_Err_NONE);
        return drawers.calledSince(before);
    }

    // Points into the layer's applied effect; null until SetUp runs.
    Sim::EffectInstance* effect = nullptr;
    BlockRecorder<NoiseAtom::Block> drawers;
    Common::StaticParameters sp;
};

TEST_F(NoiseBlockTest, DefaultRectangle) {
    Common::TransformParameters tp = unitTransform();
    // With no Phase set, the rotation reaches b.phase unchanged: 0.5 in, 0.5 out.
    tp.rotation = 0.5;
    const auto atom = initNoise();
    ASSERT_EQ(drawOnce(*atom, tp), "flat");
    const NoiseAtom::Block& b = drawers.last();
    // 400 by 300 at scale 1 and centre (32, 24) are what TestSupport::noiseAtomParams() yields
    // with no render scale.
    EXPECT_EQ(b.width, 400.0);
    EXPECT_EQ(b.height, 300.0);
    EXPECT_EQ(b.scale, 1.0);
    EXPECT_EQ(b.phase, 0.5);
    EXPECT_EQ(b.center, V(32, 24));
    EXPECT_EQ(b.shape, 1);
}

TEST_F(NoiseBlockTest, HalfResolutionScaleAndGraphicScale) {
    set(*effect, Noise::kScale, {50});
    const auto atom = initNoise();
    // Downsample 0.5 times graphic scale 2 is 1, so width is 400 × Scale 0.5 = 200 and height 300
    // × 0.5 = 150, while b.scale carries the Scale factor alone.
    sp.downsample = {0.5, 0.5};
    Common::TransformParameters tp = unitTransform();
    tp.graphicScale = 2.0;
    ASSERT_EQ(drawOnce(*atom, tp), "flat");
    const NoiseAtom::Block& b = drawers.last();
    EXPECT_EQ(b.scale, 0.5);
    EXPECT_EQ(b.width, 200.0);
    EXPECT_EQ(b.height, 150.0);
}

// The noise fields travel untouched but for the percent and angle conversions; "Noise Scale Y"
// is delivered under uniform scaling too.
TEST_F(NoiseBlockTest, NoiseValuesReachTheBlockAsDelivered) {
    set(*effect, Noise::kNoiseAnchorPoint, {10, 20});
    set(*effect, Noise::kNoisePosition, {30, 40});
    set(*effect, Noise::kNoiseScaleY, {-250});
    set(*effect, Noise::kNoiseRotation, {90});
    set(*effect, Noise::kNoiseOctaves, {6});
    set(*effect, Noise::kNoiseContrast, {150});
    set(*effect, Noise::kNoiseBrightness, {-20});
    set(*effect, Noise::kNoiseEvolution, {1.25});
    set(*effect, Noise::kNoiseEvolutionCycle, {3});
    set(*effect, Noise::kNoiseSeed, {42});
    const auto atom = initNoise();
    // The half downsample shows that anchor and position are not scaled with the render.
    sp.downsample = {0.5, 0.5};
    ASSERT_EQ(drawOnce(*atom, unitTransform()), "flat");
    const NoiseAtom::Block& b = drawers.last();
    EXPECT_EQ(b.noiseAnchor, V(10, 20));  // layer pixels, not downsampled
    EXPECT_EQ(b.noisePosition, V(30, 40));
    EXPECT_TRUE(b.noiseUniformScaling);
    // Under uniform scaling X stays at 1.0 while Y carries -250 % as -2.5 with its sign kept.
    EXPECT_EQ(b.noiseScaleX, 1.0);
    EXPECT_EQ(b.noiseScaleY, -2.5);
    EXPECT_EQ(b.noiseRotation, 90 * kDegree);
    EXPECT_EQ(b.octaves, 6);
    EXPECT_EQ(b.contrast, 1.5);
    // Contrast 150 % becomes 1.5 and Brightness -20 % becomes -0.2, rotation turns into radians,
    // and octaves, evolution, cycle and seed pass through unchanged.
    EXPECT_EQ(b.brightness, -20 * 0.01);
    EXPECT_EQ(b.evolution, 1.25);
    EXPECT_EQ(b.evolutionCycle, 3.0);
    EXPECT_EQ(b.seed, 42);
}

// One mirroring case: the instance scale signs, whether the texture path is taken, the expected
// phase in degrees and the expected flips.
struct NoiseMirrorCase {
    const char* name;
    double scaleX, scaleY;
    bool texture;
    double degrees;
    bool flipX, flipY;
};
// Lets gtest show a failing case by its name instead of its raw bytes.
void PrintTo(const NoiseMirrorCase& c, std::ostream* os) { *os << c.name; }

class NoiseMirrorTest : public NoiseBlockTest, public testing::WithParamInterface<NoiseMirrorCase> {};

// "Phase" 30 degrees. The perspective form neither mirrors nor writes the flips.
TEST_P(NoiseMirrorTest, PhaseAndFlips) {
    const NoiseMirrorCase& c = GetParam();
    set(*effect, Noise::kPhase, {30});
    const auto atom = initNoise();
    atom->parameters.flipX = true;  // as an earlier draw may have left it
    // A non-null sprite record is what sends the draw to the "texture" drawer.
    if (c.texture) sp.spriteStaticParameters = std::make_unique<Common::SpriteStaticParameters>();
    Common::TransformParameters tp = unitTransform();
    tp.scaleX = c.scaleX;
    tp.scaleY = c.scaleY;
    ASSERT_EQ(drawOnce(*atom, tp), c.texture ? "texture" : "flat");
    const NoiseAtom::Block& b = drawers.last();
    // Phase 30 becomes 180 − 30 = 150 mirrored in Y, −30 mirrored in X and 180 + 30 = 210 in both;
    // the texture case keeps 30.
    EXPECT_NEAR(b.phase, c.degrees * kDegree, 1e-12);
    // In the texture case flipX is expected true from the preset above and flipY false although
    // scaleY is −1, since that path writes neither.
    EXPECT_EQ(b.flipX, c.flipX);
    EXPECT_EQ(b.flipY, c.flipY);
}

INSTANTIATE_TEST_SUITE_P(Signs, NoiseMirrorTest,
                         testing::Values(NoiseMirrorCase{"MirroredInY", 1, -1, false, 150, false, true},
                                         NoiseMirrorCase{"MirroredInX", -1, 1, false, -30, true, false},
                                         NoiseMirrorCase{"MirroredInBoth", -1, -1, false, 210, true, true},
                                         NoiseMirrorCase{"TextureMirroredInY", 1, -1, true, 30, true, false}),
                         [](const testing::TestParamInfo<NoiseMirrorCase>& info) { return info.param.name; });

// A circle of radius 0 reaches no drawer, so drawOnce returns an empty name.
TEST_F(NoiseBlockTest, ZeroRadiusCircleCallsNoDrawer) {
    set(*effect, Noise::kShape, {Noise::kCircle});
    set(*effect, Noise::kRadius, {0});
    const auto atom = initNoise();
    EXPECT_EQ(drawOnce(*atom, unitTransform()), "");
}

TEST_F(NoiseBlockTest, ZeroHeightDrawsNothingAfterTheWidthIsWritten) {
    set(*effect, Noise::kHeight, {0});
    const auto atom = initNoise();
    EXPECT_EQ(drawOnce(*atom, unitTransform()), "");
    // Width 400 is already written into the atom's parameters when the zero height stops the draw.
    EXPECT_EQ(atom->parameters.width, 400.0);
}

TEST_F(NoiseBlockTest, ZDepthTakesTheInstanceColourForBothAndKeepsTheOpacities) {
    set(*effect, Noise::kShadowOpacity, {40});
    const auto atom = initNoise();
    // Z depth replaces both the highlight and the shadow colour with dp.color.
    sp.zDepth = true;
    Common::DynamicParameters dp = neutralColours();
    dp.color = Color(1.0f, 0.25f, 0.5f, 0.75f);
    Common::TransformParameters tp = unitTransform();
    tp.opacity = 0.5;
    ASSERT_EQ(drawOnce(*atom, tp, dp), "flat");
    const NoiseAtom::Block& b = drawers.last();
    EXPECT_EQ(b.highlightColor, dp.color);
    EXPECT_EQ(b.shadowColor, dp.color);
    // The opacities are kept: highlight at 1.0, Shadow Opacity 40 % as 0.4 and the instance
    // opacity 0.5.
    EXPECT_EQ(b.highlightOpacity, 1.0);
    EXPECT_EQ(b.shadowOpacity, 0.4);
    EXPECT_EQ(b.opacity, 0.5);
}

TEST_F(NoiseBlockTest, TextureCentreIsOnTheLayerPlaneWithoutRenderScale) {
    const auto atom = initNoise();
    sp.spriteStaticParameters = std::make_unique<Common::SpriteStaticParameters>();
    sp.downsample = {0.5, 0.5};
    // Downsampled centre (25, 20) divided by downsample 0.5 is (50, 40) in layer pixels, taken
    // from the layer-plane centre (32, 24); width stays 400 since the render scale is not applied.
    sp.downsampledCentre = {25, 20};
    ASSERT_EQ(drawOnce(*atom, unitTransform()), "texture");
    const NoiseAtom::Block& b = drawers.last();
    EXPECT_EQ(b.center, V(32 - 50, 24 - 40));
    EXPECT_EQ(b.width, 400.0);
}

}  // namespace
