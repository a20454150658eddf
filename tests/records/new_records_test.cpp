/*
 * Checks the values that SpriteStaticParameters, StaticParameters and SpriteSeed hold right after
 * default construction. These are zero vectors and matrices, a frame with unit x and z axes, empty
 * slots and flags, and a seed whose scales, stretch and opacity are 1.
 */
#include <gtest/gtest.h>

#include "Common/RenderParameters.h"
#include "Common/Sprite.h"
#include "Common/SpriteSeed.h"

namespace {

// What a record holds before anyone fills it is relied on elsewhere: the texture drawers draw
// nothing for a ratio of 0, and generators fold seeds into neutral sprites.

TEST(NewRecords, SpriteStaticParametersStartEmpty) {
    const Common::SpriteStaticParameters r;
    EXPECT_EQ(r.matrix, Orvane::Matrix3<double>());
    EXPECT_EQ(r.position, Orvane::Vector3<double>());
    EXPECT_EQ(r.frame.x, Orvane::Vector3<double>(1, 0, 0));
    EXPECT_EQ(r.frame.z, Orvane::Vector3<double>(0, 0, 1));
    EXPECT_EQ(r.perspectiveRatio, 0.0);
    EXPECT_FALSE(r.project);
    EXPECT_FALSE(r.depthFactor);
    EXPECT_EQ(r.zColor1, Orvane::Color<float>());
    EXPECT_EQ(r.zColor2, Orvane::Color<float>());
}

TEST(NewRecords, StaticParametersStartZeroWithEmptySlots) {
    const Common::StaticParameters sp;
    EXPECT_EQ(sp.downsample, Orvane::Vector2<double>());
    EXPECT_EQ(sp.downsampledCentre, Orvane::Vector2<double>());
    EXPECT_EQ(sp.centreMatrix, Orvane::Matrix3<double>());
    EXPECT_EQ(sp.origin, Orvane::Vector2<double>());
    // Each of the ten path, text-layer, layer and molecule slots starts empty.
    for (int k = 0; k < 10; ++k) {
        EXPECT_FALSE(sp.paths[std::size_t(k)]);
        EXPECT_FALSE(sp.textLayers[std::size_t(k)]);
        EXPECT_FALSE(sp.layers[std::size_t(k)].valid);
        EXPECT_FALSE(sp.moleculePresent[std::size_t(k)]);
    }
    EXPECT_FALSE(sp.allMasks);
    EXPECT_FALSE(sp.spriteStaticParameters);
    // No output world is attached at the start.
    EXPECT_EQ(sp.output, nullptr);
}

TEST(NewRecords, RootSeedIsNeutral) {
    const Common::SpriteSeed seed;
    EXPECT_EQ(seed.timeStretch, 1.0);
    EXPECT_EQ(seed.scale, Orvane::Vector2<double>(1, 1));
    EXPECT_EQ(seed.graphicScale, 1.0);
    EXPECT_EQ(seed.opacity, 1.0);
    EXPECT_EQ(seed.hls, Orvane::Color<float>(1, 0, 1, 1));
    // The colour starts all zero, alpha included.
    EXPECT_EQ(seed.color, Orvane::Color<float>(0, 0, 0, 0));
    EXPECT_EQ(seed.seed, 0);
}

}  // namespace
