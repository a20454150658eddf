// The transporter's bake: one light layer per sprite born within the baked frame, named by
// its birth index, living from its birth for its life and keyed from its birth frame by frame.
#include <gtest/gtest.h>

#include "Common/MoleculesParams.h"
#include "OrvaneHashRandom.h"
#include "support/project_support.h"
#include "transporter_fixture.h"

namespace {

using namespace TransporterGeneratorTest;

class BakeTest : public TransporterFixture {
protected:
    void SetUp() override {
        TransporterFixture::SetUp();
        sp.comp = reinterpret_cast<AEGP_CompH>(&comp);
        sp.layer = TestSupport::handleOf(layer);
        bp.mode = Molecules::kBakeLight;
        bp.prefix = u"Instance";
    }

    // Bakes at t in a command whose time step and scale the bake then sees; its result.
    int bakeAt(double t, A_long timeStep = 1, A_u_long timeScale = 30) {
        SpriteTransporter::SpriteGenerator& g = generator(timeStep, timeScale);
        EXPECT_EQ(initErr, 0);
        return g.bake(t, {}, sp, {}, bp);
    }
    std::vector<Sim::Layer*> baked() {
        std::vector<Sim::Layer*> result;
        for (std::size_t i = 1; i < comp.layers().size(); ++i) result.push_back(comp.layers()[i].get());
        return result;
    }
    static const std::vector<Sim::Keyframe>& positionKeys(Sim::Layer& l) {
        return l.property(AEGP_LayerStream_POSITION)->value.keyframes();
    }
    void clearBaked() {
        while (comp.layers().size() > 1) comp.layers().pop_back();
    }

    Common::BakeStaticParameters bp;
};

// At 100 a second and 30 frames a second, the first frame's four births; each layer starts at
// its birth, lasts its life and is keyed at its birth and then at every frame boundary while
// its age stays within the life.
TEST_F(BakeTest, TheFramesBirthsBecomeLayersKeyedFromTheirBirth) {
    ASSERT_EQ(bakeAt(0.0), 0);
    const auto layers = baked();
    ASSERT_EQ(layers.size(), 4u);
    for (std::size_t j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        const double birth = double(j) / 120;
        EXPECT_EQ(layers[j]->name(), "Instance " + std::to_string(j + 1));
        EXPECT_NEAR(layers[j]->inPoint, birth, 1e-4);
        EXPECT_DOUBLE_EQ(layers[j]->duration, 1.0);
        const auto& keys = positionKeys(*layers[j]);
        ASSERT_EQ(keys.size(), 31u);
        // Keys lie in the layer's own time, which starts at the birth.
        EXPECT_NEAR(keys.front().time, 0.0, 1e-4);
        EXPECT_NEAR(keys[1].time, kFrame - birth, 1e-4);
        EXPECT_EQ(keys.front().value, (std::vector<double>{kEmitterAt.x, kEmitterAt.y, kEmitterAt.z}));
    }
    const auto& last = positionKeys(*layers[0]).back();
    EXPECT_NEAR(last.time, 1.0, 1e-4) << "age 1 = the life: still keyed";
    EXPECT_EQ(last.value, (std::vector<double>{kCollectorAt.x, kCollectorAt.y, kCollectorAt.z}));
}

TEST_F(BakeTest, OnlyBirthsWithinTheFrame) {
    ASSERT_EQ(bakeAt(kFrame), 0);
    auto layers = baked();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0]->name(), "Instance 5");
    ASSERT_FALSE(host.records().infoText.empty());
    EXPECT_EQ(host.records().infoText.front().at(0), "Molecule: 0 / 3");
    clearBaked();
    host.records().infoText.clear();
    // Between boundaries: the later births of frame 0 and the earlier ones of frame 1.
    ASSERT_EQ(bakeAt(1.5 / 120), 0);
    layers = baked();
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[0]->name(), "Instance 3");
    EXPECT_EQ(layers[3]->name(), "Instance 6");
    ASSERT_FALSE(host.records().infoText.empty());
    EXPECT_EQ(host.records().infoText.front().at(0), "Molecule: 2 / 4") << "its place among the frame's births";
    EXPECT_EQ(host.records().infoText.front().at(1), "Frame: 0");
}

