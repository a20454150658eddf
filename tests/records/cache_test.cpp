/*
 * Tests Common::Cache, which writes the value for a key into a slot the caller owns and calls its
 * loader only for keys it has not stored. A hit on the key already in the slot leaves the slot
 * untouched. A return to an earlier key copies that key's stored value back into the slot. Also
 * checked are fixed mode, -0.0 keys, failed loads, a missing loader and the hash combiner.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

#include "Atom/Cache.h"
#include "Atom/CacheKeyHash.h"

namespace {

struct Key {
    double time;
    int i;
    int j;
    int seed;
    // time is compared as a double, so 0.0 and -0.0 are equal.
    friend bool operator==(const Key& a, const Key& b) {
        return a.time == b.time && a.i == b.i && a.j == b.j && a.seed == b.seed;
    }
    friend std::size_t hash_value(const Key& k) { return Common::hashFields(k.time, k.i, k.j, k.seed); }
};

// A cache whose loader records every key it computes and writes a value derived from it.
class CacheTest : public testing::Test {
protected:
    void SetUp() override {
        // Records each key and writes valueOf(k). Returning failWith lets a test make the load
        // fail.
        cache.loader = [this](Key k, double* out) {
            loaded.push_back(k);
            *out = k.time * 100 + k.i * 10 + k.j + k.seed * 1000;
            return failWith;
        };
    }
    // For kA {0.5, 1, 0, 3}: 50 + 10 + 0 + 3000 = 3060.
    double valueOf(const Key& k) const { return k.time * 100 + k.i * 10 + k.j + k.seed * 1000; }

    double slot = -1;
    Common::Cache<Key, double> cache{&slot};
    std::vector<Key> loaded;
    int failWith = 0;
};

const Key kA{0.5, 1, 0, 3};
const Key kB{0.5, 2, 0, 3};
const Key kC{0.0, 4, 1, 0};

TEST_F(CacheTest, RepeatedKeyLoadsOnce) {
    ASSERT_EQ(cache.get(kA), 0);
    EXPECT_EQ(slot, valueOf(kA));
    slot = -5;  // a hit answers from the slot without touching it
    ASSERT_EQ(cache.get(kA), 0);
    EXPECT_EQ(slot, -5);
    EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(CacheTest, ReturningToAKeyCopiesItsValueBack) {
    // Six gets over three keys; only the first sight of each key loads.
    for (const Key& k : {kA, kB, kA, kB, kC, kA}) {
        ASSERT_EQ(cache.get(k), 0);
        EXPECT_EQ(slot, valueOf(k));
    }
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_TRUE(loaded[0] == kA);
    EXPECT_TRUE(loaded[1] == kB);
    EXPECT_TRUE(loaded[2] == kC);
}

TEST_F(CacheTest, FixedCacheAnswersEveryKeyWithTheFirstValue) {
    cache.fixed = true;
    ASSERT_EQ(cache.get(kA), 0);
    ASSERT_EQ(cache.get(kB), 0);
    EXPECT_EQ(slot, valueOf(kA));
    EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(CacheTest, NegativeZeroTimeIsTheSameKey) {
    ASSERT_EQ(cache.get(Key{0.0, 1, 2, 3}), 0);
    ASSERT_EQ(cache.get(kB), 0);
    // kB sits in the slot in between, so this hit comes from the stored 0.0 entry.
    ASSERT_EQ(cache.get(Key{-0.0, 1, 2, 3}), 0);
    EXPECT_EQ(loaded.size(), 2u);
    EXPECT_EQ(hash_value(Key{0.0, 1, 2, 3}), hash_value(Key{-0.0, 1, 2, 3}));
}

TEST_F(CacheTest, FailedLoadIsPassedUpAndRetried) {
    ASSERT_EQ(cache.get(kA), 0);
    failWith = 7;
    // The loader's error 7 is passed back unchanged.
    EXPECT_EQ(cache.get(kB), 7);
    failWith = 0;
    // The slot no longer counts as kA's value: kA comes back from the archive.
    ASSERT_EQ(cache.get(kA), 0);
    EXPECT_EQ(slot, valueOf(kA));
    ASSERT_EQ(cache.get(kB), 0);
    EXPECT_EQ(slot, valueOf(kB));
    EXPECT_EQ(loaded.size(), 3u);
}

TEST(Cache, GetWithoutLoaderThrowsBadFunctionCall) {
    int slot = 0;
    Common::Cache<Key, int> cache(&slot);
    EXPECT_THROW(cache.get(kA), std::bad_function_call);
}

TEST(CacheKeyHash, CombinesFieldsInOrder) {
    // Each field is mixed into the running hash in turn, starting from 0; the test rebuilds the
    // expected value by hand.
    const auto step = [](std::uint64_t h, std::uint64_t v) { return h ^ (v + 0x9e3779b9u + (h << 6) + (h >> 2)); };
    const double time = 1.5;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &time, sizeof bits);
    std::uint64_t expected = step(0, bits);
    // An int field is widened to 64 bits with its sign, so -2 becomes 2^64 - 2.
    expected = step(expected, static_cast<std::uint64_t>(-2LL));
    expected = step(expected, 9);
    EXPECT_EQ(Common::hashFields(time, -2, 9), static_cast<std::size_t>(expected));
    // Swapping the order of the fields changes the hash.
    EXPECT_NE(Common::hashFields(9, -2), Common::hashFields(-2, 9));
}

}  // namespace
