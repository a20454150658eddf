// The emitter generator: slot choice, life and local time, flight, orientation and looks of
// the sprites, and the independence of one call from the calls before it.
#include <gtest/gtest.h>

#include <cmath>

#include "OrvaneHashRandom.h"
#include "emitter_fixture.h"

namespace {

using namespace EmitterTest;

constexpr double kSequential = 1, kRandom = 2;

class GeneratorTest : public EmitterFixture {
protected:
    // count slots of life 10, slot n drawing molecule n.
    void slots(int count, double mode) {
        set(kMoleculeNumber, {double(count)});
        set(kMoleculeMode, {mode});
        for (int n = 0; n < count; ++n) {
            setSlot(n, Field::kLife, 10.0);
            setSlot(n, Field::kTimes, 1.0);
        }
    }
    static std::vector<int> molecules(const Common::GeneratedSprites& sprites) {
        std::vector<int> ids;
        for (const auto& s : sprites) ids.push_back(s.moleculeIndex);
        return ids;
    }
    // The sprite born at 0 of one birth a second, seen at t.
    Common::Sprite single(double t) {
        set(kNumber, {1.0});
        const auto sprites = generate(t);
        EXPECT_FALSE(sprites.empty());
        if (sprites.empty()) return {};
        EXPECT_EQ(sprites.front().birthTime, 0.0);
        return sprites.front();
    }
};

TEST_F(GeneratorTest, OffEmitsNothing) {
    set(kOn, {0.0});
    EXPECT_TRUE(generate(1.0).empty());
}

// Plain running totals: times 2 and 1 make a cycle of 3, slot 1 taking two births in a row.
TEST_F(GeneratorTest, SequentialSlotsTakeTheirTimesInTurn) {
    slots(2, kSequential);
    setSlot(0, Field::kTimes, 2.0);
    const auto sprites = generate(0.035);  // the four births of the first frame
    EXPECT_EQ(molecules(sprites), (std::vector<int>{0, 0, 1, 0}));
    slots(3, kSequential);
    EXPECT_EQ(molecules(generate(0.055)), (std::vector<int>{0, 1, 2, 0, 1, 2})) << "weights 1, 1, 1 run 1, 2, 3";
}

TEST_F(GeneratorTest, RandomSlotsByRunningProbabilities) {
    slots(3, kRandom);
    set(kEmitterSeed, {5.0});
    const auto ids = molecules(generate(0.395));
    ASSERT_EQ(ids.size(), 40u);
    for (int g = 0; g < 40; ++g) {
        const double v = Common::hashRandom(g, 5.0);
        EXPECT_EQ(ids[std::size_t(g)], v <= 1.0 / 3 ? 0 : v <= 2.0 / 3 ? 1 : 2) << g;
    }
    slots(1, kRandom);
    EXPECT_EQ(molecules(generate(0.395)), std::vector<int>(40, 0)) << "one slot takes every birth";
}

// A lifeless slot and a molecule without atoms draw nothing but keep their indices.
TEST_F(GeneratorTest, SkippedBirthsKeepTheirIndices) {
    slots(2, kSequential);
    setSlot(1, Field::kLife, 0.0);
    setSlot(0, Field::kLoopType, 4);  // Random Sampling: the local time shows the index
    setSlot(0, Field::kDuration, 10.0);
    const auto sprites = generate(0.035);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_DOUBLE_EQ(sprites[1].localTime, 10.0 * Common::hashRandom(2.0, 0.0));
    sp.moleculePresent[0] = false;
    EXPECT_TRUE(generate(0.035).empty());
}

// Alive while 0 <= (t - b) / life <= 1; "Reverse" runs the age down from 1.
TEST_F(GeneratorTest, LifeAndLocalTime) {
    setSlot(0, Field::kDuration, 2.0);
    set(kNumber, {1.0});
    EXPECT_DOUBLE_EQ(single(0.25).localTime, 0.5);
    EXPECT_DOUBLE_EQ(single(1.0).localTime, 2.0) << "alive at the end of its life";
    set(kReverse, {1.0});
    EXPECT_DOUBLE_EQ(single(0.25).localTime, 1.5);
    set(kReverse, {0.0});
    const auto later = generate(1.01);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_GT(later.front().birthTime, 0.0) << "the first has died";
}

// Each call judges the lives by the values of each frame, not by those the call before left:
// two samples of one command equal two commands.
TEST_F(GeneratorTest, SamplesOfOneCommandAreIndependent) {
    animate(slotParam(0, Field::kLife), {{0.0, {1.0}}, {2.0, {0.1}}});
    SpriteEmitter::SpriteGenerator& g = generator();
    const auto late = run(g, 1.9);
    const auto early = run(g, 0.5);
    const auto earlyAlone = generate(0.5);
    const auto lateAlone = generate(1.9);
    EXPECT_EQ(birthTimes(early), birthTimes(earlyAlone));
    EXPECT_EQ(birthTimes(late), birthTimes(lateAlone));
    EXPECT_FALSE(earlyAlone.empty());
}

struct FlightCase {
    const char* name;
    int param;
    double value;
    double age;
    Vector3 expected;  // offset of a sprite with "Velocity X" 100 and a life of 10
};

void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

class FlightTest : public GeneratorTest, public testing::WithParamInterface<FlightCase> {};

TEST_P(FlightTest, VelocityDragAccelerationAndReverse) {
    const FlightCase& c = GetParam();
    setSlot(0, Field::kLife, 10.0);
    set(kVelocityX, {100.0});
    set(c.param, {c.value});
    const Common::Sprite s = single(c.age);
    EXPECT_NEAR(offset(s).x, c.expected.x, 1e-9);
    EXPECT_NEAR(offset(s).y, c.expected.y, 1e-9);
    EXPECT_NEAR(offset(s).z, c.expected.z, 1e-9);
    EXPECT_EQ(s.birthPosition, Vector3(kCentre, kCentre, 0.0));
}

INSTANTIATE_TEST_SUITE_P(
    Flights, FlightTest,
    testing::Values(FlightCase{"Free", kVelocityY, 0.0, 2.0, {200.0, 0.0, 0.0}},
                    // te = (1 - e^(-c a)) / c: travel tends to v / c
                    FlightCase{"Drag", kResistance, 50.0, 3.0, {200.0 * (1.0 - std::exp(-1.5)), 0.0, 0.0}},
                    FlightCase{"Acceleration", kAccelerationY, 10.0, 2.0, {200.0, 20.0, 0.0}},
                    FlightCase{"Reverse", kReverse, 1.0, 2.0, {800.0, 0.0, 0.0}},
                    FlightCase{"StillPositionGivesNoMotionVelocity", kVelocityFromMotion, 100.0, 2.0,
                               {200.0, 0.0, 0.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeneratorTest, VelocityFromMotionFollowsThePosition) {
    setSlot(0, Field::kLife, 10.0);
    animate(kPosition, {{0.0, {kCentre, kCentre}}, {1.0, {kCentre + 50.0, kCentre}}});
    set(kVelocityFromMotion, {100.0});
    const Common::Sprite s = single(2.0);
    EXPECT_NEAR(s.birthPosition.x, kCentre, 1e-9);
    EXPECT_NEAR(offset(s).x, 100.0, 1e-6) << "50 pixels a second for 2 s";
}

TEST_F(GeneratorTest, OmnidirectionalVelocityByTheHash) {
    setSlot(0, Field::kLife, 10.0);
    set(kOmnidirectionalVelocity, {10.0});
    const Common::Sprite s = single(1.0);
    const double theta = 2.0 * M_PI * Common::hashRandom(345.0, 0.0);
    const double phi = M_PI * Common::hashRandom(345.3, 0.0);
    EXPECT_NEAR(offset(s).x, 10.0 * std::cos(theta) * std::sin(phi), 1e-9);
    EXPECT_NEAR(offset(s).y, 10.0 * std::sin(theta) * std::sin(phi), 1e-9);
    EXPECT_NEAR(offset(s).z, 10.0 * std::cos(phi), 1e-9);
}

// The spin runs on the age, or on the drag time when "Resist Orientation" is on.
TEST_F(GeneratorTest, OrientationSpeedsAndTheirScatter) {
    setSlot(0, Field::kLife, 10.0);
    set(kTransformOrientation, {0.0});
    set(kOrientationSpeedZ, {45.0});
    set(kResistance, {100.0});
    set(kResistOrientation, {0.0});
    const Common::Sprite s = single(2.0);
    EXPECT_NEAR(s.frame.x.x, std::cos(M_PI / 2), 1e-9);
    EXPECT_NEAR(s.frame.x.y, std::sin(M_PI / 2), 1e-9);
    set(kResistOrientation, {1.0});
    const double turned = M_PI / 4 * (1.0 - std::exp(-2.0));
    EXPECT_NEAR(single(2.0).frame.x.y, std::sin(turned), 1e-9);

    set(kScatterOrientationSpeedX, {10.0});
    set(kMinScatterOrientationSpeed, {50.0});
    generator();
    const double u = 2.0 * (Common::hashRandom(385.0, 0.0) - 0.5);
    const double q = u < 0.0 ? 0.5 * u - 0.5 : 0.5 * u + 0.5;
    EXPECT_NEAR(made->calculateOrientationSpeeds(0).x, q * 10.0 * M_PI / 180.0, 1e-12);
}

// "Transform Orientation" turns the sprites by the emitter's axes and auto orientation; off,
// only their own angles count.
TEST_F(GeneratorTest, TransformOrientationTakesTheEmittersTurns) {
    setBlock(Offset::kAxisAutoOrient, {1.0});
    setBlock(Offset::kZAxis, {90.0});
    Common::Sprite s = single(0.5);
    EXPECT_NEAR(s.frame.x.x, 0.0, 1e-9);
    EXPECT_NEAR(s.frame.x.y, 1.0, 1e-9);
    set(kTransformOrientation, {0.0});
    s = single(0.5);
    EXPECT_NEAR(s.frame.x.x, 1.0, 1e-9);
}

// "Auto Orient" turns the emitter's Z axis along the motion of "Position" over the frame.
TEST_F(GeneratorTest, AutoOrientFollowsThePosition) {
    set(kAutoOrient, {1.0});
    animate(kPosition, {{0.0, {kCentre, kCentre}}, {10.0, {kCentre + 100.0, kCentre}}});
    const Common::Sprite s = single(0.5);
    EXPECT_NEAR(s.frame.z.x, 1.0, 1e-9);
    EXPECT_NEAR(s.frame.z.z, 0.0, 1e-9);
    set(kPosition, {kCentre, kCentre});
    EXPECT_NEAR(single(0.5).frame.z.z, 1.0, 1e-9) << "a still position leaves the axes";
}

TEST_F(GeneratorTest, ScaleAndGraphicScalingOnly) {
    set(kScale, {200.0});
    setSlot(0, Field::kScale, 50.0);
    Common::Sprite s = single(0.5);
    EXPECT_DOUBLE_EQ(s.scale.x, 1.0);
    EXPECT_DOUBLE_EQ(s.graphicScale, 1.0);
    set(kGraphicScalingOnly, {1.0});
    s = single(0.5);
    EXPECT_DOUBLE_EQ(s.scale.x, 0.5) << "the generator's scale left out";
    EXPECT_DOUBLE_EQ(s.graphicScale, 1.0);
}

struct ColorCase {
    const char* name;
    double colorOpacity, slotColorOpacity, motionColorOpacity;  // per cent
    Orvane::Color<float> expected;
};

void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.name; }

class ColorTest : public GeneratorTest, public testing::WithParamInterface<ColorCase> {};

// Generator red, slot green, Motion blue.
TEST_P(ColorTest, SlotOverGeneratorMotionOverSeed) {
    const ColorCase& c = GetParam();
    set(kColor, {1.0, 1.0, 0.0, 0.0});
    set(kColorOpacity, {c.colorOpacity});
    set(slotParam(0, Field::kColor), {1.0, 0.0, 1.0, 0.0});
    setSlot(0, Field::kColorOpacity, c.slotColorOpacity);
    set(kMotionColor, {1.0, 0.0, 0.0, 1.0});
    set(kMotionColorOpacity, {c.motionColorOpacity});
    const Common::Sprite s = single(0.5);
    EXPECT_FLOAT_EQ(s.color.alpha, c.expected.alpha);
    if (c.expected.alpha == 0.0f) return;  // no tint, whatever its channels
    EXPECT_FLOAT_EQ(s.color.red, c.expected.red);
    EXPECT_FLOAT_EQ(s.color.green, c.expected.green);
    EXPECT_FLOAT_EQ(s.color.blue, c.expected.blue);
}

INSTANTIATE_TEST_SUITE_P(
    Colors, ColorTest,
    testing::Values(ColorCase{"AllTransparent", 0, 0, 0, {0, 0, 0, 0}},
                    ColorCase{"SlotReplacesGenerator", 0, 100, 0, {1, 0, 1, 0}},
                    ColorCase{"SlotOverGenerator", 100, 100, 0, {1, 0, 1, 0}},
                    ColorCase{"GeneratorAlone", 100, 0, 0, {1, 1, 0, 0}},
                    ColorCase{"MotionOverAll", 100, 0, 100, {1, 0, 0, 1}},
                    ColorCase{"HalfMotionOverGenerator", 100, 0, 50, {1, 0.5f, 0, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeneratorTest, AppearanceMultipliesAndAdds) {
    set(kOpacity, {50.0});
    setSlot(0, Field::kOpacity, 50.0);
    set(kHue, {10.0});
    setSlot(0, Field::kHue, 20.0);
    set(kLightness, {200.0});
    set(kSeed, {7.0});
    set(kRotation, {90.0});
    const Common::Sprite s = single(0.5);
    EXPECT_DOUBLE_EQ(s.opacity, 0.25);
    EXPECT_FLOAT_EQ(s.hls.red, 30.0f);
    EXPECT_FLOAT_EQ(s.hls.green, 2.0f);
    EXPECT_EQ(s.seed, 7);
    EXPECT_NEAR(s.rotation, M_PI / 2, 1e-12);
    EXPECT_EQ(s.moleculeIndex, 0);
}

}  // namespace

namespace {

using namespace EmitterTest;

class IndexTest : public EmitterFixture {};

// Birth indices past 2^31 keep their own draws: the hash takes them whole.
TEST_F(IndexTest, IndicesPastTwoToTheThirtyOne) {
    set(kMoleculeNumber, {3.0});
    set(kMoleculeMode, {2.0});
    set(kScatterOrientationSpeedX, {90.0});
    generator();
    ASSERT_EQ(initErr, 0);
    for (long long g : {3000000000LL, 3000000001LL, (1LL << 40) + 7}) {
        const double v = Common::hashRandom(double(g), 0.0);
        EXPECT_EQ(made->getMolecule(g).moleculeId, v <= 1.0 / 3 ? 0 : v <= 2.0 / 3 ? 1 : 2) << g;
        const double u = 2.0 * (Common::hashRandom(double(g) + 385, 0.0) - 0.5);
        EXPECT_NEAR(made->calculateOrientationSpeeds(g).x, u * M_PI / 2, 1e-12) << g;
    }
}

// Only 1 to 10 slots exist, whatever the stored count says.
TEST_F(IndexTest, MoleculeNumberIsClamped) {
    for (double count : {0.0, -3.0, 25.0}) {
        set(kMoleculeNumber, {count});
        EXPECT_EQ(generate(0.035).size(), 4u) << count;
    }
}

}  // namespace
