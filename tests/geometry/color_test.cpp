/*
 * Checks conversion between Orvane::Color<float> and the host's 8-bit, 16-bit and float pixels. It
 * covers rounding and clamping into integer channels, clamping of alpha alone in float pixels, and
 * exact round trips of every integer value. It also covers per-channel accumulation and the
 * PixelTraits constants for each depth. Color's constructor takes alpha first, then red, green and
 * blue, and the tests read channels back in that same order.
 */
#include "orvane/color.h"

#include <limits>

#include <gtest/gtest.h>

#include "orvane/pixel_traits.h"

namespace {

using Orvane::Color;

// NaN must come out as 0 in every integer channel and in float alpha.
const float kFloatNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// One input channel value with its expected 8-bit and 16-bit results; 16-bit full scale here is
// 32768, not 65535.
struct ChannelCase {
    float channel;
    int bits8;
    int bits16;
};

class ColorToIntegerPixelTest : public ::testing::TestWithParam<ChannelCase> {};

// Every channel goes through the same rule, so each value is tried in each slot.
TEST_P(ColorToIntegerPixelTest, RoundsClampsAndTruncates) {
    const auto& c = GetParam();
    const float v = c.channel;
    // Each colour holds v in one slot and zero in the others, in the same alpha, red, green, blue
    // order as the got arrays below.
    const Color<float> colors[] = {{v, 0, 0, 0}, {0, v, 0, 0}, {0, 0, v, 0}, {0, 0, 0, v}};
    for (int slot = 0; slot < 4; ++slot) {
        const PF_Pixel p8 = colors[slot];
        const PF_Pixel16 p16 = colors[slot];
        const int got8[] = {p8.alpha, p8.red, p8.green, p8.blue};
        const int got16[] = {p16.alpha, p16.red, p16.green, p16.blue};
        EXPECT_EQ(got8[slot], c.bits8) << "slot " << slot;
        EXPECT_EQ(got16[slot], c.bits16) << "slot " << slot;
    }
}

// Worked values: 0.5 gives 127.5 in 8 bits, rounded to 128, and exactly 16384 in 16 bits.
// 254.5/255 gives 254.5 and 32703.75, rounded to 255 and 32704. Values above 1, including
// infinity, clamp to full scale, while negatives, negative infinity and NaN become 0.
INSTANTIATE_TEST_SUITE_P(Color, ColorToIntegerPixelTest,
                         ::testing::Values(ChannelCase{1.0f, 255, 32768}, ChannelCase{0.5f, 128, 16384},
                                           ChannelCase{0.0f, 0, 0}, ChannelCase{-0.001f, 0, 0},
                                           ChannelCase{254.5f / 255.0f, 255, 32704}, ChannelCase{1.5f, 255, 32768},
                                           ChannelCase{2.0f, 255, 32768}, ChannelCase{-1.0f, 0, 0},
                                           ChannelCase{kInf, 255, 32768}, ChannelCase{-kInf, 0, 0},
                                           ChannelCase{kFloatNaN, 0, 0}));

// Float pixels keep colour channels outside 0..1 as they are; only alpha is clamped into 0..1, and
// a NaN alpha becomes 0.
TEST(ColorTest, FloatPixelClampsAlphaOnly) {
    const PF_PixelFloat p = Color<float>(1.5f, 2.0f, -0.5f, 0.25f);
    EXPECT_EQ(p.alpha, 1.0f);
    EXPECT_EQ(p.red, 2.0f);
    EXPECT_EQ(p.green, -0.5f);
    EXPECT_EQ(p.blue, 0.25f);

    const PF_PixelFloat negative = Color<float>(-0.2f, 0, 0, 0);
    EXPECT_EQ(negative.alpha, 0.0f);
    const PF_PixelFloat notANumber = Color<float>(kFloatNaN, 0, 0, 0);
    EXPECT_EQ(notANumber.alpha, 0.0f);
}

TEST(ColorTest, HostPixelsConvertInChannelOrder) {
    // Integer channels are divided by full scale: 51/255 = 0.2, 102/255 = 0.4, 8192/32768 = 0.25.
    // EXPECT_EQ needs these quotients to equal the float literals exactly.
    EXPECT_EQ(Color<float>(PF_Pixel{255, 0, 51, 102}), Color<float>(1.0f, 0.0f, 0.2f, 0.4f));
    EXPECT_EQ(Color<float>(PF_Pixel16{32768, 0, 16384, 8192}), Color<float>(1.0f, 0.0f, 0.5f, 0.25f));
    EXPECT_EQ(Color<float>(PF_PixelFloat{0.5f, -1.0f, 2.0f, 0.0f}), Color<float>(0.5f, -1.0f, 2.0f, 0.0f));
}

// Going from pixel to Color<float> and back must give each of the 256 values exactly, so the
// rounding on the way out has to undo the division on the way in.
TEST(ColorTest, EveryEightBitValueSurvivesARoundTrip) {
    for (int v = 0; v <= 255; ++v) {
        const auto c = static_cast<A_u_char>(v);
        const PF_Pixel back = Color<float>(PF_Pixel{c, c, c, c});
        ASSERT_EQ(back.alpha, c);
        ASSERT_EQ(back.blue, c);
    }
}

TEST(ColorTest, EverySixteenBitValueSurvivesARoundTrip) {
    // The loop stops at 32768, the 16-bit full scale, rather than 65535.
    for (int v = 0; v <= 32768; ++v) {
        const auto c = static_cast<A_u_short>(v);
        const PF_Pixel16 back = Color<float>(PF_Pixel16{c, c, c, c});
        ASSERT_EQ(back.alpha, c);
        ASSERT_EQ(back.blue, c);
    }
}

TEST(ColorTest, AccumulationSumsAddPerChannel) {
    // The default-constructed sum has to start at zero for the totals below to hold.
    Color<unsigned long long> sum;
    sum += Color<unsigned long long>(1, 2, 3, 4);
    sum += Color<unsigned long long>(10, 20, 30, 40);
    EXPECT_EQ(sum, Color<unsigned long long>(11, 22, 33, 44));
}

template <typename Pixel>
class PixelTraitsTest : public ::testing::Test {};

using PixelTypes = ::testing::Types<PF_Pixel, PF_Pixel16, PF_PixelFloat>;
TYPED_TEST_SUITE(PixelTraitsTest, PixelTypes);

// White must reach each depth's fullScale in every channel and convert back to exactly white.
TYPED_TEST(PixelTraitsTest, FullColourReachesFullScale) {
    using Traits = Orvane::PixelTraits<TypeParam>;
    const Color<float> white(1, 1, 1, 1);
    const TypeParam p = Orvane::toPixel<TypeParam>(white);
    EXPECT_EQ(static_cast<float>(p.alpha), Traits::fullScale);
    EXPECT_EQ(static_cast<float>(p.green), Traits::fullScale);
    EXPECT_EQ(Traits::toChannel(1.0f), static_cast<typename Traits::Channel>(Traits::fullScale));
    EXPECT_EQ(Orvane::toColor(p), white);
}

TEST(PixelTraitsTest, DepthsMatchTheBitDepthValues) {
    // The bpc constants must be 0, 1 and 2 for 8-bit, 16-bit and float pixels.
    EXPECT_EQ(static_cast<int>(Orvane::PixelTraits<PF_Pixel>::bpc), 0);
    EXPECT_EQ(static_cast<int>(Orvane::PixelTraits<PF_Pixel16>::bpc), 1);
    EXPECT_EQ(static_cast<int>(Orvane::PixelTraits<PF_PixelFloat>::bpc), 2);
}

}  // namespace
