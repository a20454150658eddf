#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include "Atom/RepeaterOrder.h"
#include "Common/FrameTables.h"
#include "pf_effect.h"
#include "orvane/shuffle.h"
#include "orvane/xorshift.h"

namespace {

std::vector<int> mapped(int n, const Common::OrderParameters& order, Common::RandomOrderTables& tables) {
    std::function<int(int)> f;
    EXPECT_EQ(Common::orderFunction(n, order, tables, {}, f), 0);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(f(i));
    return out;
}

std::vector<int> randomTable(int n, int seed) {
    std::vector<int> table;
    EXPECT_EQ(Common::randomOrderTable(n, seed, {}, table), 0);
    return table;
}

std::shared_ptr<const std::vector<int>> get(Common::RandomOrderTables& tables, int n, int seed) {
    std::shared_ptr<const std::vector<int>> table;
    EXPECT_EQ(tables.get(n, seed, {}, table), 0);
    return table;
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
        EXPECT_EQ(randomTable(3, seed), expected) << seed;
    }
    EXPECT_TRUE(randomTable(0, 1).empty());
    EXPECT_TRUE(randomTable(-5, 1).empty());
}

// What a walk's tables hold together: an entry a copy of each Random order of more than one copy, once for the
// orders that share their (count, seed).
TEST(RepeaterOrders, TableEntriesCountEachTableBuiltOnce) {
    using Common::randomTableEntries;
    const Common::OrderParameters normal{1, 0}, inverse{2, 0}, random{3, 0}, reseeded{3, 5};
    const struct {
        const char* name;
        unsigned long long expected, counted;
    } cases[] = {
        {"None", 0, randomTableEntries({})},
        {"NormalAndInverse", 0, randomTableEntries({{100, normal}, {100, inverse}, {7, {0, 0}}, {7, {4, 0}}})},
        {"OneRandom", 100, randomTableEntries({{100, random}, {10, normal}})},
        {"OneCopyShufflesToItself", 0, randomTableEntries({{1, random}, {0, random}, {-3, random}})},
        {"EachAxis", 100 + 10 + 10, randomTableEntries({{100, random}, {10, random}, {10, reseeded}, {1, random}})},
        {"SharedCountAndSeed", 100 + 10, randomTableEntries({{100, random}, {10, random}, {10, random}, {100, random}})},
        {"PastAnInt", 2ULL * INT_MAX, randomTableEntries({{INT_MAX, random}, {INT_MAX, reseeded}})},
    };
    for (const auto& c : cases) EXPECT_EQ(c.counted, c.expected) << c.name;
}

// Built in chunks across their edges, a table is the one shuffle of the whole, and each chunk of the filling and
// of the shuffle spends its share of the abort budget.
TEST(RepeaterOrders, ChunksMakeTheWholeShuffleAndSpendTheBudget) {
    const int n = 2 * Common::kOrderChunk + 3;
    std::vector<int> whole(static_cast<std::size_t>(n));
    std::iota(whole.begin(), whole.end(), 0);
    Orvane::Xorshift random(17);
    Orvane::shuffle(whole.data(), n, random);
    std::vector<std::int64_t> spent;
    std::vector<int> table;
    EXPECT_EQ(Common::randomOrderTable(n, 17, [&](std::int64_t units) { spent.push_back(units); return 0; }, table),
              0);
    EXPECT_EQ(table, whole);
    EXPECT_EQ(spent, std::vector<std::int64_t>(6, Common::kOrderChunkUnits));
}

// The abort stops the build at the chunk it answers, and the unfinished table is not kept.
TEST(RepeaterOrders, AnAbortStopsTheBuildAndKeepsNothing) {
    constexpr int kCancel = 7;
    const int n = 5 * Common::kOrderChunk;
    Common::RandomOrderTables tables;
    int calls = 0;
    std::shared_ptr<const std::vector<int>> table;
    EXPECT_EQ(tables.get(n, 4, [&](std::int64_t) { return ++calls == 3 ? kCancel : 0; }, table), kCancel);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(table, nullptr);
    std::function<int(int)> order;
    calls = 0;
    EXPECT_EQ(Common::orderFunction(n, {3, 4}, tables, [&](std::int64_t) { return ++calls == 8 ? kCancel : 0; },
                                    order),
              kCancel);
    EXPECT_EQ(calls, 8);
    EXPECT_EQ(*get(tables, n, 4), randomTable(n, 4));
}

