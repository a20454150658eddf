// The host's worker threads. A run of n pieces gives piece 0 to the calling
// thread as thread index 0 and deals pieces 1..n-1 to the workers in a fixed
// order (piece i to worker 1 + (i - 1) % workers), so every piece always gets the
// same thread index and exactly one call gets index 0. A pool of one thread has no
// worker: it runs every piece on the caller (piece 0 as index 0, the others as 1)
// and wakes nobody. A run started from inside a run (or of more than 2^24 - 1
// pieces) executes inline the same way.
//
// A run costs microseconds, not a kernel round trip: workers spin a while on the
// run counter before they park, and the caller joins by spinning first.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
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
    // How many times a worker has taken up a run (one per worker with a piece in it): 0 for a pool that ran
    // everything inline.
    unsigned long long workerWakes() const { return workerWakes_.load(); }

private:
    void work(int workerIndex);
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
    alignas(64) std::atomic<int> busy_{0};  // workers still on the current run

    // Parking: sleepers wait on wake_, a caller waiting for its workers on done_.
    alignas(64) std::mutex parkMutex_;
    std::condition_variable wake_, done_;
    std::atomic<int> sleepers_{0};
    std::atomic<bool> callerParked_{false};
};

}  // namespace Sim
