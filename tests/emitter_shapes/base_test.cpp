// What every emitter shape shares: the factory, the emitter transform, the scatter with its
// memo and life factors, and the colour transition.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>

#include "OrvaneHashRandom.h"
#include "Sprite/CuboidEmitter.h"
#include "Sprite/DiskEmitter.h"
#include "Sprite/LayerEmitter.h"
#include "Sprite/LineEmitter.h"
#include "Sprite/PathEmitter.h"
#include "Sprite/PlaneEmitter.h"
#include "Sprite/PointEmitter.h"
#include "Sprite/SphereEmitter.h"
#include "emitter_fixture.h"
#include "support/test_numbers.h"

namespace {

using namespace EmitterShapesTest;
using Common::hashRandom;

using TestSupport::kPi;

struct FactoryCase {
    std::string name;
    double type;
    const std::type_info& shape;
};

class Factory : public EmitterFixture, public testing::WithParamInterface<FactoryCase> {};

TEST_P(Factory, BuildsTheShapeOfTheType) {
    setBlock(Offset::kType, {GetParam().type});
    const Common::Emitter& e = emitter();
    EXPECT_EQ(typeid(e), GetParam().shape);
}

INSTANTIATE_TEST_SUITE_P(
    EmitterShapes, Factory,
    testing::Values(FactoryCase{"Point", 1, typeid(Common::PointEmitter)},
                    FactoryCase{"FirstSeparator", 2, typeid(Common::PointEmitter)},
                    FactoryCase{"Line", 3, typeid(Common::LineEmitter)},
                    FactoryCase{"Path", 4, typeid(Common::PathEmitter)},
                    FactoryCase{"TextLayer", 5, typeid(Common::TextLayerEmitter)},
                    FactoryCase{"SecondSeparator", 6, typeid(Common::PointEmitter)},
                    FactoryCase{"Plane", 7, typeid(Common::PlaneEmitter)},
                    FactoryCase{"Layer", 8, typeid(Common::LayerEmitter)},
                    FactoryCase{"Disk", 9, typeid(Common::DiskEmitter)},
                    FactoryCase{"Ring", 10, typeid(Common::RingEmitter)},
                    FactoryCase{"ThirdSeparator", 11, typeid(Common::PointEmitter)},
                    FactoryCase{"Cuboid", 12, typeid(Common::CuboidEmitter)},
                    FactoryCase{"Sphere", 13, typeid(Common::SphereEmitter)},
                    FactoryCase{"SphereSurface", 14, typeid(Common::SphereSurfaceEmitter)},
                    FactoryCase{"BeyondTheItems", 15, typeid(Common::PointEmitter)},
                    FactoryCase{"Zero", 0, typeid(Common::PointEmitter)}),
    [](const testing::TestParamInfo<FactoryCase>& info) { return info.param.name; });

class EmitterBaseTest : public EmitterFixture {
protected:
    void SetUp() override {
        EmitterFixture::SetUp();
        setBlock(Offset::kType, {double(Type::kPoint)});
    }
    // The scatter value of a birth, in a new command.
    Common::Emitter::ScatterValue scatterOf(long long index, int seed, double time = 0.0) {
        return emitter().getScatterValue(time, index, 0, seed);
    }
    // u of a scatter channel: r(index + salt, "Seed for Scatter" + 0.345 x seed) - 0.5.
    static double u(long long index, int salt, int seedForScatter, int seed) {
        return hashRandom(double(index + salt), seedForScatter + 0.345 * seed) - 0.5;
    }
};

// -anchor, scale, Z, Y, X rotations, position.
TEST_F(EmitterBaseTest, ModelMatrixMovesScalesTurnsAndPlaces) {
    setBlock(Offset::kAnchorPoint, {10, 20});
    setBlock(Offset::kAnchorPointZ, {5});
    setBlock(Offset::kScale, {200});
    setBlock(Offset::kZRotation, {90});
    setBlock(Offset::kPosition, {100, 200});
    setBlock(Offset::kPositionZ, {7});
    const Orvane::Matrix4<double> m = emitter().generateM();
    // (11, 20, 5) - anchor = (1, 0, 0), doubled, a quarter turn about z, then placed.
    const Vector3 p = Orvane::transformPoint(m, Vector3(11, 20, 5));
    const Vector3 turned = Orvane::transformDirection(Orvane::rotate(Orvane::Matrix4<double>(), kPi / 2,
                                                                     Vector3(0, 0, 1), false),
                                                      Vector3(2, 0, 0));
    EXPECT_NEAR(p.x, 100 + turned.x, 1e-9);
    EXPECT_NEAR(p.y, 200 + turned.y, 1e-9);
    EXPECT_NEAR(p.z, 7, 1e-9);
}

TEST_F(EmitterBaseTest, ScaleZeroStaysInvertibleAndMinusOneMirrors) {
    setBlock(Offset::kScale, {0});
    const Orvane::Matrix4<double> tiny = emitter().generateM();
    EXPECT_EQ(tiny[0][0], 1e-6);
    setBlock(Offset::kScale, {-100});
    const Vector3 p = Orvane::transformPoint(emitter().generateM(), Vector3(kCentre + 3, kCentre - 4, 5));
    EXPECT_EQ(p, Vector3(kCentre - 3, kCentre + 4, -5));
}

TEST_F(EmitterBaseTest, NeutralScatterWithoutAmounts) {
    const Common::Emitter::ScatterValue v = scatterOf(5, 3);
    EXPECT_EQ(v.x, 0.0);
    EXPECT_EQ(v.y, 0.0);
    EXPECT_EQ(v.z, 0.0);
    EXPECT_EQ(v.scale, 1.0);
    EXPECT_EQ(v.graphicScale, 1.0);
    EXPECT_EQ(v.rotation, 0.0);
    EXPECT_EQ(v.opacity, 1.0);
    EXPECT_EQ(v.hls.red, 0.0f);
    EXPECT_EQ(v.hls.green, 1.0f);
    EXPECT_EQ(v.hls.blue, 1.0f);
    EXPECT_EQ(v.seed, 0);
    std::vector<Common::SpriteLife> lives(4);
    ASSERT_EQ(shape->prepare(0.0, 4, 0, 3, lives), 0);
    for (const auto& life : lives) EXPECT_EQ(life.lifeFactor, 1.0);
}

// Each channel draws at the birth index salted by its block offset and y = "Seed for Scatter" +
// 0.345 x the emitter seed; indices past 2^31 keep their own draws.
TEST_F(EmitterBaseTest, ScatterChannelsDrawWithTheirOffsets) {
    setBlock(Offset::kScatterX, {10});
    setBlock(Offset::kScatterZ, {-4});
    setBlock(Offset::kScatterRotation, {90});
    setBlock(Offset::kScatterOrientationY, {30});
    setBlock(Offset::kScatterHue, {20});
    setBlock(Offset::kScatterSeed, {100});
    setBlock(Offset::kSeedForScatter, {9});
    const long long index = 5000000000LL;
    const Common::Emitter::ScatterValue v = scatterOf(index, 3);
    EXPECT_DOUBLE_EQ(v.x, 2 * u(index, 70, 9, 3) * 10);
    EXPECT_DOUBLE_EQ(v.z, 2 * u(index, 72, 9, 3) * -4);
    EXPECT_DOUBLE_EQ(v.rotation, 2 * u(index, 75, 9, 3) * kPi / 2);
    EXPECT_DOUBLE_EQ(v.orientationY, 2 * u(index, 78, 9, 3) * kPi / 6);
    EXPECT_FLOAT_EQ(v.hls.red, float(2 * u(index, 82, 9, 3) * 20));
    EXPECT_EQ(v.seed, int(2 * u(index, 85, 9, 3) * 100));
    EXPECT_EQ(v.stretch, 1.0) << "the stretch acts on the life";
    EXPECT_NE(scatterOf(index + 1, 3).x, v.x);
}

// Factors stop at 0, never negative.
TEST_F(EmitterBaseTest, ScatterFactorsStopAtZero) {
    for (int offset : {Offset::kScatterScale, Offset::kScatterOpacity, Offset::kScatterLightness,
                       Offset::kScatterSaturation}) {
        setBlock(offset, {-10000});
    }
    setBlock(Offset::kScatterGraphicScalingOnly, {1});
    for (long long i = 0; i < 50; ++i) {
        const Common::Emitter::ScatterValue v = scatterOf(i, 0);
        EXPECT_GE(v.graphicScale, 0.0);
        EXPECT_EQ(v.scale, 1.0) << "graphic scaling only";
        EXPECT_GE(v.opacity, 0.0);
        EXPECT_GE(v.hls.green, 0.0f);
        EXPECT_GE(v.hls.blue, 0.0f);
    }
}

// The stretch draws r(first + i + 69, seed + "Seed for Scatter"), without the 0.345 weight,
// and never gives a life factor below 0.01.
TEST_F(EmitterBaseTest, StretchScatterSetsTheLifeFactors) {
    setBlock(Offset::kScatterStretch, {50});
    setBlock(Offset::kSeedForScatter, {4});
    Common::Emitter& e = emitter();
    const long long first = 4000000000LL;
    std::vector<Common::SpriteLife> lives(3);
    for (auto& life : lives) life.alive = true;
    ASSERT_EQ(e.prepare(0.0, 3, first, 2, lives), 0);
    for (long long i = 0; i < 3; ++i) {
        const Common::SpriteLife& life = lives[std::size_t(i)];
        EXPECT_FALSE(life.alive);
        EXPECT_DOUBLE_EQ(life.lifeFactor, 1 + 2 * 0.5 * (hashRandom(double(first + i + 69), 2 + 4) - 0.5));
    }
    setBlock(Offset::kScatterStretch, {-10000});
    Common::Emitter& wide = emitter();
    std::vector<Common::SpriteLife> many(200);
    ASSERT_EQ(wide.prepare(0.0, 200, 0, 0, many), 0);
    for (const auto& life : many) EXPECT_GE(life.lifeFactor, 0.01);
}

// The memo is bounded: after more births than it keeps, an early birth's value is computed
// again, identically.
TEST_F(EmitterBaseTest, BoundedScatterMemoRecomputesIdentically) {
    setBlock(Offset::kScatterX, {100});
    setBlock(Offset::kScatterOpacity, {50});
    Common::Emitter& e = emitter();
    const Common::Emitter::ScatterValue first = e.getScatterValue(0.0, 7, 0, 1);
    for (long long i = 100; i < 100 + 70000; ++i) e.getScatterValue(0.0, i, 0, 1);
    const Common::Emitter::ScatterValue again = e.getScatterValue(0.0, 7, 0, 1);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.opacity, first.opacity);
}

