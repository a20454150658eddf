// The host's worker threads. A run of n pieces gives piece 0 to the calling
// thread as thread index 0 and deals pieces 1..n-1 to the workers in a fixed
// order (piece i to worker 1 + (i - 1) % workers), so every piece always gets the
// same thread index and exactly one call gets index 0. A run started from inside
// a run executes inline on the current thread (piece 0 as index 0, the others as 1).
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Sim {

class ThreadPool {
public:
    // threadCount - 1 workers, at least one.
    explicit ThreadPool(int threadCount);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    int threadCount() const { return threadCount_; }
    // Whether the calling thread is one of a pool's workers (piece 0 runs on the caller).
    static bool onWorkerThread();
    // Returns when every piece has run. piece must not throw.
    void run(int n, const std::function<void(int piece, int threadIndex)>& piece);

private:
    void work(int workerIndex);

    const int threadCount_;
    const int workerCount_;
    std::vector<std::thread> workers_;
    std::mutex runMutex_;  // one run at a time
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int, int)>* job_ = nullptr;
    int pieces_ = 0;
    unsigned generation_ = 0;
    int busy_ = 0;
    bool stop_ = false;
};

}  // namespace Sim