// The offset moves the layer and its keys; the duration stays the life.
TEST_F(BakeTest, TheOffsetMovesTheLayerNotItsLength) {
    bp.timeOffset = 2.0;
    setParam(slotParam(0, Field::kLife), {0.5});
    ASSERT_EQ(bakeAt(0.0), 0);
    const auto layers = baked();
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_DOUBLE_EQ(layers[0]->inPoint, 2.0);
    EXPECT_DOUBLE_EQ(layers[0]->duration, 0.5);
    EXPECT_NEAR(positionKeys(*layers[0]).back().time, 0.5, 1e-4);
}

TEST_F(BakeTest, ReverseStartsAtTheCollector) {
    setParam(kReverse, {1.0});
    ASSERT_EQ(bakeAt(0.0), 0);
    const auto layers = baked();
    ASSERT_FALSE(layers.empty());
    EXPECT_EQ(positionKeys(*layers[0]).front().value,
              (std::vector<double>{kCollectorAt.x, kCollectorAt.y, kCollectorAt.z}));
}

// The scatter of the bake is the one generate draws for the same birth.
TEST_F(BakeTest, TheScatterOfGenerate) {
    setParam(kScatterY, {10.0});
    ASSERT_EQ(bakeAt(0.0), 0);
    const auto layers = baked();
    ASSERT_EQ(layers.size(), 4u);
    const double offset = 20.0 * (Common::hashRandom(2 + kScatterY, 0.0) - 0.5);
    EXPECT_NEAR(positionKeys(*layers[2]).front().value.at(1), kEmitterAt.y + offset, 1e-3);
}

// A moving emitter: each layer starts where generate puts its sprite, the emitter at the birth.
TEST_F(BakeTest, TheTripStartsAtTheEmitterOfItsBirth) {
    animateParam(kEmitterPosition, {{0.0, {kEmitterAt.x, kEmitterAt.y}}, {1.0, {kEmitterAt.x, kEmitterAt.y + 120.0}}});
    ASSERT_EQ(bakeAt(0.0), 0);
    const auto layers = baked();
    ASSERT_EQ(layers.size(), 4u);
    const Sprites sprites = generate(4.0 / 120);
    ASSERT_EQ(sprites.size(), 4u);
    for (std::size_t j = 0; j < 4; ++j) {
        // Streams are read at times on a 1/50000 s grid.
        EXPECT_NEAR(sprites[j].birthPosition.y, kEmitterAt.y + double(j), 0.01) << j;
        EXPECT_NEAR(positionKeys(*layers[j]).front().value.at(1), sprites[j].birthPosition.y, 1e-9) << j;
    }
}

TEST_F(BakeTest, NothingWithoutFramesOrWhenOff) {
    EXPECT_EQ(bakeAt(0.0, 0, 30), 0);
    EXPECT_TRUE(baked().empty());
    EXPECT_EQ(bakeAt(0.0, 1, 0), 0);
    EXPECT_TRUE(baked().empty());
    setParam(kOn, {0.0});
    EXPECT_EQ(bakeAt(0.0), 0);
    EXPECT_TRUE(baked().empty());
}

// A life of more frames than a simulation may run would key without end.
TEST_F(BakeTest, AnEndlessLifeIsRefused) {
    Common::SpriteSeed seed;
    seed.timeStretch = 1e9;
    SpriteTransporter::SpriteGenerator& g = generator();
    ASSERT_EQ(initErr, 0);
    EXPECT_EQ(g.bake(0.0, {}, sp, seed, bp), PF_Err_OUT_OF_MEMORY);
    EXPECT_TRUE(baked().empty());
}

TEST_F(BakeTest, AbortEndsTheBake) {
    setParam(slotParam(0, Field::kLife), {100.0});
    host.faults().triggerAbort(0);
    EXPECT_EQ(bakeAt(0.0), PF_Interrupt_CANCEL);
    EXPECT_EQ(baked().size(), 1u) << "the first layer got its keys until the poll";
}

}  // namespace
