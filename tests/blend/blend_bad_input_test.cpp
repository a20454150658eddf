// Pixels no valid image holds still blend to defined results: 16-bit channels above full scale count as full,
// float alphas outside 0..1 reach the HLS modes clamped.
#include "orvane/blend.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "support/pixel_compare.h"

namespace {

namespace Blend = Orvane::Blend;

std::vector<Blend::Function<PF_Pixel16>> everyFunction16() {
    std::vector<Blend::Function<PF_Pixel16>> functions(Blend::kTable<PF_Pixel16>.begin(),
                                                        Blend::kTable<PF_Pixel16>.end());
    functions.push_back(&Blend::alpha_add<PF_Pixel16>);
    return functions;
}

TEST(BlendBadInput, SixteenBitChannelsAboveFullCountAsFull) {
    const PF_Pixel16 overLower{65535, 40000, 65535, 100};
    const PF_Pixel16 fullLower{32768, 32768, 32768, 100};
    const PF_Pixel16 overUpper{50000, 1000, 65535, 32769};
    const PF_Pixel16 fullUpper{32768, 1000, 32768, 32768};
    const PF_Pixel16 partUpper{12000, 65535, 0, 20000};
    for (std::size_t index = 0; index < everyFunction16().size(); ++index) {
        const auto blend = everyFunction16()[index];
        SCOPED_TRACE(index);
        EXPECT_EQ(blend(overLower, partUpper), blend(fullLower, PF_Pixel16{12000, 32768, 0, 20000}));
        EXPECT_EQ(blend(PF_Pixel16{20000, 5, 6, 7}, overUpper), blend(PF_Pixel16{20000, 5, 6, 7}, fullUpper));
    }
}

const Blend::Function<PF_PixelFloat> kHlsModes[] = {Blend::hue, Blend::saturation, Blend::luminosity};

TEST(BlendBadInput, FloatHlsModesTreatAlphasAboveOneAsOne) {
    const PF_PixelFloat lower{3.0f, 0.9f, -0.5f, 1.5f};
    const PF_PixelFloat upper{2.0f, 0.2f, 0.7f, 4.0f};
    const PF_PixelFloat unitLower{1.0f, 0.9f, -0.5f, 1.5f};
    const PF_PixelFloat unitUpper{1.0f, 0.2f, 0.7f, 4.0f};
    for (auto blend : kHlsModes) {
        EXPECT_EQ(blend(lower, upper), blend(unitLower, unitUpper));
    }
}

// Any two pixels with non-zero alphas and finite channels, in range or not, give a finite pixel.
TEST(BlendBadInput, FloatHlsModesStayFinite) {
    const float channels[] = {-2.0f, -0.25f, 0.0f, 0.3f, 0.5f, 1.0f, 1.75f, 40.0f};
    const float alphas[] = {-1.0f, 0.25f, 1.0f, 7.0f};
    for (auto blend : kHlsModes) {
        for (float a : alphas) {
            for (float c : channels) {
                for (float d : channels) {
                    const PF_PixelFloat result =
                        blend(PF_PixelFloat{a, c, d, 0.5f}, PF_PixelFloat{0.5f, d, 0.25f, c});
                    for (float channel : {result.alpha, result.red, result.green, result.blue}) {
                        ASSERT_TRUE(std::isfinite(channel)) << a << " " << c << " " << d;
                    }
                }
            }
        }
    }
}

// A NaN alpha is held to 0 like any alpha below range: the upper pixel then leaves the (clamped) lower one.
TEST(BlendBadInput, FloatHlsModesReadNotANumberAlphaAsTransparent) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const PF_PixelFloat lower{0.5f, 0.1f, 0.2f, 0.3f};
    EXPECT_EQ(Blend::hue(lower, PF_PixelFloat{nan, 1.0f, 0.0f, 0.0f}), lower);
    EXPECT_EQ(Blend::luminosity(lower, PF_PixelFloat{-3.0f, 1.0f, 0.0f, 0.0f}), lower);
}

}  // namespace
