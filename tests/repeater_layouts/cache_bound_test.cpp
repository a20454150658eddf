// The memo cache's archive stays within its bounds: past one, its older half is dropped and those
// keys load again, with the same values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

// The bytes count the room of the tables, filled or not: each entry and at least two slots of the index for it.
TEST(CacheBound, BytesCountTheTablesRoom) {
    using Archive = Common::BoundedArchive<std::uint64_t, double>;
    constexpr std::size_t kBound = 4096;
    constexpr std::size_t kLeastPerEntry = sizeof(std::pair<std::uint64_t, double>) + 2 * sizeof(std::uint32_t);
    Archive archive({1000, kBound});
    for (std::uint64_t key = 0; key < 500; ++key) {
        archive.file(key, 1.0);
        ASSERT_LE(archive.bytes(), kBound);
        ASSERT_GE(archive.bytes(), archive.entries() * kLeastPerEntry) << key;
    }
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
