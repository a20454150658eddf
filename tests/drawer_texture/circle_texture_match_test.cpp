// With the identity record (the sprite plane is the output world) every circle texture leaf draws what its flat
// twin draws: the texture samples each pixel at its four quarter-pixel corners where the flat drawer samples its
// centre once, so pixels whose corners the flat coverage also covers alike are equal, and edge pixels differ by at
// most the four-sample anti-aliasing (1/8 of the alpha at a straight edge) plus one 8-bit step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "texture_fixture.h"

namespace {

using Drawer::CircleDrawerParameters;
using Drawer::Vector;
using TextureTesting::Exclusion;

struct LeafCase {
    std::string name;
    CircleDrawerParameters params;
};

std::vector<LeafCase> leafCases() {
    CircleDrawerParameters base = DrawerTesting::disc({30.3, 28.6}, 30);
    base.holeRatio = 0.45;
    base.strokeWidth = 3;
    base.fillColor = Orvane::Color<float>(1, 1.0f, 0.5f, 0.25f);
    base.strokeColor = Orvane::Color<float>(1, 0.25f, 0.75f, 1.0f);
    base.startAngle = 0.4;
    base.sweepStart = 0.7;
    std::vector<LeafCase> cases;
    for (int mode : {1, 2, 3}) {
        for (double completion : {1.0, 0.62}) {
            CircleDrawerParameters p = base;
            p.drawMode = mode;
            p.completion = completion;
            const std::string kind = mode == 1 ? "Fill" : mode == 2 ? "Stroke" : "FillStroke";
            cases.push_back({(completion < 1 ? "Wiping" : "") + kind, p});
        }
    }
    CircleDrawerParameters disc = base;
    disc.holeRatio = 0;
    cases.push_back({"DiscWithoutHole", disc});
    CircleDrawerParameters thin = base;
    thin.holeRatio = 0.995;
    thin.drawMode = 2;
    cases.push_back({"ThinRingStroke", thin});
    return cases;
}

// The corners of an arc, where a straight edge meets a circular one: there both ramps are partial and the
// product of their four-sample averages is not the average the texture takes; their edge pixels are not compared.
std::vector<Exclusion> arcCorners(const CircleDrawerParameters& p, double radius) {
    std::vector<Exclusion> corners;
    if (p.completion > 0.9999) return corners;
    const double pi = 3.141592653589793;
    const double gap = 1 - p.completion;
    const double half = (1 - gap) * pi;
    const double middle = (p.sweepStart - 0.5) * (gap * (-2 * pi)) + (pi + p.startAngle);
    const double hole = (radius + 0.5) * p.holeRatio - 0.5;
    for (double angle : {middle - half, middle + half}) {
        for (double d : {hole - p.strokeWidth, hole, radius, radius + p.strokeWidth}) {
            corners.push_back({Vector(p.center.x + d * std::sin(angle), p.center.y - d * std::cos(angle)), 1.5});
        }
    }
    return corners;
}

template <typename Pixel>
class CircleTextureMatchTest : public TextureTesting::TextureTest {
protected:
    static constexpr Sim::BitDepth kDepth = DrawerTesting::depthOf<Pixel>();

    Sim::World flat(CircleDrawerParameters p, Vector shift) {
        Sim::World world(60, 60, kDepth);
        p.center = p.center + shift;
        EXPECT_EQ(drawCircle(world, p), PF_Err_NONE);
        return world;
    }

    // The texture of `c` drawn with `statics` against the flat drawer of `c`; `toPlane` gives the block the
    // texture drawer gets for that flat circle.
    void expectMatch(const LeafCase& c, const Common::StaticParameters& statics,
                     CircleDrawerParameters (*toPlane)(CircleDrawerParameters)) {
        SCOPED_TRACE(c.name);
        Sim::World texture(60, 60, kDepth);
        ASSERT_EQ(drawTexture(texture, toPlane(c.params), statics), PF_Err_NONE);
        TextureTesting::expectMatchesFlatTwin<Pixel>(
            texture, [&](Vector shift) { return flat(c.params, shift); }, arcCorners(c.params, c.params.size * 0.5),
            TextureTesting::Excluding::EdgePixels);
    }
};

using PixelTypes = ::testing::Types<PF_Pixel, PF_Pixel16, PF_PixelFloat>;
TYPED_TEST_SUITE(CircleTextureMatchTest, PixelTypes);

TYPED_TEST(CircleTextureMatchTest, EveryLeafMatchesItsFlatTwinUnderTheIdentityRecord) {
    const Common::StaticParameters statics = TextureTesting::identityStatics();
    for (const LeafCase& c : leafCases()) this->expectMatch(c, statics, [](CircleDrawerParameters p) { return p; });
}

// Half resolution, a global matrix moving by (5, 3) and an output world whose origin lies at (2, 1): the texture
// of a circle twice as large at plane point 2 (c - (3, 2)) lands exactly on the flat circle at c.
TYPED_TEST(CircleTextureMatchTest, DownsampledShiftedRecordLandsOnTheFlatCircle) {
    Common::StaticParameters statics = TextureTesting::identityStatics();
    statics.downsample = Orvane::Vector2<double>(0.5, 0.5);
    statics.origin = Orvane::Vector2<double>(2, 1);
    statics.spriteStaticParameters->matrix = Orvane::translation(Vector(5, 3));
    for (const LeafCase& c : leafCases()) {
        this->expectMatch(c, statics, [](CircleDrawerParameters p) {
            p.center = (p.center - Vector(3, 2)) * 2.0;
            p.size *= 2;
            p.strokeWidth *= 2;
            return p;
        });
    }
}

}  // namespace