// Tables are built once per (count, seed) and only the most recent few are kept.
TEST(RepeaterOrders, TablesAreReusedAndBounded) {
    Common::RandomOrderTables tables;
    const auto a = get(tables, 50, 1);
    EXPECT_EQ(get(tables, 50, 1), a);
    const auto b = get(tables, 50, 2);
    const auto c = get(tables, 60, 1);
    EXPECT_EQ(get(tables, 50, 1), a);
    EXPECT_EQ(get(tables, 50, 2), b);
    EXPECT_EQ(get(tables, 60, 1), c);
    get(tables, 70, 1);  // a fourth pair evicts the oldest
    EXPECT_NE(get(tables, 50, 1), a);
    EXPECT_EQ(*get(tables, 50, 1), *a);
}

// With every place taken, the oldest table is let go before a new one is built, so no more are held meanwhile.
TEST(RepeaterOrders, TheOldestTableGoesBeforeANewOneIsBuilt) {
    Common::RandomOrderTables tables;
    const std::weak_ptr<const std::vector<int>> oldest = get(tables, 50, 1);
    get(tables, 50, 2);
    get(tables, 50, 3);
    ASSERT_FALSE(oldest.expired());
    bool heldWhileBuilding = false;
    std::shared_ptr<const std::vector<int>> table;
    const auto work = [&](std::int64_t) {
        heldWhileBuilding = heldWhileBuilding || !oldest.expired();
        return 0;
    };
    EXPECT_EQ(tables.get(50, 4, work, table), 0);
    EXPECT_FALSE(heldWhileBuilding);
    EXPECT_EQ(*table, randomTable(50, 4));
}

}  // namespace

// Walks admitted toward a frame's bound of 100 entries: each beside the walks it runs inside, none beside those
// that ended; refused with the bound's reason.
TEST(FrameTables, AWalkIsAdmittedBesideTheWalksAroundIt) {
    const struct {
        const char* name;
        unsigned long long outer, inner;
        bool innerAdmitted;
    } cases[] = {
        {"Apart", 60, 40, true},
        {"PastTheBound", 60, 41, false},
        {"NoneOuter", 0, 100, true},
        {"PastAnInt", 1, 2ULL * INT_MAX, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Common::FrameTables frame(100);
        {
            Common::FrameTables::Walk outer(&frame);
            ASSERT_EQ(outer.admit(c.outer, "Repeater Atom"), 0);
            Common::FrameTables::Walk inner(&frame);
            EXPECT_EQ(inner.admit(c.inner, "Circle Atom"), c.innerAdmitted ? 0 : PF_Err_OUT_OF_MEMORY);
        }
        Common::FrameTables::Walk after(&frame);
        EXPECT_EQ(after.admit(100, "Circle Atom"), 0);
    }
    Common::FrameTables::Walk unbounded(nullptr);
    EXPECT_EQ(unbounded.admit(ULLONG_MAX, "Circle Atom"), 0);
}

// Tables counted in a frame's bound of 100 entries: kept tables that no walk holds give way, those of other
// repeaters too, before a new table would pass it; a table counts until its last holder lets go of it.
TEST(FrameTables, KeptTablesGiveWayToANewOne) {
    const auto frame = std::make_shared<Common::FrameTables>(100);
    Common::RandomOrderTables first, second;
    first.countIn(frame);
    second.countIn(frame);
    const std::weak_ptr<const std::vector<int>> idle = get(first, 60, 1);
    const auto held = get(first, 30, 1);
    EXPECT_EQ(frame->held(), 90u);
    const auto built = get(second, 60, 2);  // the idle 60 give way, the held 30 stay
    EXPECT_TRUE(idle.expired());
    EXPECT_EQ(frame->held(), 90u);
    EXPECT_EQ(*get(first, 30, 1), *held);
    EXPECT_EQ(get(first, 30, 1), held);  // still kept
    const auto past = get(second, 20, 3);  // nothing idle is left to give way
    EXPECT_EQ(frame->held(), 110u);
    EXPECT_EQ(*past, randomTable(20, 3));
}

TEST(FrameTables, ATableCountsUntilItsLastHolderLetsGo) {
    const auto frame = std::make_shared<Common::FrameTables>(1000);
    {
        Common::RandomOrderTables tables;
        tables.countIn(frame);
        const auto oldest = get(tables, 50, 1);
        for (int seed = 2; seed <= 4; ++seed) get(tables, 50, seed);  // the oldest is no longer kept
        EXPECT_EQ(frame->held(), 4u * 50);
        const std::weak_ptr<const std::vector<int>> evicted = oldest;
        EXPECT_FALSE(evicted.expired());
    }
    EXPECT_EQ(frame->held(), 0u);
}
