// "PF Iterate8 Suite" 1 on the host's worker threads, and "AEGP Iterate Suite" 1.
#include <mutex>

#include "sim/host.h"
#include "sim/internal/suites.h"
#include "sim/thread_pool.h"

namespace Sim {

namespace {

// More pieces than this is a plug-in bug, not work: refuse rather than allocate.
constexpr A_long kMaxPieces = 1 << 20;

PF_Err iterateGeneric(A_long iterations, void* refcon, PF_IterateGenericFunc fn) {
    Host* host = Host::active();
    if (!host || !fn) return PF_Err_BAD_CALLBACK_PARAM;
    if (auto err = host->faults().onCall(Call::IterateGeneric)) return *err;
    ThreadPool& pool = host->threads();
    const A_long n = iterations == -1 ? pool.threadCount() : iterations;
    if (n < 0 || n > kMaxPieces) return PF_Err_BAD_CALLBACK_PARAM;
    // The lowest failing piece decides, so the result does not depend on timing. Failures are rare: only they lock.
    struct Outcome {
        std::mutex mutex;
        A_long firstFailed = kMaxPieces;
        PF_Err err = PF_Err_NONE;
        void fail(A_long piece, PF_Err pieceErr) {
            std::lock_guard<std::mutex> lock(mutex);
            if (piece < firstFailed) firstFailed = piece, err = pieceErr;
        }
    } outcome;
    const auto runPiece = [&](int i, int threadIndex) {
        IteratePieceScope piece;
        try {
            if (const PF_Err err = fn(refcon, threadIndex, i, n)) outcome.fail(i, err);
        } catch (...) {
            {
                std::lock_guard<std::mutex> lock(host->records().mutex);
                ++host->records().escapedExceptions;
            }
            outcome.fail(i, PF_Err_INTERNAL_STRUCT_DAMAGED);
        }
    };
    // One reference fits the function's own storage: no allocation per run.
    pool.run(n, [&runPiece](int i, int threadIndex) { runPiece(i, threadIndex); });
    return outcome.err;
}

A_Err getNumThreads(A_long* count) {
    Host* host = Host::active();
    if (!host || !count) return A_Err_PARAMETER;
    *count = host->settings().threadCount;
    return A_Err_NONE;
}

const PF_Iterate8Suite1 kIterate8Suite1 = {iterateGeneric};
const AEGP_IterateSuite1 kIterateSuite1 = {getNumThreads};

}  // namespace

void addIterateSuites(SuiteRegistry& registry) {
    registry.add(kPFIterate8Suite, kPFIterate8SuiteVersion1, &kIterate8Suite1);
    registry.add(kAEGPIterateSuite, kAEGPIterateSuiteVersion1, &kIterateSuite1);
}

}  // namespace Sim
