// The host's worker pool directly: which thread index each piece gets, the order in which a thread starts its
// pieces, inline runs (one thread, nested runs) and that a one-thread pool wakes no worker.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "sim/thread_pool.h"

namespace {

using Sim::PieceStartOrder;
using Sim::ThreadPool;

// The piece number, the thread index passed with it, and the thread that actually ran it.
struct Started {
    int piece, threadIndex;
    std::thread::id thread;
};

std::vector<Started> runAll(ThreadPool& pool, int n) {
    std::mutex mutex;
    std::vector<Started> started;
    // Pieces may run on several threads at once, so each record is appended under the mutex.
    pool.run(n, [&](int piece, int threadIndex) {
        std::lock_guard<std::mutex> lock(mutex);
        started.push_back({piece, threadIndex, std::this_thread::get_id()});
    });
    return started;
}

// Keeps the order in which pieces started, which the start-order tests rely on.
std::vector<int> piecesOf(const std::vector<Started>& started, int threadIndex) {
    std::vector<int> pieces;
    for (const Started& s : started) {
        if (s.threadIndex == threadIndex) pieces.push_back(s.piece);
    }
    return pieces;
}

// Even with one thread, piece 0 gets index 0 and every other piece gets index 1, all on the
// calling thread, and no worker is ever woken.
TEST(ThreadPool, OneThreadRunsEveryPieceInlineAndWakesNoWorker) {
    ThreadPool pool(1);
    for (int run = 0; run < 100; ++run) {
        for (const Started& s : runAll(pool, 7)) {
            EXPECT_EQ(s.thread, std::this_thread::get_id());
            EXPECT_EQ(s.threadIndex, s.piece == 0 ? 0 : 1);
        }
    }
    EXPECT_EQ(pool.workerWakes(), 0u);
}

// workerWakes accumulates across runs: 0 after one piece, 2 more for three pieces, and 3 more for
// nine pieces (total 5).
TEST(ThreadPool, WorkersTakeUpOnlyRunsWithPiecesForThem) {
    ThreadPool pool(4);
    runAll(pool, 1);  // piece 0 alone stays on the caller
    EXPECT_EQ(pool.workerWakes(), 0u);
    runAll(pool, 3);
    EXPECT_EQ(pool.workerWakes(), 2u);
    runAll(pool, 9);
    EXPECT_EQ(pool.workerWakes(), 5u);
}

// With three threads, index 0 gets only piece 0. Odd pieces go to index 1 and even nonzero pieces
// to index 2. Sorting removes the start order, so only the assignment is compared.
TEST(ThreadPool, PiecesKeepTheirThreadIndexWhateverTheStartOrder) {
    for (PieceStartOrder order : {PieceStartOrder::InOrder, PieceStartOrder::Reversed, PieceStartOrder::Shuffled}) {
        ThreadPool pool(3);
        pool.setStartOrder(order, 11);
        const auto started = runAll(pool, 8);
        EXPECT_EQ(piecesOf(started, 0), std::vector<int>{0});
        std::vector<int> first = piecesOf(started, 1), second = piecesOf(started, 2);
        std::sort(first.begin(), first.end());
        std::sort(second.begin(), second.end());
        EXPECT_EQ(first, (std::vector<int>{1, 3, 5, 7}));
        EXPECT_EQ(second, (std::vector<int>{2, 4, 6}));
    }
}

// Reversed makes each index start its own pieces from the highest down.
TEST(ThreadPool, EachThreadStartsItsPiecesInTheChosenOrder) {
    ThreadPool pool(3);
    pool.setStartOrder(PieceStartOrder::Reversed);
    const auto started = runAll(pool, 8);
    EXPECT_EQ(piecesOf(started, 1), (std::vector<int>{7, 5, 3, 1}));
    EXPECT_EQ(piecesOf(started, 2), (std::vector<int>{6, 4, 2}));
}

// A one-thread pool starts every piece on the caller, so the recorded order is exactly the start
// order.
std::vector<int> inlineOrder(PieceStartOrder order, unsigned seed, int n) {
    ThreadPool pool(1);
    pool.setStartOrder(order, seed);
    std::vector<int> pieces;
    for (const Started& s : runAll(pool, n)) pieces.push_back(s.piece);
    return pieces;
}

TEST(ThreadPool, AnInlineRunStartsPiecesInTheChosenOrder) {
    EXPECT_EQ(inlineOrder(PieceStartOrder::InOrder, 0, 5), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(inlineOrder(PieceStartOrder::Reversed, 0, 5), (std::vector<int>{4, 3, 2, 1, 0}));
    const std::vector<int> shuffled = inlineOrder(PieceStartOrder::Shuffled, 3, 40);
    EXPECT_EQ(inlineOrder(PieceStartOrder::Shuffled, 3, 40), shuffled) << "the same seed, the same order";
    EXPECT_NE(inlineOrder(PieceStartOrder::Shuffled, 4, 40), shuffled);
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, inlineOrder(PieceStartOrder::InOrder, 0, 40)) << "every piece exactly once";
}

// Each of four outer pieces starts a three-piece run, 4 x 3 = 12 nested pieces. All of them must
// stay on their outer piece's thread and use the 0-then-1 index rule.
TEST(ThreadPool, ANestedRunExecutesInlineOnTheCurrentThread) {
    ThreadPool pool(4);
    std::mutex mutex;
    int nestedOnOtherThreads = 0, nestedPieces = 0;
    pool.run(4, [&](int, int) {
        const auto outer = std::this_thread::get_id();
        pool.run(3, [&](int piece, int threadIndex) {
            std::lock_guard<std::mutex> lock(mutex);
            ++nestedPieces;
            nestedOnOtherThreads += std::this_thread::get_id() != outer;
            EXPECT_EQ(threadIndex, piece == 0 ? 0 : 1);
        });
    });
    EXPECT_EQ(nestedPieces, 12);
    EXPECT_EQ(nestedOnOtherThreads, 0);
}

// Each slot is touched only by its own piece, and each must reach exactly 2000, so across repeated
// runs no piece is skipped or repeated.
TEST(ThreadPool, ManyRunsInARowEachRunEveryPieceOnce) {
    ThreadPool pool(8);
    std::vector<int> counts(13, 0);
    for (int run = 0; run < 2000; ++run) {
        pool.run(13, [&](int piece, int) { ++counts[piece]; });
    }
    for (int c : counts) EXPECT_EQ(c, 2000);
}

// Whoever runs a worker's share (the worker, or the caller once through its own pieces) runs it alone and as that
// worker: pieces of one thread index never overlap, and only index 0 counts as the calling thread.
TEST(ThreadPool, APieceRunsAsItsThreadIndexAndNoIndexRunsTwiceAtOnce) {
    // active[i] counts pieces currently running as index i, so an increment that finds a nonzero
    // value is an overlap. wrongSide counts pieces where onWorkerThread disagrees with threadIndex
    // != 0.
    constexpr int kThreads = 4;
    ThreadPool pool(kThreads);
    std::atomic<int> active[kThreads] = {};
    std::atomic<int> overlaps{0}, wrongSide{0};
    for (int run = 0; run < 300; ++run) {
        pool.run(11, [&](int piece, int threadIndex) {
            if (active[threadIndex]++ != 0) ++overlaps;
            if (ThreadPool::onWorkerThread() != (threadIndex != 0)) ++wrongSide;
            // Uneven pieces, so that some shares are still unclaimed when the caller is done with its own.
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds((piece * 7 + run) % 23);
            while (std::chrono::steady_clock::now() < until) {
            }
            --active[threadIndex];
        });
    }
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(wrongSide.load(), 0);
}

}  // namespace
