// The locus generator: instance times of both orders, the trail of a moving "Position", Auto
// Orient, the Transition group keyed along the trail, and the colour and scale rules.
#include <cmath>

#include "sprite_locus/locus_fixture.h"

namespace {

using namespace LocusTest;

class LocusGeneratorTest : public LocusFixture {
protected:
    // Collects each sprite's local time in the order the generator returns the sprites.
    std::vector<double> localTimes(double t) {
        std::vector<double> times;
        for (const Common::Sprite& s : checked(t)) times.push_back(s.localTime);
        return times;
    }
};

// The expected local times at t = 1.5 with "Duration(sec)" 1. Ascending with 4 steps 1/4 down from
// 1.5, giving 1.5, 1.25, 1.0 and 0.75. Descending spreads 4 over 1/3 steps from 0.5 up to 1.5. A
// single instance sits at 1.5 in either order.
struct OrderCase {
    const char* name;
    int order;
    int number;
    std::vector<double> times;  // at t = 1.5, "Duration(sec)" 1
};

class LocusOrderTest : public LocusGeneratorTest, public ::testing::WithParamInterface<OrderCase> {};

// Sets "Order" and "Number", then compares each sprite's time to its expected value in order.
TEST_P(LocusOrderTest, InstanceTimesFollowTheOrder) {
    const OrderCase& c = GetParam();
    set(kOrder, {double(c.order)});
    set(kNumber, {double(c.number)});
    const std::vector<double> times = localTimes(1.5);
    ASSERT_EQ(times.size(), c.times.size());
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.times[i], 1e-12) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Orders, LocusOrderTest,
    ::testing::Values(OrderCase{"Ascending", 1, 4, {1.5, 1.25, 1.0, 0.75}},
                      OrderCase{"Descending", 2, 4, {0.5, 1.5 - 2.0 / 3.0, 1.5 - 1.0 / 3.0, 1.5}},
                      OrderCase{"AscendingSingle", 1, 1, {1.5}}, OrderCase{"DescendingSingle", 2, 1, {1.5}}),
    [](const auto& info) { return std::string(info.param.name); });

// "Number" 0 and "On" off are each enough on their own to yield no sprites.
TEST_F(LocusGeneratorTest, NoNumberOrOffDrawsNothing) {
    set(kNumber, {0});
    EXPECT_TRUE(checked(1.0).empty());
    set(kNumber, {3});
    set(kOn, {0});
    EXPECT_TRUE(checked(1.0).empty());
}

