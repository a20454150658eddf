/*
 * Tests how a filter splits a world into bands and how the iteration helpers run pieces on host
 * threads. RecordingFilter overrides the three depth leaves to append the depth, band and first
 * flag to the Calls object passed as the filter's params. FilterTest::run calls filter(i, n) for
 * each piece on the calling thread, in order, and returns that record. Bands follow the output
 * when there is one and the input otherwise, split into rows or columns. The iterate tests call
 * iterate_generic_func directly to check abort polling, how exceptions become error codes, and
 * workers that return nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

#include "orvane/filter/filter.h"
#include "orvane/filter/iterate.h"
#include "sim/command_scope.h"
#include "sim/host.h"

namespace {

using Orvane::Bpc;
using Orvane::Rect;

struct Call {
    int depth;  // 8, 16 or 32
    // The rectangle the leaf was asked to fill; first is true only for piece 0.
    Rect<int> band;
    bool first;
};

// The filter's params type; its list holds the leaf calls in order.
struct Calls {
    std::vector<Call> list;
};

// Records which leaf each piece reaches, with its band.
class RecordingFilter : public Orvane::Filter::Filter<Calls> {
public:
    using Filter::Filter;
    PF_Err filter8(const Rect<int>& band, bool first) override { return record(8, band, first); }
    PF_Err filter16(const Rect<int>& band, bool first) override { return record(16, band, first); }
    PF_Err filter32(const Rect<int>& band, bool first) override { return record(32, band, first); }

private:
    PF_Err record(int depth, const Rect<int>& band, bool first) {
        // params points at the Calls object given to the constructor.
        params->list.push_back({depth, band, first});
        return PF_Err_NONE;
    }
};

class FilterTest : public testing::Test {
protected:
    // Builds a new filter on every call and expects each piece to return PF_Err_NONE.
    std::vector<Call> run(Bpc bpc, PF_LayerDef* input, PF_LayerDef* output, int n,
                          Orvane::Filter::Split split = Orvane::Filter::Split::Rows) {
        Calls calls;
        RecordingFilter filter(scope.inData(), suites, bpc, input, output, &calls, split);
        for (int i = 0; i < n; ++i) EXPECT_EQ(filter.filter(i, n), PF_Err_NONE);
        return calls.list;
    }

    // Sets only width and height, which is all the band arithmetic reads.
    static PF_LayerDef sized(int width, int height) {
        PF_LayerDef world{};
        world.width = width;
        world.height = height;
        return world;
    }

    Sim::Host host;
    Sim::CommandScope scope{host};
    AEGP_SuiteHandler suites{scope.inData()->pica_basicP};
};

TEST_F(FilterTest, RowBandsAreDisjointAndCoverTheOutput) {
    // Because an output is present, bands follow its 7 x 10 size and the 100 x 100 input is
    // ignored.
    PF_LayerDef output = sized(7, 10);
    PF_LayerDef input = sized(100, 100);
    const std::vector<Call> calls = run(Bpc::Bits8, &input, &output, 4);
    // 10 rows in 4 pieces: edges fall at floor(10 * i / 4), which gives 0, 2, 5, 7 and 10.
    const std::vector<Rect<int>> expected = {{0, 0, 7, 2}, {0, 2, 7, 5}, {0, 5, 7, 7}, {0, 7, 7, 10}};
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].band, expected[i]) << i;
        EXPECT_EQ(calls[i].first, i == 0);
        EXPECT_EQ(calls[i].depth, 8);
    }
}

TEST_F(FilterTest, ColumnBandsCutTheInputWhenThereIsNoOutput) {
    PF_LayerDef input = sized(10, 3);
    const std::vector<Call> calls = run(Bpc::Float32, &input, nullptr, 3, Orvane::Filter::Split::Columns);
    // 10 columns in 3 pieces: edges at floor(10 * i / 3), which gives 0, 3, 6 and 10.
    const std::vector<Rect<int>> expected = {{0, 0, 3, 3}, {3, 0, 6, 3}, {6, 0, 10, 3}};
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].band, expected[i]) << i;
        EXPECT_EQ(calls[i].depth, 32);
    }
}

TEST_F(FilterTest, OnePieceIsTheWholeWorldAndSurplusPiecesGetEmptyBands) {
    PF_LayerDef output = sized(5, 2);
    const std::vector<Call> whole = run(Bpc::Bits16, nullptr, &output, 1);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].band, Rect<int>(0, 0, 5, 2));
    EXPECT_TRUE(whole[0].first);
    EXPECT_EQ(whole[0].depth, 16);

    // 2 rows in 5 pieces: edges 0, 0, 0, 1, 1, 2, so three bands, the first among them, are empty.
    const std::vector<Call> many = run(Bpc::Bits8, nullptr, &output, 5);
    ASSERT_EQ(many.size(), 5u);  // the leaf is called for the empty bands too
    int rows = 0;
    for (const Call& c : many) rows += c.band.height();
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(many[0].band.isEmpty());
}

TEST_F(FilterTest, NoWorldOrAnUnknownDepthCallsNoLeaf) {
    PF_LayerDef output = sized(4, 4);
    EXPECT_TRUE(run(Bpc::Bits8, nullptr, nullptr, 2).empty());
    // Depth value 3 matches no leaf.
    EXPECT_TRUE(run(static_cast<Bpc>(3), nullptr, &output, 2).empty());
    // With zero pieces the filter is never called at all.
    EXPECT_TRUE(run(Bpc::Bits8, nullptr, &output, 0).empty());
}

TEST_F(FilterTest, HugeWorldsSplitWithoutOverflow) {
    // 2^30 rows times piece index 7 exceeds a 32-bit int, so a correct split must compute the
    // edges in a wider type; piece 4 must start at exactly 2^29.
    PF_LayerDef output = sized(1, 1 << 30);
    const std::vector<Call> calls = run(Bpc::Bits8, nullptr, &output, 8);
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[7].band.bottom, 1 << 30);
    EXPECT_EQ(calls[4].band.top, 1 << 29);
}

TEST_F(FilterTest, ThreadZeroPollsTheAbortAndSkipsItsPiece) {
    PF_LayerDef output = sized(2, 2);
    Calls calls;
    RecordingFilter filter(scope.inData(), suites, Bpc::Bits8, nullptr, &output, &calls);
    // Sets pollAbort to true, passes the in data, and names the filter to run.
    Orvane::IterationRecord<RecordingFilter> record{true, scope.inData(), &filter};
    // The next abort poll reports a cancel.
    host.faults().triggerAbort();
    // The arguments are the thread index, the piece index and the piece count; thread 0 polls,
    // sees the cancel and skips its piece.
    EXPECT_EQ(Orvane::iterate_generic_func<RecordingFilter>(&record, 0, 0, 2), PF_Interrupt_CANCEL);
    EXPECT_TRUE(calls.list.empty());
    // Thread 1 never polls, so it runs its piece and the poll count stays at 1.
    EXPECT_EQ(Orvane::iterate_generic_func<RecordingFilter>(&record, 1, 1, 2), PF_Err_NONE);
    EXPECT_EQ(calls.list.size(), 1u);
    EXPECT_EQ(host.faults().abortPolls(), 1);

    // With polling off, thread 0 runs its piece without asking the host.
    record.pollAbort = false;
    EXPECT_EQ(Orvane::iterate_generic_func<RecordingFilter>(&record, 0, 0, 2), PF_Err_NONE);
    EXPECT_EQ(host.faults().abortPolls(), 1);
}

TEST_F(FilterTest, WorkersRunTheirPieceAndNothingEscapesAThread) {
    struct Case {
        const char* what;
        std::function<PF_Err(int, int)> worker;
        PF_Err expected;
    };
    // A returned value passes through unchanged (1 * 10 + 3 = 13), a thrown int becomes the error,
    // bad_alloc becomes out of memory, and any other exception becomes internal struct damaged.
    const Case cases[] = {
        {"result", [](int i, int n) { return i * 10 + n; }, 13},
        {"integer", [](int, int) -> PF_Err { throw 42; }, 42},
        {"allocation", [](int, int) -> PF_Err { throw std::bad_alloc(); }, PF_Err_OUT_OF_MEMORY},
        {"other", [](int, int) -> PF_Err { throw std::runtime_error("x"); }, PF_Err_INTERNAL_STRUCT_DAMAGED},
    };
    for (const Case& c : cases) {
        auto worker = c.worker;
        Orvane::IterationRecord<decltype(worker)> record{true, scope.inData(), &worker};
        EXPECT_EQ(Orvane::iterate_generic_func<decltype(worker)>(&record, 1, 1, 3), c.expected) << c.what;
    }

    int seen = -1;
    // A worker returning void counts as success.
    auto silent = [&](int i, int) { seen = i; };
    Orvane::IterationRecord<decltype(silent)> record{true, scope.inData(), &silent};
    // On thread 0, piece 2, the worker sees the piece index 2, not the thread index.
    EXPECT_EQ(Orvane::iterate_generic_func<decltype(silent)>(&record, 0, 2, 3), PF_Err_NONE);
    EXPECT_EQ(seen, 2);
}

TEST_F(FilterTest, HostThreadsRunEveryPieceOnce) {
    for (int threads : {1, 3, 8}) {
        // The host splits the work into one piece per thread, so n equals the thread count.
        host.setThreadCount(threads);
        std::vector<int> runs(threads, 0);
        int pieces = 0;
        // Counting runs per piece index shows that each piece runs exactly once.
        auto worker = [&](int i, int n) {
            ++runs[i];
            if (i == 0) pieces = n;
        };
        EXPECT_EQ(Orvane::iterateOnHostThreads(suites, scope.inData(), worker), PF_Err_NONE);
        EXPECT_EQ(pieces, threads);
        EXPECT_EQ(runs, std::vector<int>(threads, 1));
    }
}

}  // namespace
