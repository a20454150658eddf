// The memo cache's archive stays within its bounds: past one, the archive is dropped and keys
// load again, with the same values.
#include <gtest/gtest.h>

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

TEST(CacheBound, EntriesPastTheBoundDropTheArchive) {
    Fixture f({3, std::size_t(1) << 20});
    for (int key = 0; key < 99; ++key) {
        ASSERT_EQ(f.cache.get(key), 0);
        ASSERT_LE(f.cache.archivedEntries(), 3u);
    }
    EXPECT_EQ(f.cache.loads(), 99u);
    // 96 was archived after the last drop: it comes back without loading; 0 loads again.
    ASSERT_EQ(f.cache.get(96), 0);
    EXPECT_EQ(f.cache.loads(), 99u);
    ASSERT_EQ(f.cache.get(0), 0);
    EXPECT_EQ(f.cache.loads(), 100u);
    EXPECT_EQ(f.slot, std::vector<int>(1, 0));
}

TEST(CacheBound, BytesPastTheBoundDropTheArchive) {
    const std::size_t bound = 4 * (sizeof(int) + Common::memoryOf(std::vector<int>(7, 0)));
    Fixture f({1000, bound});
    for (int key = 6; key < 700; key += 7) {
        ASSERT_EQ(f.cache.get(key), 0);
        ASSERT_LE(f.cache.archivedBytes(), bound);
        ASSERT_LE(f.cache.archivedEntries(), 4u);
        EXPECT_EQ(f.slot, std::vector<int>(7, key));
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
