#include "sim/thread_pool.h"

namespace Sim {

namespace {
thread_local bool insidePool = false;
thread_local bool onWorker = false;
}  // namespace

bool ThreadPool::onWorkerThread() { return onWorker; }

ThreadPool::ThreadPool(int threadCount)
    : threadCount_(threadCount < 1 ? 1 : threadCount), workerCount_(threadCount_ > 1 ? threadCount_ - 1 : 1) {
    for (int w = 1; w <= workerCount_; ++w) workers_.emplace_back([this, w] { work(w); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

void ThreadPool::run(int n, const std::function<void(int, int)>& piece) {
    if (n <= 0) return;
    if (insidePool) {
        for (int i = 0; i < n; ++i) piece(i, i == 0 ? 0 : 1);
        return;
    }
    std::lock_guard<std::mutex> runLock(runMutex_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = &piece;
        pieces_ = n;
        busy_ = workerCount_;
        ++generation_;
    }
    wake_.notify_all();
    insidePool = true;
    piece(0, 0);
    insidePool = false;
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
    job_ = nullptr;
}

void ThreadPool::work(int workerIndex) {
    insidePool = true;
    onWorker = true;
    unsigned seen = 0;
    for (;;) {
        const std::function<void(int, int)>* job;
        int pieces;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            job = job_;
            pieces = pieces_;
        }
        for (int i = workerIndex; i < pieces; i += workerCount_) (*job)(i, workerIndex);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --busy_;
        }
        done_.notify_all();
    }
}

}  // namespace Sim
