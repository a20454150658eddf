// Circle atoms drawn by the suite's own circle drawers onto a transparent world, at every
// depth: the atom's placement and sizes must land the shape on the expected pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circle_fixture.h"
#include "support/pixel_compare.h"

namespace {

using namespace AtomTesting;

// A red pixel of full, half or no coverage.
enum class Red { Full, Half, None };

// A pixel to check and the red coverage expected there.
struct Probe {
    int x, y;
    Red red;
};

struct PixelCase {
    const char* name;
    Orvane::Vector2<double> position;  // "Position", layer pixels
    // Pairs of parameter index and value, set after Position.
    std::vector<std::pair<int, double>> params;
    // One factor used for both axes.
    double downsample;
    std::vector<Probe> probes;
};

// Pairs the simulated world's depth with the bpc the atom is told.
struct Depth {
    Sim::BitDepth depth;
    Orvane::Bpc bpc;
};

// Each table is indexed by the Red enumerator, so its order must stay Full, Half, None. Pixels are
// alpha, red, green, blue. Half coverage halves only alpha (127, 16384, 0.5), while red stays at
// the depth's full value (255, 32768, 1).
void expectRed(Sim::World& world, const Probe& p) {
    SCOPED_TRACE("pixel (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
    switch (world.depth()) {
        case Sim::BitDepth::Eight: {
            const PF_Pixel expected[] = {{255, 255, 0, 0}, {127, 255, 0, 0}, {0, 0, 0, 0}};
            EXPECT_EQ(world.at<PF_Pixel>(p.x, p.y), expected[int(p.red)]);
            break;
        }
        case Sim::BitDepth::Sixteen: {
            const PF_Pixel16 expected[] = {{32768, 32768, 0, 0}, {16384, 32768, 0, 0}, {0, 0, 0, 0}};
            EXPECT_EQ(world.at<PF_Pixel16>(p.x, p.y), expected[int(p.red)]);
            break;
        }
        case Sim::BitDepth::Float: {
            const PF_PixelFloat expected[] = {{1, 1, 0, 0}, {0.5f, 1, 0, 0}, {0, 0, 0, 0}};
            EXPECT_EQ(world.at<PF_PixelFloat>(p.x, p.y), expected[int(p.red)]);
            break;
        }
    }
}

TEST_F(CircleTest, DrawnByTheCircleDrawersAtEveryDepth) {
    // The disc edge falls at half of Size: size 10 at x 50 gives half coverage at 45 and 55 and
    // none at 56. At downsample 0.5, position (100, 80) and size 20 halve to the same disc. In the
    // ring, size 40 at 50% scale gives radius 10 with a hole of half that, so 53 is in the hole,
    // 58 on the ring and 61 outside.
    const PixelCase cases[] = {
        {"NormalDisc", {50, 40}, {{kSize, 10}}, 1.0,
         {{50, 40, Red::Full}, {55, 40, Red::Half}, {45, 40, Red::Half}, {56, 40, Red::None}, {50, 34, Red::None}}},
        {"NormalDiscAtHalfResolution", {100, 80}, {{kSize, 20}}, 0.5,
         {{50, 40, Red::Full}, {55, 40, Red::Half}, {56, 40, Red::None}}},
        {"NormalRingByScale", {50, 40}, {{kSize, 40}, {kScale, 50}, {kInnerRadius, 50}}, 1.0,
         {{50, 40, Red::None}, {53, 40, Red::None}, {58, 40, Red::Full}, {61, 40, Red::None}}},
        {"FadedHardDisc", {50, 40}, {{kType, 2}, {kSize, 20}, {kInnerRadius, 100}}, 1.0,
         {{50, 40, Red::Full}, {55, 40, Red::Full}, {60, 40, Red::Half}, {61, 40, Red::None}}},
        {"FadedInvertedFullCoreIsEmpty", {50, 40}, {{kType, 2}, {kSize, 20}, {kInnerRadius, 100}, {kInvert, 1}}, 1.0,
         {{50, 40, Red::None}, {55, 40, Red::None}}},
    };
    const Depth depths[] = {{Sim::BitDepth::Eight, Orvane::Bpc::Bits8},
                            {Sim::BitDepth::Sixteen, Orvane::Bpc::Bits16},
                            {Sim::BitDepth::Float, Orvane::Bpc::Float32}};
    for (const PixelCase& c : cases) {
        for (const Depth& d : depths) {
            // The trace names the case and depth, since each case runs at all three depths.
            SCOPED_TRACE(std::string(c.name) + " at depth " + std::to_string(int(d.bpc)));
            Sim::EffectInstance& effect = applyCircle();
            set(effect, kPosition, {c.position.x, c.position.y});
            for (const auto& [index, value] : c.params) set(effect, index, {value});
            handleFor(effect);
            // No drawers are passed, so the suite's own drawers paint into the world.
            CircleAtom::Atom atom(kPluginId, inData(), suites, handle);
            ASSERT_EQ(atom.init(), PF_Err_NONE);
            Sim::World world(100, 80, d.depth);
            Common::StaticParameters sp;
            // The world's def becomes the output at this case's bpc.
            plainRender(sp, world.def(), d.bpc);
            // Set after plainRender so it replaces that call's downsample.
            sp.downsample = {c.downsample, c.downsample};
            ASSERT_EQ(atom.draw(0.0, {}, unitTransform(), neutralColours(), sp), PF_Err_NONE);
            for (const Probe& p : c.probes) expectRed(world, p);
        }
    }
}

// In Texture Z the faded circle lies on the sprite's plane: with a plane that is the output world it lands where
// the flat one does.
TEST_F(CircleTest, FadedCircleInTextureZDrawsOnTheSpritePlane) {
    // The same faded hard disc as the flat case, drawn with sprite statics present.
    Sim::EffectInstance& effect = applyCircle();
    set(effect, kType, {2});
    set(effect, kPosition, {50, 40});
    set(effect, kSize, {20});
    set(effect, kInnerRadius, {100});
    handleFor(effect);
    CircleAtom::Atom atom(kPluginId, inData(), suites, handle);
    ASSERT_EQ(atom.init(), PF_Err_NONE);
    Sim::World world(100, 80, Sim::BitDepth::Eight);
    Common::StaticParameters sp;
    plainRender(sp, world.def());
    sp.perspective = 1.0;
    sp.scale = 1.0;
    sp.spriteStaticParameters = std::make_unique<Common::SpriteStaticParameters>();
    sp.spriteStaticParameters->perspectiveRatio = 1.0;
    // An identity projection that reports every point visible makes the sprite's plane the output
    // world.
    sp.spriteStaticParameters->project = [](const Orvane::Vector3<double>& p) { return std::make_pair(p, true); };
    EXPECT_EQ(atom.draw(0.0, {}, unitTransform(), neutralColours(), sp), PF_Err_NONE);
    expectRed(world, {50, 40, Red::Full});
    // Fifteen pixels below the centre lies past the radius of 10.
    expectRed(world, {50, 55, Red::None});
}

}  // namespace