// An animated amount puts the step time into the key: each step draws with its own amount.
TEST_F(EmitterBaseTest, AnimatedScatterFollowsTheStepTime) {
    animateBlock(Offset::kScatterX, {{0.0, {0.0}}, {1.0, {100.0}}});
    Common::Emitter& e = emitter();
    std::vector<Common::SpriteLife> lives(1);
    ASSERT_EQ(e.prepare(0.0, 1, 0, 0, lives), 0);
    EXPECT_EQ(e.getScatterValue(0.0, 3, 0, 0).x, 0.0) << "off at 0";
    ASSERT_EQ(e.prepare(1.0, 1, 0, 0, lives), 0);
    EXPECT_DOUBLE_EQ(e.getScatterValue(1.0, 3, 0, 0).x, 2 * u(3, 70, 0, 0) * 100);
}

// The scatter offset moves the birth along the frame; the other channels fold into the seed.
TEST_F(EmitterBaseTest, ScatterReachesTheRecords) {
    setBlock(Offset::kScatterY, {40});
    setBlock(Offset::kScatterScale, {50});
    const Records out = step(emitter(), 2, 11, 5);
    for (int k = 0; k < 2; ++k) {
        const Common::Emitter::ScatterValue v = shape->getScatterValue(0.0, 11 + k, 0, 5);
        EXPECT_EQ(at(out[std::size_t(k)]), Vector3(0, v.y, 0));
        EXPECT_EQ(out[std::size_t(k)].seed.scale.x, v.scale);
        EXPECT_EQ(out[std::size_t(k)].seed.graphicScale, v.graphicScale);
    }
}

