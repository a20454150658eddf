// The emitter's birth clock: births per frame from the running sum of "Number[/sec]" x the
// frame duration, spread over each frame, counted from time 0 whatever the time asked for.
#include <gtest/gtest.h>

#include <cmath>

#include "OrvaneHashRandom.h"
#include "emitter_fixture.h"

namespace {

using namespace EmitterTest;

constexpr double kRandomSampling = 4;

class ClockTest : public EmitterFixture {};

TEST_F(ClockTest, NothingAtOrBeforeTimeZero) {
    EXPECT_TRUE(generate(0.0).empty());
    EXPECT_TRUE(generate(-1.0).empty());
    EXPECT_EQ(generate(1e-9).size(), 1u) << "the very first frame holds a birth at 0";
}

// 4 births a frame at tau + i x dt / 4; the frame at 0.48 holds 0.48 .. 0.51, of which only
// those before 0.5 are examined, but all four are counted.
TEST_F(ClockTest, HundredPerSecondAtTwentyFiveFrames) {
    const auto sprites = generate(0.5);
    ASSERT_EQ(sprites.size(), 50u);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_NEAR(sprites[i].birthTime, 0.01 * double(i), 1e-12) << i;
    }
    // The first birth of the next frame has the global index 52.
    setSlot(0, Field::kLoopType, kRandomSampling);
    setSlot(0, Field::kDuration, 10.0);
    const auto later = generate(0.5201);
    ASSERT_EQ(later.size(), 53u);
    EXPECT_NEAR(later.back().birthTime, 0.52, 1e-12);
    EXPECT_DOUBLE_EQ(later.back().localTime, 10.0 * Common::hashRandom(52.0, 0.0));
}

TEST_F(ClockTest, TenPerSecondAtThirtyFramesBirthsEveryThirdFrame) {
    set(kNumber, {10.0});
    setSlot(0, Field::kLife, 10.0);
    generator(1, 30);
    const auto sprites = run(*made, 1.0);
    ASSERT_EQ(sprites.size(), 10u);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_NEAR(sprites[i].birthTime, double(3 * i) / 30.0, 1e-12) << "frame " << 3 * i;
    }
}

// ceil(A - N): 100 per second at 30 frames gives 4, 3, 3, 4, ... births a frame.
TEST_F(ClockTest, CeilOfTheRunningSumAtThirtyFrames) {
    setSlot(0, Field::kLife, 10.0);
    generator(1, 30);
    const auto sprites = run(*made, 2.0);
    EXPECT_EQ(sprites.size(), 201u) << "births counted in the frames that start before 2 s";
    std::vector<int> perFrame(4, 0);
    for (const auto& s : sprites) {
        const auto frame = std::size_t(std::floor(s.birthTime * 30.0 + 1e-9));
        if (frame < perFrame.size()) ++perFrame[frame];
    }
    EXPECT_EQ(perFrame, (std::vector<int>{4, 3, 3, 4}));
}

struct DurationCase {
    const char* name;
    A_long timeStep;
    A_u_long timeScale;
};

void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.name; }

class FrameDurationTest : public ClockTest, public testing::WithParamInterface<DurationCase> {};

// A frame that does not advance would keep the clock at 0 for ever.
TEST_P(FrameDurationTest, ZeroEmitsNothing) {
    const DurationCase& c = GetParam();
    SpriteEmitter::SpriteGenerator& g = generator();
    ASSERT_EQ(initErr, 0);
    scope->inData()->time_step = c.timeStep;
    scope->inData()->time_scale = c.timeScale;
    int err = -1;
    EXPECT_TRUE(run(g, 1.0, &err).empty());
    EXPECT_EQ(err, 0);
}

INSTANTIATE_TEST_SUITE_P(Durations, FrameDurationTest,
                         testing::Values(DurationCase{"NoStep", 0, 25}, DurationCase{"NoScale", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClockTest, ANegativeStepCountsByItsLength) {
    generator(-1, 25);
    EXPECT_EQ(run(*made, 0.5).size(), 50u);
}

// Beyond the bounds the call asks for memory instead of running away.
TEST_F(ClockTest, BoundsAnswerOutOfMemory) {
    int err = 0;
    set(kNumber, {1000000.0});
    generator(25, 25);  // one-second frames: a million births in one
    EXPECT_TRUE(run(*made, 0.5, &err).empty());
    EXPECT_EQ(err, PF_Err_OUT_OF_MEMORY);

    set(kNumber, {1.0});
    generate(1e12, &err);
    EXPECT_EQ(err, PF_Err_OUT_OF_MEMORY) << "frames beyond any layer's length";
    generate(std::numeric_limits<double>::infinity(), &err);
    EXPECT_EQ(err, PF_Err_OUT_OF_MEMORY);
    EXPECT_TRUE(generate(std::nan(""), &err).empty());
    EXPECT_EQ(err, 0);
}

TEST_F(ClockTest, NonsenseRatesEmitNothing) {
    set(kNumber, {-50.0});
    EXPECT_TRUE(generate(1.0).empty());
    set(kNumber, {0.0});
    EXPECT_TRUE(generate(1.0).empty());
}

// Long replays ask the host whether to go on: each frame and each birth is a unit of the command's abort budget.
TEST_F(ClockTest, LongReplaysPollTheAbort) {
    set(kNumber, {1.0});
    SpriteEmitter::SpriteGenerator& g = generator();
    scope->inData()->inter.abort = [](PF_ProgPtr) -> PF_Err { return PF_Interrupt_CANCEL; };
    int err = 0;
    run(g, 39.0, &err);
    EXPECT_EQ(err, 0) << "975 frames and 39 births: no poll";
    run(g, 41.0, &err);
    EXPECT_EQ(err, PF_Interrupt_CANCEL);
}

}  // namespace
