// The Effector's sprite logic on its real element: each of the 14 changes at full and at half
// weight, selection by molecule and weight, the neutral early-out, and the host-thread split.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "SpriteEffector/SpriteEffector.h"
#include "sprite_effectors/effector_fixture.h"

namespace {

using namespace EffectorTest;
namespace Effector = SpriteEffector::Param;
using Point = Orvane::Vector3<double>;

// Checks SpriteEffector on a simulated host through EffectorFixture. SetUp selects the effector's
// element and gives it a sphere zone at the origin with radius 200. Each test then sets or
// animates parameters, builds a fresh effector and passes sprites to effect, which returns 0
// unless a fault is injected. The Changes suite pairs settings with a sprite position and a check,
// so every change is seen at weight 1 or 0.5. The thread tests count the host's IterateGeneric
// calls around effect to see whether the work was split.
constexpr int kZoneMode = Effector::kZoneFirst + 0, kZoneCenter = Effector::kZoneFirst + 1,
              kZoneRadius = Effector::kZoneFirst + 3;
constexpr int kSphere = 5;
// With the sphere zone of EffectorTest below, a sprite here has weight 0.5 ...
constexpr Point kHalfWeight{250, 0, 0};
// ... and one here weight 1.
constexpr Point kFullWeight{30, 40, 0};

class EffectorTest : public EffectorFixture {
protected:
    // The base SetUp runs first, then element picks the effector's element, so the zone settings
    // that follow land on it.
    void SetUp() override {
        EffectorFixture::SetUp();
        element(kEffectorName);
        setParam(kZoneMode, {kSphere});
        setParam(kZoneCenter, {0, 0});
        setParam(kZoneRadius, {200});
    }
    // One sprite through a freshly built effector.
    Common::Sprite run(Common::Sprite s) {
        // A new effector per call means the parameters set before run are the ones read; the one
        // sprite is changed in place inside the vector and returned.
        auto effector = build<Common::SpriteEffector>();
        std::vector<Common::Sprite> sprites{s};
        EXPECT_EQ(effector->effect(0.0, sp, sprites), 0);
        return sprites[0];
    }
};

// params are written in order by setParam, the sprite is placed at at, and check inspects what run
// returns.
struct ChangeCase {
    const char* name;
    std::vector<std::pair<int, std::vector<double>>> params;
    Point at;
    std::function<void(const Common::Sprite&)> check;
};

// Lets gtest name a case instead of printing its raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class Changes : public EffectorTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(Changes, Apply) {
    const ChangeCase& c = GetParam();
    for (const auto& [index, value] : c.params) setParam(index, value);
    Common::Sprite s = spriteAt(c.at);
    // The tint case relies on starting from an all-zero colour.
    s.color = {0.0f, 0.0f, 0.0f, 0.0f};
    c.check(run(s));
}

constexpr double kPositionEps = 1e-9;

