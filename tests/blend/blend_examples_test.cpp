// Worked examples of single modes: the rounding of each depth and the branches the golden pairs do not reach.
#include "orvane/blend.h"

#include <gtest/gtest.h>

#include "support/pixel_compare.h"

namespace {

using Orvane::Color;
namespace Blend = Orvane::Blend;

// One named case: a mode, a lower and an upper pixel, and the pixel the mode must return.
template <typename Pixel>
struct Example {
    // Streamed with a failure, so it says what the case shows.
    const char* what;
    Blend::Function<Pixel> blend;
    Pixel lower;
    Pixel upper;
    Pixel expected;
};

// Runs each case in turn and labels a mismatch with its text. The cases for one depth share a
// single call.
template <typename Pixel>
void expectExamples(std::initializer_list<Example<Pixel>> examples) {
    for (const auto& e : examples) {
        EXPECT_EQ(e.blend(e.lower, e.upper), e.expected) << e.what;
    }
}

TEST(BlendExamples, EightBits) {
    // normal: upper alpha 128 gives k = 127·255 = 32385 and weight d = (32385 + 126 + 1) >> 8 =
    // 127, so alpha is 128 + 127 = 255, red is 255·127/255 = 127 and blue is 255·128/255 = 128.
    // alpha_add: 100 + 50 = 150 stays below 255, so red is 255·100/150 = 170 and green is
    // 255·50/150 = 85.
    expectExamples<PF_Pixel>({
        {"normal rounds its lower weight", Blend::normal, {255, 255, 0, 0}, {128, 0, 0, 255}, {255, 127, 0, 128}},
        {"normal: an opaque upper pixel is returned as it is", Blend::normal, {77, 1, 2, 3}, {255, 9, 8, 7},
         {255, 9, 8, 7}},
        {"multiply divides by 256", Blend::multiply, {255, 200, 0, 0}, {255, 100, 0, 0}, {255, 77, 0, 0}},
        {"add clamps only the final channel", Blend::add, {255, 200, 0, 0}, {255, 100, 0, 0}, {255, 255, 0, 0}},
        {"dodge of black by white mixes 255, composited down to 254", Blend::dodge, {255, 0, 0, 0},
         {255, 255, 0, 0}, {255, 254, 0, 0}},
        {"alpha_add below full weighs by the alpha shares", Blend::alpha_add, {100, 255, 0, 0}, {50, 0, 255, 0},
         {150, 170, 85, 0}},
    });
}

TEST(BlendExamples, SixteenBits) {
    // Full scale here is 32768. Half blue over opaque red weighs both pixels 16384, so red and
    // blue are each 16384. For alpha_add, 32768 + 16384 passes full scale, so the upper pixel
    // keeps 16384 and the lower gets the remaining 16384.
    expectExamples<PF_Pixel16>({
        {"normal: opaque red under half blue", Blend::normal, {32768, 32768, 0, 0}, {16384, 0, 0, 32768},
         {32768, 16384, 0, 16384}},
        {"normal: an opaque upper pixel covers", Blend::normal, {1000, 1, 2, 3}, {32768, 9, 8, 7},
         {32768, 9, 8, 7}},
        {"multiply divides by 32768", Blend::multiply, {32768, 32768, 16384, 100}, {32768, 16384, 16384, 32768},
         {32768, 16384, 8192, 100}},
        {"dodge of black by white", Blend::dodge, {32768, 0, 0, 0}, {32768, 32768, 0, 0}, {32768, 32768, 0, 0}},
        {"alpha_add above full keeps the upper weight", Blend::alpha_add, {32768, 32768, 0, 0},
         {16384, 0, 32768, 0}, {32768, 16384, 16384, 0}},
    });
}

TEST(BlendExamples, Float) {
    // normal: lower alpha 2 under upper alpha 0.5 weighs the lower pixel (1 − 0.5)·2 = 1, so alpha
    // is 1.5, red is 1/1.5 and green is 0.5/1.5. alpha_add: 1.25 clamps to 1, and each pixel then
    // weighs 0.5.
    expectExamples<PF_PixelFloat>({
        {"add is not clamped", Blend::add, {1.0f, 0.7f, 0.0f, 0.0f}, {1.0f, 0.6f, 0.0f, 0.0f},
         {1.0f, 0.7f + 0.6f, 0.0f, 0.0f}},
        {"dodge of black is black for any upper", Blend::dodge, {1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.5f, 0.0f},
         {1.0f, 0.0f, 0.0f, 0.0f}},
        {"burn of white is white for any upper", Blend::burn, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.5f, 0.0f},
         {1.0f, 1.0f, 1.0f, 1.0f}},
        {"normal leaves alphas unclamped", Blend::normal, {2.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 1.0f, 0.0f},
         {1.5f, 2.0f / 3.0f, 1.0f / 3.0f, 0.0f}},
        {"alpha_add clamps the summed alpha", Blend::alpha_add, {0.75f, 1.0f, 0.0f, 0.0f},
         {0.5f, 0.0f, 1.0f, 0.0f}, {1.0f, 0.5f, 0.5f, 0.0f}},
    });
    // EXPECT_FLOAT_EQ allows a few ulps, since 0.7f + 0.6f need not round to the float nearest
    // 1.3.
    EXPECT_FLOAT_EQ(Blend::add(PF_PixelFloat{1, 0.7f, 0, 0}, PF_PixelFloat{1, 0.6f, 0, 0}).red, 1.3f);
}

