/*
 * Checks Xorshift and Orvane::shuffle: how a seed enters the four state words, the first two draws
 * and their scaling to uniform, the order shuffle produces for seed 0, that arrays shorter than 2
 * consume no draws, and that the largest possible draw still lands inside the array.
 */
#include "orvane/xorshift.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "orvane/shuffle.h"

namespace {

using Orvane::Xorshift;

TEST(XorshiftTest, SeedZeroStartsFromTheStandardState) {
    const Xorshift random(0);
    EXPECT_EQ(random.x(), 123456789u);
    EXPECT_EQ(random.y(), 362436069u);
    EXPECT_EQ(random.z(), 521288629u);
    EXPECT_EQ(random.w(), 88675123u);
}

// The seed is rotated, not shifted, into y, z and w: for 0x80000001 the top bit wraps round to
// give y the mask 0x180, which a plain left shift would drop.
TEST(XorshiftTest, SeedIsRotatedIntoEachWord) {
    const Xorshift one(1);
    EXPECT_EQ(one.x(), 123456789u ^ 1u);
    EXPECT_EQ(one.y(), 362436069u ^ (1u << 8));
    EXPECT_EQ(one.z(), 521288629u ^ (1u << 24));
    EXPECT_EQ(one.w(), 88675123u ^ (1u << 16));

    const Xorshift high(static_cast<int>(0x80000001u));  // a negative seed is taken as its 32 bits
    EXPECT_EQ(high.y(), 362436069u ^ 0x00000180u);
    EXPECT_EQ(high.z(), 521288629u ^ 0x01800000u);
    EXPECT_EQ(high.w(), 88675123u ^ 0x00018000u);
}

TEST(XorshiftTest, SeedZeroDrawsKnownValues) {
    Xorshift random(0);
    EXPECT_EQ(random.next(), 3701687786u);
    EXPECT_EQ(random.next(), 458299110u);

    Xorshift uniform(0);
    // uniform divides by 2³² − 1, so the largest draw maps to exactly 1.
    EXPECT_EQ(uniform.uniform(), 3701687786u / 4294967295.0);
}

TEST(ShuffleTest, SeedZeroShufflesKnownOrder) {
    std::vector<int> values = {0, 1, 2, 3};
    Xorshift random(0);
    Orvane::shuffle(values.data(), 4, random);
    EXPECT_EQ(values, (std::vector<int>{1, 3, 2, 0}));
}

TEST(ShuffleTest, ShortArraysDrawNothing) {
    for (int n : {0, 1, -5}) {
        std::vector<int> values = {7};
        Xorshift random(3);
        Orvane::shuffle(values.data(), n, random);
        // A fresh generator with the same seed shows that no draw was taken for lengths 0, 1 or
        // −5.
        EXPECT_EQ(values, std::vector<int>{7});
        Xorshift fresh(3);
        EXPECT_EQ(random.next(), fresh.next()) << "length " << n;
    }
}

// The largest draw maps to n by the scaling formula; it must land on the last element.
struct LargestDraws {
    // The stub offers only next(), so shuffle must accept any generator type that has that member.
    static constexpr std::uint32_t maximum = 0xFFFFFFFFu;
    std::uint32_t next() { return maximum; }
};

TEST(ShuffleTest, LargestDrawStaysInsideTheArray) {
    std::vector<int> values = {0, 1, 2};
    LargestDraws random;
    Orvane::shuffle(values.data(), 3, random);
    // An index equal to n would read past the end; the expected order is the one produced when
    // every pick lands on the last candidate.
    EXPECT_EQ(values, (std::vector<int>{2, 0, 1}));
}

}  // namespace
