/*
 * Checks Common::applyHls, which turns a colour's hue by a number of degrees and scales its
 * lightness and saturation. The shift colour carries hue, lightness and saturation in its last
 * three channels, and the input's first channel passes through unchanged.
 */
#include <gtest/gtest.h>

#include "OrvaneCommonParams.h"
#include "orvane/colorsys.h"

namespace {

using Color = Orvane::Color<float>;

TEST(ApplyHls, NeutralShiftReturnsTheColourBitForBit) {
    const Color colors[] = {{0.25f, 0.1f, 0.2f, 0.3f}, {2.0f, -0.5f, 1.5f, 0.0f}, {0.0f, 0.3f, 0.3f, 0.3f}};
    for (const Color& c : colors) {
        EXPECT_EQ(Common::applyHls(c, Color(0.0f, 0.0f, 1.0f, 1.0f)), c);
        // Shifts this close to neutral must also return the input exactly; the 0.7 sits in the
        // ignored first channel.
        EXPECT_EQ(Common::applyHls(c, Color(0.7f, 5e-7f, 1.0f + 5e-7f, 1.0f - 5e-7f)), c);  // within 1e-6
    }
}

TEST(ApplyHls, GreyStaysGreyWithItsLightnessScaled) {
    const struct {
        float grey, hue, lightness, saturation, expected;
    } cases[] = {{0.4f, 90.0f, 1.0f, 2.0f, 0.4f}, {0.4f, 0.0f, 0.5f, 1.0f, 0.2f}, {0.8f, -30.0f, 2.0f, 0.0f, 1.0f}};
    // Grey has no hue, so hue and saturation change nothing; in the last case lightness 0.8 × 2 =
    // 1.6 comes out as 1.0.
    for (const auto& c : cases) {
        const Color out = Common::applyHls(Color(0.5f, c.grey, c.grey, c.grey), Color(0, c.hue, c.lightness, c.saturation));
        EXPECT_EQ(out, Color(0.5f, c.expected, c.expected, c.expected)) << c.grey << " " << c.hue;
    }
}

TEST(ApplyHls, HueRotatesPrimaries) {
    const Color red(1.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(Common::applyHls(red, Color(0, 120.0f, 1.0f, 1.0f)), Color(1.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_EQ(Common::applyHls(red, Color(0, -120.0f, 1.0f, 1.0f)), Color(1.0f, 0.0f, 0.0f, 1.0f));
    // 720 degrees is two whole turns; saturation 0 then leaves the grey of red's lightness, 0.5.
    EXPECT_EQ(Common::applyHls(red, Color(0, 720.0f, 1.0f, 0.0f)), Color(1.0f, 0.5f, 0.5f, 0.5f));
    const Color c(1.0f, 0.2f, 0.6f, 0.4f);
    const Color hls = Orvane::Colorsys::rgbToHls(c);
    EXPECT_EQ(Common::applyHls(c, Color(0, 30.0f, 0.8f, 0.5f)),
              Orvane::Colorsys::hlsToRgb(Color(1.0f, hls.red + 30.0f, hls.green * 0.8f, hls.blue * 0.5f)));
}

}  // namespace