// Before a frame generates, the generator counts what it will make: "Number", unless nothing is made.
TEST_F(LocusGeneratorTest, CountsBeforehandTheSpritesItMakes) {
    // Each row switches one input that can lead to nothing being made: "On", "Number", a missing
    // molecule, a path type without a mask, or a text type without a layer. Every row must still
    // count exactly what it generates.
    const struct {
        const char* name;
        int number;
        bool on;
        bool present;
        int positionType;
    } cases[] = {
        {"Normal", 7, true, true, kTypeNormal},      {"Off", 7, false, true, kTypeNormal},
        {"NoNumber", 0, true, true, kTypeNormal},    {"AbsentMolecule", 7, true, false, kTypeNormal},
        {"PathWithoutMask", 7, true, true, kTypePath}, {"NoTextLayer", 7, true, true, kTypeTextLayer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set(kNumber, {double(c.number)});
        set(kOn, {c.on ? 1.0 : 0.0});
        set(kPositionType, {double(c.positionType)});
        // Entry 0 is the molecule the default "Molecule ID" picks; the later test pairs ID 3 with
        // entry 2.
        sp.moleculePresent[0] = c.present;
        const Generated g = countAndGenerate(1.0);
        ASSERT_EQ(g.countErr, 0);
        ASSERT_EQ(g.generateErr, 0);
        EXPECT_EQ(g.counted, g.sprites.size());
    }
    // An animated "Number" is counted at the time.
    sp.moleculePresent[0] = true;
    set(kPositionType, {double(kTypeNormal)});
    set(kOn, {1});
    // "Number" keyed from 2 to 22 over 2 s reads 12 at 1 s, so the count must use the value at the
    // frame's time.
    animate(kNumber, {{0.0, {2}}, {2.0, {22}}});
    const Generated g = countAndGenerate(1.0);
    EXPECT_EQ(g.counted, 12u);
    EXPECT_EQ(g.sprites.size(), 12u);
}

TEST_F(LocusGeneratorTest, AnAbsentMoleculeDrawsNothing) {
    set(kMoleculeId, {3});
    sp.moleculePresent[2] = false;
    EXPECT_TRUE(checked(1.0).empty());
}

// "Position" moving 10 pixels per second along +x: each instance sits where it was.
TEST_F(LocusGeneratorTest, InstancesTrailThePosition) {
    // With "Position" moving from 0 to 20 over 2 s (10 px/s), the ascending instances at t = 1.5
    // have local times 1.5, 1.25, 1.0 and 0.75, so they sit at x = 15, 12.5, 10 and 7.5, that is
    // 15 - 2.5k.
    animate(kPosition, {{0.0, {0, 32}}, {2.0, {20, 32}}});
    set(kNumber, {4});
    set(kOrder, {1});
    const Common::GeneratedSprites sprites = checked(1.5);
    ASSERT_EQ(sprites.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(sprites[k].position.x, 15.0 - 2.5 * double(k), 1e-9) << k;
        EXPECT_EQ(sprites[k].birthPosition.x, sprites[k].position.x);
        EXPECT_EQ(sprites[k].birthTime, -1000.0);
    }
}

// One instance at t = 1 on a path moving along +x with Auto Orient on.
TEST_F(LocusGeneratorTest, AutoOrientTurnsAlongTheMovement) {
    animate(kPosition, {{0.0, {0, 32}}, {2.0, {20, 32}}});
    set(kNumber, {1});
    set(kAutoOrient, {1});
    const Common::GeneratedSprites sprites = checked(1.0);
    ASSERT_EQ(sprites.size(), 1u);
    // +90 degrees about y: the sprite's z axis points along +x.
    EXPECT_NEAR(sprites[0].frame.z.x, 1.0, 1e-9);
    EXPECT_NEAR(sprites[0].frame.x.z, -1.0, 1e-9);
    EXPECT_NEAR(sprites[0].position.x, 10.0, 1e-9);  // the point at tau, not at tau - eps
}

// With "Position" not animated there is no movement to turn along, so "Orientation Z" 90 alone
// turns the sprite's x axis onto +y.
TEST_F(LocusGeneratorTest, AStillPositionKeepsTheOrientationAngles) {
    set(kNumber, {1});
    set(kAutoOrient, {1});
    set(kOrientationZ, {90});
    const Common::GeneratedSprites sprites = checked(1.0);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_NEAR(sprites[0].frame.x.y, 1.0, 1e-9);
}

// "Transition Time" keyed from 0 to 2 over the first second. The two instances' expected local
// times, 0 and 1, are that curve's values at 0 s and 0.5 s, the trail fractions noted.
TEST_F(LocusGeneratorTest, TransitionTimeOverridesTheLocalTimeAlongTheTrail) {
    set(kNumber, {2});
    set(kOrder, {1});
    set(kTransitionOverrideTime, {1});
    animate(kTransitionTime, {{0.0, {0}}, {1.0, {2}}});
    const Common::GeneratedSprites sprites = checked(1.5);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_NEAR(sprites[0].localTime, 0.0, 1e-9);  // fraction 0
    EXPECT_NEAR(sprites[1].localTime, 1.0, 1e-9);  // fraction 1/2
}

// "Color Opacity" decides the sprite's alpha: at 100 the sprite takes the colour with alpha 1, and
// at 0 alpha drops to 0.
TEST_F(LocusGeneratorTest, ColorOpacityGivesTheColorToATransparentSprite) {
    set(kNumber, {1});
    set(kColor, {1, 0, 1, 0});
    set(kColorOpacity, {100});
    const Common::GeneratedSprites sprites = checked(0.0);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_FLOAT_EQ(sprites[0].color.alpha, 1.0f);
    EXPECT_FLOAT_EQ(sprites[0].color.green, 1.0f);
    set(kColorOpacity, {0});
    EXPECT_FLOAT_EQ(checked(0.0)[0].color.alpha, 0.0f);
}

// With "Graphic Scaling Only" on, "Scale" 50 goes into graphicScale as 0.5, and the sprite's scale
// vector stays at 1.
TEST_F(LocusGeneratorTest, GraphicScalingOnlyLeavesTheScaleVector) {
    set(kNumber, {1});
    set(kScale, {50});
    set(kGraphicScalingOnly, {1});
    const Common::GeneratedSprites sprites = checked(0.0);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_DOUBLE_EQ(sprites[0].scale.x, 1.0);
    EXPECT_DOUBLE_EQ(sprites[0].graphicScale, 0.5);
}

// An abort during a long trail ends it with the host's cancel.
TEST_F(LocusGeneratorTest, ALongTrailPollsAbort) {
    set(kNumber, {100000});
    // Arms the simulated host's abort, then generates 100000 instances. The generator must stop
    // early with the host's cancel code instead of finishing the list.
    host.faults().triggerAbort(0);
    const Generated g = generate(1.0);
    EXPECT_EQ(g.generateErr, PF_Interrupt_CANCEL);
    EXPECT_LT(g.sprites.size(), 100000u);
    // Disarms the simulated abort after the checks.
    host.faults().cancelAbort();
}

}  // namespace
