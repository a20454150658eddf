// The host's worker threads. A run of n pieces gives piece 0 to the calling
// thread as thread index 0 and deals pieces 1..n-1 to the workers in a fixed
// order (piece i to worker 1 + (i - 1) % workers), so every piece always gets the
// same thread index and exactly one call gets index 0. A pool of one thread has no
// worker: it runs every piece on the caller (piece 0 as index 0, the others as 1)
// and wakes nobody. A run started from inside a run (or of more than 2^24 - 1
// pieces) executes inline the same way.
//
// A run costs microseconds, not a kernel round trip: workers spin a while on the
// run counter before they park, and the caller joins by spinning first. A worker's
// pieces form its share, which it claims as a whole; once the caller is through its
// own pieces it claims and runs every share no worker has started yet, still under
// that worker's thread index. So a worker that the system does not schedule in time
// (a busy machine) delays nothing, and no two threads ever use one index at once.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Sim {

// The order in which each thread starts the pieces it is given (piece-to-thread assignment stays fixed).
// Shuffled is a permutation drawn from the seed and the piece count alone.
enum class PieceStartOrder { InOrder, Reversed, Shuffled };

class ThreadPool {
public:
    // threadCount - 1 workers (none for one thread).
    explicit ThreadPool(int threadCount);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    int threadCount() const { return threadCount_; }
    // Takes effect at the next run; call it between runs.
    void setStartOrder(PieceStartOrder order, unsigned seed = 0);
    // Returns when every piece has run. piece must not throw.
    void run(int n, const std::function<void(int piece, int threadIndex)>& piece);
    // Whether the calling thread is one of a pool's workers (piece 0 runs on the caller).
    static bool onWorkerThread();
    // How many worker shares runs have dealt (one per worker with a piece in a run, whoever ran it): 0 for a pool
    // that ran everything inline.
    unsigned long long workerWakes() const { return workerWakes_.load(); }

private:
    void work(int workerIndex);
    // Takes worker `workerIndex`'s share of run `generation` if nobody has; then runs it.
    bool claimShare(int workerIndex, unsigned long long generation);
    void runClaimedShare(int workerIndex, int n);
    // Runs the pieces of thread `threadIndex` (every piece when `all`) in the start order.
    void runShare(int threadIndex, bool all, int n, const std::function<void(int, int)>& piece,
                  const std::vector<int>& order) const;
    int threadIndexOf(int piece) const;
    std::vector<int> orderOf(int n) const;  // empty for InOrder and Reversed

    const int threadCount_;
    const int workerCount_;
    PieceStartOrder startOrder_ = PieceStartOrder::InOrder;
    unsigned seed_ = 0;
    std::vector<std::thread> workers_;
    std::mutex runMutex_;  // one run at a time

    // The current run, published by bumping the generation in run_; written by the caller only, once a run.
    const std::function<void(int, int)>* job_ = nullptr;
    std::vector<int> order_;
    std::atomic<unsigned long long> run_{0};  // generation (high bits) and piece count (low bits)
    std::atomic<bool> stop_{false};
    std::atomic<unsigned long long> workerWakes_{0};
    // Written by every worker as it finishes: kept off the line the spinning workers read.
    alignas(64) std::atomic<int> busy_{0};  // shares of the current run not yet finished
    // Per worker (index 0 unused): twice the generation of the run its share belongs to, plus one once claimed.
    struct alignas(64) Share {
        std::atomic<unsigned long long> state{0};
    };
    std::unique_ptr<Share[]> shares_;

    // Parking: sleepers wait on wake_, a caller waiting for its workers on done_.
    alignas(64) std::mutex parkMutex_;
    std::condition_variable wake_, done_;
    std::atomic<int> sleepers_{0};
    std::atomic<bool> callerParked_{false};
};

}  // namespace Sim
