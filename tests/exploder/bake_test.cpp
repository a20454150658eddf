// The exploder's bake: one light layer per sprite of each explosion within the baked frame,
// keyed from the sprite's birth, frame by frame, over its life.
#include <gtest/gtest.h>

#include "Common/MoleculesParams.h"
#include "exploder_fixture.h"
#include "support/project_support.h"

namespace {

using namespace ExploderTest;

class BakeTest : public ExploderFixture {
protected:
    void SetUp() override {
        ExploderFixture::SetUp();
        set(kNumber, {3.0});
        set(kFirstSlot + 6, {1.0});  // "Molecule Life 1"
        explodeAt({1.0});
        sp.comp = reinterpret_cast<AEGP_CompH>(&comp);
        sp.layer = TestSupport::handleOf(layer);
        bp.mode = Molecules::kBakeLight;
        bp.prefix = u"Instance";
    }

    // Bakes at t in a 30 fps command whose time step and scale the bake then sees; its result.
    int bakeAt(double t, A_long timeStep = 1, A_u_long timeScale = 30) {
        startCommand(t, 1, 30);
        made = std::make_shared<SpriteExploder::SpriteGenerator>(kPluginId, scope->inData(), *suites,
                                                                  Orvane::Vector2<double>(kCentre, kCentre), handle);
        EXPECT_EQ(made->init(), 0);
        scope->inData()->time_step = timeStep;
        scope->inData()->time_scale = timeScale;
        return made->bake(t, {}, sp, {}, bp);
    }
    std::vector<Sim::Layer*> baked() {
        std::vector<Sim::Layer*> result;
        for (std::size_t i = 1; i < comp.layers().size(); ++i) result.push_back(comp.layers()[i].get());
        return result;
    }

    Common::BakeStaticParameters bp;
};

TEST_F(BakeTest, OneLayerPerSpriteKeyedOverItsLife) {
    ASSERT_EQ(bakeAt(1.0), 0);
    const auto layers = baked();
    ASSERT_EQ(layers.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layers[i]->name(), "Instance 1 / " + std::to_string(i + 1));
        EXPECT_DOUBLE_EQ(layers[i]->inPoint, 1.0);
        EXPECT_DOUBLE_EQ(layers[i]->duration, 1.0) << "the life, without the offset";
        EXPECT_EQ(layers[i]->property(AEGP_LayerStream_POSITION)->value.keyframes().size(), 31u);
    }
}

TEST_F(BakeTest, OnlyExplosionsWithinTheFrame) {
    ASSERT_EQ(bakeAt(1.0 + 1.0 / 30), 0);
    EXPECT_TRUE(baked().empty()) << "the explosion's sprites still fly, but it lies before the frame";
    ASSERT_EQ(bakeAt(1.0 - 1.0 / 60), 0);
    EXPECT_EQ(baked().size(), 3u);
}

TEST_F(BakeTest, FramesThatDoNotAdvanceBakeNothing) {
    EXPECT_EQ(bakeAt(1.0, 0, 30), 0);
    EXPECT_TRUE(baked().empty());
    EXPECT_EQ(bakeAt(1.0, 1, 0), 0);
    EXPECT_TRUE(baked().empty());
    EXPECT_EQ(bakeAt(1.0, -1, 30), 0);
    EXPECT_TRUE(baked().empty());
}

// A later birth starts its layer at the birth, with its first key there.
TEST_F(BakeTest, DelayedSpritesStartAtTheirBirth) {
    set(kDelay, {0.25});
    ASSERT_EQ(bakeAt(1.0), 0);
    const auto layers = baked();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_DOUBLE_EQ(layers[2]->inPoint, 1.5);
    const auto& keys = layers[2]->property(AEGP_LayerStream_POSITION)->value.keyframes();
    ASSERT_FALSE(keys.empty());
    EXPECT_NEAR(keys.front().time, 0.0, 1e-4);
}

TEST_F(BakeTest, OffMakesNoLayer) {
    set(kOn, {0.0});
    EXPECT_EQ(bakeAt(1.0), 0);
    EXPECT_TRUE(baked().empty());
}

}  // namespace
