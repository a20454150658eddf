// The colour modes of the flat layer drawer: which leaf a block draws with, and what each leaf makes of one source
// pixel drawn onto a transparent output (normal blend: the shape pixel as the leaf hands it to the blend).
#include <gtest/gtest.h>

#include <string>

#include "Drawer/LayerColour.h"
#include "Drawer/LayerImage.h"
#include "layer_fixture.h"

namespace {

using Drawer::LayerDrawerParameters;
using Drawer::LayerLeaf;
using Orvane::Color;

// layerLeafOf picks the leaf from the mode and the colour alone. Mode 1 draws plain until the hue
// moves or lightness or saturation leave 1: a hue of 5e-7 still draws plain, 1e-5 does not, and
// 360 counts as a shift even though a full turn keeps the colour. Mode 2 draws plain while its
// three factors stay within 5e-7 of 1. Mode 3 always fills. Any other mode gives None.
TEST(LayerLeafChoiceTest, SettingsThatChangeNothingDrawPlain) {
    struct Case {
        std::string name;
        int mode;
        Color<float> colour;
        LayerLeaf leaf;
    };
    const Case cases[] = {
        {"HlsNoShift", 1, {1, 0, 1, 1}, LayerLeaf::Plain},
        {"HlsTinyShift", 1, {1, 5e-7f, 1, 1}, LayerLeaf::Plain},
        {"HlsShift", 1, {1, 1e-5f, 1, 1}, LayerLeaf::Hls},
        {"HlsShift360", 1, {1, 360, 1, 1}, LayerLeaf::Hls},
        {"HlsLightness", 1, {1, 0, 1.00001f, 1}, LayerLeaf::Hls},
        {"HlsSaturation", 1, {1, 0, 1, 0.5f}, LayerLeaf::Hls},
        {"TintOnes", 2, {0, 1, 1, 1}, LayerLeaf::Plain},
        {"TintNearOnes", 2, {0, 1 + 5e-7f, 1 - 5e-7f, 1}, LayerLeaf::Plain},
        {"TintHalf", 2, {0, 1, 0.5f, 1}, LayerLeaf::Tint},
        {"FillAnything", 3, {0, 1, 1, 1}, LayerLeaf::Fill},
        {"ModeZero", 0, {1, 0, 1, 1}, LayerLeaf::None},
        {"ModeFour", 4, {1, 0, 1, 1}, LayerLeaf::None},
        {"ModeNegative", -1, {1, 0, 1, 1}, LayerLeaf::None},
    };
    for (const Case& c : cases) {
        LayerDrawerParameters p;
        p.mode = c.mode;
        p.color = c.colour;
        EXPECT_EQ(Drawer::layerLeafOf(p), c.leaf) << c.name;
    }
}

// The shift holds the hue in degrees, a lightness factor and a saturation factor, and alpha passes
// through (0.5 stays 0.5). In GreyKeepsItsHue, grey 0.4 at lightness 0.5 gives 0.2: a 90 degree
// turn and saturation 3 change nothing on a colour with no saturation.
TEST(LayerColourTest, HlsAdjustment) {
    struct Case {
        std::string name;
        Color<float> rgb, shift, expected;
    };
    const Case cases[] = {
        {"RedToGreen", {1, 1, 0, 0}, {1, 120, 1, 1}, {1, 0, 1, 0}},
        {"FullTurnKeepsTheColour", {1, 0.2f, 0.6f, 0.4f}, {1, 360, 1, 1}, {1, 0.2f, 0.6f, 0.4f}},
        {"NoSaturationGivesGreyOfItsLightness", {0.5f, 1, 0, 0}, {1, 0, 1, 0}, {0.5f, 0.5f, 0.5f, 0.5f}},
        {"DoubleLightnessOfPaleGivesWhite", {1, 0.6f, 0.6f, 0.6f}, {1, 0, 2, 1}, {1, 1, 1, 1}},
        {"GreyKeepsItsHue", {1, 0.4f, 0.4f, 0.4f}, {1, 90, 0.5f, 3}, {1, 0.2f, 0.2f, 0.2f}},
    };
    for (const Case& c : cases) {
        const Color<float> out = Drawer::adjustHls(c.rgb, c.shift);
        // Each channel is checked separately within 1e-6, so a failure names the channel.
        EXPECT_NEAR(out.alpha, c.expected.alpha, 1e-6f) << c.name;
        EXPECT_NEAR(out.red, c.expected.red, 1e-6f) << c.name;
        EXPECT_NEAR(out.green, c.expected.green, 1e-6f) << c.name;
        EXPECT_NEAR(out.blue, c.expected.blue, 1e-6f) << c.name;
    }
}

// One 8-bit source pixel (alpha, red, green, blue as 0..255) through each leaf.
struct Leaf8Case {
    std::string name;
    int mode;
    Color<float> colour;
    // When set, the channels are multiplied by the light colour (PlainLit: red 200 x 0.5 = 100,
    // blue 100 x 2 = 200).
    bool shading;
    Color<float> light;
    // Scales the source alpha, which is truncated: 255 x 0.5 = 127.5 gives 127, and 1 x 0.9 gives
    // 0, which leaves the output pixel all zero.
    double opacity;
    PF_Pixel source;
    PF_Pixel expected;
};

// An all-ones light, passed wherever shading is off.
const Color<float> kNoLight(1, 1, 1, 1);

// Traces: tint 0.5 takes red 255 to 128, green 1 to 0 and blue 128 to 64, and it ignores even a
// black light. Fill keeps the source alpha and clamps 1.2 to 255 before the light, so 0.5 then
// gives 127 rather than 153. Saturation 0 turns pure red into grey 128. A hue of 120 moves red to
// green, and a light of 0.5 on green gives 127.
const Leaf8Case kLeaf8Cases[] = {
    {"Plain", 1, {1, 0, 1, 1}, false, kNoLight, 1.0, {200, 10, 20, 30}, {200, 10, 20, 30}},
    {"PlainLit", 1, {1, 0, 1, 1}, true, {1, 0.5f, 1, 2}, 1.0, {255, 200, 100, 100}, {255, 100, 100, 200}},
    {"PlainOpacityTruncates", 1, {1, 0, 1, 1}, false, kNoLight, 0.5, {255, 10, 20, 30}, {127, 10, 20, 30}},
    {"PlainSkipsAlphaTruncatedToZero", 1, {1, 0, 1, 1}, false, kNoLight, 0.9, {1, 255, 255, 255}, {0, 0, 0, 0}},
    {"TintHalf", 2, {1, 0.5f, 0.5f, 0.5f}, false, kNoLight, 1.0, {255, 255, 1, 128}, {255, 128, 0, 64}},
    {"TintIgnoresTheLight", 2, {1, 0.5f, 0.5f, 0.5f}, true, {1, 0, 0, 0}, 1.0, {255, 255, 1, 128}, {255, 128, 0, 64}},
    {"FillKeepsTheAlpha", 3, {1, 1, 0, 0}, false, kNoLight, 1.0, {128, 7, 80, 200}, {128, 255, 0, 0}},
    {"FillClampsAboveOne", 3, {1, 1.2f, 0, 0.5f}, false, kNoLight, 1.0, {255, 7, 80, 200}, {255, 255, 0, 128}},
    {"FillLitAfterClamping", 3, {1, 1.2f, 0, 0}, true, {1, 0.5f, 1, 1}, 1.0, {255, 7, 80, 200}, {255, 127, 0, 0}},
    {"HlsRedToGreen", 1, {1, 120, 1, 1}, false, kNoLight, 1.0, {255, 255, 0, 0}, {255, 0, 255, 0}},
    {"HlsDesaturated", 1, {1, 0, 1, 0}, false, kNoLight, 1.0, {255, 255, 0, 0}, {255, 128, 128, 128}},
    {"HlsLit", 1, {1, 120, 1, 1}, true, {1, 1, 0.5f, 1}, 1.0, {255, 255, 0, 0}, {255, 0, 127, 0}},
    {"HlsSkipsAlphaTruncatedToZero", 1, {1, 120, 1, 1}, false, kNoLight, 0.9, {1, 255, 0, 0}, {0, 0, 0, 0}},
};

class LayerLeaf8Test : public LayerTesting::LayerTest, public testing::WithParamInterface<Leaf8Case> {};

TEST_P(LayerLeaf8Test, OneSourcePixel) {
    const Leaf8Case& c = GetParam();
    // Every source pixel is the same, so each covered output pixel takes that colour unmixed with
    // transparent edges.
    Sim::World source(2, 2, Sim::BitDepth::Eight);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) source.at<PF_Pixel>(x, y) = c.source;
    }
    Sim::World world(10, 10, Sim::BitDepth::Eight);
    LayerDrawerParameters p = LayerTesting::placed(source, {5, 5});  // source (0, 0) at output (4, 4)
    p.mode = c.mode;
    p.color = c.colour;
    p.shading = c.shading;
    p.lightColor = c.light;
    p.opacity = c.opacity;
    ASSERT_EQ(draw(world, source, p), PF_Err_NONE);
    // Both covered pixels must match. Output column 3 lies outside the 2 x 2 source and stays
    // transparent.
    EXPECT_EQ(world.at<PF_Pixel>(4, 4), c.expected);
    EXPECT_EQ(world.at<PF_Pixel>(5, 5), c.expected);
    EXPECT_EQ(world.at<PF_Pixel>(3, 4), (PF_Pixel{0, 0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Leaves, LayerLeaf8Test, testing::ValuesIn(kLeaf8Cases),
                         [](const testing::TestParamInfo<Leaf8Case>& info) { return info.param.name; });

class LayerLeafDepthTest : public LayerTesting::LayerTest {
protected:
    // The same single-pixel draw as the 8-bit cases at any depth, reading output (4, 4).
    template <typename Pixel>
    Pixel drawOne(const Pixel& sourcePixel, const Color<float>& colour, int mode, bool shading = false,
                  const Color<float>& light = kNoLight) {
        constexpr Sim::BitDepth depth = DrawerTesting::depthOf<Pixel>();
        Sim::World source(2, 2, depth);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) source.at<Pixel>(x, y) = sourcePixel;
        }
        Sim::World world(10, 10, depth);
        LayerDrawerParameters p = LayerTesting::placed(source, {5, 5});
        p.mode = mode;
        p.color = colour;
        p.shading = shading;
        p.lightColor = light;
        EXPECT_EQ(draw(world, source, p), PF_Err_NONE);
        return world.at<Pixel>(4, 4);
    }
};

