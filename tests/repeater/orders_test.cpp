#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "Atom/RepeaterOrder.h"
#include "orvane/xorshift.h"

namespace {

std::vector<int> mapped(int n, const Common::OrderParameters& order, Common::RandomOrderTables& tables) {
    const auto f = Common::orderFunction(n, order, tables);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(f(i));
    return out;
}

TEST(RepeaterOrders, NormalInverseAndOutOfRangeModes) {
    Common::RandomOrderTables tables;
    EXPECT_EQ(mapped(4, {1, 0}, tables), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(mapped(4, {2, 0}, tables), (std::vector<int>{3, 2, 1, 0}));
    for (int mode : {0, 4, -1}) EXPECT_EQ(mapped(4, {mode, 9}, tables), (std::vector<int>{0, 1, 2, 3})) << mode;
}

TEST(RepeaterOrders, RandomIsASeededPermutation) {
    Common::RandomOrderTables tables;
    for (int seed : {0, 1, 42, -7, 1000000}) {
        const std::vector<int> first = mapped(100, {3, seed}, tables);
        std::vector<int> sorted = first;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> identity(100);
        std::iota(identity.begin(), identity.end(), 0);
        EXPECT_EQ(sorted, identity) << seed;
        EXPECT_NE(first, identity) << seed;
        Common::RandomOrderTables fresh;
        EXPECT_EQ(mapped(100, {3, seed}, fresh), first) << seed;
    }
    EXPECT_NE(mapped(100, {3, 1}, tables), mapped(100, {3, 2}, tables));
    EXPECT_EQ(mapped(1, {3, 5}, tables), (std::vector<int>{0}));
}

// Each position swaps with a position drawn from the whole table (not only the ones after it);
// the draw that reaches n stays at n - 1.
TEST(RepeaterOrders, BiasedShuffleDrawsFromTheWholeTable) {
    for (int seed : {0, 3, 99}) {
        Orvane::Xorshift random(seed);
        std::vector<int> expected = {0, 1, 2};
        for (int p = 0; p < 3; ++p) {
            const int q = std::min(int(random.next() / 4294967295.0 * 3), 2);
            std::swap(expected[std::size_t(p)], expected[std::size_t(q)]);
        }
        EXPECT_EQ(Common::randomOrderTable(3, seed), expected) << seed;
    }
    EXPECT_TRUE(Common::randomOrderTable(0, 1).empty());
    EXPECT_TRUE(Common::randomOrderTable(-5, 1).empty());
}

// Tables are built once per (count, seed) and only the most recent few are kept.
TEST(RepeaterOrders, TablesAreReusedAndBounded) {
    Common::RandomOrderTables tables;
    const auto a = tables.get(50, 1);
    EXPECT_EQ(tables.get(50, 1), a);
    const auto b = tables.get(50, 2);
    const auto c = tables.get(60, 1);
    EXPECT_EQ(tables.get(50, 1), a);
    EXPECT_EQ(tables.get(50, 2), b);
    EXPECT_EQ(tables.get(60, 1), c);
    tables.get(70, 1);  // a fourth pair evicts the oldest
    EXPECT_NE(tables.get(50, 1), a);
    EXPECT_EQ(*tables.get(50, 1), *a);
}

}  // namespace
