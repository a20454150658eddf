// The drawer block a Circle atom fills on each of its four paths, seen through recording
// drawers: placement, sizes, ring and arc, colours, opacity, mirroring and what stays.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "circle_fixture.h"
#include "sim/faults.h"
#include "support/test_numbers.h"

namespace {

using namespace AtomTesting;

using TestSupport::kDegree;
using TestSupport::kPi;

using Color = Orvane::Color<float>;

// Fixture for reading the Circle atom's drawer block. It shares one set of static parameters and
// an 8x8 sixteen-bit world across the draws of a test. Each draw lands in the inherited calls log,
// and tests switch paths by changing fields of sp between draws.
class CircleBlockTest : public CircleTest {
protected:
    // Draws once at t = 0 and returns the drawer name ("" when nothing was drawn).
    std::string drawOnce(CircleAtom::Atom& atom, const Common::TransformParameters& tp,
                         const Common::DynamicParameters& dp, const Orvane::Matrix3<double>& m = {}) {
        // The log size is taken first so that a draw reaching no drawer gives "" rather than the
        // name of an earlier call still at the back of the log.
        const std::size_t before = calls.size();
        EXPECT_EQ(atom.draw(0.0, m, tp, dp, sp), PF_Err_NONE);
        return calls.size() == before ? std::string() : calls.back().drawer;
    }
    // Giving sp sprite static parameters moves the atom onto its texture paths: the same effect
    // then reaches "normalTexture" or "fadedTexture" instead of "normal" or "faded".
    void useTexture() { sp.spriteStaticParameters = std::make_unique<Common::SpriteStaticParameters>(); }

    Common::StaticParameters sp;
    // Sixteen bits to match the Bits16 depth that SetUp hands plainRender, so call.bpc can be
    // checked against it.
    Sim::World world{8, 8, Sim::BitDepth::Sixteen};

