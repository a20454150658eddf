// The point generator's clocks: Static instances all present, playing from a delayed,
// stretched and offset time; Dynamic instances born one after another, drawn while they
// live (always with "Eternal Life") and moved by the Motion group.
#include "sprite_point/point_fixture.h"

namespace {

using namespace PointTest;
using Field = Common::MoleculeSlotField;

class PointTimingTest : public PointFixture {};

TEST_F(PointTimingTest, StaticAbsoluteTimeHoldsWhateverTheTime) {
    set(kTimeMode, {2});
    set(kTime, {2});
    for (double t : {0.0, 1.5, 7.0}) {
        EXPECT_EQ(localTimes(t), std::vector<double>(5, 2.0)) << t;
    }
}

TEST_F(PointTimingTest, StaticRelativeTimeRunsFromTheCurrentTime) {
    set(kTime, {2});
    EXPECT_EQ(localTimes(1.5), std::vector<double>(5, 3.5));
}

struct OrderCase {
    const char* name;
    int order;
    std::vector<double> times;  // at t = 3, delay 0.5
};

class PointDelayOrderTest : public PointFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PointDelayOrderTest, DelaysFollowTheOrder) {
    set(kDelay, {0.5});
    set(kDelayOrder, {double(GetParam().order)});
    EXPECT_EQ(localTimes(3.0), GetParam().times);
}

