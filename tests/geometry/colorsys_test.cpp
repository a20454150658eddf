/*
 * Checks Orvane::Colorsys conversions between RGB and HLS colours, both held in Color<float>. The
 * HLS form keeps alpha first, then hue in degrees, lightness and saturation. Table cases cover
 * primaries, hue wrapping, out-of-range lightness and saturation, and a pastel; a final test
 * round-trips arbitrary colours.
 */
#include "orvane/colorsys.h"

#include <gtest/gtest.h>

namespace {

using C = Orvane::Color<float>;

// Alpha passes through the conversion unchanged, so it is compared exactly, while colour channels
// allow 1e-6 of rounding.
void expectNearColor(const C& actual, const C& expected) {
    EXPECT_EQ(actual.alpha, expected.alpha);
    EXPECT_NEAR(actual.red, expected.red, 1e-6f);
    EXPECT_NEAR(actual.green, expected.green, 1e-6f);
    EXPECT_NEAR(actual.blue, expected.blue, 1e-6f);
}

struct HlsCase {
    const char* name;
    C hls;  // alpha, hue, lightness, saturation
    C rgb;
};

class HlsToRgbTest : public ::testing::TestWithParam<HlsCase> {};

TEST_P(HlsToRgbTest, Converts) {
    expectNearColor(Orvane::Colorsys::hlsToRgb(GetParam().hls), GetParam().rgb);
}

// Hue wraps by whole turns, so -120 becomes 240 (blue) and both 420 and -3540 become 60 (yellow).
// Saturation at or below 0 gives grey at the given lightness, and saturation above 1 counts as 1.
// For the pastel, L 0.75 and S 0.5 give a high value of 0.75 + 0.5 - 0.375 = 0.875 and a low value
// of 2·0.75 - 0.875 = 0.625. Hue 180 therefore yields red 0.625 and green and blue 0.875.
INSTANTIATE_TEST_SUITE_P(
    Colorsys, HlsToRgbTest,
    ::testing::Values(HlsCase{"Red", {1, 0, 0.5f, 1}, {1, 1, 0, 0}},
                      HlsCase{"Green", {1, 120, 0.5f, 1}, {1, 0, 1, 0}},
                      HlsCase{"Blue", {0.25f, 240, 0.5f, 1}, {0.25f, 0, 0, 1}},
                      HlsCase{"NegativeHueWraps", {1, -120, 0.5f, 1}, {1, 0, 0, 1}},
                      HlsCase{"HueAboveOneTurnWraps", {1, 420, 0.5f, 1}, {1, 1, 1, 0}},
                      HlsCase{"ManyTurnsWrap", {1, -3600 + 60, 0.5f, 1}, {1, 1, 1, 0}},
                      HlsCase{"ZeroSaturationIsGrey", {1, 77, 0.3f, 0}, {1, 0.3f, 0.3f, 0.3f}},
                      HlsCase{"NegativeSaturationIsGrey", {1, 77, 0.3f, -2}, {1, 0.3f, 0.3f, 0.3f}},
                      HlsCase{"LightnessAboveOneIsWhite", {1, 200, 1.2f, 1}, {1, 1, 1, 1}},
                      HlsCase{"LightnessBelowZeroIsBlack", {1, 200, -0.5f, 1}, {1, 0, 0, 0}},
                      HlsCase{"SaturationAboveOneCountsAsOne", {1, 0, 0.25f, 5}, {1, 0.5f, 0, 0}},
                      HlsCase{"LightPastel", {1, 180, 0.75f, 0.5f}, {1, 0.625f, 0.875f, 0.875f}}),
    [](const auto& info) { return info.param.name; });

struct RgbCase {
    const char* name;
    C rgb;
    C hls;
};

class RgbToHlsTest : public ::testing::TestWithParam<RgbCase> {};

TEST_P(RgbToHlsTest, Converts) {
    expectNearColor(Orvane::Colorsys::rgbToHls(GetParam().rgb), GetParam().hls);
}

// Grey has no dominant channel and must yield hue 0 and saturation 0; the Blue case also checks
// that alpha 0.5 is carried over.
INSTANTIATE_TEST_SUITE_P(Colorsys, RgbToHlsTest,
                         ::testing::Values(RgbCase{"Red", {1, 1, 0, 0}, {1, 0, 0.5f, 1}},
                                           RgbCase{"Green", {1, 0, 1, 0}, {1, 120, 0.5f, 1}},
                                           RgbCase{"Blue", {0.5f, 0, 0, 1}, {0.5f, 240, 0.5f, 1}},
                                           RgbCase{"Magenta", {1, 1, 0, 1}, {1, 300, 0.5f, 1}},
                                           RgbCase{"Grey", {1, 0.3f, 0.3f, 0.3f}, {1, 0, 0.3f, 0}},
                                           RgbCase{"LightPastel", {1, 0.625f, 0.875f, 0.875f}, {1, 180, 0.75f, 0.5f}}),
                         [](const auto& info) { return info.param.name; });

// RGB to HLS and back must return each colour within tolerance, including one with alpha 0.5.
TEST(ColorsysTest, RoundTripsThroughHls) {
    const C colours[] = {{1, 0.1f, 0.6f, 0.3f}, {0.5f, 0.9f, 0.2f, 0.4f}, {1, 0.05f, 0.05f, 0.7f}};
    for (const C& c : colours) {
        expectNearColor(Orvane::Colorsys::hlsToRgb(Orvane::Colorsys::rgbToHls(c)), c);
    }
}

}  // namespace