    void SetUp() override {
        CircleTest::SetUp();
        // plainRender sets downsample 1x1, one thread, this world as output and 16-bit depth;
        // tests overwrite single fields afterwards.
        plainRender(sp, world.def(), Orvane::Bpc::Bits16);
    }
};

TEST_F(CircleBlockTest, NormalBlockIsPlacedScaledAndLit) {
    Sim::EffectInstance& effect = applyCircle();
    set(effect, kPosition, {50, 40});
    set(effect, kSize, {300});
    set(effect, kScale, {50});
    set(effect, kInnerRadius, {20});
    set(effect, kCentralAngle, {60});
    set(effect, kAlignment, {30});
    set(effect, kPhase, {30});
    set(effect, kFillStroke, {3});
    set(effect, kStrokeWidth, {20});
    set(effect, kOpacity, {80});
    // The sp fields below are set after init and still reach the block, so the block copies them
    // at draw time.
    const auto atom = initCircle(effect);
    sp.downsample = {0.5, 0.25};
    sp.origin = {3.0, 4.0};
    sp.threadCount = 3;
    sp.blendIndex = 5;
    Common::TransformParameters tp = unitTransform();
    tp.graphicScale = 2.0;
    tp.rotation = 0.25;
    tp.opacity = 0.5;
    // Worked numbers: centre x = 50·0.5 + 10 − 3 = 32 and y = 40·0.25 + 20 − 4 = 26. Size uses
    // only the x downsample: 300 · 0.5 (Scale) · 0.5 · 2 (graphic scale) = 150. Stroke width is 20
    // · 0.5 · 1 = 10, and opacity is 0.8 · 0.5 = 0.4.
    const Orvane::Matrix3<double> m = Orvane::translation(Orvane::Vector2<double>(10.0, 20.0));

    ASSERT_EQ(drawOnce(*atom, tp, neutralColours(), m), "normal");
    const DrawerCall& call = calls.back();
    const Drawer::CircleDrawerParameters& b = call.block;
    EXPECT_EQ(call.bpc, Orvane::Bpc::Bits16);
    // The plain drawers receive no input layer, only the world as output.
    EXPECT_EQ(call.input, nullptr);
    EXPECT_EQ(call.output, world.def());
    EXPECT_EQ(b.threadCount, 3);
    EXPECT_EQ(b.blendIndex, 5);
    EXPECT_EQ(b.center, Orvane::Vector2<double>(50 * 0.5 + 10.0 - 3.0, 40 * 0.25 + 20.0 - 4.0));
    EXPECT_EQ(b.size, 300 * 0.5 * (0.5 * 2.0));
    EXPECT_EQ(b.strokeWidth, 20 * 0.5 * (0.5 * 2.0));
    EXPECT_EQ(b.holeRatio, 20 * 0.01);
    EXPECT_EQ(b.completion, 60 * 0.01);
    EXPECT_EQ(b.sweepStart, 30 * 0.01);
    EXPECT_EQ(b.drawMode, 3);
    EXPECT_EQ(b.fillColor, Color(1, 1, 0, 0));
    EXPECT_EQ(b.strokeColor, Color(1, 1, 1, 1));
    EXPECT_EQ(b.opacity, 80 * 0.01 * 0.5);
    // Start angle is the Phase in radians plus the instance rotation; the rotation is also passed
    // on by itself.
    EXPECT_EQ(b.startAngle, 30 * kDegree + 0.25);
    EXPECT_EQ(b.rotation, 0.25);
    EXPECT_FALSE(b.flipX);
    EXPECT_FALSE(b.flipY);
}

// On the texture path the centre is in layer pixels measured from the downsampled centre: x = (25
// + 10 − 20) / 0.5 = 30 and y = (10 + 20 − 8) / 0.25 = 88. Size drops the downsample: 300 · 0.5 =
// 150.
TEST_F(CircleBlockTest, TexturePathsPlaceInLayerPixelsAroundTheCentre) {
    Sim::EffectInstance& effect = applyCircle();
    set(effect, kPosition, {50, 40});
    set(effect, kScale, {50});
    set(effect, kPhase, {30});
    set(effect, kAlignment, {30});
    auto atom = initCircle(effect);
    sp.downsample = {0.5, 0.25};
    sp.downsampledCentre = {20.0, 8.0};
    sp.origin = {3.0, 4.0};  // not used in Texture Z
    useTexture();
    Common::TransformParameters tp = unitTransform();
    tp.scaleX = -1.0;  // not mirrored in Texture Z
    tp.rotation = 0.25;
    const Orvane::Matrix3<double> m = Orvane::translation(Orvane::Vector2<double>(10.0, 20.0));

    // Although tp.scaleX is −1 here, the block's flipX below stays false.
    ASSERT_EQ(drawOnce(*atom, tp, neutralColours(), m), "normalTexture");
    const Drawer::CircleDrawerParameters b = calls.back().block;
    EXPECT_EQ(calls.back().statics, &sp);
    EXPECT_EQ(b.center, Orvane::Vector2<double>((50 * 0.5 + 10.0 - 20.0) / 0.5, (40 * 0.25 + 20.0 - 8.0) / 0.25));
    EXPECT_EQ(b.size, 300 * 0.5);
    EXPECT_EQ(b.strokeWidth, 20 * 0.5);
    EXPECT_EQ(b.startAngle, 30 * kDegree + 0.25);
    EXPECT_EQ(b.sweepStart, 30 * 0.01);
    EXPECT_FALSE(b.flipX);  // never written on this path: still the block's first value

    atom.reset();
    set(effect, kType, {2});
    const auto faded = initCircle(effect);
    ASSERT_EQ(drawOnce(*faded, tp, neutralColours(), m), "fadedTexture");
    EXPECT_EQ(calls.back().block.center, b.center);
    EXPECT_EQ(calls.back().block.size, 300 * 0.5);
}

// Which draws reach a drawer; every case starts from the stand-in's defaults (a filled red
// disc of size 300) and changes a few parameters or the instance.
struct VisibilityCase {
    const char* name;
    std::vector<std::pair<int, double>> params;
    bool texture;
    std::function<void(Common::TransformParameters&)> instance;
    // An empty drawer name means the draw must return without calling any drawer; check then never
    // runs.
    std::string drawer;  // "" when nothing is drawn
    std::function<void(const Drawer::CircleDrawerParameters&)> check;
};

// Each case starts from a fresh effect. Notable outcomes: a full inner radius stops the normal
// draws but the plain faded draw passes hole ratio 1. Size 0 still reaches the faded texture
// drawer. Graphic scale −1 gives size −300. Opacity is capped at 1, so 0.75 · 2 = 1.5 becomes 1. A
// wipe of 99.99999 still draws while 100 does not. Types 3 and 0 draw nothing.
TEST_F(CircleBlockTest, WhatIsDrawnAtTheEdges) {
    const auto none = [](Common::TransformParameters&) {};
    const auto noCheck = [](const Drawer::CircleDrawerParameters&) {};
    const VisibilityCase cases[] = {
        {"FullInnerRadiusNormal", {{kInnerRadius, 100}}, false, none, "", noCheck},
        {"FullInnerRadiusFadedIsHandedOn", {{kInnerRadius, 100}, {kType, 2}}, false, none, "faded",
         [](const auto& b) { EXPECT_EQ(b.holeRatio, 1.0); }},
        {"FullInnerRadiusNormalTexture", {{kInnerRadius, 100}}, true, none, "", noCheck},
        {"NoCentralAngle", {{kCentralAngle, 0}}, false, none, "", noCheck},
        {"FullCentralAngle", {{kCentralAngle, 100}}, false, none, "normal",
         [](const auto& b) { EXPECT_EQ(b.completion, 1.0); }},
        {"SizeZeroNormal", {{kSize, 0}}, false, none, "", noCheck},
        {"SizeZeroFaded", {{kSize, 0}, {kType, 2}}, false, none, "", noCheck},
        {"SizeZeroNormalTexture", {{kSize, 0}}, true, none, "", noCheck},
        {"SizeZeroFadedTextureStillDraws", {{kSize, 0}, {kType, 2}}, true, none, "fadedTexture",
         [](const auto& b) { EXPECT_EQ(b.size, 0.0); }},
        {"ScaleZero", {{kScale, 0}}, false, none, "", noCheck},
        {"GraphicScaleZero", {}, false, [](auto& tp) { tp.graphicScale = 0; }, "", noCheck},
        {"NegativeGraphicScaleStillDraws", {}, false, [](auto& tp) { tp.graphicScale = -1; }, "normal",
         [](const auto& b) { EXPECT_EQ(b.size, -300.0); }},
        {"OpacityAboveOneIsClamped", {}, false, [](auto& tp) { tp.opacity = 2; }, "normal",
         [](const auto& b) { EXPECT_EQ(b.opacity, 1.0); }},
        {"ProductOfOneAndAHalf", {{kOpacity, 75}}, false, [](auto& tp) { tp.opacity = 2; }, "normal",
         [](const auto& b) { EXPECT_EQ(b.opacity, 1.0); }},
        {"NegativeInstanceOpacity", {}, false, [](auto& tp) { tp.opacity = -1; }, "", noCheck},
        {"NanInstanceOpacity", {}, false, [](auto& tp) { tp.opacity = std::nan(""); }, "", noCheck},
        {"OpacityBelowTheThreshold", {{kOpacity, 0.00001}}, false, none, "", noCheck},
        {"FadedOpacityZero", {{kOpacity, 0}, {kType, 2}}, false, none, "", noCheck},
        {"WipedAway", {{kWipeFirst + Common::kWipeCompletion, 100}}, false, none, "", noCheck},
        {"AlmostWipedAway", {{kWipeFirst + Common::kWipeCompletion, 99.99999}}, false, none, "normal", noCheck},
        {"WipedAwayTexture", {{kWipeFirst + Common::kWipeCompletion, 100}, {kType, 2}}, true, none, "", noCheck},
        {"Off", {{kOn, 0}}, false, none, "", noCheck},
        {"UnknownType", {{kType, 3}}, false, none, "", noCheck},
        {"UnknownTypeTexture", {{kType, 0}}, true, none, "", noCheck},
    };
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sim::EffectInstance& effect = applyCircle();
        for (const auto& [index, value] : c.params) set(effect, index, {value});
        const auto atom = initCircle(effect);
        // sp outlives the cases, so the texture state is set or cleared every time rather than
        // carried over from the case before.
        if (c.texture) useTexture();
        else sp.spriteStaticParameters.reset();
        Common::TransformParameters tp = unitTransform();
        c.instance(tp);
        ASSERT_EQ(drawOnce(*atom, tp, neutralColours()), c.drawer);
        // check reads the back of the log, which this draw just wrote since a drawer was named.
        if (!c.drawer.empty()) c.check(calls.back().block);
    }
}

