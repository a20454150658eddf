// The depth and birth sorts of the sprite modes: the order is exactly that of a stable sort of the sprites (ties keep
// generation order, a value that is no number sorts as the smallest, -0 equals 0) over lists of several sorted runs,
// and an abort anywhere in the sort leaves every sprite in the list once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <vector>

#include "App/SpriteRecords.h"
#include "sprite_modes/sprite_modes_support.h"
#include "support/test_numbers.h"

namespace {

using Common::Sprite;

// Several runs of the record sort, the last one short.
constexpr int kSprites = 50000;
using TestSupport::kNaN;

struct KeyCase {
    const char* name;
    std::function<double(int)> depth;
    std::function<double(int)> birth;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// Each sprite's seed is its place in generation order.
std::vector<Sprite> spritesOf(const KeyCase& c) {
    std::vector<Sprite> sprites(kSprites);
    for (int i = 0; i < kSprites; ++i) {
        sprites[std::size_t(i)].seed = i;
        sprites[std::size_t(i)].position.z = c.depth(i);
        sprites[std::size_t(i)].birthTime = c.birth(i);
    }
    return sprites;
}

std::vector<int> seedsOf(const std::vector<Sprite>& sprites) {
    std::vector<int> seeds;
    for (const Sprite& s : sprites) seeds.push_back(s.seed);
    return seeds;
}

double key(double v) { return std::isnan(v) ? -std::numeric_limits<double>::infinity() : v; }

class SpriteSortTest : public testing::TestWithParam<KeyCase> {};

TEST_P(SpriteSortTest, DeepestFirstIsTheStableOrder) {
    std::vector<Sprite> expected = spritesOf(GetParam());
    std::stable_sort(expected.begin(), expected.end(), [](const Sprite& a, const Sprite& b) {
        if (key(a.position.z) != key(b.position.z)) return key(a.position.z) > key(b.position.z);
        return key(a.birthTime) < key(b.birthTime);
    });
    std::vector<Sprite> sprites = spritesOf(GetParam());
    Orvane::AbortBudget budget;
    ASSERT_EQ(Common::sortDeepestFirst(sprites, [](const Sprite& s) { return s.position.z; }, nullptr, budget), 0);
    EXPECT_EQ(seedsOf(sprites), seedsOf(expected));
}

TEST_P(SpriteSortTest, ByBirthIsTheStableOrder) {
    std::vector<Sprite> expected = spritesOf(GetParam());
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Sprite& a, const Sprite& b) { return key(a.birthTime) < key(b.birthTime); });
    std::vector<Sprite> sprites = spritesOf(GetParam());
    Orvane::AbortBudget budget;
    ASSERT_EQ(Common::sortByBirth(sprites, nullptr, budget), 0);
    EXPECT_EQ(seedsOf(sprites), seedsOf(expected));
}

const KeyCase kKeyCases[] = {
    {"ManyTiesNaNsAndSignedZeros",
     [](int i) { return i % 97 == 0 ? kNaN : i % 13 == 0 ? (i % 2 ? -0.0 : 0.0) : double(i % 7); },
     [](int i) { return i % 89 == 0 ? kNaN : double((i * 31) % 5); }},
    {"AllEqual", [](int) { return 1.0; }, [](int) { return 0.0; }},
    {"Increasing", [](int i) { return double(i); }, [](int i) { return double(i); }},
    {"Decreasing", [](int i) { return double(-i); }, [](int i) { return double(-i); }},
    {"Infinities", [](int i) { return i % 3 == 0 ? -HUGE_VAL : i % 3 == 1 ? HUGE_VAL : kNaN; },
     [](int i) { return i % 2 ? HUGE_VAL : -HUGE_VAL; }},
};

INSTANTIATE_TEST_SUITE_P(Keys, SpriteSortTest, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

class SpriteSortAbortTest : public SpriteModesTest::SpriteModesFixture {};

// Aborts from the first poll of the sort to its last one.
TEST_F(SpriteSortAbortTest, AnAbortLeavesEverySpriteOnce) {
    smartRender();
    const int start = host.faults().abortPolls();
    {
        std::vector<Sprite> sprites = spritesOf(kKeyCases[3]);
        Orvane::AbortBudget budget;
        ASSERT_EQ(Common::sortByBirth(sprites, inData(), budget), PF_Err_NONE);
    }
    const int polls = host.faults().abortPolls() - start;
    ASSERT_GT(polls, 4);
    for (const int afterPolls : {0, polls / 4, polls / 2, polls * 3 / 4, polls - 1}) {
        std::vector<Sprite> sprites = spritesOf(kKeyCases[3]);
        Orvane::AbortBudget budget;
        host.faults().triggerAbort(afterPolls);
        EXPECT_EQ(Common::sortByBirth(sprites, inData(), budget), PF_Interrupt_CANCEL) << afterPolls;
        host.faults().cancelAbort();
        std::vector<int> seeds = seedsOf(sprites);
        std::sort(seeds.begin(), seeds.end());
        for (int i = 0; i < kSprites; ++i) ASSERT_EQ(seeds[std::size_t(i)], i) << afterPolls;
    }
}

}  // namespace
