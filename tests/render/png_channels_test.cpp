/*
 * Tests the conversions between each world channel type and 16-bit PNG samples: 16-bit world
 * values, whose full is 32768, are rescaled with rounding and clamped above full, 8-bit values are
 * widened by 257 and narrowed back, and floats are clamped to 0..1 and rounded. The round-trip
 * tests show that no world value is lost through a PNG.
 */
#include "render/image/png_channels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Render::PngChannel;

struct Mapping {
    uint32_t world;
    uint32_t png;
};

TEST(PngChannels, SixteenBitWorldToPngRoundsToNearest) {
    // Values are scaled by 65535/32768 and rounded: 1 gives 1.99997, so 2, and 32767 gives
    // 65533.00003, so 65533.
    const Mapping cases[] = {{0, 0}, {1, 2}, {2, 4}, {3, 6}, {16384, 32768}, {32767, 65533}, {32768, 65535}};
    for (const auto& c : cases) EXPECT_EQ(PngChannel<PF_Pixel16>::toPng(A_u_short(c.world)), c.png) << c.world;
}

TEST(PngChannels, SixteenBitWorldAboveFullWritesFull) {
    // 40000 lies past the 16-bit world's full of 32768, so it is clamped to the PNG's full.
    EXPECT_EQ(PngChannel<PF_Pixel16>::toPng(40000), 65535);
    EXPECT_EQ(PngChannel<PF_Pixel16>::toPng(65535), 65535);
}

TEST(PngChannels, SixteenBitPngToWorldFollowsTheDocumentedDivision) {
    // PNG values 1 and 2 both give world 1, because 1 scales to 0.50001 and 2 to 1.00002, and both
    // round to 1.
    const Mapping cases[] = {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {16384, 32768}, {32767, 65534}, {32768, 65535}};
    for (const auto& c : cases) EXPECT_EQ(PngChannel<PF_Pixel16>::fromPng16(uint16_t(c.png)), c.world) << c.png;
}

TEST(PngChannels, EverySixteenBitWorldValueSurvivesPng) {
    // The loop includes 32768, so full is checked too; ASSERT stops at the first value that fails
    // rather than reporting thousands.
    for (uint32_t v = 0; v <= 32768; ++v)
        ASSERT_EQ(PngChannel<PF_Pixel16>::fromPng16(PngChannel<PF_Pixel16>::toPng(A_u_short(v))), v);
}

TEST(PngChannels, EightBitPngExpandedTo16BitsGivesItsValueBack) {
    for (uint32_t v = 0; v <= 255; ++v) {
        ASSERT_EQ(PngChannel<PF_Pixel8>::fromPng16(uint16_t(v * 257)), v);
        ASSERT_EQ(PngChannel<PF_Pixel8>::toPng(A_u_char(v)), v);
    }
}

TEST(PngChannels, FloatIsClampedAndRounded) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float world;
        uint32_t png;
    } cases[] = {{0.0f, 0},     {-0.5f, 0},   {-inf, 0},         {std::nanf(""), 0}, {0.5f, 32768},     {1.0f, 65535},
                 {1.5f, 65535}, {inf, 65535}, {1.0f / 65535, 1}, {0.49f / 65535, 0}, {0.51f / 65535, 1}};
    for (const auto& c : cases) EXPECT_EQ(PngChannel<PF_PixelFloat>::toPng(c.world), c.png) << c.world;
}

TEST(PngChannels, EveryPngValueSurvivesFloat) {
    for (uint32_t p = 0; p <= 65535; ++p) {
        const float v = PngChannel<PF_PixelFloat>::fromPng16(uint16_t(p));
        // Float equality is exact: the read has to be this one division.
        ASSERT_EQ(v, float(p) / 65535.0f);
        ASSERT_EQ(PngChannel<PF_PixelFloat>::toPng(v), p);
    }
}

}  // namespace
