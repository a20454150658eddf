#include "interrupt.h"

#include <sstream>

namespace Render {
namespace {

// A signal handler may only set a lock-free value: the signal that came first, which the watcher thread reads.
std::atomic<int> signalHeard{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void onStopSignal(int signal) {
    int none = 0;
    signalHeard.compare_exchange_strong(none, signal);
}

// The signals that stop a run, and what the user is told of each.
struct StopSignal {
    int signal;
    const char* reason;
};
constexpr StopSignal kStopSignals[] = {
    {SIGINT, "interrupted"},
    {SIGTERM, "terminated by SIGTERM"},
#ifdef SIGHUP
    {SIGHUP, "hung up, SIGHUP"},
#endif
};

std::string signalReason(int signal) {
    for (const StopSignal& stop : kStopSignals)
        if (stop.signal == signal) return stop.reason;
    return "stopped by signal " + std::to_string(signal);
}

// How often the watcher looks for a signal: well within the second a user waits for.
constexpr std::chrono::milliseconds kPollInterval(20);

std::string limitReached(double limit) {
    std::ostringstream text;
    text << "time limit of " << limit << " s reached";
    return text.str();
}

}  // namespace

RenderInterrupt::RenderInterrupt(Sim::Faults& faults, std::optional<double> timeLimit) : faults_(faults) {
    signalHeard = 0;
    for (const StopSignal& stop : kStopSignals) {
        const auto previous = std::signal(stop.signal, onStopSignal);
        previousHandlers_.emplace_back(stop.signal, previous);
        // A signal the run was started to ignore (SIGHUP under nohup) stays ignored.
        if (previous == SIG_IGN) std::signal(stop.signal, SIG_IGN);
    }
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
    for (const auto& [signal, previous] : previousHandlers_) std::signal(signal, previous == SIG_ERR ? SIG_DFL : previous);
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
        if (const int signal = signalHeard) reason_ = signalReason(signal);
        else if (deadline && std::chrono::steady_clock::now() >= *deadline) reason_ = limitReached(limit);
        if (!reason_.empty()) {
            faults_.raiseAbort();
            return;
        }
    }
}

}  // namespace Render