// At weight 0.5 each expected value lies halfway from the neutral amount: time 2 gives 1.0,
// rotation 90 degrees gives 45 degrees (pi / 4 radians), hue 90 gives 45 and saturation 300 %
// gives 1 + (3 - 1) x 0.5 = 2. Molecule id 3 gives index 2 even at exactly 0.5. OpacityAtQuarter
// expects 0.75, a quarter of the way from 1 toward 0, with zone setting 8 at 2.
INSTANTIATE_TEST_SUITE_P(
    Effector, Changes,
    testing::Values(
        ChangeCase{"MoleculeIdAtHalfWeight", {{Effector::kOverrideMoleculeId, {1}}, {Effector::kMoleculeId, {3}}},
                   kHalfWeight,
                   [](const Common::Sprite& s) { EXPECT_EQ(s.moleculeIndex, 2); }},
        ChangeCase{"TimeScaledByWeight", {{Effector::kTime, {2}}}, kHalfWeight,
                   [](const Common::Sprite& s) { EXPECT_NEAR(s.localTime, 1.0, kPositionEps); }},
        ChangeCase{"RAwayFromZoneCentre", {{Effector::kR, {50}}}, kFullWeight,
                   [](const Common::Sprite& s) {
                       // (30, 40) is 50 from the zone centre, so R 50 at full weight adds the unit
                       // direction (0.6, 0.8) x 50 and doubles the distance.
                       EXPECT_NEAR(s.position.x, 60, kPositionEps);
                       EXPECT_NEAR(s.position.y, 80, kPositionEps);
                   }},
        ChangeCase{"RFromItsOwnCentre",
                   {{Effector::kR, {-10}}, {Effector::kUseZoneCenter, {0}}, {Effector::kRCenter, {30, 0}}}, kFullWeight,
                   [](const Common::Sprite& s) {
                       // From its own centre (30, 0) the sprite lies 40 straight up, and R -10
                       // pulls it 10 closer, to y 30.
                       EXPECT_NEAR(s.position.x, 30, kPositionEps);
                       EXPECT_NEAR(s.position.y, 30, kPositionEps);
                   }},
        ChangeCase{"XAlongTheTurnedAxis", {{Effector::kX, {100}}, {Effector::kAxisY, {90}}}, kFullWeight,
                   [](const Common::Sprite& s) {
                       // With the axis turned 90 degrees about Y, X moves along z, so x keeps the
                       // sprite's 30.
                       EXPECT_NEAR(s.position.x, 30, kPositionEps);
                       EXPECT_NEAR(s.position.z, -100, kPositionEps);  // row 0 of the Y turn is (0, 0, -1)
                   }},
        ChangeCase{"YAndZ", {{Effector::kY, {10}}, {Effector::kZ, {-20}}}, kHalfWeight,
                   [](const Common::Sprite& s) {
                       EXPECT_NEAR(s.position.y, 5, kPositionEps);
                       EXPECT_NEAR(s.position.z, -10, kPositionEps);
                   }},
        ChangeCase{"ScaleAtHalfWeight", {{Effector::kScale, {200}}}, kHalfWeight,
                   [](const Common::Sprite& s) {
                       // 1 + (2 - 1) x 0.5 = 1.5 for the graphic scale and both scale axes.
                       EXPECT_NEAR(s.graphicScale, 1.5, kPositionEps);
                       EXPECT_NEAR(s.scale.x, 1.5, kPositionEps);
                       EXPECT_NEAR(s.scale.y, 1.5, kPositionEps);
                   }},
        ChangeCase{"GraphicScalingOnly", {{Effector::kScale, {200}}, {Effector::kGraphicScalingOnly, {1}}}, kHalfWeight,
                   [](const Common::Sprite& s) {
                       EXPECT_NEAR(s.graphicScale, 1.5, kPositionEps);
                       EXPECT_EQ(s.scale.x, 1.0);
                   }},
        ChangeCase{"Rotation", {{Effector::kRotation, {90}}}, kHalfWeight,
                   [](const Common::Sprite& s) { EXPECT_NEAR(s.rotation, 0.7853981633974483, kPositionEps); }},
        ChangeCase{"Orientation", {{Effector::kOrientationZ, {90}}}, kFullWeight,
                   [](const Common::Sprite& s) {
                       // A 90 degree turn about Z sends the frame's x axis to +y and its y axis to
                       // -x.
                       EXPECT_NEAR(s.frame.x.y, 1.0, kPositionEps);
                       EXPECT_NEAR(s.frame.y.x, -1.0, kPositionEps);
                   }},
        ChangeCase{"OpacityAtQuarter", {{Effector::kOpacity, {0}}, {Effector::kZoneFirst + 8, {2}}}, kHalfWeight,
                   [](const Common::Sprite& s) { EXPECT_NEAR(s.opacity, 0.75, kPositionEps); }},
        ChangeCase{"TintOnAnUntintedSprite", {{Effector::kColorOpacity, {60}}, {Effector::kColor, {1, 0, 1, 0}}},
                   kHalfWeight,
                   [](const Common::Sprite& s) {
                       // Colour fields run alpha, red, green, blue, so kColor {1, 0, 1, 0} is
                       // green; colour opacity 60 % at weight 0.5 gives alpha 0.3 while the
                       // channels take the colour itself.
                       EXPECT_FLOAT_EQ(s.color.alpha, 0.3f);
                       EXPECT_EQ(s.color.green, 1.0f);
                       EXPECT_EQ(s.color.red, 0.0f);
                   }},
        ChangeCase{"HueAtHalfWeight", {{Effector::kHue, {90}}}, kHalfWeight,
                   [](const Common::Sprite& s) { EXPECT_FLOAT_EQ(s.hls.red, 45.0f); }},
        ChangeCase{"LightnessClampedAtZero", {{Effector::kLightness, {-100}}}, kFullWeight,
                   [](const Common::Sprite& s) { EXPECT_EQ(s.hls.green, 0.0f); }},
        ChangeCase{"SaturationAtHalfWeight", {{Effector::kSaturation, {300}}}, kHalfWeight,
                   [](const Common::Sprite& s) { EXPECT_FLOAT_EQ(s.hls.blue, 2.0f); }}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// At amount 1 the colour's red replaces the blue tint; at 0.5 red and blue meet halfway while
// alpha keeps the tint's 1; at 0 the tint comes back unchanged.
TEST(EffectorTint, LaysTheColourOverAnExistingTint) {
    const Orvane::Color<float> c{0.5f, 1.0f, 0.0f, 0.0f};
    EXPECT_EQ(Common::overlayTint({1.0f, 0.0f, 0.0f, 1.0f}, c, 1.0f).red, 1.0f);
    const auto half = Common::overlayTint({1.0f, 0.0f, 0.0f, 1.0f}, c, 0.5f);
    EXPECT_FLOAT_EQ(half.alpha, 1.0f);
    EXPECT_FLOAT_EQ(half.red, 0.5f);
    EXPECT_FLOAT_EQ(half.blue, 0.5f);
    const auto none = Common::overlayTint({0.4f, 0.1f, 0.2f, 0.3f}, c, 0.0f);
    EXPECT_EQ(none.alpha, 0.4f);
    EXPECT_EQ(none.red, 0.1f);
}

// With every amount neutral, effect is expected to leave the sprite and never ask the host to
// iterate, even in zone mode 1.
TEST_F(EffectorTest, NeutralAmountsChangeNothingWhateverTheZone) {
    setParam(kZoneMode, {1});
    Common::Sprite s = spriteAt({1, 2, 3});
    const Common::Sprite out = run(s);
    EXPECT_EQ(out.position.x, 1);
    EXPECT_EQ(out.opacity, 1.0);
    EXPECT_EQ(host.faults().callCount(Sim::Call::IterateGeneric), 0);
}

// spriteAt's second argument is the molecule index. Only index 9 at the centre moves the full 10;
// index 3 is boxed off, 10 and -1 name no molecule, and x 300 has weight 0.
TEST_F(EffectorTest, SelectionByMoleculeBoxAndWeight) {
    setParam(Effector::kX, {10});
    setParam(2 + 3, {0});  // "Molecule 4" off
    std::vector<Common::Sprite> sprites{spriteAt({0, 0, 0}, 3), spriteAt({0, 0, 0}, 10), spriteAt({0, 0, 0}, -1),
                                        spriteAt({300, 0, 0}, 0), spriteAt({0, 0, 0}, 9)};
    auto effector = build<Common::SpriteEffector>();
    ASSERT_EQ(effector->effect(0.0, sp, sprites), 0);
    EXPECT_EQ(sprites[0].position.x, 0);    // its box is off
    EXPECT_EQ(sprites[1].position.x, 0);    // no such molecule
    EXPECT_EQ(sprites[2].position.x, 0);
    EXPECT_EQ(sprites[3].position.x, 300);  // weight 0
    EXPECT_EQ(sprites[4].position.x, 10);
}

// Weight is 0.4 at x 260 and 0.6 at 240: time moves by 0.4 and 0.6 of 1 at both, but index 2
// appears only where the weight reaches 0.5.
TEST_F(EffectorTest, ANewMoleculeNeedsHalfWeightButTheOtherChangesStillApply) {
    setParam(Effector::kOverrideMoleculeId, {1});
    setParam(Effector::kMoleculeId, {3});
    setParam(Effector::kTime, {1});
    std::vector<Common::Sprite> sprites{spriteAt({260, 0, 0}), spriteAt({240, 0, 0})};
    auto effector = build<Common::SpriteEffector>();
    ASSERT_EQ(effector->effect(0.0, sp, sprites), 0);
    EXPECT_EQ(sprites[0].moleculeIndex, 0);
    EXPECT_NEAR(sprites[0].localTime, 0.4, kPositionEps);
    EXPECT_EQ(sprites[1].moleculeIndex, 2);
    EXPECT_NEAR(sprites[1].localTime, 0.6, kPositionEps);
}

// Half of R 10, along the direction from the zone centre to (0, 100, 0), adds 5 to y.
TEST_F(EffectorTest, BirthPositionChoosesTheWeightNotWhatMoves) {
    setParam(13, {1});  // "Use Birth Position"
    setParam(Effector::kR, {10});
    Common::Sprite s = spriteAt({0, 0, 0});
    s.position = {0, 100, 0};
    s.birthPosition = {250, 0, 0};  // weight 0.5
    const Common::Sprite out = run(s);
    EXPECT_NEAR(out.position.y, 105, kPositionEps);  // R moves from the current position
}

TEST_F(EffectorTest, OffLeavesTheSprites) {
    setParam(Effector::kX, {10});
    setParam(Effector::kOn, {0});
    EXPECT_EQ(run(spriteAt({0, 0, 0})).position.x, 0);
}

// X keyed 0 at 0 s and 10 at 1 s reads 5 at 0.5 s, applied at full weight.
TEST_F(EffectorTest, AnimatedAmountsFollowTheSampleTime) {
    animate(Effector::kX, {{0.0, {0.0}}, {1.0, {10.0}}});
    auto effector = build<Common::SpriteEffector>();
    std::vector<Common::Sprite> sprites{spriteAt({0, 0, 0})};
    ASSERT_EQ(effector->effect(0.5, sp, sprites), 0);
    EXPECT_NEAR(sprites[0].position.x, 5.0, 1e-6);
}

// Sprites on a line through the band, each changed by all of the changes at once.
std::vector<Common::Sprite> line(std::size_t count) {
    std::vector<Common::Sprite> sprites;
    // x cycles 0..319, so sprites fall inside the radius, in the falloff band and beyond it;
    // molecule indices cycle 0..9.
    for (std::size_t i = 0; i < count; ++i) sprites.push_back(spriteAt({double(i % 320), double(i % 7), 0}, int(i % 10)));
    return sprites;
}

// The host iterates only from 200 sprites per thread: 199 x threads adds no call, 200 x threads
// exactly one.
TEST_F(EffectorTest, HostThreadsFromTwoHundredSpritesPerThread) {
    setParam(Effector::kX, {10});
    setParam(Effector::kScale, {150});
    setParam(Effector::kColorOpacity, {50});
    for (int threads : {1, 3, 8}) {
        SCOPED_TRACE(threads);
        sp.threadCount = threads;
        host.setThreadCount(threads);
        auto effector = build<Common::SpriteEffector>();
        const int before = iterateCalls();
        std::vector<Common::Sprite> below = line(199 * threads);
        ASSERT_EQ(effector->effect(0.0, sp, below), 0);
        EXPECT_EQ(iterateCalls(), before);
        std::vector<Common::Sprite> at = line(200 * threads);
        ASSERT_EQ(effector->effect(0.0, sp, at), 0);
        EXPECT_EQ(iterateCalls(), before + 1);
        effector.reset();
    }
}

// The same 2000 sprites with 1, 3 and 8 threads must give bit-identical positions and frames and
// equal hue.
TEST_F(EffectorTest, SameResultsWhateverTheThreadCount) {
    setParam(Effector::kX, {10});
    setParam(Effector::kR, {7});
    setParam(Effector::kOrientationX, {30});
    setParam(Effector::kHue, {20});
    std::vector<std::vector<Common::Sprite>> results;
    for (int threads : {1, 3, 8}) {
        sp.threadCount = threads;
        host.setThreadCount(threads);
        auto effector = build<Common::SpriteEffector>();
        results.push_back(line(2000));
        ASSERT_EQ(effector->effect(0.0, sp, results.back()), 0);
        effector.reset();
    }
    for (std::size_t k = 1; k < results.size(); ++k) {
        for (std::size_t i = 0; i < results[0].size(); ++i) {
            // memcmp compares bytes, so a last-bit difference or a differing sign of zero fails.
            ASSERT_EQ(std::memcmp(&results[k][i].position, &results[0][i].position, sizeof(Point)), 0) << i;
            ASSERT_EQ(std::memcmp(&results[k][i].frame, &results[0][i].frame, sizeof(Common::E)), 0) << i;
            ASSERT_EQ(results[k][i].hls.red, results[0][i].hls.red) << i;
        }
    }
}

// An abort raised through the host while effect runs over 200 sprites must come back as
// PF_Interrupt_CANCEL; cancelAbort clears it for later tests.
TEST_F(EffectorTest, AbortOnHostThreadsIsReturned) {
    setParam(Effector::kX, {10});
    auto effector = build<Common::SpriteEffector>();
    host.faults().triggerAbort();
    std::vector<Common::Sprite> sprites = line(200);
    EXPECT_EQ(effector->effect(0.0, sp, sprites), PF_Interrupt_CANCEL);
    host.faults().cancelAbort();
}

}  // namespace