// Worked arcs with Phase 30° and Alignment 30%. Mirroring one axis turns the sweep start into 1 −
// 0.3 = 0.7. X alone negates the phase; Y alone gives π − phase; both give phase + π. Past half a
// turn, Y gives 3π − phase. A negative phase is first raised by 2π, so −30° counts as 330°. A zero
// Y scale mirrors the arc without setting flipY.
TEST_F(CircleBlockTest, InstanceScalesMirrorThePlainArc) {
    const double p = 30 * kDegree;
    const double r = 0.25;
    const double a = 30 * 0.01, mirroredA = 1 - 30 * 0.01;
    const struct {
        const char* name;
        double phase, scaleX, scaleY;
        double startAngle, sweepStart;
        bool flipX, flipY;
    } cases[] = {
        {"Unmirrored", 30, 1, 1, p + r, a, false, false},
        {"MirroredX", 30, -1, 1, -p + r, mirroredA, true, false},
        {"MirroredBoth", 30, -1, -1, p + kPi + r, a, true, true},
        {"MirroredY", 30, 1, -1, kPi - p + r, mirroredA, false, true},
        {"ZeroScaleYMirrorsWithoutFlip", 30, 1, 0, kPi - p + r, mirroredA, false, false},
        {"MirroredYPastHalfATurn", 200, 1, -1, 3 * kPi - 200 * kDegree + r, mirroredA, false, true},
        {"MirroredYNegativePhase", -30, 1, -1, 3 * kPi - (-30 * kDegree + 2 * kPi) + r, mirroredA, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sim::EffectInstance& effect = applyCircle();
        set(effect, kPhase, {c.phase});
        set(effect, kAlignment, {30});
        const auto atom = initCircle(effect);
        Common::TransformParameters tp = unitTransform();
        // Comma-separated assignments; all three fields are set before the draw.
        tp.scaleX = c.scaleX, tp.scaleY = c.scaleY, tp.rotation = r;
        ASSERT_EQ(drawOnce(*atom, tp, neutralColours()), "normal");
        const Drawer::CircleDrawerParameters& b = calls.back().block;
        EXPECT_EQ(b.startAngle, c.startAngle);
        EXPECT_EQ(b.sweepStart, c.sweepStart);
        EXPECT_EQ(b.flipX, c.flipX);
        EXPECT_EQ(b.flipY, c.flipY);
        EXPECT_EQ(b.rotation, r);
    }
}

// Colours in Color's own channel order. Blending mixes each channel linearly: 50% of red (1,1,0,0)
// towards (1,0,0,1) gives (1,0.5,0,0.5). An instance colour whose first channel is 0.5 blends as
// if at half strength, and one whose first channel is 0 leaves the own colours. A hue of 120 turns
// red into (1,0,1,0) only on the fill, since the stroke's HLS switch is off. With Z depth the
// instance colour is used as it is for both colours. Shading keeps the first channel and
// multiplies the other three by the light.
TEST_F(CircleBlockTest, ColoursFollowSettingsDepthAndShading) {
    const Color red(1, 1, 0, 0), white(1, 1, 1, 1);
    const struct {
        const char* name;
        double blendWithFill, blendWithStroke;
        bool hlsFill;
        Color instance;
        float hue;
        bool zDepth, shading;
        Color fill, stroke;
    } cases[] = {
        {"OwnColoursWithoutInstanceColour", 100, 0, true, Color(0, 0, 1, 0), 0, false, false, red, white},
        {"InstanceColourReplacesTheFill", 100, 0, true, Color(1, 0, 0.5f, 1), 0, false, false, Color(1, 0, 0.5f, 1),
         white},
        {"NoBlendKeepsTheFill", 0, 0, true, Color(1, 0, 0.5f, 1), 0, false, false, red, white},
        {"HalfBlendOnBoth", 50, 50, true, Color(1, 0, 0, 1), 0, false, false, Color(1, 0.5f, 0, 0.5f),
         Color(1, 0.5f, 0.5f, 1)},
        {"HalfTransparentInstanceColour", 100, 0, true, Color(0.5f, 0, 0, 1), 0, false, false,
         Color(1, 0.5f, 0, 0.5f), white},
        {"HueShiftOnTheFillOnly", 100, 0, true, Color(0, 0, 0, 0), 120, false, false, Color(1, 0, 1, 0), white},
        {"HueShiftSwitchedOff", 100, 0, false, Color(0, 0, 0, 0), 120, false, false, red, white},
        {"DepthColourAsItIs", 100, 0, true, Color(0.4f, 0.1f, 0.2f, 0.3f), 120, true, true,
         Color(0.4f, 0.1f, 0.2f, 0.3f), Color(0.4f, 0.1f, 0.2f, 0.3f)},
        {"ShadingMultipliesTheChannels", 100, 0, true, Color(0, 0, 0, 0), 0, false, true, Color(1, 0.5f, 0, 0),
         Color(1, 0.5f, 0.25f, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sim::EffectInstance& effect = applyCircle();
        set(effect, kBlendWithFill, {c.blendWithFill});
        set(effect, kBlendWithStroke, {c.blendWithStroke});
        set(effect, kApplyHlsFill, {c.hlsFill ? 1.0 : 0.0});
        set(effect, kApplyHlsStroke, {0});
        set(effect, kFillStroke, {3});
        const auto atom = initCircle(effect);
        Common::DynamicParameters dp = neutralColours();
        dp.color = c.instance;
        dp.hls.red = c.hue;
        dp.light = Color(0, 0.5f, 0.25f, 2);
        // sp carries zDepth and shading over between cases, so both are written every time.
        sp.zDepth = c.zDepth;
        sp.shading = c.shading;
        ASSERT_EQ(drawOnce(*atom, unitTransform(), dp), "normal");
        EXPECT_EQ(calls.back().block.fillColor, c.fill);
        EXPECT_EQ(calls.back().block.strokeColor, c.stroke);
    }
}

TEST_F(CircleBlockTest, FadedPathsWriteOnlyTheirFields) {
    Sim::EffectInstance& effect = applyCircle();
    // A held keyframe keeps type 1 (normal) at t = 0 and switches to type 2 (faded) at t = 1, so
    // one atom draws both paths into the same block.
    effect.param(kType).value.setKeyframes({{0.0, {1}, Sim::Interpolation::Hold}, {1.0, {2}}});
    set(effect, kCentralAngle, {50});
    set(effect, kAlignment, {20});
    set(effect, kFillStroke, {2});
    set(effect, kPower, {3});
    set(effect, kInvert, {1});
    set(effect, kInnerRadius, {40});
    set(effect, kBlendWithStroke, {100});
    const auto atom = initCircle(effect);
    Common::TransformParameters mirrored = unitTransform();
    mirrored.scaleX = -1;
    Common::DynamicParameters dp = neutralColours();
    dp.color = Color(1, 0, 0, 1);

    // The first draw is mirrored in X and has an instance colour; the values it leaves behind show
    // which fields the faded draw does not write.
    ASSERT_EQ(atom->draw(0.0, {}, mirrored, dp, sp), PF_Err_NONE);
    ASSERT_EQ(atom->draw(1.0, {}, unitTransform(), neutralColours(), sp), PF_Err_NONE);
    ASSERT_EQ(calls.size(), 2u);
    const Drawer::CircleDrawerParameters& normal = calls[0].block;
    const Drawer::CircleDrawerParameters& faded = calls[1].block;
    EXPECT_EQ(calls[1].drawer, "faded");
    EXPECT_EQ(faded.fadePower, 3.0);
    EXPECT_TRUE(faded.invert);
    EXPECT_EQ(faded.holeRatio, 40 * 0.01);
    EXPECT_EQ(faded.fillColor, Color(1, 1, 0, 0));
    EXPECT_FALSE(faded.flipX);
    // Left as the normal draw wrote them.
    EXPECT_EQ(faded.completion, normal.completion);
    // 1 − 0.2 = 0.8 is the mirrored sweep start from the first draw, which the faded path left
    // untouched.
    EXPECT_EQ(faded.sweepStart, 1 - 20 * 0.01);
    EXPECT_EQ(faded.drawMode, 2);
    // The full Blend With Stroke of the first draw's instance colour, kept because the faded path
    // writes no stroke colour.
    EXPECT_EQ(faded.strokeColor, Color(1, 0, 0, 1));
    EXPECT_EQ(faded.strokeWidth, normal.strokeWidth);
    EXPECT_EQ(faded.startAngle, normal.startAngle);

    // The faded texture path writes no flips either: they stay as the plain faded draw left them.
    useTexture();
    ASSERT_EQ(atom->draw(1.0, {}, mirrored, neutralColours(), sp), PF_Err_NONE);
    EXPECT_EQ(calls.back().drawer, "fadedTexture");
    EXPECT_FALSE(calls.back().block.flipX);
}

TEST_F(CircleBlockTest, ErrorsOfDrawersAndStreamsAreReturned) {
    Sim::EffectInstance& effect = applyCircle();
    // Size is animated, and with Size keyframed the stream-read fault set further down makes the
    // draw fail.
    effect.param(kSize).value.setKeyframes({{0.0, {100}}, {1.0, {200}}});
    handleFor(effect);
    CircleAtom::Atom atom(kPluginId, inData(), suites, handle, recordingDrawers(PF_Err_OUT_OF_MEMORY));
    ASSERT_EQ(atom.init(), PF_Err_NONE);
    // The drawer's code comes back from draw unchanged, and the one call shows the drawer was
    // reached.
    EXPECT_EQ(atom.draw(0.5, {}, unitTransform(), neutralColours(), sp), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(calls.size(), 1u);

    host.faults().failCall(Sim::Call::GetNewStreamValue, 1, PF_Err_BAD_CALLBACK_PARAM);
    // A failing first stream read ends the draw with that code before any drawer call, so the log
    // stays at one.
    EXPECT_EQ(atom.draw(0.75, {}, unitTransform(), neutralColours(), sp), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