// Soft light raises the lower channel to 2·(1 - cU) below an upper half, to 1 / (2·cU) from it on; these cases
// have exact powers.
TEST(BlendExamples, SoftLightExponents) {
    const Color<float> lower(1.0f, 0.25f, 0.0625f, 0.25f);
    const Color<float> upper(1.0f, 0.0f, 0.25f, 0.5f);
    // 0.25 under 0 gives 0.25^(2·1) = 0.0625, and 0.0625 under 0.25 gives 0.0625^1.5 = 0.015625.
    // 0.25 under 0.5 takes the other branch: 0.25^(1/1) = 0.25.
    EXPECT_EQ(Blend::softlight<float>(lower, upper), Color<float>(1.0f, 0.0625f, 0.015625f, 0.25f));
}

// A grey upper colour has no hue or saturation to give: hue yields the lower colour's luma, saturation its
// lightness, both as grey.
TEST(BlendExamples, GreyUpperColourInHlsModes) {
    const Color<float> lower(1.0f, 0.75f, 0.5f, 0.25f);
    const Color<float> grey(1.0f, 0.3f, 0.3f, 0.3f);
    // Luma weighs the lower colour's three channels by 0.299, 0.587 and 0.114.
    const float luma = 0.299f * 0.75f + 0.587f * 0.5f + 0.114f * 0.25f;
    EXPECT_EQ(Blend::hue<float>(lower, grey), Color<float>(1.0f, luma, luma, luma));
    // Lightness is (max + min)/2 = (0.75 + 0.25)/2 = 0.5.
    EXPECT_EQ(Blend::saturation<float>(lower, grey), Color<float>(1.0f, 0.5f, 0.5f, 0.5f));

    const PF_PixelFloat lowerPixel{1.0f, 0.75f, 0.5f, 0.25f};
    const PF_PixelFloat greyPixel{1.0f, 0.3f, 0.3f, 0.3f};
    EXPECT_EQ(Blend::hue(lowerPixel, greyPixel), (PF_PixelFloat{1.0f, luma, luma, luma}));
    // At 8 bits, the lower lightness is (204 + 26)/2 = 115.
    EXPECT_EQ(Blend::saturation(PF_Pixel{255, 204, 102, 26}, PF_Pixel{255, 9, 9, 9}), (PF_Pixel{255, 115, 115, 115}));
}

// Luminosity keeps the lower hue and saturation and takes the upper lightness.
TEST(BlendExamples, LuminosityTakesUpperLightness) {
    const Color<float> red(1.0f, 1.0f, 0.0f, 0.0f);
    const Color<float> darkGrey(1.0f, 0.25f, 0.25f, 0.25f);
    // Red has full saturation and lightness 0.5. At lightness 0.25 a fully saturated red peaks at
    // 2·0.25 = 0.5 with a minimum of 0.
    EXPECT_EQ(Blend::luminosity<float>(red, darkGrey), Color<float>(1.0f, 0.5f, 0.0f, 0.0f));
}

}  // namespace
