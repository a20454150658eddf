// The transporter generator: births per frame from time 0, the trip from the emitter to the
// collector over each life, Reverse, the slot choice, the life's stretch, the sprite's fields,
// orientation, scatter held per birth frame, 64-bit birth indices and the bounds.
#include <gtest/gtest.h>

#include <cmath>

#include "OrvaneHashRandom.h"
#include "transporter_fixture.h"

namespace {

using namespace TransporterGeneratorTest;

constexpr int kSequential = Common::kMoleculeModeSequential;
constexpr int kRandom = Common::kMoleculeModeRandom;

class GeneratorTest : public TransporterFixture {
protected:
    static std::vector<double> births(const Sprites& sprites) {
        std::vector<double> times;
        for (const auto& s : sprites) times.push_back(s.birthTime);
        return times;
    }
    static std::vector<int> molecules(const Sprites& sprites) {
        std::vector<int> ids;
        for (const auto& s : sprites) ids.push_back(s.moleculeIndex);
        return ids;
    }
};

// At 100 a second and 30 frames a second the frames hold 4, 3, 3 and 4 births, spread evenly.
TEST_F(GeneratorTest, BirthsPerFrameFromTimeZero) {
    const auto sprites = generate(4 * kFrame);
    ASSERT_EQ(sprites.size(), 14u);
    std::vector<double> expected;
    for (int j = 0; j < 4; ++j) expected.push_back(j * kFrame / 4);
    for (int f = 1; f <= 2; ++f) {
        for (int j = 0; j < 3; ++j) expected.push_back(f * kFrame + j * kFrame / 3);
    }
    for (int j = 0; j < 4; ++j) expected.push_back(3 * kFrame + j * kFrame / 4);
    const auto times = births(sprites);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(times[i], expected[i], 1e-12) << i;
}

TEST_F(GeneratorTest, ABirthExactlyAtTIsNotEmitted) {
    EXPECT_TRUE(generate(0.0).empty());
    EXPECT_TRUE(generate(-1.0).empty());
    EXPECT_EQ(generate(1e-9).size(), 1u);
    EXPECT_EQ(generate(1.0 / 120).size(), 1u) << "the second birth falls exactly at t";
    EXPECT_EQ(generate(1.0 / 120 + 1e-9).size(), 2u);
}

TEST_F(GeneratorTest, OffOrFramesThatDoNotAdvanceGiveNothing) {
    setParam(kOn, {0.0});
    EXPECT_TRUE(generate(0.5).empty());
    setParam(kOn, {1.0});
    for (auto [step, scale] : {std::pair<A_long, A_u_long>{0, 30}, {1, 0}}) {
        SpriteTransporter::SpriteGenerator& g = generator(step, scale);
        ASSERT_EQ(initErr, 0);
        EXPECT_TRUE(generateWith(g, 0.5).empty()) << step << " / " << scale;
    }
}

// A life of 1 s: the first birth sits on the collector at p = 1, a birth 0.5 s old half way.
TEST_F(GeneratorTest, TheTripRunsFromTheEmitterToTheCollector) {
    const auto sprites = generate(1.0);
    ASSERT_FALSE(sprites.empty());
    const Common::Sprite& first = sprites.front();
    EXPECT_EQ(first.birthTime, 0.0);
    EXPECT_EQ(first.position, kCollectorAt) << "p = 1 is still drawn";
    EXPECT_EQ(first.birthPosition, kEmitterAt);
    EXPECT_DOUBLE_EQ(first.localTime, 1.0) << "One Shot over the slot's duration of 1 s";
    const auto half = std::find_if(sprites.begin(), sprites.end(), [](const auto& s) { return s.birthTime == 0.5; });
    ASSERT_NE(half, sprites.end());
    EXPECT_NEAR(half->position.x, 32.0, 1e-9);
    EXPECT_NEAR(half->localTime, 0.5, 1e-12);
}

TEST_F(GeneratorTest, ReverseRunsTheTripBackwards) {
    setParam(kReverse, {1.0});
    const auto sprites = generate(1.0);
    ASSERT_FALSE(sprites.empty());
    EXPECT_EQ(sprites.front().position, kEmitterAt) << "the oldest has arrived back";
    EXPECT_EQ(sprites.back().birthPosition, kEmitterAt) << "the trip's start stays the emitter point";
    EXPECT_NEAR(sprites.back().position.x, kCollectorAt.x, 0.5) << "the youngest starts at the collector";
    EXPECT_NEAR(sprites.back().localTime, 1.0, 0.02);
}

// The same offset at both ends, and the Motion on top.
TEST_F(GeneratorTest, ScatterOffsetAndMotionMoveTheWholeTrip) {
    setParam(kScatterX, {10.0});
    animateParam(kMotionPosition, {{0.0, {kCentre, kCentre}}, {1.0, {kCentre, kCentre + 8.0}}});
    const auto sprites = generate(1.0);
    ASSERT_FALSE(sprites.empty());
    const double offset = 20.0 * (Common::hashRandom(0 + kScatterX, 0.0) - 0.5);
    EXPECT_NEAR(sprites.front().position.x, kCollectorAt.x + offset, 1e-9);
    EXPECT_NEAR(sprites.front().position.y, kCollectorAt.y + 8.0, 1e-9) << "Motion at the end of its range";
    EXPECT_NEAR(sprites.front().birthPosition.x, kEmitterAt.x + offset, 1e-9);
}

// Three slots of weight 1 store 1, 2 and 4: a cycle of 4 picks slots 1, 2, 3, 3.
TEST_F(GeneratorTest, SequentialSlotsCycleByCompoundedTimes) {
    slots(3, kSequential);
    EXPECT_EQ(molecules(generate(3 * kFrame)), (std::vector<int>{0, 1, 2, 2, 0, 1, 2, 2, 0, 1}));
}

TEST_F(GeneratorTest, RandomSlotsByCompoundedProbabilities) {
    slots(3, kRandom);
    setParam(kTransporterSeed, {4.0});
    const auto ids = molecules(generate(3 * kFrame));
    ASSERT_EQ(ids.size(), 10u);
    for (int u = 0; u < 10; ++u) {
        const double v = Common::hashRandom(u, 4);
        EXPECT_EQ(ids[std::size_t(u)], v <= 0.25 ? 0 : v <= 0.5 ? 1 : 2) << u;
    }
}

// Births without a life or a molecule draw nothing but still take their indices.
TEST_F(GeneratorTest, SlotWithoutLifeOrMoleculeKeepsItsIndex) {
    slots(2, kSequential);
    setParam(slotParam(1, Field::kLife), {0.0});
    EXPECT_EQ(molecules(generate(kFrame)), (std::vector<int>{0, 0}));
    sp.moleculePresent[0] = false;
    EXPECT_TRUE(generate(kFrame).empty());
}

// Life = max(0.01, 1 + 2 x stretch x (r(u + 307, TS) - 0.5)) x the slot's life x the seed's
// time stretch; the local time (One Shot over 1 s) shows the progress.
TEST_F(GeneratorTest, StretchAndTimeStretchScaleTheLife) {
    setParam(kScatterStretch, {50.0});
    Common::SpriteSeed seed;
    seed.timeStretch = 2.0;
    int err = 0;
    const auto sprites = generate(0.5, &err, seed);
    ASSERT_EQ(err, 0);
    ASSERT_GE(sprites.size(), 4u);
    for (int u = 0; u < 4; ++u) {
        const double life = (1.0 + (Common::hashRandom(u + kScatterStretch, 0.0) - 0.5)) * 2.0;
        EXPECT_NEAR(sprites[std::size_t(u)].localTime, (0.5 - u / 120.0) / life, 1e-12) << u;
    }
}

TEST_F(GeneratorTest, TheTemplateTakesTheColourAndItsOpacity) {
    setParam(kColor, {0.2, 1.0, 0.0, 0.0});  // alpha, red, green, blue
    setParam(kColorOpacity, {50.0});
    setParam(kScale, {200.0});
    setParam(kSeed, {3});
    auto sprites = generate(kFrame);
    ASSERT_FALSE(sprites.empty());
    EXPECT_EQ(sprites[0].color, Orvane::Color<float>(0.5f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(sprites[0].scale, Orvane::Vector2<double>(2.0, 2.0));
    EXPECT_DOUBLE_EQ(sprites[0].graphicScale, 2.0);
    EXPECT_EQ(sprites[0].seed, 3);
    setParam(kGraphicScalingOnly, {1.0});
    sprites = generate(kFrame);
    EXPECT_EQ(sprites[0].scale, Orvane::Vector2<double>(1.0, 1.0));
    EXPECT_DOUBLE_EQ(sprites[0].graphicScale, 2.0);
}

// Slot, Motion, scatter and seed in turn: factors multiply, offsets add, colours lay over.
TEST_F(GeneratorTest, MergesRunSlotMotionScatterSeed) {
    setParam(slotParam(0, Field::kScale), {50.0});
    setParam(slotParam(0, Field::kOpacity), {50.0});
    setParam(slotParam(0, Field::kHue), {10.0});
    setParam(slotParam(0, Field::kColor), {1.0, 1.0, 0.0, 0.0});
    setParam(slotParam(0, Field::kColorOpacity), {50.0});
    setParam(kMotionScale, {200.0});
    setParam(kMotionOpacity, {50.0});
    setParam(kMotionHue, {20.0});
    setParam(kMotionColor, {1.0, 0.0, 0.0, 1.0});
    setParam(kMotionColorOpacity, {50.0});
    setParam(kScatterSeed, {1000.0});
    Common::SpriteSeed seed;
    seed.scale = {3.0, 1.0};
    seed.hls.red = 5.0f;
    seed.seed = 7;
    int err = 0;
    const auto sprites = generate(kFrame, &err, seed);
    ASSERT_EQ(err, 0);
    ASSERT_FALSE(sprites.empty());
    const Common::Sprite& s = sprites[0];
    EXPECT_EQ(s.scale, Orvane::Vector2<double>(3.0, 1.0));
    EXPECT_DOUBLE_EQ(s.graphicScale, 1.0);
    EXPECT_DOUBLE_EQ(s.opacity, 0.25);
    EXPECT_FLOAT_EQ(s.hls.red, 35.0f);
    // Red at 0.5 under blue at 0.5.
    EXPECT_FLOAT_EQ(s.color.alpha, 0.75f);
    EXPECT_FLOAT_EQ(s.color.red, 1.0f / 3);
    EXPECT_FLOAT_EQ(s.color.blue, 2.0f / 3);
    const int scatterSeed = int(2000.0 * (Common::hashRandom(0 + kScatterSeed, 0.0) - 0.5));
    EXPECT_EQ(s.seed, scatterSeed + 7);
}

// Auto Orient turns +z onto the trip; without a trip the frame stays unturned.
TEST_F(GeneratorTest, AutoOrientTurnsZOntoTheTrip) {
    auto sprites = generate(kFrame);
    ASSERT_FALSE(sprites.empty());
    const Common::E& e = sprites[0].frame;
    EXPECT_NEAR(e.z.x, 1.0, 1e-12);
    EXPECT_NEAR(e.z.y, 0.0, 1e-12);
    EXPECT_NEAR(e.z.z, 0.0, 1e-12);

    setParam(kAutoOrient, {0.0});
    sprites = generate(kFrame);
    EXPECT_NEAR(sprites[0].frame.z.z, 1.0, 1e-12);

    setParam(kAutoOrient, {1.0});
    setParam(kCollectorPosition, {kEmitterAt.x, kEmitterAt.y});
    sprites = generate(kFrame);
    EXPECT_EQ(sprites[0].position, kEmitterAt);
    EXPECT_NEAR(sprites[0].frame.z.z, 1.0, 1e-12) << "D = 0: the identity";
}

// Speeds spin the frame over the age; a scatter speed adds f x w with |f| between the minimum
// share and 1, its sign from r(u + 354, TS).
TEST_F(GeneratorTest, OrientationSpeedsByBirth) {
    setParam(kOrientationSpeedX, {90.0});
    setParam(kScatterOrientationSpeedZ, {180.0});
    setParam(kMinScatterOrientationSpeed, {50.0});
    SpriteTransporter::SpriteGenerator& g = generator();
    ASSERT_EQ(initErr, 0);
    for (long long u : {0LL, 1LL, 5LL, 3000000000LL}) {
        const Vector3 speed = g.calculateOrientationSpeeds(u);
        const double s = 2.0 * (Common::hashRandom(double(u + kOrientationSpeedZ), 0.0) - 0.5);
        const double f = s < 0 ? -0.5 + 0.5 * s : 0.5 + 0.5 * s;
        EXPECT_NEAR(speed.x, M_PI / 2, 1e-12);
        EXPECT_DOUBLE_EQ(speed.y, 0.0);
        EXPECT_NEAR(speed.z, f * M_PI, 1e-12) << u;
        EXPECT_GE(std::fabs(speed.z), M_PI / 2 - 1e-12);
    }
    setParam(kAutoOrient, {0.0});
    setParam(kScatterOrientationSpeedZ, {0.0});
    const auto sprites = generate(0.5);
    ASSERT_FALSE(sprites.empty());
    // Half a second at 90 degrees a second turns y by 45 degrees about x.
    EXPECT_NEAR(sprites[0].frame.y.y, std::cos(M_PI / 4), 1e-9);
}

// With an animated scatter amount, a value depends only on the birth's frame: a call after
// another (a second motion-blur sample, the bake) equals a call alone.
TEST_F(GeneratorTest, ScatterHeldByItsBirthFrameWhateverCallComputesItFirst) {
    animateParam(kScatterX, {{0.0, {0.0}}, {1.0, {100.0}}});
    setParam(slotParam(0, Field::kLife), {3.0});
    const Sprites late = generate(0.9);
    const Sprites early = generate(0.6);
    SpriteTransporter::SpriteGenerator& g = generator();
    const Sprites earlyFirst = generateWith(g, 0.6);
    const Sprites lateSecond = generateWith(g, 0.9);
    const Sprites earlyAgain = generateWith(g, 0.6);
    ASSERT_EQ(lateSecond.size(), late.size());
    for (std::size_t i = 0; i < late.size(); ++i) EXPECT_EQ(lateSecond[i].position, late[i].position) << i;
    ASSERT_EQ(earlyAgain.size(), early.size());
    for (std::size_t i = 0; i < early.size(); ++i) {
        EXPECT_EQ(earlyFirst[i].position, early[i].position) << i;
        EXPECT_EQ(earlyAgain[i].position, early[i].position) << i;
    }
    // Birth 0 (frame 0, amount 0) never moves off the line; a birth of frame 15 has the amount
    // at 0.5 s.
    EXPECT_EQ(late[0].birthPosition.x, kEmitterAt.x);
    const auto frame15 = std::find_if(late.begin(), late.end(), [](const auto& s) { return s.birthTime == 0.5; });
    ASSERT_NE(frame15, late.end());
    const long long u = frame15 - late.begin();
    EXPECT_NEAR(frame15->birthPosition.x - kEmitterAt.x, 100.0 * (Common::hashRandom(double(u + kScatterX), 0.0) - 0.5),
                1e-6);
}

// Birth indices past 2^31: 2^19 births a second at 32 frames a second are 2^14 a frame, so the
// frame starting at 4096 s begins with birth 2^31. Random Sampling draws the local time from
// r(u, TS) and the scatter from r(u + 308, ...), both with the whole index.
TEST_F(GeneratorTest, BirthIndicesPast2To31) {
    setParam(kNumber, {524288.0});
    setParam(slotParam(0, Field::kLife), {1.0 / 32});
    setParam(slotParam(0, Field::kLoopType), {4.0});
    setParam(kScatterX, {10.0});
    setParam(kCollectorPosition, {kEmitterAt.x, kEmitterAt.y});
    SpriteTransporter::SpriteGenerator& g = generator(1, 32);
    ASSERT_EQ(initErr, 0);
    const Sprites sprites = generateWith(g, 4096.0 + 1.0 / 64);
    ASSERT_FALSE(sprites.empty());
    const Common::Sprite& last = sprites.back();
    const long long u = (1LL << 31) + 8191;
    EXPECT_DOUBLE_EQ(last.birthTime, 4096.0 + 8191.0 / 524288);
    EXPECT_DOUBLE_EQ(last.localTime, Common::hashRandom(double(u), 0.0));
    EXPECT_NEAR(last.position.x, kEmitterAt.x + 20.0 * (Common::hashRandom(double(u + kScatterX), 0.0) - 0.5), 1e-9);
}

struct BoundCase {
    const char* name;
    double number;
    A_long timeStep;  // of 30
    double life;
    double t;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class BoundTest : public GeneratorTest, public testing::WithParamInterface<BoundCase> {};

TEST_P(BoundTest, BeyondTheBoundIsOutOfMemory) {
    const BoundCase& c = GetParam();
    setParam(kNumber, {c.number});
    setParam(slotParam(0, Field::kLife), {c.life});
    SpriteTransporter::SpriteGenerator& g = generator(c.timeStep, 30);
    ASSERT_EQ(initErr, 0);
    int err = 0;
    generateWith(g, c.t, &err);
    EXPECT_EQ(err, PF_Err_OUT_OF_MEMORY);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, BoundTest,
    testing::Values(BoundCase{"BirthsInOneFrame", 1000000.0, 30, 1.0, 0.5},
                    BoundCase{"LivingSprites", 1000000.0, 1, 3000.0, 1.0},
                    BoundCase{"Frames", 1.0, 1, 1.0, 1e9}),
    [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

TEST_F(GeneratorTest, TheSimulationPollsAbort) {
    SpriteTransporter::SpriteGenerator& g = generator();
    ASSERT_EQ(initErr, 0);
    host.faults().triggerAbort(0);
    int err = 0;
    EXPECT_TRUE(generateWith(g, 60.0, &err).empty());
    EXPECT_EQ(err, PF_Interrupt_CANCEL);
    host.faults().cancelAbort();
    EXPECT_FALSE(generateWith(g, 60.0, &err).empty());
    EXPECT_EQ(err, 0);
}

// A Path shape whose "Path" names no mask of the Molecules effect places nothing, quietly.
TEST_F(GeneratorTest, AShapeWithoutItsOutlineGivesNoSprites) {
    setParam(kCollectorBase + Block::kType, {double(Type::kPath)});
    int err = -1;
    EXPECT_TRUE(generate(0.5, &err).empty());
    EXPECT_EQ(err, 0);
}

TEST_F(GeneratorTest, NotANumberTimesAndRatesGiveNothing) {
    EXPECT_TRUE(generate(std::nan("")).empty());
    EXPECT_TRUE(generate(HUGE_VAL).empty());
    setParam(kNumber, {std::nan("")});
    EXPECT_TRUE(generate(1.0).empty());
}

}  // namespace
