// The memo cache's archive stays within its bounds: past one, its older half is dropped and those
// keys load again, with the same values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "Atom/Cache.h"

namespace {

struct Fixture {
    std::vector<int> slot;
    Common::Cache<int, std::vector<int>> cache;
    explicit Fixture(Common::CacheBound bound) : cache(&slot, bound) {
        cache.loader = [](int key, std::vector<int>* out) {
            out->assign(static_cast<std::size_t>(key % 7 + 1), key);
            return 0;
        };
    }
};

// Past the bound the older half goes: the keys filed last come back without loading, the oldest load again.
TEST(CacheBound, EntriesPastTheBoundDropTheOlderHalf) {
    Fixture f({4, std::size_t(1) << 20});
    for (int key = 0; key < 99; ++key) {
        ASSERT_EQ(f.cache.get(key), 0);
        ASSERT_LE(f.cache.archivedEntries(), 4u);
    }
    EXPECT_EQ(f.cache.loads(), 99u);
    ASSERT_EQ(f.cache.get(97), 0);
    ASSERT_EQ(f.cache.get(96), 0);
    EXPECT_EQ(f.cache.loads(), 99u);
    ASSERT_EQ(f.cache.get(0), 0);
    EXPECT_EQ(f.cache.loads(), 100u);
    EXPECT_EQ(f.slot, std::vector<int>(1, 0));
}

TEST(CacheBound, BytesPastTheBoundDropTheOlderHalf) {
    constexpr std::size_t kBound = 4096;
    Fixture f({1000, kBound});
    for (int key = 6; key < 700; key += 7) {
        ASSERT_EQ(f.cache.get(key), 0);
        ASSERT_LE(f.cache.archivedBytes(), kBound);
        EXPECT_EQ(f.slot, std::vector<int>(7, key));
    }
    EXPECT_GT(f.cache.archivedEntries(), 0u);
    EXPECT_LT(f.cache.archivedEntries(), 100u);
}

// A repeater's copies walk the same times round again: the archive holds a walk over twice the 65,536 times it
// held before, and every key loads once, within the bytes it counts.
TEST(CacheBound, CyclicWalkOverTwice65536KeysLoadsEachKeyOnce) {
    constexpr int kKeys = 2 * 65536;
    std::vector<int> slot;
    Common::Cache<int, std::vector<int>> cache(&slot);
    cache.loader = [](int key, std::vector<int>* out) {
        out->assign(1, key);
        return 0;
    };
    std::size_t mostBytes = 0;
    for (int turn = 0; turn < 3; ++turn) {
        for (int key = 0; key < kKeys; ++key) {
            ASSERT_EQ(cache.get(key), 0);
            ASSERT_EQ(slot, std::vector<int>(1, key));
            mostBytes = std::max(mostBytes, cache.archivedBytes());
        }
    }
    EXPECT_EQ(cache.loads(), std::size_t(kKeys));
    EXPECT_LE(cache.archivedEntries(), Common::CacheBound{}.entries);
    EXPECT_LE(mostBytes, Common::CacheBound{}.bytes);
}

// A walk that moves on (a window sliding by a quarter of the bound) finds what it asked last after a drop.
TEST(CacheBound, SlidingWalkKeepsWhatItAskedLast) {
    Fixture f({8, std::size_t(1) << 20});
    for (int start = 0; start < 40; start += 2) {
        for (int key = start; key < start + 6; ++key) ASSERT_EQ(f.cache.get(key), 0);
    }
    // Each window of six asks only its two new keys.
    EXPECT_EQ(f.cache.loads(), 6u + 19u * 2u);
}

// Walks that go round sets of keys, one set after another, against an archive of 1,024 entries: how many of the
// last set's keys each turn after its first finds without loading.
constexpr std::size_t kWalkBound = 1024;

struct Round {
    int first;  // keys first .. first + count - 1, in order, `turns` times
    int count;
    int turns;
};

struct KeyWalk {
    const char* name;
    std::vector<Round> rounds;
    double leastFoundShare;  // of the last set's asks after its first turn
    bool lastTurnFindsAll;
};

void PrintTo(const KeyWalk& walk, std::ostream* os) { *os << walk.name; }

// A walk round more keys than the bound finds about bound / keys of them each turn, the most any archive of that
// size can; one that moves on to a set that fits finds all of it again, however long it went round the last one.
const KeyWalk kWalks[] = {
    {"RoundHalfTheBound", {{0, 512, 30}}, 1.0, true},
    {"RoundTheBound", {{0, 1024, 30}}, 1.0, true},
    {"RoundJustOverTheBound", {{0, 1100, 30}}, 0.9 * 1024 / 1100, false},
    {"RoundOneAndAHalfTheBound", {{0, 1536, 30}}, 0.9 * 1024 / 1536, false},
    {"RoundTwiceTheBound", {{0, 2048, 30}}, 0.9 * 1024 / 2048, false},
    {"RoundFourTimesTheBound", {{0, 4096, 30}}, 0.9 * 1024 / 4096, false},
    {"OnToAnotherSetThatFits", {{0, 768, 30}, {100000, 922, 30}}, 0.98, true},
    {"OnFromASetOverTheBoundToOneThatFits", {{0, 2048, 30}, {100000, 922, 30}}, 0.5, true},
};

class CacheWalk : public testing::TestWithParam<KeyWalk> {};

TEST_P(CacheWalk, FindsWhatTheBoundAllows) {
    const KeyWalk& walk = GetParam();
    constexpr std::size_t kBytes = std::size_t(1) << 24;
    Fixture f({kWalkBound, kBytes});
    std::size_t asks = 0, loadsBefore = 0, lastTurnLoads = 0;
    for (std::size_t r = 0; r < walk.rounds.size(); ++r) {
        const Round& round = walk.rounds[r];
        for (int turn = 0; turn < round.turns; ++turn) {
            const bool counted = r + 1 == walk.rounds.size() && turn > 0;
            if (counted && turn == 1) loadsBefore = f.cache.loads();
            const std::size_t turnLoads = f.cache.loads();
            for (int key = round.first; key < round.first + round.count; ++key) {
                ASSERT_EQ(f.cache.get(key), 0);
                ASSERT_EQ(f.slot, std::vector<int>(std::size_t(key % 7 + 1), key));
                ASSERT_LE(f.cache.archivedEntries(), kWalkBound);
                ASSERT_LE(f.cache.archivedBytes(), kBytes);
                if (counted) ++asks;
            }
            lastTurnLoads = f.cache.loads() - turnLoads;
        }
    }
    const double found = double(asks - (f.cache.loads() - loadsBefore)) / double(asks);
    EXPECT_GE(found, walk.leastFoundShare);
    if (walk.lastTurnFindsAll) {
        EXPECT_EQ(lastTurnLoads, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, CacheWalk, testing::ValuesIn(kWalks),
                         [](const testing::TestParamInfo<KeyWalk>& info) { return std::string(info.param.name); });

// The bytes count the room of the tables, filled or not: each entry and at least two slots of the index for it.
TEST(CacheBound, BytesCountTheTablesRoom) {
    using Archive = Common::BoundedArchive<std::uint64_t, double>;
    constexpr std::size_t kBound = 4096;
    constexpr std::size_t kLeastPerEntry = sizeof(std::pair<std::uint64_t, double>) + 2 * sizeof(std::uint32_t);
    Archive archive({1000, kBound});
    for (std::uint64_t key = 0; key < 500; ++key) {
        archive.fileNew(key, 1.0);
        ASSERT_LE(archive.bytes(), kBound);
        ASSERT_GE(archive.bytes(), archive.entries() * kLeastPerEntry) << key;
    }
}

// A memo's slot keeps the room of the longest value it held (a quarter of the bytes here); what the archive holds is
// its own copy of each value, short ones counted short: a turn round 100 keys after the long value loads each once.
TEST(CacheBound, BytesCountTheValueKeptNotItsSlot) {
    constexpr std::size_t kBound = std::size_t(1) << 20;
    constexpr int kLong = -1;
    std::vector<int> slot;
    Common::Cache<int, std::vector<int>> cache(&slot, {256, kBound});
    cache.loader = [](int key, std::vector<int>* out) {
        out->assign(key == kLong ? kBound / 4 / sizeof(int) : 1, key);
        return 0;
    };
    ASSERT_EQ(cache.get(kLong), 0);
    for (int turn = 0; turn < 3; ++turn) {
        for (int key = 0; key < 100; ++key) {
            ASSERT_EQ(cache.get(key), 0);
            ASSERT_EQ(slot, std::vector<int>(1, key));
            ASSERT_LE(cache.archivedBytes(), kBound);
        }
    }
    EXPECT_EQ(cache.loads(), 101u);
}

// A value larger than the whole bound is never archived; it loads again when asked back.
TEST(CacheBound, ValueLargerThanTheBoundIsNotArchived) {
    Fixture f({10, sizeof(int)});
    ASSERT_EQ(f.cache.get(1), 0);
    ASSERT_EQ(f.cache.get(2), 0);
    EXPECT_EQ(f.cache.archivedEntries(), 0u);
    ASSERT_EQ(f.cache.get(1), 0);
    EXPECT_EQ(f.cache.loads(), 3u);
    EXPECT_EQ(f.slot, std::vector<int>(2, 1));
}

}  // namespace
