// The simulated host's start order of iterate pieces: each piece starts only after those before it in the chosen
// order have started, while the thread each piece runs on stays the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <numeric>
#include <vector>

#include "sim/thread_pool.h"

namespace {

struct Start {
    int piece;
    int threadIndex;
};

std::vector<Start> startsOf(Sim::ThreadPool& pool, int pieces) {
    std::mutex mutex;
    std::vector<Start> starts;
    pool.run(pieces, [&](int piece, int threadIndex) {
        std::lock_guard<std::mutex> lock(mutex);
        starts.push_back({piece, threadIndex});
    });
    return starts;
}

std::vector<int> piecesOf(const std::vector<Start>& starts) {
    std::vector<int> pieces;
    for (const Start& s : starts) pieces.push_back(s.piece);
    return pieces;
}

// The pieces each thread ran, in its order: thread 0 runs piece 0, thread t of a pool of three the pieces
// 1 + (t - 1) + 2k. Across threads, starts are ordered too, but a piece may note its start after a later one.
std::map<int, std::vector<int>> byThread(const std::vector<Start>& starts) {
    std::map<int, std::vector<int>> pieces;
    for (const Start& s : starts) pieces[s.threadIndex].push_back(s.piece);
    return pieces;
}

using Threads = std::map<int, std::vector<int>>;

TEST(PieceStartOrder, EachThreadStartsItsPiecesInTheChosenOrder) {
    Sim::ThreadPool pool(3);
    EXPECT_EQ(byThread(startsOf(pool, 7)), (Threads{{0, {0}}, {1, {1, 3, 5}}, {2, {2, 4, 6}}}));
    pool.setStartOrder(Sim::PieceStartOrder::Reversed);
    EXPECT_EQ(byThread(startsOf(pool, 7)), (Threads{{0, {0}}, {1, {5, 3, 1}}, {2, {6, 4, 2}}}));

    pool.setStartOrder(Sim::PieceStartOrder::Shuffled, 42);
    const std::vector<Start> shuffled = startsOf(pool, 9);
    EXPECT_EQ(byThread(startsOf(pool, 9)), byThread(shuffled));  // the same for the same seed
    std::vector<int> pieces = piecesOf(shuffled);
    std::sort(pieces.begin(), pieces.end());
    std::vector<int> all(9);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(pieces, all);
    const Threads inOrder{{0, {0}}, {1, {1, 3, 5, 7}}, {2, {2, 4, 6, 8}}};
    EXPECT_NE(byThread(shuffled), inOrder);
}

TEST(PieceStartOrder, ARunInsideARunExecutesInlineInTheChosenOrder) {
    Sim::ThreadPool pool(2);
    pool.setStartOrder(Sim::PieceStartOrder::Reversed);
    std::vector<Start> inner;
    pool.run(1, [&](int, int) { inner = startsOf(pool, 4); });
    EXPECT_EQ(piecesOf(inner), (std::vector<int>{3, 2, 1, 0}));
    for (const Start& s : inner) EXPECT_EQ(s.threadIndex, s.piece == 0 ? 0 : 1);
}

}  // namespace