INSTANTIATE_TEST_SUITE_P(Orders, PointDelayOrderTest,
                         ::testing::Values(OrderCase{"Normal", 1, {3.0, 2.5, 2.0, 1.5, 1.0}},
                                           OrderCase{"Inverse", 2, {1.0, 1.5, 2.0, 2.5, 3.0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointTimingTest, RandomDelayOrderIsAPermutationOfTheSeed) {
    set(kDelay, {1});
    set(kDelayOrder, {3});
    set(kDelayOrderSeed, {7});
    std::vector<double> first = localTimes(10.0);
    EXPECT_EQ(localTimes(10.0), first);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<double>{6, 7, 8, 9, 10}));
}

TEST_F(PointTimingTest, StaticStretchAndOffsetOfTheSlot) {
    set(slotParam(1, Field::kStretch), {200});
    set(slotParam(1, Field::kTimeOffset), {0.25});
    set(kDelay, {1});
    EXPECT_EQ(localTimes(4.0), (std::vector<double>{2.25, 1.75, 1.25, 0.75, 0.25}));
}

// Life 1 s, one instance born per second: at 2.5 s only instance 2 lives, half-way.
TEST_F(PointTimingTest, DynamicDrawsTheLivingOnly) {
    set(kMode, {2});
    set(kDelay, {1});
    const Common::GeneratedSprites sprites = checked(2.5);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_DOUBLE_EQ(sprites[0].localTime, 0.5);  // One Shot over a duration of 1
    EXPECT_EQ(sprites[0].position.x, sprites[0].birthPosition.x);
}

TEST_F(PointTimingTest, EternalLifeHoldsTheDeadAtTheEndAndTheUnbornAtTheStart) {
    set(kMode, {2});
    set(kDelay, {1});
    set(kEternalLife, {1});
    EXPECT_EQ(localTimes(2.5), (std::vector<double>{1.0, 1.0, 0.5, 0.0, 0.0}));
}

TEST_F(PointTimingTest, DynamicBirthAndEndOfLifeAreDrawn) {
    set(kMode, {2});
    set(kDelay, {1});
    EXPECT_EQ(localTimes(2.0), (std::vector<double>{1.0, 0.0}));
}

TEST_F(PointTimingTest, MotionMovesThePositionButNotTheBirthPosition) {
    set(kMode, {2});
    setLine(1);
    animate(kMotionPosition, {{0.0, {100, 100}}, {1.0, {200, 100}}});
    const Common::GeneratedSprites sprites = checked(0.5);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_NEAR(sprites[0].position.x - sprites[0].birthPosition.x, 50.0, 1e-9);
    EXPECT_NEAR(sprites[0].position.y - sprites[0].birthPosition.y, 0.0, 1e-9);
}

struct GraphicScaleCase {
    const char* name;
    int mode;
    double graphicScale;
};

class PointGraphicScaleTest : public PointFixture, public ::testing::WithParamInterface<GraphicScaleCase> {};

TEST_P(PointGraphicScaleTest, ScaleReachesTheGraphicScaleInStaticModeOnly) {
    set(kMode, {double(GetParam().mode)});
    set(kScale, {50});
    set(kEternalLife, {1});
    set(slotParam(1, Field::kScale), {50});
    const Common::GeneratedSprites sprites = checked(0.0);
    ASSERT_FALSE(sprites.empty());
    EXPECT_DOUBLE_EQ(sprites[0].graphicScale, GetParam().graphicScale);
    EXPECT_DOUBLE_EQ(sprites[0].scale.x, 0.25);
}

INSTANTIATE_TEST_SUITE_P(Modes, PointGraphicScaleTest,
                         ::testing::Values(GraphicScaleCase{"Static", 1, 0.25}, GraphicScaleCase{"Dynamic", 2, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Before a frame generates, the generator counts its instances where each is sure to be drawn, else none. Dynamic
// instances without "Eternal Life" (a life of 1 s unless set) are sure to be drawn where the delays of the first
// and the last (at t = 2.5, 2.5 - 4 x delay) both lie within the least life.
TEST_F(PointTimingTest, CountsBeforehandTheSpritesItSurelyMakes) {
    const struct {
        const char* name;
        int mode;
        bool eternal;
        bool on;
        bool present;
        bool animatedStretch;  // a transition stretch of the repeater that varies over the instances
        double delay;
        double life;            // seconds
        double scatterStretch;  // percent, of the repeater
        unsigned long long counted;
        std::size_t made;
    } cases[] = {
        {"Static", 1, false, true, true, false, 1, 1, 0, 5, 5},
        {"DynamicLivingOnly", 2, false, true, true, false, 1, 1, 0, 0, 1},
        {"DynamicEternal", 2, true, true, true, false, 1, 1, 0, 5, 5},
        {"Off", 1, false, false, true, false, 1, 1, 0, 0, 0},
        {"AbsentMolecule", 1, false, true, false, false, 1, 1, 0, 0, 0},
        {"VaryingStretch", 1, false, true, true, true, 1, 1, 0, 0, 5},
        {"DynamicAllLiving", 2, false, true, true, false, 0.5, 5, 0, 5, 5},
        {"DynamicAllAtTheEndOfTheirLives", 2, false, true, true, false, 0, 2.5, 0, 5, 5},
        {"DynamicFirstDead", 2, false, true, true, false, 0.5, 2, 0, 0, 4},
        {"DynamicLastUnborn", 2, false, true, true, false, 1, 5, 0, 0, 3},
        // Instances may be stretched down to a hundredth: none is sure to live.
        {"DynamicScatteredStretch", 2, false, true, true, false, 0.5, 5, 50, 0, 5},
    };
    constexpr int kTransitionStretch = kRepeaterBase + Group::kTransition + Group::Transition::kStretch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set(kMode, {double(c.mode)});
        set(kDelay, {c.delay});
        set(slotParam(1, Field::kLife), {c.life});
        set(kRepeaterBase + Group::kScatterStretch, {c.scatterStretch});
        set(kEternalLife, {c.eternal ? 1.0 : 0.0});
        set(kOn, {c.on ? 1.0 : 0.0});
        sp.moleculePresent[0] = c.present;
        if (c.animatedStretch) {
            animate(kTransitionStretch, {{0.0, {100}}, {1.0, {50}}});
        } else {
            set(kTransitionStretch, {100});
        }
        const Generated g = countAndGenerate(2.5);
        ASSERT_EQ(g.countErr, 0);
        ASSERT_EQ(g.generateErr, 0);
        EXPECT_EQ(g.counted, c.counted);
        EXPECT_EQ(g.sprites.size(), c.made);
    }
}

TEST_F(PointTimingTest, OffDrawsNothing) {
    set(kOn, {0});
    EXPECT_TRUE(checked(1.0).empty());
}

}  // namespace
