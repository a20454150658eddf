// The host's worker threads. A run of n pieces gives piece 0 to the calling
// thread as thread index 0 and deals pieces 1..n-1 to the workers in a fixed
// order (piece i to worker 1 + (i - 1) % workers), so every piece always gets the
// same thread index and exactly one call gets index 0. A run started from inside
// a run executes inline on the current thread (piece 0 as index 0, the others as 1).
// The start order only changes when each piece starts, never which thread runs it:
// a piece waits until every piece before it in that order has started.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Sim {

// The order in which the pieces of one run start; Shuffled is fixed by its seed.
enum class PieceStartOrder { InOrder, Reversed, Shuffled };

class ThreadPool {
public:
    // threadCount - 1 workers, at least one.
    explicit ThreadPool(int threadCount);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    int threadCount() const { return threadCount_; }
    // Takes effect at the next run.
    void setStartOrder(PieceStartOrder order, unsigned seed = 0);
    // Whether the calling thread is one of a pool's workers (piece 0 runs on the caller).
    static bool onWorkerThread();
    // Returns when every piece has run. piece must not throw.
    void run(int n, const std::function<void(int piece, int threadIndex)>& piece);

private:
    void work(int workerIndex);
    // Runs the pieces of the current run that belong to the thread, each once its turn to start has come.
    void runOwnPieces(int threadIndex);

    const int threadCount_;
    const int workerCount_;
    std::vector<std::thread> workers_;
    std::mutex runMutex_;  // one run at a time
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int, int)>* job_ = nullptr;
    unsigned generation_ = 0;
    int busy_ = 0;
    bool stop_ = false;
    PieceStartOrder order_ = PieceStartOrder::InOrder;
    unsigned seed_ = 0;
    std::vector<int> startSequence_;  // the current run's pieces in start order
    std::size_t started_ = 0;         // how many of them have started
    std::condition_variable turn_;
};

}  // namespace Sim
