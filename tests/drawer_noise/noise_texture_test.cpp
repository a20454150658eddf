// The noise drawer in perspective: agreement with the flat drawer at the identity record, the block it scales,
// the flips it ignores, the depth colour and the records it cannot draw.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drawer_texture/texture_fixture.h"
#include "noise_fixture.h"

namespace {

using Drawer::NoiseDrawerParameters;
using Drawer::Vector;
using NoiseTesting::highlighted;
using TextureTesting::identityStatics;

class NoiseTextureTest : public NoiseTesting::NoiseTest {};

// A rectangle turned by 0.3 rad and a circle, translucent, with a soft edge on the circle.
std::vector<NoiseDrawerParameters> shapes() {
    // Starts the rectangle at size 0 and then sets the width and height. Its radius stays 0, which
    // only circles use.
    NoiseDrawerParameters rectangle = highlighted(1, {20.3, 18.6}, 0);
    rectangle.width = 22;
    rectangle.height = 13;
    rectangle.phase = 0.3;
    rectangle.highlightOpacity = 0.7;
    // A circle of size 26 (radius 13) that starts fading at 0.6 of its radius with power 1.5, over
    // 0.9 opacity.
    NoiseDrawerParameters circle = highlighted(2, {21.4, 19.2}, 26);
    circle.innerRadius = 0.6;
    circle.fadePower = 1.5;
    circle.opacity = 0.9;
    return {rectangle, circle};
}

// The rectangle's corners, where two edge ramps meet.
std::vector<TextureTesting::Exclusion> cornersOf(const NoiseDrawerParameters& p) {
    // A circle has no corners, so nothing is excluded from its comparison.
    if (p.shape != 1) return {};
    // Turns the rectangle's axes by its phase. The half-extents then point along the turned sides,
    // and the four sums below are the corners.
    const Vector x(std::cos(p.phase), std::sin(p.phase)), y(-std::sin(p.phase), std::cos(p.phase));
    const Vector w = (p.width / 2) * x, h = (p.height / 2) * y;
    // Excludes 1.5 pixels about each corner, where the two edge ramps overlap.
    return {{p.center - w - h, 1.5}, {p.center - w + h, 1.5}, {p.center + w + h, 1.5}, {p.center + w - h, 1.5}};
}

template <typename Pixel>
void checkIdentityAgreement(NoiseTextureTest& test) {
    constexpr Sim::BitDepth depth = DrawerTesting::depthOf<Pixel>();
    for (const NoiseDrawerParameters& p : shapes()) {
        SCOPED_TRACE(p.shape);
        Sim::World texture(44, 40, depth);
        // Draws from a copy because the texture entry rescales the parameters it is given, as
        // ScalesTheBlockOnlyWhenItDraws shows. The untouched p is what the flat twin needs.
        NoiseDrawerParameters block = p;
        ASSERT_EQ(test.drawTexture(texture, block, identityStatics()), PF_Err_NONE);
        // Builds the flat twin from the original parameters with the centre moved by whatever
        // shift the helper asks for. Rectangle corners and edge pixels are left out of the
        // comparison.
        TextureTesting::expectMatchesFlatTwin<Pixel>(
            texture,
            [&](Vector shift) {
                Sim::World flat(44, 40, depth);
                NoiseDrawerParameters moved = p;
                moved.center = moved.center + shift;
                EXPECT_EQ(test.draw(flat, moved), PF_Err_NONE);
                return flat;
            },
            cornersOf(p), TextureTesting::Excluding::EdgePixels);
    }
}

TEST_F(NoiseTextureTest, ConstantNoiseMatchesTheFlatDrawerAtTheIdentityRecord) {
    checkIdentityAgreement<PF_Pixel>(*this);
    checkIdentityAgreement<PF_Pixel16>(*this);
    checkIdentityAgreement<PF_PixelFloat>(*this);
}

// Inside the shape the texture averages the noise over four points a quarter pixel apart; one lattice cell spans
// 100 pixels here, so the colour stays within one 8-bit step of the flat drawer's.
TEST_F(NoiseTextureTest, VaryingNoiseStaysWithinOneStepOfTheFlatDrawerInside) {
    NoiseDrawerParameters p = highlighted(1, {20, 20}, 30);
    p.contrast = 1.0;
    p.brightness = 0.0;
    p.evolution = 1.3;
    Sim::World flat(40, 40, Sim::BitDepth::Eight), texture(40, 40, Sim::BitDepth::Eight);
    NoiseDrawerParameters block = p;
    ASSERT_EQ(draw(flat, p), PF_Err_NONE);
    ASSERT_EQ(drawTexture(texture, block, identityStatics()), PF_Err_NONE);
    // The 30-pixel square spans 5 to 35. Sampling 7 to 32 keeps clear of the soft edges, so any
    // alpha difference would come from the noise path.
    for (int y = 7; y < 33; ++y) {
        for (int x = 7; x < 33; ++x) {
            const PF_Pixel& a = flat.at<PF_Pixel>(x, y);
            const PF_Pixel& b = texture.at<PF_Pixel>(x, y);
            EXPECT_EQ(a.alpha, b.alpha);
            // Red carries the noise under this colour setup, so it is the channel where the
            // four-point average may differ by one step.
            EXPECT_LE(std::abs(a.red - b.red), 1) << x << ", " << y;
        }
    }
}

TEST_F(NoiseTextureTest, ScalesTheBlockOnlyWhenItDraws) {
    Common::StaticParameters statics = identityStatics();
    // A negative record scale of −2 still doubles the block: width 3 becomes 6, height 4 becomes
    // 8, radius 5 becomes 10 and scale 1.5 becomes 3.
    statics.scale = -2.0;
    NoiseDrawerParameters p = highlighted(2, {20, 20}, 10);
    p.width = 3;
    p.height = 4;
    p.scale = 1.5;
    Sim::World world(40, 40, Sim::BitDepth::Eight);
    ASSERT_EQ(drawTexture(world, p, statics), PF_Err_NONE);
    EXPECT_EQ(p.width, 6.0);
    EXPECT_EQ(p.height, 8.0);
    EXPECT_EQ(p.radius, 10.0);
    EXPECT_EQ(p.scale, 3.0);

    // A projection that returns false leaves the parameters unscaled (still 6 and 10, not 12 and
    // 20). It also never polls for abort, so the entry returns before doing any work.
    statics.spriteStaticParameters->project = [](const Orvane::Vector3<double>& q) { return std::make_pair(q, false); };
    const int polls = host.faults().abortPolls();
    ASSERT_EQ(drawTexture(world, p, statics), PF_Err_NONE);
    EXPECT_EQ(p.width, 6.0);
    EXPECT_EQ(p.radius, 10.0);
    EXPECT_EQ(host.faults().abortPolls(), polls);
}

TEST_F(NoiseTextureTest, FlipsChangeNeitherNoiseNorWipe) {
    NoiseDrawerParameters p = highlighted(1, {20, 20}, 24);
    p.contrast = 1.0;
    p.brightness = 0.0;
    p.phase = 0.2;
    // The wipe and the rotation are set so the flips would also show in those if they were
    // honoured.
    p.wipe.completion = 0.4;
    p.rotation = 0.5;
    NoiseDrawerParameters flipped = p;
    flipped.flipX = true;
    flipped.flipY = true;
    Sim::World plain(40, 40, Sim::BitDepth::Float), mirrored(40, 40, Sim::BitDepth::Float);
    ASSERT_EQ(drawTexture(plain, p, TextureTesting::tiltedStatics()), PF_Err_NONE);
    ASSERT_EQ(drawTexture(mirrored, flipped, TextureTesting::tiltedStatics()), PF_Err_NONE);
    // Identical floats show that the texture entry ignores both flips, in the noise and in the
    // wipe alike.
    EXPECT_TRUE(TestSupport::samePixels(*plain.def(), *mirrored.def()));
}

TEST_F(NoiseTextureTest, DepthColourReplacesTheNoiseColourButNotItsAlpha) {
    // A 0.5 highlight opacity caps alpha at 0.5 × 255 = 127.5, which rounds to at most 128. That
    // is the bound checked below.
    NoiseDrawerParameters p = highlighted(1, {0, 0}, 10);  // about the sprite at (40, 30)
    p.highlightOpacity = 0.5;
    Sim::World world(80, 60, Sim::BitDepth::Eight);
    ASSERT_EQ(drawTexture(world, p, TextureTesting::tiltedStatics(true)), PF_Err_NONE);
    bool drawn = false;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
            const PF_Pixel& px = world.at<PF_Pixel>(x, y);
            if (px.alpha == 0) continue;
            drawn = true;
            // The depth colour replaces the noise colour but keeps its alpha, so no drawn pixel
            // may exceed the 128 cap.
            EXPECT_LE(px.alpha, 128);
            EXPECT_EQ(px.green, 0);  // the depth colours mix red and blue only
        }
    }
    EXPECT_TRUE(drawn);
}

}  // namespace
