// The flat Sprite mode: generation, effectors, sorting, draw order and the records each
// sprite hands its molecule.
#include <gtest/gtest.h>

#include <cmath>

#include "sprite_modes/sprite_modes_support.h"

namespace {

using namespace SpriteModesTest;
using Molecules::kValueOrder;
using Molecules::kValueZSorting;
using Vec3 = Orvane::Vector3<double>;

// These are the values the tests write to kValueOrder.
constexpr int kOrderAscending = 1, kOrderDescending = 2;

class SpriteModeTest : public SpriteModesFixture {
protected:
    void SetUp() override {
        SpriteModesFixture::SetUp();
        placeAtOrigin();
        for (int id : {1, 2, 3}) addElement(layer, kCircle, id, id);  // molecule k draws label k
    }
    // The Sprite mode's probe is rendered at the given layer time in seconds.
    std::unique_ptr<Probe<Common::SpriteApp>> spriteApp(double seconds = 0.0) {
        return probeAt<Common::SpriteApp>(Molecules::kModeSprite, seconds);
    }
};

struct OrderCase {
    const char* name;
    bool zSorting;
    int order;
    // These are the labels expected in app->log, in draw order.
    std::vector<std::string> drawn;
};

class SpriteOrderTest : public SpriteModeTest, public ::testing::WithParamInterface<OrderCase> {};

// Molecules 1, 2, 3 at z 10, 30, 20, and molecule 1 again at 30; all born at the same time.
TEST_P(SpriteOrderTest, DrawOrder) {
    const OrderCase& c = GetParam();
    setBool(kValueZSorting, c.zSorting);
    setInt(kValueOrder, c.order);
    auto app = spriteApp();
    addGenerator(*app, {0, 0, 10}, 0);
    addGenerator(*app, {0, 0, 30}, 1);
    addGenerator(*app, {0, 0, 20}, 2);
    addGenerator(*app, {0, 0, 30}, 0);
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    // Here is ZSortedDescending traced. The two sprites at z 30 (molecule 2, made second, and
    // molecule 1, made fourth) draw first and keep their generation order, then z 20 (molecule 3),
    // then z 10 (molecule 1), giving 2,1,3,1. Ascending is that list reversed. Without z sorting,
    // descending keeps generation order 1,2,3,1, and ascending reverses it.
    EXPECT_EQ(MoleculesAppTest::labelsOf(*app->log), c.drawn);
}

const OrderCase kOrderCases[] = {
    // Deepest first; equal depth and birth keep generation order.
    {"ZSortedDescending", true, kOrderDescending, {"2", "1", "3", "1"}},
    {"ZSortedAscendingDrawsFromTheEnd", true, kOrderAscending, {"1", "3", "1", "2"}},
    {"BirthOrderDescending", false, kOrderDescending, {"1", "2", "3", "1"}},
    {"BirthOrderAscending", false, kOrderAscending, {"1", "3", "2", "1"}},
};

// Each case's name becomes its test-name suffix.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteOrderTest, ::testing::ValuesIn(kOrderCases),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// Both sprites sit at z 5, so only birth time can order them. Plain generation order would draw 1
// then 2.
TEST_F(SpriteModeTest, EqualDepthSortsByBirthTime) {
    setInt(kValueOrder, kOrderDescending);
    auto app = spriteApp();
    addGenerator(*app, {0, 0, 5}, 0);
    addGenerator(*app, {0, 0, 5}, 1);
    // An effector makes the second one older.
    struct Rebirth : TestSupport::TestEffector {
        using TestEffector::TestEffector;
        int effect(double t, const Common::StaticParameters& sp, std::vector<Common::Sprite>& s) override {
            // Setting the second sprite's birth time earlier makes it older, and the expected
            // labels show it is then drawn first.
            s[1].birthTime = -1.0;
            // Calling the base effect still adds the log entry.
            return TestEffector::effect(t, sp, s);
        }
    };
    app->spriteEffectors_.push_back(std::make_unique<Rebirth>(1, inData(), suites, "rebirth", effectorLog));
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    EXPECT_EQ(MoleculesAppTest::labelsOf(*app->log), (std::vector<std::string>{"2", "1"}));
}

TEST_F(SpriteModeTest, PlaneMatrixAndTransformRecord) {
    setReal(Molecules::kValueScale, 200);
    setReal(Molecules::kValueRotation, 90);
    auto app = spriteApp();
    auto& generator = addGenerator(*app, {30, 20, 99}, 0);
    struct Shape : TestSupport::TestEffector {
        using TestEffector::TestEffector;
        int effect(double, const Common::StaticParameters&, std::vector<Common::Sprite>& s) override {
            s[0].scale = {2, 3};
            s[0].rotation = 5e-7;  // too small to turn the plane
            s[0].opacity = 0.5;
            s[0].graphicScale *= 4;
            return 0;
        }
    };
    app->spriteEffectors_.push_back(std::make_unique<Shape>(1, inData(), suites, "shape", effectorLog));
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    ASSERT_EQ(app->log->size(), 1u);
    const MoleculesAppTest::Draw& d = app->log->front();
    // The layer centre lands on the sprite, then the effect's transform (x2, turned 90 deg).
    const Orvane::Vector2<double> centre(50, 40);
    // The sprite sits at (30,20). Doubled it is (60,40), and a quarter turn (x,y)→(−y,x) gives
    // (−40,60). The z of 99 does not enter.
    const auto at = placedCentre(d, centre);
    EXPECT_NEAR(at.x, -40, 1e-9);
    EXPECT_NEAR(at.y, 60, 1e-9);
    // One pixel right of the centre: scaled by 2 in x, then turned and doubled.
    const auto right = placedCentre(d, {51, 40});
    // The offset (1,0) becomes (2,0) under the effector's x scale of 2. Scale doubles it to (4,0),
    // and the turn makes it (0,4).
    EXPECT_NEAR(right.x - at.x, 0, 1e-9);
    EXPECT_NEAR(right.y - at.y, 4, 1e-9);
    // The record's rotation is the effect's quarter turn plus the sprite's 5e-7.
    EXPECT_DOUBLE_EQ(d.tp.rotation, M_PI / 2 + 5e-7);
    // The sprite scale (2,3) times Scale's 2 gives 4 and 6.
    EXPECT_DOUBLE_EQ(d.tp.scaleX, 4);
    EXPECT_DOUBLE_EQ(d.tp.scaleY, 6);
    EXPECT_DOUBLE_EQ(d.tp.opacity, 0.5);
    // The root seed carries |Scale|: 2, times the effector's 4.
    EXPECT_DOUBLE_EQ(d.tp.graphicScale, 8);
    // The generator saw a seed graphicScale of 2, so the effector's factor of 4 is applied after
    // generation.
    EXPECT_DOUBLE_EQ(generator.calls.at(0).seed.graphicScale, 2);
}

TEST_F(SpriteModeTest, SpriteColourLiesUnderTheEffectColour) {
    setValue(Molecules::kValueColor, Orvane::Plugin::ParameterUnionValue::fromColor(1, 0, 0));
    setReal(Molecules::kValueColorOpacity, 50);
    setReal(Molecules::kValueHue, 10);
    auto app = spriteApp();
    addGenerator(*app, {0, 0, 0}, 0);
    struct Tint : TestSupport::TestEffector {
        using TestEffector::TestEffector;
        int effect(double, const Common::StaticParameters&, std::vector<Common::Sprite>& s) override {
            s[0].color = {1, 0, 0, 1};
            s[0].hls = {0, 5, 2, 0.5};
            s[0].light = {1, 0.25f, 0.5f, 0.75f};
            s[0].seed = 7;
            return 0;
        }
    };
    app->spriteEffectors_.push_back(std::make_unique<Tint>(1, inData(), suites, "tint", effectorLog));
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    ASSERT_EQ(app->log->size(), 1u);
    const Common::DynamicParameters& dp = app->log->front().dp;
    EXPECT_EQ(dp.color, Orvane::Color<float>(1, 0.5f, 0, 0.5f));
    // Hue of 10 plus the sprite's hls.red of 5 gives 15. The other two hls channels pass through
    // from the sprite.
    EXPECT_FLOAT_EQ(dp.hls.red, 15);
    EXPECT_FLOAT_EQ(dp.hls.green, 2);
    EXPECT_FLOAT_EQ(dp.hls.blue, 0.5f);
    // The sprite's light reaches the draw unchanged.
    EXPECT_EQ(dp.light, Orvane::Color<float>(1, 0.25f, 0.5f, 0.75f));
    // The sprite's seed of 7 is added to the effect's Seed value.
    EXPECT_EQ(dp.seed, values[Molecules::kValueSeed].value.integer + 7);
}

TEST_F(SpriteModeTest, MoleculeIndexOutsideTheSlotsIsSkipped) {
    // SetUp fills molecule slots 0 to 2 only, so each of these indices misses a slot. The sprite
    // is skipped without an error.
    for (int index : {-1, 3, 10, 1 << 30}) {
        SCOPED_TRACE(index);
        auto app = spriteApp();
        addGenerator(*app, {0, 0, 0}, 0);
        addEffector(*app, "move").moveToMolecule = index;
        EXPECT_EQ(app->execute(), PF_Err_NONE);
        EXPECT_TRUE(app->log->empty());
    }
}

TEST_F(SpriteModeTest, EffectorsRunOncePerSampleInOrderAfterAllGenerators) {
    setInt(Molecules::kValueMotionBlur, 2);
    setInt(Molecules::kValueMotionBlurSamples, 3);
    auto app = spriteApp();
    addGenerator(*app, {0, 0, 0}, 0);
    addGenerator(*app, {0, 0, 0}, 1);
    addEffector(*app, "first");
    addEffector(*app, "second");
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    // Three motion-blur samples times two effectors gives six runs, alternating first and second.
    // Each run sees both sprites.
    ASSERT_EQ(effectorLog->size(), 6u);
    for (std::size_t i = 0; i < effectorLog->size(); ++i) {
        EXPECT_EQ((*effectorLog)[i].label, i % 2 ? "second" : "first");
        EXPECT_EQ((*effectorLog)[i].sprites, 2u);
    }
    // Two sprites in each of three samples gives six draws.
    EXPECT_EQ(app->log->size(), 6u);
}

TEST_F(SpriteModeTest, NoGeneratorStillRunsTheEffectorsAndDrawsNothing) {
    auto app = spriteApp();
    addEffector(*app, "alone");
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    ASSERT_EQ(effectorLog->size(), 1u);
    // The effector still runs, on an empty sprite list.
    EXPECT_EQ(effectorLog->front().sprites, 0u);
    EXPECT_TRUE(app->log->empty());
}

TEST_F(SpriteModeTest, GeneratorAndEffectorErrorsEndTheSample) {
    {
        auto app = spriteApp();
        addGenerator(*app, {0, 0, 0}, 0).failWith = 21;
        addEffector(*app, "never");
        // The generator's error is returned as it stands, and no effector runs.
        EXPECT_EQ(app->execute(), 21);
        EXPECT_TRUE(effectorLog->empty());
    }
    {
        auto app = spriteApp();
        addGenerator(*app, {0, 0, 0}, 0);
        addEffector(*app, "failing").failWith = 22;
        // The effector's error is returned, and nothing is drawn.
        EXPECT_EQ(app->execute(), 22);
        EXPECT_TRUE(app->log->empty());
    }
}

TEST_F(SpriteModeTest, AbortEndsTheDrawLoop) {
    setInt(kValueOrder, kOrderDescending);
    auto app = spriteApp();
    auto& grid = addGenerator(*app, {0, 0, 0}, 0);
    // The grid is 100 by 2, so 200 sprites; the draw loop stops well before drawing them all.
    grid.columns = 100;
    grid.rows = 2;
    // The generator polls once; the draw loop spends the budget that the move and the sort began, and the host is
    // asked within every 64 sprites drawn.
    host.faults().triggerAbort(1);
    EXPECT_EQ(app->execute(), PF_Interrupt_CANCEL);
    EXPECT_GT(app->log->size(), 0u);
    EXPECT_LE(app->log->size(), 64u);
}

TEST_F(SpriteModeTest, GeneratorsRunAtTheMoleculeTime) {
    setReal(Molecules::kValueTime, 0.25);
    auto app = spriteApp(1.0);
    auto& generator = addGenerator(*app, {0, 0, 0}, 0);
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    ASSERT_EQ(generator.calls.size(), 1u);
    // The molecule Time of 0.25 is added to the layer time of 1.0, giving 1.25.
    EXPECT_DOUBLE_EQ(generator.calls[0].time, 1.25);
    // The generator gets an identity parent matrix.
    EXPECT_EQ(generator.calls[0].parent, Orvane::Matrix4<double>());
    ASSERT_EQ(app->log->size(), 1u);
    // The draw takes place at that same molecule time.
    EXPECT_DOUBLE_EQ(app->log->front().time, 1.25);
}

}  // namespace
