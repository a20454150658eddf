// The exploder generator: explosions at the "Explode" keyframes, their seeds, births, slot
// choices, flight and the sprites' fields, on a Point or Cuboid source.
#include <gtest/gtest.h>

#include <cmath>

#include "OrvaneHashRandom.h"
#include "exploder_fixture.h"
#include "orvane/utility/abort_budget.h"

namespace {

using namespace ExploderTest;

constexpr int kSlot1 = kFirstSlot;
constexpr int kLife = 6, kTimes = 2, kProbability = 3, kInPoint = 4, kSlotColor = 11, kSlotColorOpacity = 12;

class GeneratorTest : public ExploderFixture {
protected:
    void SetUp() override {
        ExploderFixture::SetUp();
        setBlock(Block::kType, {double(Common::ExploderType::kPoint)});
        set(kSlot1 + kLife, {10.0});
    }
    void slots(int count, int mode) {
        set(kMoleculeNumber, {double(count)});
        set(kMoleculeMode, {double(mode)});
        for (int n = 0; n < count; ++n) set(kFirstSlot + n * kSlotStride + kLife, {10.0});
    }
    static std::vector<int> molecules(const Common::GeneratedSprites& sprites) {
        std::vector<int> ids;
        for (const auto& s : sprites) ids.push_back(s.moleculeIndex);
        return ids;
    }
};

TEST_F(GeneratorTest, NothingWithoutKeysOffOrEmpty) {
    EXPECT_TRUE(generate(5.0).empty());
    explodeAt({1.0});
    set(kOn, {0.0});
    EXPECT_TRUE(generate(1.5).empty());
    set(kOn, {1.0});
    set(kNumber, {0.0});
    EXPECT_TRUE(generate(1.5).empty());
    set(kNumber, {3.0});
    EXPECT_TRUE(generate(0.5).empty()) << "no explosion before its key";
    EXPECT_EQ(generate(1.0).size(), 3u) << "a key exactly at t explodes";
}

// S = int(T x 1029) + "Exploder Seed": the Cuboid draws its x from r(i, S).
TEST_F(GeneratorTest, SeedsChangeKeyByKey) {
    setBlock(Block::kType, {double(Common::ExploderType::kCuboid)});
    set(kNumber, {2.0});
    explodeAt({1.0, 2.0});
    const auto sprites = generate(2.5);
    ASSERT_EQ(sprites.size(), 4u);
    EXPECT_EQ(made->explosionSeed(1.0), 1029);
    EXPECT_EQ(made->explosionSeed(2.0), 2058);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(offset(sprites[std::size_t(i)]).x, (Common::hashRandom(i, 1029) - 0.5) * 500, 1e-9) << i;
        EXPECT_NEAR(offset(sprites[std::size_t(i + 2)]).x, (Common::hashRandom(i, 2058) - 0.5) * 500, 1e-9) << i;
        EXPECT_EQ(sprites[std::size_t(i)].birthTime, 1.0);
        EXPECT_EQ(sprites[std::size_t(i + 2)].birthTime, 2.0);
    }

    set(kSeedChangesKeyByKey, {0.0});
    set(kExploderSeed, {7.0});
    const auto same = generate(2.5);
    ASSERT_EQ(same.size(), 4u);
    EXPECT_EQ(made->explosionSeed(2.0), 7);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(same[i].position, same[i + 2].position) << i;
}

TEST_F(GeneratorTest, DelayBornOneAfterAnother) {
    set(kNumber, {5.0});
    set(kDelay, {0.1});
    explodeAt({1.0});
    const auto sprites = generate(1.25);
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_DOUBLE_EQ(sprites[0].birthTime, 1.0);
    EXPECT_DOUBLE_EQ(sprites[1].birthTime, 1.1);
    EXPECT_DOUBLE_EQ(sprites[2].birthTime, 1.2);

    // A delay so small that the count of births overflows an int takes all n.
    set(kDelay, {1e-12});
    EXPECT_EQ(generate(2.0).size(), 5u);
}

