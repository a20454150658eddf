// The Transition Effector's sprite logic on its real element: the phase and weight of its
// zone, values read at In Point + phase x Duration, the exact tests, a failed read, and the
// split over host threads with the host asked on the command thread only.
#include <gtest/gtest.h>

#include <cstring>

#include "SpriteEffector/SpriteTransitionEffector.h"
#include "sprite_effectors/effector_fixture.h"

namespace {

using namespace EffectorTest;
namespace Transition = SpriteTransitionEffector::Param;
using Point = Orvane::Vector3<double>;
using Rate = Common::SpriteTransitionEffector::ZoneRate;

// Checks SpriteTransitionEffector: its zone function from generateTransitionZoneFunc maps a point
// to a phase and a weight, and effect reads each property at In Point + phase x Duration before
// applying it with that weight. TransitionZone calls the zone function directly for each mode; the
// other tests build the effector after setting or animating parameters and inspect the sprites.
// kZoneCentre is the default zone centre, so all offsets are measured from it.
constexpr Point kZoneCentre{32, 24, 0};  // the zone centre's default on the 64 x 48 layer

class TransitionTest : public EffectorFixture {
protected:
    void SetUp() override {
        EffectorFixture::SetUp();
        element(kTransitionName);
    }
};

// mode is the zone popup value, offset is measured from kZoneCentre, and rate holds the expected
// phase and weight.
struct RateCase {
    const char* name;
    int mode;
    double falloff;
    Point offset;  // from the centre
    Rate rate;
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class TransitionZone : public TransitionTest, public testing::WithParamInterface<RateCase> {};

TEST_P(TransitionZone, PhaseAndWeight) {
    const RateCase& c = GetParam();
    setParam(Transition::kZoneMode, {double(c.mode)});
    setParam(Transition::kZoneFalloff, {c.falloff});
    setParam(Transition::kZoneWidth, {200});
    setParam(Transition::kZoneHeight, {100});
    setParam(Transition::kZoneDepth, {100});
    auto effector = build<Common::SpriteTransitionEffector>();
    const Rate r = effector->generateTransitionZoneFunc()(kZoneCentre + c.offset);
    EXPECT_NEAR(r.phase, c.rate.phase, 1e-12);
    EXPECT_NEAR(r.weight, c.rate.weight, 1e-12);
}

// The expected rates imply a default sphere radius of 200: phase is distance / 200 inside, and
// beyond it the weight falls over the falloff, 250 giving 0.5. The 200 x 100 x 100 cuboid takes
// the largest ratio to its half sizes: x 50 / 100 = 0.5, y 40 / 50 = 0.8, and y 75 lies 25 into
// the 50 band. Line mode ignores the x offset.
INSTANTIATE_TEST_SUITE_P(
    Modes, TransitionZone,
    testing::Values(RateCase{"SphereCentre", 2, 100, {0, 0, 0}, {0, 1}},
                    RateCase{"SphereHalfRadius", 2, 100, {100, 0, 0}, {0.5, 1}},
                    RateCase{"SphereBand", 2, 100, {0, 250, 0}, {1, 0.5}},
                    RateCase{"SphereOutside", 2, 100, {0, 0, 300}, {1, 0}},
                    RateCase{"SphereEdgeWithoutFalloff", 2, 0, {200, 0, 0}, {1, 0}},
                    RateCase{"LineAlongX", 1, 100, {1000, 100, 0}, {0.5, 1}},
                    RateCase{"CuboidAlongX", 3, 50, {50, 0, 0}, {0.5, 1}},
                    RateCase{"CuboidYDominates", 3, 50, {0, 40, 0}, {0.8, 1}},
                    RateCase{"CuboidBand", 3, 50, {0, 75, 0}, {1, 0.5}},
                    RateCase{"CuboidFaceInTheBand", 3, 50, {100, 0, 0}, {1, 1}},
                    RateCase{"CuboidFaceWithoutFalloff", 3, 0, {100, 0, 0}, {1, 0}},
                    RateCase{"UnknownMode", 9, 100, {0, 0, 0}, {1, 0}}),
    [](const testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

// Radius 0 still gives the centre phase 0 and weight 1 rather than treating it as outside.
TEST_F(TransitionTest, AZeroRadiusGivesPhaseZeroAtTheCentre) {
    setParam(Transition::kZoneRadius, {0});
    setParam(Transition::kZoneFalloff, {10});
    auto effector = build<Common::SpriteTransitionEffector>();
    const Rate r = effector->generateTransitionZoneFunc()(kZoneCentre);
    EXPECT_EQ(r.phase, 0.0);
    EXPECT_EQ(r.weight, 1.0);
}

// With no amounts set, a sprite 50 from the centre keeps its position, opacity 1 and colour alpha
// 0.
TEST_F(TransitionTest, DefaultsChangeNothing) {
    auto effector = build<Common::SpriteTransitionEffector>();
    std::vector<Common::Sprite> sprites{spriteAt(kZoneCentre + Point{50, 0, 0})};
    ASSERT_EQ(effector->effect(0.0, sp, sprites), 0);
    EXPECT_EQ(sprites[0].position.x, kZoneCentre.x + 50);
    EXPECT_EQ(sprites[0].opacity, 1.0);
    EXPECT_EQ(sprites[0].color.alpha, 0.0f);
}

// X is keyed 0 at 1 s and 100 at 3 s, matching In Point 1 and Duration 2, so phase p reads X at 1
// + 2p whatever the time 7 passed to effect.
TEST_F(TransitionTest, ValuesFollowThePhase) {
    setParam(Transition::kInPoint, {1.0});
    setParam(Transition::kDuration, {2.0});
    animate(Transition::kX, {{1.0, {0.0}}, {3.0, {100.0}}});
    auto effector = build<Common::SpriteTransitionEffector>();
    std::vector<Common::Sprite> sprites{spriteAt(kZoneCentre), spriteAt(kZoneCentre + Point{0, 100, 0}),
                                        spriteAt(kZoneCentre + Point{0, 0, 150}),
                                        spriteAt(kZoneCentre + Point{0, 200, 0})};
    ASSERT_EQ(effector->effect(7.0, sp, sprites), 0);
    EXPECT_EQ(sprites[0].position.x, kZoneCentre.x);             // phase 0: X is 0
    EXPECT_NEAR(sprites[1].position.x, kZoneCentre.x + 50, 1e-9);  // phase 0.5: read at 2 s
    EXPECT_NEAR(sprites[2].position.x, kZoneCentre.x + 75, 1e-9);  // phase 0.75: read at 2.5 s
    EXPECT_EQ(sprites[3].position.x, kZoneCentre.x);             // at the radius without falloff: weight 0
}

TEST_F(TransitionTest, RotationTestsExactlyXWithItsThreshold) {
    setParam(Transition::kRotation, {1e-5});   // 1.7e-7 radians still turns
    setParam(Transition::kX, {1e-7});          // below 1e-6: no move
    auto effector = build<Common::SpriteTransitionEffector>();
    std::vector<Common::Sprite> sprites{spriteAt(kZoneCentre)};
    ASSERT_EQ(effector->effect(0.0, sp, sprites), 0);
    EXPECT_GT(sprites[0].rotation, 0.0);
    EXPECT_EQ(sprites[0].position.x, kZoneCentre.x);
}

// The centre reads Molecule 1 at phase 0, 100 out reads the held 3 past 0.4 s, and 260 out, at
// weight 0.4, keeps index 0.
TEST_F(TransitionTest, ANewMoleculeByDistance) {
    setParam(Transition::kOverrideMoleculeId, {1});
    animate(Transition::kMoleculeId, {{0.0, {1.0}}, {0.4, {3.0}}});  // popups hold their keyframes
    setParam(Transition::kZoneFalloff, {100});
    auto effector = build<Common::SpriteTransitionEffector>();
    std::vector<Common::Sprite> sprites{spriteAt(kZoneCentre), spriteAt(kZoneCentre + Point{100, 0, 0}),
                                        spriteAt(kZoneCentre + Point{260, 0, 0})};
    ASSERT_EQ(effector->effect(0.0, sp, sprites), 0);
    EXPECT_EQ(sprites[0].moleculeIndex, 0);
    EXPECT_EQ(sprites[1].moleculeIndex, 2);  // "Molecule 3" at half the duration
    EXPECT_EQ(sprites[2].moleculeIndex, 0);  // weight 0.4
}

// The failing read of animated X must stop effect before any change, so even the static Y of 10
// reaches neither sprite.
TEST_F(TransitionTest, AFailedReadChangesNoSprite) {
    setParam(Transition::kY, {10});
    animate(Transition::kX, {{0.0, {0.0}}, {1.0, {100.0}}});
    auto effector = build<Common::SpriteTransitionEffector>();
    host.faults().failAllCalls(Sim::Call::GetNewStreamValue);
    std::vector<Common::Sprite> sprites{spriteAt(kZoneCentre + Point{10, 0, 0}),
                                        spriteAt(kZoneCentre + Point{20, 0, 0})};
    EXPECT_EQ(effector->effect(0.0, sp, sprites), PF_Err_INTERNAL_STRUCT_DAMAGED);
    host.faults().reset();
    EXPECT_EQ(sprites[0].position.y, kZoneCentre.y);
    EXPECT_EQ(sprites[1].position.y, kZoneCentre.y);
}

std::vector<Common::Sprite> ring(std::size_t count) {
    std::vector<Common::Sprite> sprites;
    for (std::size_t i = 0; i < count; ++i)
        sprites.push_back(spriteAt(kZoneCentre + Point{double(i % 230), double(i % 3), 0}));
    return sprites;
}

// Beyond identical results for 1, 3 and 8 threads, suitesFromWorkers must stay empty: the test
// requires every host call to come from the command thread.
TEST_F(TransitionTest, SameResultsWhateverTheThreadCountAndNoHostCallFromWorkers) {
    setParam(Transition::kZoneFalloff, {50});
    animate(Transition::kX, {{0.0, {0.0}}, {1.0, {100.0}}});
    animate(Transition::kHue, {{0.0, {0.0}}, {1.0, {90.0}}});
    std::vector<std::vector<Common::Sprite>> results;
    for (int threads : {1, 3, 8}) {
        SCOPED_TRACE(threads);
        sp.threadCount = threads;
        host.setThreadCount(threads);
        auto effector = build<Common::SpriteTransitionEffector>();
        const int before = iterateCalls();
        std::vector<Common::Sprite> below = ring(199 * threads);
        ASSERT_EQ(effector->effect(0.0, sp, below), 0);
        EXPECT_EQ(iterateCalls(), before);
        results.push_back(ring(1600));
        ASSERT_EQ(effector->effect(0.0, sp, results.back()), 0);
        EXPECT_EQ(iterateCalls(), before + 1);
        EXPECT_TRUE(host.records().suitesFromWorkers.empty());
        effector.reset();
    }
    for (std::size_t k = 1; k < results.size(); ++k) {
        for (std::size_t i = 0; i < results[0].size(); ++i) {
            ASSERT_EQ(std::memcmp(&results[k][i].position, &results[0][i].position, sizeof(Point)), 0) << i;
            ASSERT_EQ(results[k][i].hls.red, results[0][i].hls.red) << i;
        }
    }
}

}  // namespace
