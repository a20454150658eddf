// The Map's sprite logic on its real element, with the element's own layer (a red left half
// and a blue right half) standing in for the Molecules effect's map layer: where sprites
// sample it, the wraps, the depth, the map time, and the split from 100 sprites per thread.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "SpriteEffector/SpriteMap.h"
#include "sprite_effectors/effector_fixture.h"

namespace {

using namespace EffectorTest;
namespace Map = SpriteMap::Param;
using Point = Orvane::Vector3<double>;

// Checks SpriteMap by sampling the element's own layer, which halves fills as a 64 x 48 image, red
// in the left 32 columns and blue in the rest. SetUp adds that layer to a composition, selects the
// map element and sets X to move by the red channel with amount 100. map() builds the effector,
// then points sp at the layer and fills map slot 0 as valid, in point 0, duration 10, 64 x 48.
// movedX returns one sprite's x offset, and lastCheckoutSeconds reads the time of the host's last
// map check-out.
constexpr int kRed = 2, kBlue = 4;  // channel popup values
constexpr int kXOn = Map::kXGroup + 1, kXChannel = Map::kXGroup + 2, kXAmount = Map::kXGroup + 3,
              kXOffset = Map::kXGroup + 4;

std::shared_ptr<Sim::World> halves() {
    auto world = std::make_shared<Sim::World>(64, 48, Sim::BitDepth::Eight);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            // PF_Pixel8 fields run alpha, red, green, blue.
            world->at<PF_Pixel8>(x, y) = x < 32 ? PF_Pixel8{255, 255, 0, 0} : PF_Pixel8{255, 0, 0, 255};
        }
    }
    return world;
}

class MapTest : public EffectorFixture {
protected:
    void SetUp() override {
        EffectorFixture::SetUp();
        target = &imageComp.addImageLayer("Map", halves());
        element(kMapName);
        // X moves by (red - 50 %) x 100: +50 on the red half, -50 on the blue one and outside.
        setParam(kXOn, {1});
        setParam(kXChannel, {kRed});
        setParam(kXAmount, {100});
    }

    // The effector on the element, its own layer (parameter 0) serving as map slot 0.
    std::unique_ptr<Common::SpriteMap> map(double time = 0.0) {
        auto effector = build<Common::SpriteMap>(time);
        AEGP_LayerH layerH = nullptr;
        // The layer carrying the effect is fetched through the AEGP interface suite and used as
        // the map.
        EXPECT_EQ(suites->PFInterfaceSuite1()->AEGP_GetEffectLayer(scope->inData()->effect_ref, &layerH), A_Err_NONE);
        sp.layer = layerH;
        sp.layerCentre = {32, 24};
        sp.mapParamBase = 0;
        sp.maps[0] = {true, 0.0, 10.0, 64, 48};
        return effector;
    }
    double movedX(Point at, double time = 0.0) {
        auto effector = map(time);
        std::vector<Common::Sprite> sprites{spriteAt(at)};
        EXPECT_EQ(effector->effect(time, sp, sprites), 0);
        return sprites[0].position.x - at.x;
    }
    // Seconds of the last check-out of the map.
    double lastCheckoutSeconds() {
        const auto& checkouts = host.records().checkouts;
        EXPECT_FALSE(checkouts.empty());
        // Converts host ticks to seconds; -1 comes back only when nothing was checked out.
        return checkouts.empty() ? -1.0 : double(checkouts.back().time) / checkouts.back().timeScale;
    }

    // Created with the fixture, before SetUp adds the map layer to it.
    Sim::Composition& imageComp = project.addComposition(64, 48);
};