// Slots of weight 1, 1, 1 run as 1, 2, 4: a cycle of 4 in the Sequential mode.
TEST_F(GeneratorTest, SequentialSlotsCycleByCompoundedTimes) {
    slots(3, Common::kMoleculeModeSequential);
    set(kNumber, {6.0});
    explodeAt({1.0, 2.0});
    const auto sprites = generate(2.0);
    EXPECT_EQ(molecules(sprites), (std::vector<int>{0, 1, 2, 2, 0, 1, 0, 1, 2, 2, 0, 1}))
        << "every explosion starts again with the first slot";
}

TEST_F(GeneratorTest, RandomSlotsByCompoundedProbabilities) {
    slots(3, Common::kMoleculeModeRandom);
    set(kNumber, {40.0});
    explodeAt({1.0});
    const auto ids = molecules(generate(1.0));
    ASSERT_EQ(ids.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        const double v = Common::hashRandom(i, 1029);
        EXPECT_EQ(ids[std::size_t(i)], v <= 0.25 ? 0 : v <= 0.5 ? 1 : 2) << i;
    }
}

// Slot weights and colours cannot vary over time, so every explosion runs the same table (weights
// 3, 1 as 3, 4), and the slot's colour keeps its colour opacity whatever alpha the colour carries.
TEST_F(GeneratorTest, EveryExplosionRunsTheSameSlots) {
    slots(2, Common::kMoleculeModeSequential);
    set(kSlot1 + kTimes, {3.0});
    set(kSlot1 + kSlotColor, {0.0, 1.0, 0.0, 0.0});
    set(kSlot1 + kSlotColorOpacity, {50.0});
    set(kNumber, {4.0});
    explodeAt({0.0, 2.0});
    const auto sprites = generate(2.0);
    ASSERT_EQ(sprites.size(), 8u);
    EXPECT_EQ(molecules(sprites), (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 1}));
    for (std::size_t i : {std::size_t(0), std::size_t(4)}) {
        EXPECT_FLOAT_EQ(sprites[i].color.alpha, 0.5f) << i;
        EXPECT_FLOAT_EQ(sprites[i].color.red, 1.0f) << i;
        EXPECT_FLOAT_EQ(sprites[i].color.green, 0.0f) << i;
    }
}

TEST_F(GeneratorTest, SlotWithoutLifeOrMoleculeKeepsItsIndex) {
    slots(2, Common::kMoleculeModeSequential);
    set(kFirstSlot + kSlotStride + kLife, {0.0});
    set(kNumber, {4.0});
    explodeAt({1.0});
    EXPECT_EQ(molecules(generate(1.0)), (std::vector<int>{0, 0})) << "indices 1 and 3 pick the lifeless slot";
    sp.moleculePresent[0] = false;
    EXPECT_TRUE(generate(1.0).empty());
}

struct FlightCase {
    const char* name;
    double resistance;  // per cent
    bool reverse;
    double age;
    double expectedX;  // of a sprite with "Velocity X" 100 and a life of 10
};

void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

class FlightTest : public GeneratorTest, public testing::WithParamInterface<FlightCase> {};

