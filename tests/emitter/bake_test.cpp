// The emitter's bake: one light layer per birth of the baked frame, named by its global
// number and keyed from its birth over its life.
#include <gtest/gtest.h>

#include "Common/MoleculesParams.h"
#include "emitter_fixture.h"
#include "support/project_support.h"

namespace {

using namespace EmitterTest;

// Sets up a light bake aimed at the fixture's comp and layer, and names each baked layer after the
// prefix and a number.
class BakeTest : public EmitterFixture {
protected:
    void SetUp() override {
        EmitterFixture::SetUp();
        // The comp and layer handles point at the fixture's simulated objects, so the bake writes
        // its layers into the comp.
        sp.comp = reinterpret_cast<AEGP_CompH>(&comp);
        sp.layer = TestSupport::handleOf(layer);
        bp.mode = Molecules::kBakeLight;
        bp.prefix = u"Instance";
    }

    int bakeAt(double t) {
        // startCommand must run before the generator is built, because the generator reads the
        // command's in-data.
        startCommand(t);
        made = std::make_shared<SpriteEmitter::SpriteGenerator>(kPluginId, scope->inData(), *suites,
                                                                 Orvane::Vector2<double>(kCentre, kCentre), handle);
        EXPECT_EQ(made->init(), 0);
        return made->bake(t, {}, sp, {}, bp);
    }
    std::vector<Sim::Layer*> baked() {
        std::vector<Sim::Layer*> result;
        // Skips the comp's first layer; every later layer counts as one made by the bake.
        for (std::size_t i = 1; i < comp.layers().size(); ++i) result.push_back(comp.layers()[i].get());
        return result;
    }
    static std::vector<double> keyTimes(Sim::Layer& baked) {
        std::vector<double> times;
        for (const auto& key : baked.property(AEGP_LayerStream_POSITION)->value.keyframes()) {
            // Keyframe times are relative to the layer, so adding the in point gives comp time.
            times.push_back(key.time + baked.inPoint);
        }
        return times;
    }

    Common::BakeStaticParameters bp;
};

// 100 per second at 25 frames, life 1: the four births of the frame at 0.
TEST_F(BakeTest, OneLayerPerBirthOfTheFrameKeyedOverItsLife) {
    // 100 births a second at 25 frames a second means 4 births in the frame at 0, spaced 0.01
    // apart.
    ASSERT_EQ(bakeAt(0.0), 0);
    const auto layers = baked();
    ASSERT_EQ(layers.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layers[i]->name(), "Instance " + std::to_string(i + 1));
        EXPECT_NEAR(layers[i]->inPoint, 0.01 * double(i), 1e-9);
        EXPECT_NEAR(layers[i]->duration, 1.0, 1e-9) << "the life";
    }
    // Layer 1 is born at 0.01 and then keyed on every frame boundary 0.04·k up to its death at
    // 1.0, which makes 26 keys.
    std::vector<double> expected{0.01};
    for (int k = 1; k <= 25; ++k) expected.push_back(0.04 * k);
    const auto times = keyTimes(*layers[1]);
    ASSERT_EQ(times.size(), expected.size());
    for (std::size_t k = 0; k < times.size(); ++k) EXPECT_NEAR(times[k], expected[k], 1e-4) << k;
}

// Births are numbered from time 0, and the frames before the baked one only count.
TEST_F(BakeTest, LaterFramesNumberOnFromTimeZero) {
    // 0.48 is frame 12; the 12 earlier frames hold 48 births, so this frame's births are numbered
    // 49 to 52.
    ASSERT_EQ(bakeAt(0.48), 0);
    const auto layers = baked();
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers.front()->name(), "Instance 49");
    EXPECT_EQ(layers.back()->name(), "Instance 52");
    EXPECT_NEAR(layers.front()->inPoint, 0.48, 1e-9);
}

TEST_F(BakeTest, PositionsFollowTheFlight) {
    set(kVelocityX, {100.0});
    ASSERT_EQ(bakeAt(0.0), 0);
    const auto& keys = baked().front()->property(AEGP_LayerStream_POSITION)->value.keyframes();
    ASSERT_EQ(keys.size(), 26u);
    EXPECT_NEAR(keys.front().value.at(0), kCentre, 1e-6);
    // With a velocity of 100 and a life of 1, the last key must sit 100 pixels to the right of the
    // centre.
    EXPECT_NEAR(keys.back().value.at(0), kCentre + 100.0, 1e-6);
}

TEST_F(BakeTest, SkippedBirthsAndZeroFramesMakeNoLayer) {
    // A life of 0 makes the birth skipped; after the life is restored, turning the emitter off
    // must also leave no layers.
    setSlot(0, Field::kLife, 0.0);
    ASSERT_EQ(bakeAt(0.0), 0);
    EXPECT_TRUE(baked().empty());
    setSlot(0, Field::kLife, 1.0);
    set(kOn, {0.0});
    ASSERT_EQ(bakeAt(0.0), 0);
    EXPECT_TRUE(baked().empty());
}

// A bake after another call of the command judges the lives by the baked frame's values.
TEST_F(BakeTest, LivesFollowTheBakedFrameAfterEarlierCalls) {
    // The life falls from 1 at time 0 to 0.1 at time 2. The earlier run at 1.9 must not leave its
    // life in place for the bake at 0.
    animate(slotParam(0, Field::kLife), {{0.0, {1.0}}, {2.0, {0.1}}});
    startCommand(0.0);
    made = std::make_shared<SpriteEmitter::SpriteGenerator>(kPluginId, scope->inData(), *suites,
                                                             Orvane::Vector2<double>(kCentre, kCentre), handle);
    ASSERT_EQ(made->init(), 0);
    EXPECT_FALSE(run(*made, 1.9).empty());
    ASSERT_EQ(made->bake(0.0, {}, sp, {}, bp), 0);
    const auto layers = baked();
    ASSERT_EQ(layers.size(), 4u);
    for (const Sim::Layer* l : layers) EXPECT_NEAR(l->duration, 1.0, 1e-9) << l->name();
}

TEST_F(BakeTest, AFrameDurationOfZeroBakesNothing) {
    startCommand(0.0);
    made = std::make_shared<SpriteEmitter::SpriteGenerator>(kPluginId, scope->inData(), *suites,
                                                             Orvane::Vector2<double>(kCentre, kCentre), handle);
    ASSERT_EQ(made->init(), 0);
    // The step is zeroed after init, so only bake itself meets the zero frame duration; it must
    // return 0 and make no layer.
    scope->inData()->time_step = 0;
    EXPECT_EQ(made->bake(0.0, {}, sp, {}, bp), 0);
    EXPECT_TRUE(baked().empty());
}

}  // namespace
