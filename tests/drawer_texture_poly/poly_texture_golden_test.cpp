// Exact pixels of the texture leaves at the three depths where the four quarter-pixel samples have known ramps:
// a sample 0.25 inside an edge covers 0.75, 0.25 outside 0.25, so a pixel centred on an edge gets 0.5, one half a
// pixel inside 0.875 (the flat drawer gives it 1), a square's corner 0.3125 (the fill ignores points beyond an
// edge's ends) and a triangle's right corner 0.25. And the same pixels whatever the number of host threads for
// every leaf on a tilted sprite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "poly_texture_fixture.h"

namespace {

using namespace PolyTextureTesting;
using TextureTesting::Golden;
using TextureTesting::tiltedStatics;

class PolyTextureGoldenTest : public PolyTextureTest {
protected:
    template <typename P>
    void expectGoldens(P params, const Common::StaticParameters& statics, const std::vector<Golden>& goldens) {
        params.fillColor = Orvane::Color<float>(1, 1.0f, 0.5f, 0.25f);
        for (Sim::BitDepth depth : {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float}) {
            P block = params;
            Sim::World world(80, 60, depth);
            ASSERT_EQ(drawTexture(world, block, statics), PF_Err_NONE);
            for (const Golden& g : goldens) TextureTesting::expectGolden(world, g);
        }
    }
};

// Left edge at x = 9.5, right at 30, top at 15, bottom at 25.
TEST_F(PolyTextureGoldenTest, RectangleFill) {
    expectGoldens(PolygonTesting::rectangle({19.75, 20}, {20.5, 10}), TextureTesting::identityStatics(),
                  {{20, 20, 1.0f, 255, 32768},
                   {10, 20, 0.875f, 223, 28672},
                   {9, 20, 0.125f, 32, 4096},
                   {30, 20, 0.5f, 128, 16384},
                   {30, 15, 0.25f, 64, 8192},
                   {31, 20, 0.0f, 0, 0}});
}

// Half perspective amount on a sprite of ratio k = 3: m = 2, the plane box shrinks to 2/3 and the local frame
// is the block scaled by 2, so one pixel spans three local units: the edge at x = 20 on screen covers the
// sample 0.25 inside it fully.
TEST_F(PolyTextureGoldenTest, RectangleFillUnderPerspective) {
    Common::StaticParameters statics = TextureTesting::identityStatics();
    statics.perspective = 0.5;
    statics.spriteStaticParameters->perspectiveRatio = 3.0;
    expectGoldens(PolygonTesting::rectangle({45, 45}, {30, 30}), statics,
                  {{30, 30, 1.0f, 255, 32768},
                   {20, 30, 0.5f, 128, 16384},
                   {40, 30, 0.5f, 128, 16384},
                   {20, 20, 0.25f, 64, 8192},
                   {19, 30, 0.0f, 0, 0}});
}

TEST_F(PolyTextureGoldenTest, QuadrangleFill) {
    expectGoldens(PolygonTesting::square(), TextureTesting::identityStatics(),
                  {{15, 15, 1.0f, 255, 32768},
                   {15, 10, 0.5f, 128, 16384},
                   {10, 10, 0.3125f, 80, 10240},
                   {20, 20, 0.3125f, 80, 10240},
                   {9, 15, 0.0f, 0, 0}});
}

TEST_F(PolyTextureGoldenTest, TriangleFill) {
    expectGoldens(PolygonTesting::triangle({Vector(10, 10), {20, 10}, {10, 20}}), TextureTesting::identityStatics(),
                  {{11, 11, 1.0f, 255, 32768},
                   {10, 10, 0.25f, 64, 8192},
                   {15, 10, 0.5f, 128, 16384},
                   {9, 10, 0.0f, 0, 0}});
}

// The triangle (-20, -15), (22, -10), (-8, 18) on the tilted sprite of the threads test below: values from an
// independent evaluation of the plane box, the projective map and the four-sample average.
TEST_F(PolyTextureGoldenTest, TriangleFillOnATiltedSprite) {
    expectGoldens(PolygonTesting::triangle({Vector(-20, -15), {22, -10}, {-8, 18}}), tiltedStatics(),
                  {{40, 30, 1.0f, 255, 32768},
                   {20, 24, 0.0f, 0, 0},
                   {21, 24, 0.35701054334640503f, 91, 11699},
                   {22, 23, 0.9842823147773743f, 251, 32253},
                   {62, 25, 0.008051578886806965f, 2, 264},
                   {43, 24, 0.5984911918640137f, 153, 19611},
                   {51, 24, 0.06866180151700974f, 18, 2250},
                   {29, 23, 0.5254921913146973f, 134, 17219},
                   {42, 34, 0.059257909655570984f, 15, 1942},
                   {60, 25, 0.48418518900871277f, 123, 15866},
                   {58, 27, 0.12613420188426971f, 32, 4133},
                   {35, 23, 0.1278580129146576f, 33, 4190},
                   {27, 23, 0.6567729711532593f, 167, 21521},
                   {24, 23, 0.853693962097168f, 218, 27974}});
}

// On an edge, with a stroke of at least a pixel, two samples see the fill at 0.75 over the full stroke and two at
// 0.25: the pixel is opaque and mixes fill (1, 0.5, 0.25) and stroke (0.25, 0.75, 1) half and half, 0.625 each.
TEST_F(PolyTextureGoldenTest, FillOverStrokeOnAnEdgeMixesTheColoursHalfAndHalf) {
    const auto check = [&](const std::string& shape, auto params, int x, int y) {
        params.drawMode = 3;
        params.strokeWidth = 2;
        params.fillColor = Orvane::Color<float>(1, 1.0f, 0.5f, 0.25f);
        params.strokeColor = Orvane::Color<float>(1, 0.25f, 0.75f, 1.0f);
        SCOPED_TRACE(shape);
        Sim::World eight(50, 50, Sim::BitDepth::Eight);
        auto block = params;
        ASSERT_EQ(drawTexture(eight, block, TextureTesting::identityStatics()), PF_Err_NONE);
        EXPECT_EQ(eight.at<PF_Pixel>(x, y), (PF_Pixel{255, 159, 159, 159}));
        Sim::World sixteen(50, 50, Sim::BitDepth::Sixteen);
        block = params;
        ASSERT_EQ(drawTexture(sixteen, block, TextureTesting::identityStatics()), PF_Err_NONE);
        EXPECT_EQ(sixteen.at<PF_Pixel16>(x, y), (PF_Pixel16{32768, 20480, 20480, 20480}));
        Sim::World real(50, 50, Sim::BitDepth::Float);
        block = params;
        ASSERT_EQ(drawTexture(real, block, TextureTesting::identityStatics()), PF_Err_NONE);
        const PF_PixelFloat& p = real.at<PF_PixelFloat>(x, y);
        EXPECT_EQ(p.alpha, 1.0f);
        EXPECT_NEAR(p.red, 0.625f, 1e-6f);
        EXPECT_NEAR(p.blue, 0.625f, 1e-6f);
    };
    check("Rectangle", PolygonTesting::rectangle({25, 25}, {20, 20}), 25, 15);
    check("Quadrangle", PolygonTesting::quadrangle({Vector(10, 10), {40, 10}, {40, 40}, {10, 40}}), 25, 10);
    check("Triangle", PolygonTesting::triangle({Vector(10, 10), {40, 10}, {10, 40}}), 20, 10);
}

// Every leaf, wiped, blended and depth-coloured, overlapping on a busy background, on the tilted sprite.
class PolyTextureThreadsTest : public PolyTextureTest {
protected:
    Sim::World render(Sim::BitDepth depth, int threadCount) {
        Sim::World world = TextureTesting::busyBackground(depth);
        int n = 0;
        for (bool zDepth : {false, true}) {
            const Common::StaticParameters statics = tiltedStatics(zDepth);
            for (int i = 0; i < 3; ++i, n += 3) {
                const Vector at(-25.0 + 9 * i, -20.0 + 14 * zDepth);
                RectangleDrawerParameters rectangle = PolygonTesting::rectangle(at + Vector(6, 6), {18, 12}, 0.3 * i);
                TextureTesting::busyStyle(rectangle, n, threadCount);
                EXPECT_EQ(drawTexture(world, rectangle, statics), PF_Err_NONE);
                QuadrangleDrawerParameters quadrangle = PolygonTesting::quadrangle(
                    {at + Vector(20, 0), at + Vector(36, 4), at + Vector(26, 10), at + Vector(22, 24)});
                TextureTesting::busyStyle(quadrangle, n + 1, threadCount);
                EXPECT_EQ(drawTexture(world, quadrangle, statics), PF_Err_NONE);
                TriangleDrawerParameters triangle =
                    PolygonTesting::triangle({at + Vector(30, 10), at + Vector(48, 16), at + Vector(34, 30)});
                TextureTesting::busyStyle(triangle, n + 2, threadCount);
                EXPECT_EQ(drawTexture(world, triangle, statics), PF_Err_NONE);
            }
        }
        return world;
    }
};

TEST_F(PolyTextureThreadsTest, IdenticalPixelsWithOneAndEightThreads) {
    TextureTesting::expectSamePixelsOnAnyThreads(host,
                                                 [&](Sim::BitDepth depth, int threads) { return render(depth, threads); });
}

}  // namespace
