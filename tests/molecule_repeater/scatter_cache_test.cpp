// The memo of scatter values: what it computes, what it answers from its archive and how far
// the archive grows.
#include <gtest/gtest.h>

#include <vector>

#include "Sprite/SpriteRepeaterScatter.h"

namespace {

using Common::SpriteScatterCache;
using Common::SpriteScatterKey;
using Common::SpriteScatterValue;

class ScatterCacheTest : public testing::Test {
protected:
    ScatterCacheTest() {
        cache.loader = [this](SpriteScatterKey key, SpriteScatterValue* value) {
            loads.push_back(key);
            value->x = key.i * 10.0 + key.time;
            return 0;
        };
    }
    double at(SpriteScatterKey key) {
        EXPECT_EQ(cache.get(key), 0);
        return slot.x;
    }

    SpriteScatterValue slot;
    SpriteScatterCache cache{&slot};
    std::vector<SpriteScatterKey> loads;
};

TEST_F(ScatterCacheTest, RepeatedAndAlternatingKeysLoadOnce) {
    const SpriteScatterKey a{0.0, 1, 0, 0}, b{0.0, 2, 0, 0};
    EXPECT_EQ(at(a), 10.0);
    EXPECT_EQ(at(a), 10.0);
    EXPECT_EQ(at(b), 20.0);
    EXPECT_EQ(at(a), 10.0);
    EXPECT_EQ(loads.size(), 2u);
}

// Keys differ in every field, the time compared exactly.
TEST_F(ScatterCacheTest, EveryFieldTellsKeysApart) {
    for (const SpriteScatterKey& key : {SpriteScatterKey{0.0, 0, 0, 0}, SpriteScatterKey{0.5, 0, 0, 0},
                                        SpriteScatterKey{0.5, 0, 1, 0}, SpriteScatterKey{0.5, 0, 1, 1}}) {
        at(key);
    }
    EXPECT_EQ(loads.size(), 4u);
}

TEST_F(ScatterCacheTest, ArchiveIsBoundedAndDroppedOnANewTime) {
    const int count = int(SpriteScatterCache::kCapacity) + 10;
    for (int i = 0; i < count; ++i) at({1.0, i, 0, 0});
    EXPECT_LE(cache.archived(), SpriteScatterCache::kCapacity);
    at({2.0, 0, 0, 0});
    EXPECT_EQ(cache.archived(), 0u);
    // Values never go stale: a key loaded again gives what it gave before.
    EXPECT_EQ(at({1.0, 3, 0, 0}), 31.0);
}

// A loader may write part of a value before it fails: the key asked before is not answered from the slot then.
TEST_F(ScatterCacheTest, AFailedLoadLeavesNoKeyAnsweredFromTheSlot) {
    const SpriteScatterKey a{0.0, 1, 0, 0}, b{0.0, 2, 0, 0};
    at(a);
    const auto counting = cache.loader;
    cache.loader = [](SpriteScatterKey, SpriteScatterValue* value) {
        value->x = -1.0;
        return 7;
    };
    EXPECT_EQ(cache.get(b), 7);
    cache.loader = counting;
    EXPECT_EQ(at(a), 10.0);
    EXPECT_EQ(at(b), 20.0);
}

// With every amount at 0 the value changes nothing; the orientations only when asked for.
TEST(ScatterSettingsTest, EnableFlagsFollowTheAmounts) {
    Common::SpriteScatterSettings s;
    s.orientationX = 1.0;
    s.seed = 0;
    s.x = 1e-7;
    s.enable();
    EXPECT_FALSE(s.enableX);
    EXPECT_TRUE(s.enableOrientationX);
    EXPECT_FALSE(s.enableSeed);
    const SpriteScatterValue without = s.valueFor({0.0, 3, 0, 0}, false);
    EXPECT_EQ(without.orientationX, 0.0);
    EXPECT_EQ(without.x, 0.0);
    EXPECT_NE(s.valueFor({0.0, 3, 0, 0}, true).orientationX, 0.0);
}

// Lightness and saturation factors that would turn negative become 0.
TEST(ScatterSettingsTest, LightnessNeverTurnsNegative) {
    Common::SpriteScatterSettings s;
    s.lightness = 100.0;
    s.saturation = 100.0;
    s.enable();
    bool zero = false;
    for (int i = 0; i < 100; ++i) {
        const SpriteScatterValue v = s.valueFor({0.0, i, 0, 0}, false);
        EXPECT_GE(v.hls.green, 0.0f);
        EXPECT_GE(v.hls.blue, 0.0f);
        zero = zero || v.hls.green == 0.0f;
    }
    EXPECT_TRUE(zero);
}

}  // namespace
