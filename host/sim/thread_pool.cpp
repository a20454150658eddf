#include "sim/thread_pool.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>
#include <utility>

namespace Sim {

namespace {

thread_local bool insidePool = false;
thread_local bool onWorker = false;

// A waiting thread first spins with pauses for a few microseconds (the next run of a drawer that forks once per
// shape usually comes that soon), then yields its core between checks for a while longer before it parks. Parking
// early is what makes a run slow: one parked worker needs a kernel wake-up of tens of microseconds, and while the
// caller waits for it the spinning workers time out and park too, so every later run wakes them all again.
// Yielding rather than pausing keeps the longer wait cheap on a busy machine, where the waiting thread gives its
// core to whatever else is runnable. Timed rather than counted: a pause lasts from a few to over a hundred cycles
// depending on the processor.
constexpr std::chrono::microseconds kPauseTime{4};
constexpr std::chrono::microseconds kYieldTime{200};
constexpr int kPausesPerClockRead = 16;

void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

template <typename Ready>
bool spinUntil(const Ready& ready) {
    const auto start = std::chrono::steady_clock::now();
    do {
        for (int i = 0; i < kPausesPerClockRead; ++i) {
            if (ready()) return true;
            relax();
        }
    } while (std::chrono::steady_clock::now() < start + kPauseTime);
    do {
        if (ready()) return true;
        std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < start + kYieldTime);
    return ready();
}

// The run counter and the piece count share one word, so a worker reads both at once: 40 bits of runs (years of
// back-to-back runs before they wrap) and 24 bits of pieces.
constexpr int kPieceBits = 24;
constexpr int kMaxSharedPieces = (1 << kPieceBits) - 1;
constexpr unsigned long long runWord(unsigned long long generation, int pieces) {
    return generation << kPieceBits | static_cast<unsigned>(pieces);
}
unsigned long long generationOf(unsigned long long word) { return word >> kPieceBits; }
int piecesOf(unsigned long long word) { return static_cast<int>(word & kMaxSharedPieces); }

}  // namespace

ThreadPool::ThreadPool(int threadCount)
    : threadCount_(threadCount < 1 ? 1 : threadCount),
      workerCount_(threadCount_ - 1),
      shares_(std::make_unique<Share[]>(static_cast<std::size_t>(threadCount_))) {
    for (int w = 1; w <= workerCount_; ++w) workers_.emplace_back([this, w] { work(w); });
}

ThreadPool::~ThreadPool() {
    stop_ = true;
    {
        std::lock_guard<std::mutex> lock(parkMutex_);
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

void ThreadPool::setStartOrder(PieceStartOrder order, unsigned seed) {
    startOrder_ = order;
    seed_ = seed;
}

int ThreadPool::threadIndexOf(int piece) const { return piece == 0 ? 0 : 1 + (piece - 1) % workerCount_; }

std::vector<int> ThreadPool::orderOf(int n) const {
    if (startOrder_ != PieceStartOrder::Shuffled) return {};
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Fisher-Yates on the raw generator: the same permutation on every platform.
    std::mt19937 random(seed_);
    for (int i = n - 1; i > 0; --i) std::swap(order[i], order[random() % static_cast<unsigned>(i + 1)]);
    return order;
}

void ThreadPool::runShare(int threadIndex, bool all, int n, const std::function<void(int, int)>& piece,
                          const std::vector<int>& order) const {
    const auto start = [&](int i) { piece(i, all ? (i == 0 ? 0 : 1) : threadIndex); };
    if (startOrder_ == PieceStartOrder::Shuffled) {
        for (int i : order) {
            if (all || threadIndexOf(i) == threadIndex) start(i);
        }
        return;
    }
    const int first = all ? 0 : threadIndex;
    const int step = all ? 1 : threadIndex == 0 ? n : workerCount_;
    if (first >= n) return;
    const int last = first + (n - 1 - first) / step * step;
    if (startOrder_ == PieceStartOrder::Reversed) {
        for (int i = last; i >= first; i -= step) start(i);
    } else {
        for (int i = first; i <= last; i += step) start(i);
    }
}

void ThreadPool::run(int n, const std::function<void(int, int)>& piece) {
    if (n <= 0) return;
    if (insidePool || workerCount_ == 0 || n > kMaxSharedPieces) {
        const bool outer = !insidePool;
        insidePool = true;
        runShare(0, true, n, piece, orderOf(n));
        if (outer) insidePool = false;
        return;
    }
    std::lock_guard<std::mutex> runLock(runMutex_);
    job_ = &piece;
    order_ = orderOf(n);
    const int active = std::min(workerCount_, n - 1);
    const unsigned long long generation = generationOf(run_.load()) + 1;
    for (int w = 1; w <= active; ++w) shares_[w].state.store(generation << 1, std::memory_order_relaxed);
    busy_.store(active);
    workerWakes_ += static_cast<unsigned long long>(active);
    run_.store(runWord(generation, n));
    if (active > 0 && sleepers_.load() > 0) {
        { std::lock_guard<std::mutex> lock(parkMutex_); }
        wake_.notify_all();
    }
    insidePool = true;
    runShare(0, false, n, piece, order_);
    for (int w = 1; w <= active; ++w) {
        if (claimShare(w, generation)) {
            onWorker = true;  // it is a worker's piece, whichever thread runs it
            runClaimedShare(w, n);
            onWorker = false;
        }
    }
    insidePool = false;
    const auto finished = [this] { return busy_.load() == 0; };
    if (!spinUntil(finished)) {
        std::unique_lock<std::mutex> lock(parkMutex_);
        callerParked_ = true;
        done_.wait(lock, finished);
        callerParked_ = false;
    }
    job_ = nullptr;
}

bool ThreadPool::claimShare(int workerIndex, unsigned long long generation) {
    unsigned long long unclaimed = generation << 1;
    // Fails for a share already taken, and for a stale generation: a run that has ended and been replaced.
    return shares_[workerIndex].state.compare_exchange_strong(unclaimed, unclaimed | 1);
}

void ThreadPool::runClaimedShare(int workerIndex, int n) {
    runShare(workerIndex, false, n, *job_, order_);
    if (--busy_ == 0 && callerParked_.load()) {
        { std::lock_guard<std::mutex> lock(parkMutex_); }
        done_.notify_all();
    }
}

bool ThreadPool::onWorkerThread() { return onWorker; }

void ThreadPool::work(int workerIndex) {
    insidePool = true;
    onWorker = true;
    unsigned long long seen = 0;
    for (;;) {
        const auto fresh = [&] { return stop_.load() || generationOf(run_.load()) != generationOf(seen); };
        if (!spinUntil(fresh)) {
            std::unique_lock<std::mutex> lock(parkMutex_);
            ++sleepers_;
            wake_.wait(lock, fresh);
            --sleepers_;
        }
        if (stop_) return;
        seen = run_.load();
        if (workerIndex < piecesOf(seen) && claimShare(workerIndex, generationOf(seen)))
            runClaimedShare(workerIndex, piecesOf(seen));
    }
}

}  // namespace Sim
