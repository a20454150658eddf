/*
 * Checks Common::colorOver, which lays an upper colour over a lower one, and Common::foldSeed,
 * which merges a SpriteSeed into a Sprite. Colours list alpha first. The over result has alpha A =
 * a_u + a_l(1 − a_u) and divides each alpha-weighted channel sum by A, so it is not premultiplied.
 * foldSeed multiplies factors, adds offsets, and lays the seed's colour over the sprite's.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Common/SeedFolding.h"

namespace {

using Color = Orvane::Color<float>;

struct ColorOverCase {
    const char* name;
    Color upper;
    Color lower;
    Color expected;
};

class ColorOverTable : public testing::TestWithParam<ColorOverCase> {};

TEST_P(ColorOverTable, LaysUpperOverLower) {
    const ColorOverCase& c = GetParam();
    EXPECT_EQ(Common::colorOver(c.upper, c.lower), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Records, ColorOverTable,
    testing::Values(ColorOverCase{"TransparentUpperKeepsLower", {0, 1, 1, 1}, {0.5f, 0.2f, 0.4f, 0.6f},
                                  {0.5f, 0.2f, 0.4f, 0.6f}},
                    ColorOverCase{"TransparentLowerTakesUpper", {0.3f, 1, 0, 0}, {0, 0, 1, 0}, {0.3f, 1, 0, 0}},
                    ColorOverCase{"OpaqueUpperReplaces", {1, 0, 1, 0}, {0.5f, 1, 0, 0}, {1, 0, 1, 0}},
                    // w = 0.5 x 0.5 = 0.25, A = 0.75: red (1 x 0.5 + 0) / 0.75, blue 0.25 / 0.75.
                    ColorOverCase{"HalfOverHalf",
                                  {0.5f, 1, 0, 0},
                                  {0.5f, 0, 0, 1},
                                  {0.75f, 0.5f / 0.75f, 0, 0.25f / 0.75f}}),
    [](const testing::TestParamInfo<ColorOverCase>& info) { return info.param.name; });

TEST(FoldSeed, MultipliesFactorsAndAddsOffsets) {
    Common::Sprite sprite;
    sprite.scale = {2.0, -1.0};
    sprite.graphicScale = 0.5;
    sprite.rotation = 0.25;
    sprite.opacity = 0.8;
    sprite.hls = {0.0f, 30.0f, 0.5f, 2.0f};
    sprite.color = {0.5f, 0, 0, 1};
    sprite.seed = 4;
    Common::SpriteSeed seed;
    seed.timeStretch = 3.0;
    seed.scale = {1.5, 4.0};
    seed.graphicScale = 2.0;
    seed.rotation = 1.0;
    seed.opacity = 0.5;
    seed.hls = {1.0f, 15.0f, 3.0f, 0.25f};
    seed.color = {0.5f, 1, 0, 0};
    seed.seed = -10;

    Common::foldSeed(seed, sprite);

    // Traced from the inputs: scale is 2 x 1.5 and -1 x 4, graphic scale 0.5 x 2, rotation 0.25 +
    // 1, and opacity 0.8 x 0.5.
    EXPECT_EQ(sprite.scale, Orvane::Vector2<double>(3.0, -4.0));
    EXPECT_EQ(sprite.graphicScale, 1.0);
    EXPECT_EQ(sprite.rotation, 1.25);
    EXPECT_EQ(sprite.opacity, 0.4);
    // The second hls component adds (30 + 15), while the third and fourth multiply (0.5 x 3 and 2
    // x 0.25).
    EXPECT_EQ(sprite.hls, Color(0.0f, 45.0f, 1.5f, 0.5f));
    // The seed's colour is the upper one and the sprite's the lower.
    EXPECT_EQ(sprite.color, Common::colorOver({0.5f, 1, 0, 0}, {0.5f, 0, 0, 1}));
    // The seed offset adds: 4 + (-10).
    EXPECT_EQ(sprite.seed, -6);
}

TEST(FoldSeed, RootSeedLeavesANeutralSpriteNeutral) {
    Common::Sprite sprite;
    Common::foldSeed(Common::SpriteSeed(), sprite);
    const Common::Sprite neutral;
    EXPECT_EQ(sprite.scale, neutral.scale);
    EXPECT_EQ(sprite.graphicScale, 1.0);
    EXPECT_EQ(sprite.rotation, 0.0);
    EXPECT_EQ(sprite.opacity, 1.0);
    EXPECT_EQ(sprite.hls, Color(0.0f, 0.0f, 1.0f, 1.0f));
    // Alpha 0 after the fold means both default colours are fully transparent, since over keeps
    // any coverage that either colour has.
    EXPECT_EQ(sprite.color.alpha, 0.0f);
    EXPECT_EQ(sprite.seed, 0);
}

TEST(FoldSeed, SeedOffsetWrapsInsteadOfOverflowing) {
    Common::Sprite sprite;
    sprite.seed = std::numeric_limits<int>::max();
    Common::SpriteSeed seed;
    seed.seed = 1;
    Common::foldSeed(seed, sprite);
    // INT_MAX + 1 must wrap to INT_MIN rather than overflow signed arithmetic.
    EXPECT_EQ(sprite.seed, std::numeric_limits<int>::min());
}

}  // namespace
