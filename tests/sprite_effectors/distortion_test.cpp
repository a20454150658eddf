// The Distortion's sprite logic on its real element: the worked examples of twist, bend and
// wave, their gates and auto-orientation, and the expressions (with what does not parse or
// gives no number).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "CustomData/CoordinateExpressionData.h"
#include "SpriteEffector/SpriteDistortion.h"
#include "sprite_effectors/effector_fixture.h"

namespace {

using namespace EffectorTest;
namespace Distortion = SpriteDistortion::Param;
using Point = Orvane::Vector3<double>;

constexpr Point kCentre{32, 24, 0};  // zone centre and frame origin (the layer's centre)
// Tolerance for every position check; EXPECT_EQ is used instead wherever a frame value must stay
// exactly untouched.
constexpr double kEps = 1e-9;

// Every test works on the Distortion element applied in SetUp, so parameters set in a test body
// reach the effector that run builds afterwards.
class DistortionTest : public EffectorFixture {
protected:
    void SetUp() override {
        EffectorFixture::SetUp();
        element(kDistortionName);
    }
    // Each call starts a new command and a new effector, so the parameters and stored expressions
    // set before the call are the ones read. One sprite is placed at kCentre + local, and effect
    // must return 0.
    Common::Sprite run(Point local, double time = 0.0) {
        auto effector = build<Common::SpriteDistortion>();
        std::vector<Common::Sprite> sprites{spriteAt(kCentre + local)};
        EXPECT_EQ(effector->effect(time, sp, sprites), 0);
        return sprites[0];
    }
    void expectLocal(const Common::Sprite& s, Point local) {
        EXPECT_NEAR(s.position.x, kCentre.x + local.x, kEps);
        EXPECT_NEAR(s.position.y, kCentre.y + local.y, kEps);
        EXPECT_NEAR(s.position.z, kCentre.z + local.z, kEps);
    }
    // Needs a command from an earlier build, because the data is written through the current
    // scope. The zeroed Data and a copy of at most size − 1 bytes keep the text terminated; longer
    // text is cut.
    void setExpression(int index, const char* text) {
        AEGP_SuiteHandler* s = suites.get();
        ASSERT_NE(s, nullptr);
        Common::CoordinateExpressionData::Data data{};
        std::strncpy(data.text, text, sizeof data.text - 1);
        auto handle = std::make_shared<Orvane::EffectHandle>(1, scope->inData(), *s);
        ASSERT_EQ(handle->init(), PF_Err_NONE);
        ASSERT_EQ(Common::CoordinateExpressionData::SetData(1, scope->inData(), *s, handle->get(), index, &data),
                  PF_Err_NONE);
    }
};

// At x = 500 the full 90 degrees applies (the zone-weight test's formula gives phase × 500 / 500),
// so the y offset of 10 turns into z.
TEST_F(DistortionTest, TwistTurnsAboutTheFirstAxis) {
    setParam(Distortion::kDistortionPhase, {90});
    const Common::Sprite s = run({500, 10, 0});
    expectLocal(s, {500, 0, 10});
    // Auto Orient turns the frame by the same angle about a1.
    EXPECT_NEAR(s.frame.y.z, 1.0, kEps);
}

// Traced: the point 500 along the first axis ends 500 up in z after a quarter-turn bend.
TEST_F(DistortionTest, BendCurlsTheFirstAxisUp) {
    setParam(Distortion::kDistortionType, {2});
    setParam(Distortion::kDistortionPhase, {90});
    const Common::Sprite s = run({500, 0, 0});
    expectLocal(s, {0, 0, 500});
    EXPECT_NEAR(s.frame.x.z, 1.0, kEps);  // turned by minus the angle about a2
}

// Traced: x = 125 rises by the whole height of 100, while the origin does not rise.
TEST_F(DistortionTest, LinearWaveLifts) {
    setParam(Distortion::kDistortionType, {3});
    setParam(Distortion::kWaveHeight, {100});
    expectLocal(run({125, 0, 0}), {125, 0, 100});
    expectLocal(run({0, 0, 0}), {0, 0, 0});
}

TEST_F(DistortionTest, RadialWaveKeepsTheFrameOnItsAxis) {
    setParam(Distortion::kDistortionType, {3});
    setParam(Distortion::kWaveType, {2});
    setParam(Distortion::kWaveHeight, {100});
    setParam(Distortion::kDistortionPhase, {90});
    const Common::Sprite onAxis = run({0, 0, 0});
    expectLocal(onAxis, {0, 0, 100});
    EXPECT_EQ(onAxis.frame.x.x, 1.0);
    EXPECT_EQ(onAxis.frame.z.z, 1.0);
    // Traced: 100 × cos 0 × 0 = 0 and 100 × sin π ≈ 1.2e-14, so the expected lift at distance 125
    // is zero within kEps.
    expectLocal(run({0, 125, 0}), {0, 125, 100 * std::cos(0.0) * 0 + 100 * std::sin(3.141592653589793)});
}

// 0.00001 degrees is about 1.7e-7 radians, so neither the position nor the frame changes; y.y is
// compared exactly.
TEST_F(DistortionTest, GatesLeaveEverything) {
    setParam(Distortion::kDistortionPhase, {0.00001});  // below 1e-6 radians
    const Common::Sprite twist = run({500, 10, 0});
    expectLocal(twist, {500, 10, 0});
    EXPECT_EQ(twist.frame.y.y, 1.0);
}

// Traced: distance √62600 ≈ 250.2, w = 1 − 50.2 / 100 ≈ 0.498, θ ≈ 0.498 × π × 0.5 ≈ 0.782. So
// (250, 10, 0) goes to about (250, 7.09, 7.05), and with Auto Orient off the frame stays put.
TEST_F(DistortionTest, ZoneWeightScalesTheAngle) {
    setParam(Distortion::kDistortionPhase, {180});
    setParam(Distortion::kZoneFirst, {5});  // sphere, radius 200, falloff 100
    setParam(Distortion::kAutoOrient, {0});
    const Common::Sprite s = run({250, 10, 0});
    const double w = 1.0 - (std::sqrt(250.0 * 250.0 + 10.0 * 10.0) - 200.0) / 100.0;
    const double theta = w * 3.141592653589793 * 250 / 500;
    expectLocal(s, {250, 10 * std::cos(theta), 10 * std::sin(theta)});
    EXPECT_EQ(s.frame.y.y, 1.0);
}

// Traced at t = 2 with A = 10: x becomes 5 + 10 = 15, y keeps its default expression at 6, and z
// becomes 7 + 2 = 9.
TEST_F(DistortionTest, ExpressionsMoveByTheirResults) {
    setParam(Distortion::kDistortionType, {4});
    setParam(Distortion::kA, {10});
    build<Common::SpriteDistortion>();  // a command to store the texts in
    setExpression(Distortion::kXExpression, "x + A");
    setExpression(Distortion::kZExpression, "z + t");
    // run builds a new command, and the texts stored through the earlier one are still read.
    expectLocal(run({5, 6, 7}, 2.0), {15, 6, 9});
}

TEST_F(DistortionTest, DefaultExpressionsLeaveTheSprites) {
    setParam(Distortion::kDistortionType, {4});
    expectLocal(run({5, 6, 7}), {5, 6, 7});
}

// One text that does not parse ("y +") keeps even the valid x expression from moving the sprite. A
// is set after the texts but still before run builds.
TEST_F(DistortionTest, AnExpressionThatDoesNotParseChangesNothing) {
    setParam(Distortion::kDistortionType, {4});
    build<Common::SpriteDistortion>();
    setExpression(Distortion::kXExpression, "x + A");
    setExpression(Distortion::kYExpression, "y +");
    setParam(Distortion::kA, {10});
    expectLocal(run({5, 6, 7}), {5, 6, 7});
}

// y − y is zero, so the division gives no number and the sprite keeps all three coordinates.
TEST_F(DistortionTest, AResultThatIsNoNumberLeavesTheSprite) {
    setParam(Distortion::kDistortionType, {4});
    build<Common::SpriteDistortion>();
    setExpression(Distortion::kXExpression, "x / (y - y)");
    expectLocal(run({5, 6, 7}), {5, 6, 7});
}

}  // namespace
