// The Noise Field's sprite logic on its real element: the looped evolution, one and both
// directions, the slices of the properties, the noise transform, its factors and the thread split.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "OpenSimplexNoise/OpenSimplexNoise.h"
#include "SpriteEffector/NoiseField.h"
#include "sprite_effectors/effector_fixture.h"

namespace {

using namespace EffectorTest;
namespace Field = NoiseField::Param;
using Point = Orvane::Vector3<double>;

// Checks NoiseField against OSN::Noise<4> evaluated in the test: noiseAt reproduces the field at a
// point, its fourth coordinate being the looped evolution plus a per-property slice, and each test
// compares a sprite moved by run with that value. SetUp only selects the element, so every amount
// starts neutral. The slice, cycle and overlap constants must match the effector's own, since
// every expected value is built from them.
constexpr int kXDirectionAmount = Field::kXDirection + 1, kYDirectionAmount = Field::kYDirection + 1,
              kScaleDirectionAmount = Field::kScaleDirection + 1;
// Offsets of the fourth noise coordinate for X, Y and Scale, keeping their noise apart.
constexpr double kSliceX = 1231.4 * 57, kSliceY = 1231.4 * 60, kSliceScale = 1231.4 * 74;
// Half of a 20 % overlap on a 10 s cycle is 1.
constexpr double kCycle = 10.0, kHalfOverlap = 1.0;  // the defaults: cycle 10, overlap 20 %

// The layer is 64 x 48: with anchor and position at their default (the centre) the noise
// coordinates are the sprite's position / 100.
double noiseAt(const Point& p, double w, std::int64_t seed = 0) {
    return OSN::Noise<4>(seed).eval(p.x * 0.01, p.y * 0.01, p.z * 0.01, w);
}

class NoiseFieldTest : public EffectorFixture {
protected:
    void SetUp() override {
        EffectorFixture::SetUp();
        element(kNoiseFieldName);
    }
    Common::Sprite run(Common::Sprite s, double time = 0.0) {
        auto effector = build<Common::NoiseField>();
        std::vector<Common::Sprite> sprites{s};
        EXPECT_EQ(effector->effect(time, sp, sprites), 0);
        return sprites[0];
    }
};

// One evolution value and the one or two samples it is expected to blend.
struct LoopCase {
    const char* name;
    double evolution;
    double g;       // the evolution within the cycle
    double weight;  // of the sample at g; the rest is the sample across the cycle's end
    double other;   // where that other sample lies
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class EvolutionLoop : public NoiseFieldTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(EvolutionLoop, BlendsAcrossTheCycleEnds) {
    const LoopCase& c = GetParam();
    setParam(kXDirectionAmount, {100});
    setParam(Field::kEvolution, {c.evolution});
    const Point p{40, 12, 30};
    // With weight 1 the second sample drops out.
    const double n = noiseAt(p, c.g + kSliceX) * c.weight + noiseAt(p, c.other + kSliceX) * (1.0 - c.weight);
    EXPECT_NEAR(run(spriteAt(p)).position.x, p.x + 100 * n, 1e-9);
}

// Within 1 of a cycle end the expected weight is 0.5 + d / 2, d being the distance to that end:
// 0.25 gives 0.625 with 10.25, 9.5 gives 0.75 with -0.5, and -9.75 and 15 first wrap to 0.25 and
// 5.
INSTANTIATE_TEST_SUITE_P(
    NoiseField, EvolutionLoop,
    testing::Values(LoopCase{"Inside", 5.0, 5.0, 1.0, 0.0},
                    LoopCase{"AtTheLowerBandEdgeIsPlain", kHalfOverlap, 1.0, 1.0, 0.0},
                    LoopCase{"LowerBand", 0.25, 0.25, 0.625, kCycle + 0.25},
                    LoopCase{"UpperBand", 9.5, 9.5, 0.75, 9.5 - kCycle},
                    LoopCase{"AtTheUpperBandEdgeIsPlain", kCycle - kHalfOverlap, 9.0, 1.0, 0.0},
                    LoopCase{"NegativeWrapsIntoTheCycle", -9.75, 0.25, 0.625, kCycle + 0.25},
                    LoopCase{"OneCycleOn", 15.0, 5.0, 1.0, 0.0}),
    [](const testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// Setting a zone mode alone moves nothing and asks the host for no iteration.
TEST_F(NoiseFieldTest, DefaultsChangeNothing) {
    setParam(Field::kZone + 1, {5});
    const Common::Sprite out = run(spriteAt({10, 20, 30}));
    EXPECT_EQ(out.position.x, 10);
    EXPECT_EQ(out.opacity, 1.0);
    EXPECT_EQ(iterateCalls(), 0);
}

// Direction 1 maps noise n in -1..1 to (n + 1) / 2, so the move is one-sided.
TEST_F(NoiseFieldTest, OneDirectionMapsTheNoiseToZeroToOne) {
    setParam(kXDirectionAmount, {100});
    setParam(Field::kXDirection, {1});
    setParam(Field::kEvolution, {5});
    const Point p{-70, 5, 0};
    const double n = noiseAt(p, 5 + kSliceX);
    EXPECT_NEAR(run(spriteAt(p)).position.x, p.x + 100 * (n + 1) * 0.5, 1e-9);
}

TEST_F(NoiseFieldTest, EachPropertyReadsItsOwnSlice) {
    setParam(kXDirectionAmount, {100});
    setParam(kYDirectionAmount, {100});
    setParam(Field::kEvolution, {5});
    const Point p{40, 12, 30};
    const Common::Sprite out = run(spriteAt(p));
    EXPECT_NEAR(out.position.x, p.x + 100 * noiseAt(p, 5 + kSliceX), 1e-9);
    EXPECT_NEAR(out.position.y, p.y + 100 * noiseAt(p, 5 + kSliceY), 1e-9);
    EXPECT_NE(out.position.x - p.x, out.position.y - p.y);
}

// Position 132 against anchor 32 shifts the field 100 right, and scale 200 % halves every
// coordinate, z included.
TEST_F(NoiseFieldTest, TheTransformPlacesTheNoise) {
    setParam(kXDirectionAmount, {100});
    setParam(Field::kEvolution, {5});
    setParam(Field::kAnchorPoint, {32, 24});
    setParam(Field::kPosition, {132, 24});  // the field moved 100 to the right
    setParam(Field::kScaleX, {200});
    const Point p{40, 12, 30};
    // p x Minv: (p - position) / 2 + anchor.
    const Point q{(40 - 132) / 2.0 + 32, (12 - 24) / 2.0 + 24, 30 / 2.0};
    EXPECT_NEAR(run(spriteAt(p)).position.x, p.x + 100 * noiseAt(q, 5 + kSliceX), 1e-9);
}

TEST_F(NoiseFieldTest, ANoiseScaleOfZeroLeavesTheSprites) {
    setParam(kXDirectionAmount, {100});
    setParam(Field::kScaleX, {0});
    EXPECT_EQ(run(spriteAt({40, 12, 30})).position.x, 40);
}

TEST_F(NoiseFieldTest, TheSeedChangesTheField) {
    setParam(kXDirectionAmount, {100});
    setParam(Field::kEvolution, {5});
    setParam(Field::kSeed, {7});
    const Point p{40, 12, 30};
    EXPECT_NEAR(run(spriteAt(p)).position.x, p.x + 100 * noiseAt(p, 5 + kSliceX, 7), 1e-9);
}

// The loop steps x by 7 until the noise reaches 0.05, where 1 - 100 n is -4 or lower; both scales
// must then be 0, not negative.
TEST_F(NoiseFieldTest, AFactorAtOrBelowZeroActsAsZero) {
    setParam(kScaleDirectionAmount, {-10000});  // f = 1 - 100 n
    setParam(Field::kEvolution, {5});
    Point p{0, 0, 0};
    for (double x = 3; noiseAt(p, 5 + kSliceScale) < 0.05; x += 7) p = {x, 0, 0};
    const Common::Sprite out = run(spriteAt(p));
    EXPECT_EQ(out.graphicScale, 0.0);
    EXPECT_EQ(out.scale.x, 0.0);
}

// x 250 is 50 into the 100-wide falloff, weight 0.5, so amount 100 acts as 50.
TEST_F(NoiseFieldTest, ZoneWeightScalesTheOffset) {
    setParam(kXDirectionAmount, {100});
    setParam(Field::kEvolution, {5});
    setParam(Field::kZoneFirst, {5});  // sphere at the layer centre, radius 200, falloff 100
    const Point p{32 + 250, 24, 0};
    EXPECT_NEAR(run(spriteAt(p)).position.x, p.x + 50 * noiseAt(p, 5 + kSliceX), 1e-9);
}

std::vector<Common::Sprite> grid(std::size_t count) {
    std::vector<Common::Sprite> sprites;
    // 97 sprites per row, 3 apart, rows 5 apart.
    for (std::size_t i = 0; i < count; ++i) sprites.push_back(spriteAt({double(i % 97) * 3, double(i / 97) * 5, 0}));
    return sprites;
}

// The split starts at 200 sprites per thread; 1600 sprites clear it for 1, 3 and 8 threads alike,
// so every run splits and results must match bit for bit.
TEST_F(NoiseFieldTest, SameResultsWhateverTheThreadCountAndTheSplitFromTwoHundred) {
    for (int index : {kXDirectionAmount, kYDirectionAmount, kScaleDirectionAmount, int(Field::kColorOpacity),
                      Field::kHueDirection + 1})
        setParam(index, {40});
    setParam(Field::kEvolution, {0.5});
    std::vector<std::vector<Common::Sprite>> results;
    for (int threads : {1, 3, 8}) {
        SCOPED_TRACE(threads);
        sp.threadCount = threads;
        host.setThreadCount(threads);
        auto effector = build<Common::NoiseField>();
        const int before = iterateCalls();
        std::vector<Common::Sprite> below = grid(199 * threads);
        ASSERT_EQ(effector->effect(0.0, sp, below), 0);
        EXPECT_EQ(iterateCalls(), before);
        results.push_back(grid(200 * 8));
        ASSERT_EQ(effector->effect(0.0, sp, results.back()), 0);
        EXPECT_EQ(iterateCalls(), before + 1);
        effector.reset();
    }
    for (std::size_t k = 1; k < results.size(); ++k) {
        for (std::size_t i = 0; i < results[0].size(); ++i) {
            ASSERT_EQ(std::memcmp(&results[k][i].position, &results[0][i].position, sizeof(Point)), 0) << i;
            ASSERT_EQ(results[k][i].graphicScale, results[0][i].graphicScale) << i;
            ASSERT_EQ(results[k][i].color.alpha, results[0][i].color.alpha) << i;
            ASSERT_EQ(results[k][i].hls.red, results[0][i].hls.red) << i;
        }
    }
}

}  // namespace