// At 16 bits, 32768 stands for full. Tint 0.5 halves red 32768 to 16384 and blue 16384 to 8192,
// takes green 1 to 0, and keeps the alpha.
TEST_F(LayerLeafDepthTest, TintAtSixteenBitsShiftsByFifteen) {
    EXPECT_EQ(drawOne(PF_Pixel16{32768, 32768, 1, 16384}, {1, 0.5f, 0.5f, 0.5f}, 2),
              (PF_Pixel16{32768, 16384, 0, 8192}));
}

// Float is not clamped. Fill writes 1.2 and 2 as given. Tint (4, 2, 0.5) gives 0.5 x 4 = 2, 0.25 x
// 2 = 0.5 and 1 x 0.5 = 0.5. The light (4, 1, 3) gives 2, 0.25 and 3.
TEST_F(LayerLeafDepthTest, FloatKeepsValuesAboveOne) {
    EXPECT_EQ(drawOne(PF_PixelFloat{1, 0.5f, 0.25f, 1}, {1, 1.2f, 0, 2}, 3), (PF_PixelFloat{1, 1.2f, 0, 2}));
    EXPECT_EQ(drawOne(PF_PixelFloat{1, 0.5f, 0.25f, 1}, {1, 4, 2, 0.5f}, 2), (PF_PixelFloat{1, 2, 0.5f, 0.5f}));
    EXPECT_EQ(drawOne(PF_PixelFloat{1, 0.5f, 0.25f, 1}, {1, 0, 1, 1}, 1, true, {1, 4, 1, 3}),
              (PF_PixelFloat{1, 2, 0.25f, 3}));
}

// A hue of 240 turns pure red into pure blue at 16 bits (full 32768) and in float.
TEST_F(LayerLeafDepthTest, HlsAtSixteenBitsAndFloat) {
    EXPECT_EQ(drawOne(PF_Pixel16{32768, 32768, 0, 0}, {1, 240, 1, 1}, 1), (PF_Pixel16{32768, 0, 0, 32768}));
    const PF_PixelFloat f = drawOne(PF_PixelFloat{1, 1, 0, 0}, {1, 240, 1, 1}, 1);
    EXPECT_EQ(f, (PF_PixelFloat{1, 0, 0, 1}));
}

}  // namespace