TEST_P(FlightTest, VelocityResistanceAndReverse) {
    const FlightCase& c = GetParam();
    set(kNumber, {1.0});
    set(kVelocityX, {100.0});
    set(kResistance, {c.resistance});
    set(kReverse, {c.reverse ? 1.0 : 0.0});
    explodeAt({1.0});
    const auto sprites = generate(1.0 + c.age);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_NEAR(offset(sprites[0]).x, c.expectedX, 1e-9);
    EXPECT_NEAR(offset(sprites[0]).y, 0.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Flights, FlightTest,
    testing::Values(FlightCase{"Free", 0.0, false, 2.0, 200.0},
                    // te = 1 - e^(-a): never farther than the velocity
                    FlightCase{"FullResistance", 100.0, false, 3.0, 100.0 * (1.0 - std::exp(-3.0))},
                    FlightCase{"ReverseStartsDisplaced", 0.0, true, 0.0, 1000.0},
                    FlightCase{"ReverseEndsAtSource", 0.0, true, 10.0, 0.0}),
    [](const testing::TestParamInfo<FlightCase>& info) { return std::string(info.param.name); });

TEST_F(GeneratorTest, SpriteFieldsFoldSettingsSlotAndSeed) {
    set(kNumber, {1.0});
    set(kScale, {200.0});
    set(kSlot1 + 8, {50.0});  // "Molecule Scale 1"
    set(kOpacity, {50.0});
    set(kRotation, {90.0});
    set(kSlot1 + kInPoint, {3.0});
    set(kSeed, {5.0});
    explodeAt({1.0});
    auto sprites = generate(1.0);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_DOUBLE_EQ(sprites[0].scale.x, 1.0);
    EXPECT_DOUBLE_EQ(sprites[0].graphicScale, 1.0);
    EXPECT_DOUBLE_EQ(sprites[0].opacity, 0.5);
    EXPECT_NEAR(sprites[0].rotation, M_PI / 2, 1e-12);
    EXPECT_DOUBLE_EQ(sprites[0].localTime, 3.0) << "born at t: progress 0";
    EXPECT_EQ(sprites[0].seed, 5);

    set(kGraphicScalingOnly, {1.0});
    sprites = generate(1.0);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_DOUBLE_EQ(sprites[0].scale.x, 0.5) << "the slot's factor only";
    EXPECT_DOUBLE_EQ(sprites[0].graphicScale, 1.0) << "still carries Scale";
}

TEST_F(GeneratorTest, NumberBeyondTheBoundIsOutOfMemory) {
    set(kNumber, {double(SpriteExploder::SpriteGenerator::kMaxSprites + 1)});
    explodeAt({1.0});
    int err = 0;
    EXPECT_TRUE(generate(1.0, &err).empty());
    EXPECT_EQ(err, PF_Err_OUT_OF_MEMORY);
}

// The seeds of an explosion, placed before any of its sprites, hear the user's abort as they are placed.
TEST_F(GeneratorTest, AnExplosionHearsTheAbortWhileItIsPlaced) {
    set(kNumber, {2048.0});
    explodeAt({1.0});
    host.faults().triggerAbort(0);
    int err = 0;
    generate(1.0, &err);
    EXPECT_EQ(err, PF_Interrupt_CANCEL);
    host.faults().cancelAbort();
    EXPECT_EQ(generate(1.0, &err).size(), 2048u);
    EXPECT_EQ(err, 0);
}

// An explosion that hears the user's abort makes no more sprites, whether it hears it as its list is made and
// placed or as its sprites are made (at its last question to the host, one budget before its end at most).
TEST_F(GeneratorTest, AnExplosionStopsMakingSpritesWhenItHearsTheAbort) {
    constexpr std::size_t kSprites = 8 * Orvane::AbortBudget::kUnitsPerPoll;
    set(kNumber, {double(kSprites)});
    explodeAt({1.0});
    sp.abortBudget = Orvane::AbortBudget();
    const int before = host.faults().abortPolls();
    ASSERT_EQ(generate(1.5).size(), kSprites);
    const int polls = host.faults().abortPolls() - before;
    ASSERT_GT(polls, 0);

    int err = 0;
    sp.abortBudget = Orvane::AbortBudget();
    host.faults().triggerAbort(0);
    EXPECT_EQ(generate(1.5, &err).size(), 0u) << "heard at once";
    EXPECT_EQ(err, PF_Interrupt_CANCEL);

    sp.abortBudget = Orvane::AbortBudget();
    host.faults().triggerAbort(polls - 1);
    const std::size_t made = generate(1.5, &err).size();
    host.faults().cancelAbort();
    EXPECT_EQ(err, PF_Interrupt_CANCEL);
    EXPECT_LT(made, kSprites) << "heard at the last poll";
    EXPECT_GE(made + Orvane::AbortBudget::kUnitsPerPoll, kSprites) << "heard at the last poll";
}

}  // namespace
