// Polygon and Cross atoms with the suite's own drawers in Texture Z: on a sprite plane that the camera shows
// unchanged, each draws what it draws flat, up to the anti-aliasing of its edges.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Atom/CrossAtom.h"
#include "Atom/PolygonAtom.h"
#include "atom_fixture.h"

namespace {

using namespace AtomTesting;

// Fixture that draws one atom flat and then in Texture Z into two 100 × 80 8-bit worlds and
// compares their alpha pixel by pixel.
class TextureZAtomsTest : public AtomTest {
protected:
    // The identity sprite record: plane and output coincide.
    static void useIdentityRecord(Common::StaticParameters& sp) {
        sp.scale = 1.0;
        sp.perspective = 1.0;
        sp.spriteStaticParameters = std::make_unique<Common::SpriteStaticParameters>();
        Common::SpriteStaticParameters& sprite = *sp.spriteStaticParameters;
        sprite.perspectiveRatio = 1.0;
        // The projection returns each point unchanged and always visible, and scale, perspective
        // and ratio are all 1, so the sprite plane maps onto the output one to one.
        sprite.project = [](const Orvane::Vector3<double>& p) { return std::make_pair(p, true); };
    }

    template <typename Atom>
    void expectTextureLikeFlat(const char* matchName, std::vector<Sim::Param> params) {
        SCOPED_TRACE(matchName);
        Sim::EffectInstance& effect = applyStandIn(layer, matchName, params);
        handleFor(effect);
        // The atom is built without recording drawers, so both draws go through its own drawing
        // code.
        Atom atom(kPluginId, inData(), suites, handle);
        ASSERT_EQ(atom.init(), PF_Err_NONE);
        Sim::World flat(100, 80, Sim::BitDepth::Eight);
        Common::StaticParameters sp;
        plainRender(sp, flat.def());
        ASSERT_EQ(atom.draw(0.0, {}, unitTransform(), neutralColours(), sp), PF_Err_NONE);

        Sim::World texture(100, 80, Sim::BitDepth::Eight);
        Common::StaticParameters textureSp;
        plainRender(textureSp, texture.def());
        useIdentityRecord(textureSp);
        ASSERT_EQ(atom.draw(0.0, {}, unitTransform(), neutralColours(), textureSp), PF_Err_NONE);

        int drawn = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 100; ++x) {
                const int a = texture.at<PF_Pixel>(x, y).alpha;
                drawn += a > 0;
                // The tolerance 255 / 8 + 1 = 32 alpha levels (integer division) absorbs the
                // different anti-aliasing of the edges.
                EXPECT_LE(std::abs(a - flat.at<PF_Pixel>(x, y).alpha), 255 / 8 + 1) << x << ", " << y;
            }
        }
        // Requiring more than 100 drawn pixels keeps two empty draws from passing as a match.
        EXPECT_GT(drawn, 100);
    }
};

TEST_F(TextureZAtomsTest, PolygonAndCrossDrawInTextureZ) {
    expectTextureLikeFlat<PolygonAtom::Atom>("OrvanePolygonAtom", TestSupport::polygonAtomParams());
    expectTextureLikeFlat<CrossAtom::Atom>("OrvaneCrossAtom", TestSupport::crossAtomParams());
}

}  // namespace
