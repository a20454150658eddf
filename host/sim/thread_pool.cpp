#include "sim/thread_pool.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>

namespace Sim {

namespace {
thread_local bool insidePool = false;
thread_local bool onWorker = false;

std::vector<int> startSequence(int n, PieceStartOrder order, unsigned seed) {
    std::vector<int> sequence(static_cast<std::size_t>(n));
    std::iota(sequence.begin(), sequence.end(), 0);
    if (order == PieceStartOrder::Reversed) {
        std::reverse(sequence.begin(), sequence.end());
    } else if (order == PieceStartOrder::Shuffled) {
        std::uint32_t state = seed * 2654435761u + 0x9e3779b9u;  // xorshift32, the same on every platform
        if (state == 0) state = 1;
        for (int i = n - 1; i > 0; --i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            std::swap(sequence[i], sequence[state % static_cast<std::uint32_t>(i + 1)]);
        }
    }
    return sequence;
}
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

void ThreadPool::setStartOrder(PieceStartOrder order, unsigned seed) {
    std::lock_guard<std::mutex> lock(mutex_);
    order_ = order;
    seed_ = seed;
}

void ThreadPool::run(int n, const std::function<void(int, int)>& piece) {
    if (n <= 0) return;
    if (insidePool) {
        std::unique_lock<std::mutex> lock(mutex_);
        const std::vector<int> sequence = startSequence(n, order_, seed_);
        lock.unlock();
        for (int i : sequence) piece(i, i == 0 ? 0 : 1);
        return;
    }
    std::lock_guard<std::mutex> runLock(runMutex_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = &piece;
        busy_ = workerCount_;
        startSequence_ = startSequence(n, order_, seed_);
        started_ = 0;
        ++generation_;
    }
    wake_.notify_all();
    insidePool = true;
    runOwnPieces(0);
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
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
        }
        runOwnPieces(workerIndex);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --busy_;
        }
        done_.notify_all();
    }
}

void ThreadPool::runOwnPieces(int threadIndex) {
    std::unique_lock<std::mutex> lock(mutex_);
    const std::function<void(int, int)>* job = job_;
    for (std::size_t turn = 0; turn < startSequence_.size(); ++turn) {
        const int i = startSequence_[turn];
        const int owner = i == 0 ? 0 : 1 + (i - 1) % workerCount_;
        if (owner != threadIndex) continue;
        turn_.wait(lock, [&] { return started_ == turn; });
        ++started_;
        lock.unlock();
        turn_.notify_all();
        (*job)(i, threadIndex);
        lock.lock();
    }
}

}  // namespace Sim