class ColorTransitionTest : public EmitterBaseTest {
protected:
    void SetUp() override {
        EmitterBaseTest::SetUp();
        // Black at the In Point to white a second later: a birth's grey is its phase.
        animateBlock(Offset::kColorTransitionColor, {{0.0, {1, 0, 0, 0}}, {1.0, {1, 1, 1, 1}}});
        setBlock(Offset::kColorTransitionOpacity, {100});
    }
    // The host reads the colour at whole ticks of 1/50000 s.
    static constexpr double kTick = 2e-5;
    std::vector<float> greys(long long n, long long first = 0) {
        std::vector<float> result;
        for (const auto& o : step(emitter(), n, first)) result.push_back(o.seed.color.red);
        return result;
    }
};

TEST_F(ColorTransitionTest, PerCyclesThePhasesOverTheIndices) {
    setBlock(Offset::kColorTransitionPer, {3});
    const std::vector<float> g = greys(6, 3000000000LL);
    const std::vector<float> want{0.0f, 1 / 3.0f, 2 / 3.0f, 0.0f, 1 / 3.0f, 2 / 3.0f};
    ASSERT_EQ(g.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(g[k], want[k], kTick) << k;
}

// A Per below its range (an expression, a damaged project) acts as 1: the In Point's colour.
TEST_F(ColorTransitionTest, PerBelowOneActsAsOne) {
    for (double per : {1.0, 0.0, -5.0}) {
        setBlock(Offset::kColorTransitionPer, {per});
        for (float g : greys(4)) EXPECT_EQ(g, 0.0f) << per;
    }
}

TEST_F(ColorTransitionTest, RandomTakesThePhaseFromTheSeed) {
    setBlock(Offset::kColorTransitionMode, {2});
    setBlock(Offset::kColorTransitionSeed, {8});
    const std::vector<float> g = greys(3, 20);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(g[std::size_t(k)], hashRandom(20 + k, 8), kTick) << k;
}

// A transparent sprite colour becomes the transition colour at its opacity; an opaque one stays.
TEST_F(ColorTransitionTest, TheSpriteColourLiesOverTheTransition) {
    setBlock(Offset::kColorTransitionOpacity, {40});
    setBlock(Offset::kColorTransitionPer, {1});
    animateBlock(Offset::kColorTransitionColor, {{0.0, {1, 0, 1, 0}}, {1.0, {1, 0, 1, 0}}});
    Common::Emitter& e = emitter();
    std::vector<Common::SpriteLife> lives(1);
    ASSERT_EQ(e.prepare(0.0, 1, 0, 0, lives), 0);
    lives[0].alive = true;
    Records out(1);
    ASSERT_EQ(e.generate(0.0, 1, 0, 0, {}, sp, {}, {}, lives, out), 0);
    EXPECT_EQ(out[0].seed.color, (Orvane::Color<float>{0.4f, 0, 1, 0}));
    Common::SpriteSeed red;
    red.color = {1, 1, 0, 0};
    ASSERT_EQ(e.generate(0.0, 1, 0, 0, {}, sp, {}, red, lives, out), 0);
    EXPECT_EQ(out[0].seed.color, red.color);
}

// The other shapes finish the step after a colour-transition error, with the colour last read,
// and return the error.
TEST_F(ColorTransitionTest, ErrorFinishesTheStep) {
    setBlock(Offset::kType, {double(Type::kLine)});
    setBlock(Offset::kColorTransitionPer, {4});
    Common::Emitter& e = emitter();
    // Birth 0 samples the In Point, as read at binding; the read for birth 1 fails.
    host.faults().failCall(Sim::Call::GetNewStreamValue, 1, PF_Err_OUT_OF_MEMORY);
    const Records out = step(e, 4, 0, 0, 0.0, {}, PF_Err_OUT_OF_MEMORY);
    for (std::size_t k = 1; k < 4; ++k) {
        EXPECT_NE(out[k].matrix, Orvane::Matrix4<double>()) << k;
        EXPECT_EQ(out[k].seed.color, out[0].seed.color) << "no update after the error: " << k;
    }
}

TEST_F(ColorTransitionTest, OpacityZeroOrZDepthLeaveTheColour) {
    setBlock(Offset::kColorTransitionOpacity, {0});
    for (const auto& o : step(emitter(), 3)) EXPECT_EQ(o.seed.color, Orvane::Color<float>());
    setBlock(Offset::kColorTransitionOpacity, {100});
    sp.zDepth = true;
    for (const auto& o : step(emitter(), 3, 1)) EXPECT_EQ(o.seed.color, Orvane::Color<float>());
}

}  // namespace
