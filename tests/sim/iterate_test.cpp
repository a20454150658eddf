// PF Iterate8 on real worker threads: pieces, thread indices, results, abort,
// and pixels independent of the thread count.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "sim/command_scope.h"
#include "sim/thread_pool.h"
#include "support/sim_support.h"

namespace {

using Sim::BitDepth;

// Each test gets the Iterate8 suite v1 from SetUp, and TearDown releases it before
// HostTest::TearDown runs, so the acquire is already matched when the base fixture finishes.
class IterateTest : public TestSupport::HostTest {
protected:
    void SetUp() override { suite = TestSupport::acquire<PF_Iterate8Suite1>(host, kPFIterate8Suite, 1); }
    void TearDown() override {
        TestSupport::release(host, kPFIterate8Suite, 1);
        HostTest::TearDown();
    }
    const PF_Iterate8Suite1* suite = nullptr;
};

// Shared record that piece callbacks fill from whatever threads run them. The mutex guards
// pieceThread, threads and count; arrived is atomic because recordCallTogether reads it outside
// the lock.
struct Calls {
    std::mutex mutex;
    std::vector<std::pair<A_long, A_long>> pieceThread;  // (i, thread index)
    std::set<std::thread::id> threads;
    A_long count = 0;
    std::atomic<int> arrived{0};
};

// Logs one piece under the lock. The count field is overwritten on each call, so after a run it
// holds the n passed to the last piece.
PF_Err recordCall(void* refcon, A_long threadIndex, A_long i, A_long n) {
    auto* calls = static_cast<Calls*>(refcon);
    std::lock_guard<std::mutex> lock(calls->mutex);
    calls->pieceThread.emplace_back(i, threadIndex);
    calls->threads.insert(std::this_thread::get_id());
    calls->count = n;
    return PF_Err_NONE;
}

// Each call waits (a bounded while) until every call of the run has started: they can only all start if they run
// at once, on as many threads (the caller does not take over a worker's share while it is inside its own piece).
PF_Err recordCallTogether(void* refcon, A_long threadIndex, A_long i, A_long n) {
    auto* calls = static_cast<Calls*>(refcon);
    const PF_Err err = recordCall(refcon, threadIndex, i, n);
    ++calls->arrived;
    // The 20-second cap makes a serial run fail the thread checks instead of hanging the test
    // forever.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (calls->arrived.load() < n && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    return err;
}

// With -1 the suite picks the piece count itself, one per thread: for 8 threads, 8 calls all see n
// = 8, the piece indices are 0 to 7 and distinct, and exactly one call carries thread index 0,
// which must be piece 0.
TEST_F(IterateTest, MinusOneGivesOnePiecePerThreadAndOneCallWithThreadZero) {
    for (int threads : {1, 2, 8}) {
        host.setThreadCount(threads);
        Calls calls;
        // With more than one thread, the waiting callback forces all pieces to be in flight
        // together. The count of distinct thread ids checked below therefore proves they ran in
        // parallel.
        ASSERT_EQ(suite->iterate_generic(-1, &calls, threads == 1 ? recordCall : recordCallTogether), PF_Err_NONE);
        EXPECT_EQ(calls.count, threads);
        ASSERT_EQ(calls.pieceThread.size(), static_cast<std::size_t>(threads));
        std::set<A_long> pieces;
        int zeroes = 0;
        for (const auto& [i, t] : calls.pieceThread) {
            pieces.insert(i);
            zeroes += t == 0;
            EXPECT_TRUE(i != 0 || t == 0) << "piece 0 runs as thread 0";
        }
        EXPECT_EQ(pieces.size(), static_cast<std::size_t>(threads));
        EXPECT_EQ(zeroes, 1);
        EXPECT_EQ(calls.threads.size(), static_cast<std::size_t>(threads));  // really in parallel threads
    }
}

TEST_F(IterateTest, OneThreadRunsThePiecesOnTheCallerWithoutWakingAWorker) {
    host.setThreadCount(1);
    // Reversed order runs pieces 3, 2 and 1 first. Thread index 0 still goes only to piece 0,
    // which comes last, even though a single thread runs everything.
    host.setPieceStartOrder(Sim::PieceStartOrder::Reversed);
    Calls calls;
    for (int run = 0; run < 50; ++run) ASSERT_EQ(suite->iterate_generic(4, &calls, recordCall), PF_Err_NONE);
    EXPECT_EQ(calls.threads, std::set<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(host.threads().workerWakes(), 0u);
    // Calls accumulates over all 50 runs (200 entries), so only the first four entries are one
    // run's order.
    const std::vector<std::pair<A_long, A_long>> firstRun(calls.pieceThread.begin(), calls.pieceThread.begin() + 4);
    EXPECT_EQ(firstRun, (std::vector<std::pair<A_long, A_long>>{{3, 1}, {2, 1}, {1, 1}, {0, 0}}));
}

// 10 pieces over 3 threads: exactly one of the ten calls may carry thread index 0, however the
// pieces are shared out.
TEST_F(IterateTest, MorePiecesThanThreadsStillGiveThreadZeroOnce) {
    host.setThreadCount(3);
    Calls calls;
    ASSERT_EQ(suite->iterate_generic(10, &calls, recordCall), PF_Err_NONE);
    EXPECT_EQ(calls.pieceThread.size(), 10u);
    int zeroes = 0;
    for (const auto& pt : calls.pieceThread) zeroes += pt.second == 0;
    EXPECT_EQ(zeroes, 1);
}

// Pieces 3 and 5 fail with different codes, so the result shows which failure the suite kept.
PF_Err failOddPieces(void*, A_long, A_long i, A_long) {
    if (i == 5) return PF_Err_OUT_OF_MEMORY;
    if (i == 3) return PF_Err_INVALID_INDEX;
    return PF_Err_NONE;
}

// Piece 3's INVALID_INDEX must win over piece 5's OUT_OF_MEMORY on 1, 2 or 8 threads, whichever
// piece finishes first.
TEST_F(IterateTest, TheLowestFailingPieceDecides) {
    for (int threads : {1, 2, 8}) {
        host.setThreadCount(threads);
        EXPECT_EQ(suite->iterate_generic(8, nullptr, failOddPieces), PF_Err_INVALID_INDEX) << threads;
    }
}

// -2 and 1 << 30 pieces, or a null callback, are rejected as bad parameters, while 0 pieces is no
// work and no error. A planned IterateGeneric fault returns before any piece runs, which is why
// pieceThread stays empty through every call here.
TEST_F(IterateTest, BadCountsAndFaultsAreErrorsNotWork) {
    Calls calls;
    EXPECT_EQ(suite->iterate_generic(-2, &calls, recordCall), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(suite->iterate_generic(1 << 30, &calls, recordCall), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(suite->iterate_generic(4, &calls, nullptr), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(suite->iterate_generic(0, &calls, recordCall), PF_Err_NONE);
    host.faults().failCall(Sim::Call::IterateGeneric, 1, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(suite->iterate_generic(4, &calls, recordCall), PF_Err_OUT_OF_MEMORY);
    EXPECT_TRUE(calls.pieceThread.empty());
}

PF_Err throwing(void*, A_long, A_long i, A_long) {
    if (i == 1) throw 7;
    return PF_Err_NONE;
}

// The throw from piece 1 must come back as PF_Err_INTERNAL_STRUCT_DAMAGED and be recorded exactly
// once, while the other three pieces return normally.
TEST_F(IterateTest, AnExceptionFromAPieceIsCaughtAndCounted) {
    expectClean = false;  // the escaped exception is the point here
    host.setThreadCount(4);
    EXPECT_EQ(suite->iterate_generic(4, nullptr, throwing), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(host.records().escapedExceptions, 1);
}

struct Nested {
    const PF_Iterate8Suite1* suite;
    std::atomic<int> inner{0};
};

PF_Err inner(void* refcon, A_long, A_long, A_long) {
    ++static_cast<Nested*>(refcon)->inner;
    return PF_Err_NONE;
}

// Each outer piece starts a full three-piece iterate from inside a piece, while every worker may
// be busy with outer pieces.
PF_Err outer(void* refcon, A_long, A_long, A_long) {
    auto* nested = static_cast<Nested*>(refcon);
    return nested->suite->iterate_generic(3, refcon, inner);
}

// Four outer pieces (one per thread) times three inner pieces gives the 12 inner calls. The nested
// calls must all complete rather than wait on busy workers.
TEST_F(IterateTest, IterateInsideAPieceRunsInline) {
    host.setThreadCount(4);
    Nested nested{suite};
    EXPECT_EQ(suite->iterate_generic(-1, &nested, outer), PF_Err_NONE);
    EXPECT_EQ(nested.inner, 12);
}

// A small band filter in the framework's calling pattern: row bands of the
// output, thread 0 polls abort, every pixel depends on its neighbours.
struct BandJob {
    PF_InData* in;
    const PF_EffectWorld* src;
    PF_EffectWorld* dst;
};

// Only the piece running as thread 0 polls abort. If the poll returns an error, that piece writes
// nothing of its band and returns the error.
PF_Err blurBand(void* refcon, A_long threadIndex, A_long i, A_long n) {
    auto* job = static_cast<BandJob*>(refcon);
    if (threadIndex == 0) {
        if (PF_Err err = job->in->inter.abort(job->in->effect_ref)) return err;
    }
    const A_long h = job->dst->height, w = job->dst->width;
    // Bands are rows h*i/n up to h*(i+1)/n. For h = 23 and n = 8, piece 0 gets rows 0 and 1 (23/8
    // = 2), and piece 7 gets rows 20 to 22 (161/8 = 20, 184/8 = 23). The bands are contiguous and
    // cover every row.
    for (A_long y = h * i / n; y < h * (i + 1) / n; ++y) {
        for (A_long x = 0; x < w; ++x) {
            unsigned sum = 0;
            for (A_long dx = -1; dx <= 1; ++dx) {
                // Clamping repeats the edge pixel: at x = 0 the sum is red[0] + red[0] + red[1].
                const A_long sx = std::min(std::max(x + dx, 0), w - 1);
                sum += reinterpret_cast<const PF_Pixel8*>(static_cast<const char*>(job->src->data) +
                                                          y * job->src->rowbytes)[sx].red;
            }
            auto* out = reinterpret_cast<PF_Pixel8*>(static_cast<char*>(job->dst->data) + y * job->dst->rowbytes);
            // PF_Pixel8 is alpha, red, green, blue. Alpha 255 marks a written pixel, and the abort
            // test relies on this. Green and blue keep the low 8 bits of y and x.
            out[x] = {255, static_cast<A_u_char>(sum / 3), static_cast<A_u_char>(y), static_cast<A_u_char>(x)};
        }
    }
    return PF_Err_NONE;
}

// Each pixel reads only the source, so any split into bands must give the same output. The 37 by
// 23 size keeps the bands uneven.
TEST_F(IterateTest, BandsGiveIdenticalPixelsWithAnyThreadCount) {
    const Sim::World src = TestSupport::patternWorld(37, 23, BitDepth::Eight);
    std::vector<Sim::World> results;
    for (int threads : {1, 2, 8}) {
        host.setThreadCount(threads);
        Sim::CommandScope scope(host);
        Sim::World dst(37, 23, BitDepth::Eight);
        BandJob job{scope.inData(), src.def(), dst.def()};
        ASSERT_EQ(suite->iterate_generic(-1, &job, blurBand), PF_Err_NONE);
        EXPECT_TRUE(dst.paddingIntact());
        results.push_back(dst);
    }
    EXPECT_TRUE(TestSupport::samePixels(*results[0].def(), *results[1].def()));
    EXPECT_TRUE(TestSupport::samePixels(*results[0].def(), *results[2].def()));
}

// With 4 threads, -1 gives four bands of 2 rows each. Only piece 0 polls, so abortPolls is 1 and
// only its band stays at alpha 0. Once the abort is cancelled, the same job succeeds.
TEST_F(IterateTest, AnAbortStopsThePieceThatPollsWithTheInterruptCode) {
    host.setThreadCount(4);
    const Sim::World src = TestSupport::patternWorld(8, 8, BitDepth::Eight);
    Sim::CommandScope scope(host);
    Sim::World dst(8, 8, BitDepth::Eight);
    BandJob job{scope.inData(), src.def(), dst.def()};
    host.faults().triggerAbort();
    EXPECT_EQ(suite->iterate_generic(-1, &job, blurBand), PF_Interrupt_CANCEL);
    EXPECT_EQ(dst.at<PF_Pixel8>(0, 0).alpha, 0);    // piece 0 did not run
    EXPECT_EQ(dst.at<PF_Pixel8>(0, 7).alpha, 255);  // the others finished
    EXPECT_EQ(host.faults().abortPolls(), 1);
    host.faults().cancelAbort();
    EXPECT_EQ(suite->iterate_generic(-1, &job, blurBand), PF_Err_NONE);
}

// Two polls pass and the third cancels. The later progress call also reports cancel, so the stop
// stays raised once seen.
TEST_F(IterateTest, AbortCanBeTriggeredAfterSomePolls) {
    Sim::CommandScope scope(host);
    PF_InData* in = scope.inData();
    host.faults().triggerAbort(2);
    EXPECT_EQ(in->inter.abort(in->effect_ref), PF_Err_NONE);
    EXPECT_EQ(in->inter.abort(in->effect_ref), PF_Err_NONE);
    EXPECT_EQ(in->inter.abort(in->effect_ref), PF_Interrupt_CANCEL);
    EXPECT_EQ(in->inter.progress(in->effect_ref, 1, 2), PF_Interrupt_CANCEL);
}

// The AEGP thread count must follow setThreadCount, here 6.
TEST_F(IterateTest, AegpIterateReportsTheThreadCount) {
    auto* aegp = TestSupport::acquire<AEGP_IterateSuite1>(host, kAEGPIterateSuite, 1);
    host.setThreadCount(6);
    A_long threads = 0;
    EXPECT_EQ(aegp->AEGP_GetNumThreads(&threads), A_Err_NONE);
    EXPECT_EQ(threads, 6);
    TestSupport::release(host, kAEGPIterateSuite, 1);
}

}  // namespace
