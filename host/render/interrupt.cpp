#include "interrupt.h"

#include <sstream>

namespace Render {
namespace {

// A signal handler may only set a lock-free flag; the watcher thread reads it.
std::atomic<bool> interruptRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onInterrupt(int) { interruptRequested = true; }

// How often the watcher looks at the Ctrl-C flag: well within the second a user waits for.
constexpr std::chrono::milliseconds kPollInterval(20);

std::string limitReached(double limit) {
    std::ostringstream text;
    text << "time limit of " << limit << " s reached";
    return text.str();
}

}  // namespace

RenderInterrupt::RenderInterrupt(Sim::Faults& faults, std::optional<double> timeLimit) : faults_(faults) {
    interruptRequested = false;
    previousHandler_ = std::signal(SIGINT, onInterrupt);
    std::optional<std::chrono::steady_clock::time_point> deadline;
    // Limits beyond a year are as good as none, and stay clear of clock overflow.
    if (timeLimit && *timeLimit < 3.2e7)
        deadline = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(*timeLimit));
    // A limit of 0 s has run out before the run begins: every step hears it, whenever the watcher starts.
    if (timeLimit && *timeLimit <= 0) {
        reason_ = limitReached(*timeLimit);
        faults_.raiseAbort();
    }
    watcher_ = std::thread([this, deadline, limit = timeLimit.value_or(0.0)] { watch(deadline, limit); });
}

RenderInterrupt::~RenderInterrupt() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    stopped_.notify_all();
    watcher_.join();
    std::signal(SIGINT, previousHandler_ == SIG_ERR ? SIG_DFL : previousHandler_);
}

std::string RenderInterrupt::reason() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return reason_;
}

void RenderInterrupt::watch(std::optional<std::chrono::steady_clock::time_point> deadline, double limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        auto wakeAt = std::chrono::steady_clock::now() + kPollInterval;
        if (deadline && *deadline < wakeAt) wakeAt = *deadline;
        stopped_.wait_until(lock, wakeAt, [this] { return stop_; });
        if (stop_) return;
        if (interruptRequested) reason_ = "interrupted";
        else if (deadline && std::chrono::steady_clock::now() >= *deadline) reason_ = limitReached(limit);
        if (!reason_.empty()) {
            faults_.raiseAbort();
            return;
        }
    }
}

}  // namespace Render