struct WrapCase {
    const char* name;
    int wrap;
    Point at;
    double moved;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class MapWrap : public MapTest, public testing::WithParamInterface<WrapCase> {};

TEST_P(MapWrap, SamplesWhereTheSpriteStands) {
    const WrapCase& c = GetParam();
    setParam(Map::kWrap, {double(c.wrap)});
    EXPECT_NEAR(movedX(c.at), c.moved, 1e-9);
}

// Wrap none samples 0 outside, red 0, giving -50; edge clamps x -10 to the red left column; repeat
// maps x 74 to 10; mirror reflects 74 into the blue half.
INSTANTIATE_TEST_SUITE_P(
    Map, MapWrap,
    testing::Values(WrapCase{"RedHalf", 1, {10, 20, 0}, 50}, WrapCase{"BlueHalf", 1, {50, 20, 0}, -50},
                    WrapCase{"NoneOutside", 1, {-10, 20, 0}, -50}, WrapCase{"EdgeLeftOfTheMap", 2, {-10, 20, 0}, 50},
                    WrapCase{"RepeatTilesIt", 3, {64 + 10, 20, 0}, 50},
                    WrapCase{"MirrorFlipsEverySecondTile", 4, {64 + 10, 20, 0}, -50}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// Finite depth 200 reaches 100 either side of z 0: z 100 still samples red, z -100.001 falls
// outside.
TEST_F(MapTest, HalfTheDepthIsStillSampled) {
    setParam(Map::kInfiniteDepth, {0});
    setParam(Map::kDepth, {200});
    EXPECT_NEAR(movedX({10, 20, 100}), 50, 1e-9);
    EXPECT_NEAR(movedX({10, 20, -100.001}), -50, 1e-9);
}

TEST_F(MapTest, TheChannelDecides) {
    setParam(kXChannel, {kBlue});
    // The right half has blue 1, so reading blue there gives +50.
    EXPECT_NEAR(movedX({50, 20, 0}), 50, 1e-9);
}

// The red half's red 1.0 reaches the threshold and takes popup value 4, index 3; red 0 on the blue
// half leaves index 0.
TEST_F(MapTest, MoleculeIdFromTheThreshold) {
    setParam(kXOn, {0});
    setParam(Map::kMoleculeIdGroup + 1, {1});
    setParam(Map::kMoleculeIdGroup + 2, {kRed});
    setParam(Map::kMoleculeIdGroup + 3, {4});
    setParam(Map::kMoleculeIdGroup + 4, {100});  // red 1.0 reaches it
    auto effector = map();
    std::vector<Common::Sprite> sprites{spriteAt({10, 20, 0}), spriteAt({50, 20, 0})};
    ASSERT_EQ(effector->effect(0.0, sp, sprites), 0);
    EXPECT_EQ(sprites[0].moleculeIndex, 3);
    EXPECT_EQ(sprites[1].moleculeIndex, 0);
}

// On the red half the factor 1 + 3 x 1 = 4 is clamped to 1, so opacity stays 0.5.
TEST_F(MapTest, OpacityFactorsAreClampedToOne) {
    setParam(kXOn, {0});
    setParam(Map::kOpacityGroup + 1, {1});
    setParam(Map::kOpacityGroup + 2, {kRed});
    setParam(Map::kOpacityGroup + 4, {300});  // relative: 1 + 3 x red
    auto effector = map();
    std::vector<Common::Sprite> sprites{spriteAt({10, 20, 0})};
    sprites[0].opacity = 0.5;
    ASSERT_EQ(effector->effect(0.0, sp, sprites), 0);
    EXPECT_EQ(sprites[0].opacity, 0.5);
}

TEST_F(MapTest, ColourTakesTheSample) {
    setParam(kXOn, {0});
    setParam(Map::kColorGroup + 1, {1});
    setParam(Map::kColorGroup + 2, {50});
    auto effector = map();
    std::vector<Common::Sprite> sprites{spriteAt({50, 20, 0})};
    ASSERT_EQ(effector->effect(0.0, sp, sprites), 0);
    EXPECT_FLOAT_EQ(sprites[0].color.alpha, 0.5f);
    EXPECT_FLOAT_EQ(sprites[0].color.blue, 1.0f);
}

TEST_F(MapTest, MapTimeWithStretchOffsetAndFreezeFrame) {
    setParam(Map::kStretch, {200});
    setParam(Map::kMapTimeOffset, {1});
    movedX({10, 20, 0}, 4.0);
    EXPECT_DOUBLE_EQ(lastCheckoutSeconds(), 3.0);  // 4 / 2 + 1
    setParam(Map::kFreezeFrame, {1});
    setParam(Map::kMapTime, {50});
    movedX({10, 20, 0}, 4.0);
    EXPECT_DOUBLE_EQ(lastCheckoutSeconds(), 5.0);  // in point + half the duration
}

// Stretch 0.001 % turns 1 s into 100000 s, more ticks than INT_MAX holds, so the check-out is held
// at INT_MAX ticks; the expected value implies 50000 ticks per second.
TEST_F(MapTest, AMapTimeBeyondWhat32BitsCountIsClamped) {
    setParam(Map::kStretch, {0.001});
    movedX({10, 20, 0}, 1.0);  // 100000 s
    EXPECT_NEAR(lastCheckoutSeconds(), double(INT_MAX) / 50000.0, 1e-3);  // in the host's time scale
}

// The slot is invalidated after build, so effect must leave the sprite and check nothing out.
TEST_F(MapTest, NothingWithoutAMapOrAProperty) {
    auto effector = map();
    sp.maps[0].valid = false;
    std::vector<Common::Sprite> sprites{spriteAt({10, 20, 0})};
    ASSERT_EQ(effector->effect(0.0, sp, sprites), 0);
    EXPECT_EQ(sprites[0].position.x, 10);
    EXPECT_TRUE(host.records().checkouts.empty());
}

// Here the split starts at 100 sprites per thread, and every sprite on the red half must still
// reach x 60.
TEST_F(MapTest, HostThreadsFromOneHundredSpritesPerThread) {
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        sp.threadCount = threads;
        host.setThreadCount(threads);
        auto effector = map();
        const int before = iterateCalls();
        std::vector<Common::Sprite> below(99 * threads, spriteAt({10, 20, 0}));
        ASSERT_EQ(effector->effect(0.0, sp, below), 0);
        EXPECT_EQ(iterateCalls(), before);
        std::vector<Common::Sprite> at(100 * threads, spriteAt({10, 20, 0}));
        ASSERT_EQ(effector->effect(0.0, sp, at), 0);
        EXPECT_EQ(iterateCalls(), before + 1);
        for (const Common::Sprite& s : at) ASSERT_NEAR(s.position.x, 60, 1e-9);
        effector.reset();
    }
}

TEST_F(MapTest, ASamplerErrorIsReturned) {
    auto effector = map();
    host.faults().failAllCalls(Sim::Call::Sample);
    std::vector<Common::Sprite> sprites{spriteAt({10, 20, 0}), spriteAt({12, 20, 0})};
    EXPECT_EQ(effector->effect(0.0, sp, sprites), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(host.faults().callCount(Sim::Call::Sample), 1);  // no sample after the first error
    host.faults().reset();
}

}  // namespace
