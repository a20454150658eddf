#include "interrupt.h"

#include <ctime>
#include <sstream>
#include <utility>

#include "render/files/ending_signals.h"

#ifndef _WIN32
#include <signal.h>
#endif

namespace Render {
namespace {

// A signal handler may only set a lock-free value: the signal that came first, which the watcher thread reads.
std::atomic<int> signalHeard{0};
static_assert(std::atomic<int>::is_always_lock_free);

// When the first stop signal came, in nanoseconds of the monotonic clock.
std::atomic<long long> firstSignalAt{0};
static_assert(std::atomic<long long>::is_always_lock_free);

// A stop signal this soon after the first is the same stop sent twice: `timeout`, like a farm manager, sends it to
// the process and again to its process group.
constexpr long long kSameStopNanoseconds = 200'000'000;

long long monotonicNow() {
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);  // safe in a signal handler
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

extern "C" void onStopSignal(int signal) {
    int none = 0;
    // The first is heard by the watcher, which stops the run in order; one more means the user will not wait.
    if (signalHeard.compare_exchange_strong(none, signal)) {
        firstSignalAt = monotonicNow();
        return;
    }
    if (monotonicNow() - firstSignalAt >= kSameStopNanoseconds) endAsTheSignalDoes(signal);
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

#ifndef _WIN32
extern "C" void onEndingSignal(int signal) { endAsTheSignalDoes(signal); }

// The other signals whose default action ends the process, sent from outside whenever they come. Not the ones a
// fault raises in the thread that made it (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS), which the
// sanitizers report, nor SIGPIPE and SIGXFSZ, which main ignores so that the write fails with its reason.
constexpr int kEndingSignals[] = {
    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};
#endif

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

#ifndef _WIN32
struct RenderInterrupt::TakenSignal {
    int signal;
    struct sigaction before;
};

namespace {

// Catches `signal` with `handler`, unless it is ignored or, when `fromDefaultOnly`, has a handler of its own (a
// profiler's SIGPROF): such a signal does not end the process, so there is nothing to clean up after. Returns
// what it had before, when caught.
std::optional<struct sigaction> takeSignal(int signal, void (*handler)(int), bool fromDefaultOnly) {
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) != 0) return std::nullopt;
    const bool withInfo = before.sa_flags & SA_SIGINFO;  // sa_handler is not what it holds then
    if (!withInfo && before.sa_handler == SIG_IGN) return std::nullopt;
    if (fromDefaultOnly && (withInfo || before.sa_handler != SIG_DFL)) return std::nullopt;
    struct sigaction caught {};
    caught.sa_handler = handler;
    sigemptyset(&caught.sa_mask);
    // A read or write the signal cuts short goes on rather than failing with EINTR.
    caught.sa_flags = SA_RESTART;
    if (::sigaction(signal, &caught, nullptr) != 0) return std::nullopt;
    return before;
}

}  // namespace
#else
struct RenderInterrupt::TakenSignal {
    int signal;
    void (*before)(int);
};
#endif

RenderInterrupt::RenderInterrupt(Sim::Faults& faults, std::optional<double> timeLimit) : faults_(faults) {
    signalHeard = 0;
#ifndef _WIN32
    for (const StopSignal& stop : kStopSignals)
        if (const auto before = takeSignal(stop.signal, onStopSignal, false)) taken_.push_back({stop.signal, *before});
    for (const int signal : kEndingSignals)
        if (const auto before = takeSignal(signal, onEndingSignal, true)) taken_.push_back({signal, *before});
#ifdef SIGRTMIN
    // Real-time signals end the process too when not caught; their numbers are known only at run time.
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        if (const auto before = takeSignal(signal, onEndingSignal, true)) taken_.push_back({signal, *before});
#endif
#else
    for (const StopSignal& stop : kStopSignals) {
        const auto before = std::signal(stop.signal, onStopSignal);
        // A signal the run was started to ignore stays ignored.
        if (before == SIG_IGN) std::signal(stop.signal, SIG_IGN);
        else taken_.push_back({stop.signal, before == SIG_ERR ? SIG_DFL : before});
    }
#endif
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
    // Put back whatever stands now, even a handler set since: it may be in a plug-in file already unloaded.
    for (const TakenSignal& taken : taken_) {
#ifndef _WIN32
        ::sigaction(taken.signal, &taken.before, nullptr);
#else
        std::signal(taken.signal, taken.before);
#endif
    }
}

std::string RenderInterrupt::reason() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return reason_;
}

void RenderInterrupt::hearSignals() {
    std::lock_guard<std::mutex> lock(mutex_);
    stoppedBySignal();
}

bool RenderInterrupt::stoppedBySignal() {
    if (!reason_.empty()) return true;
    const int signal = signalHeard;
    if (signal) stopWith(signalReason(signal));
    return signal != 0;
}

void RenderInterrupt::stopWith(std::string reason) {
    reason_ = std::move(reason);
    faults_.raiseAbort();
    if (deafEnd_) deafEnd_(reason_);
}

void RenderInterrupt::watch(std::optional<std::chrono::steady_clock::time_point> deadline, double limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        auto wakeAt = std::chrono::steady_clock::now() + kPollInterval;
        if (deadline && *deadline < wakeAt) wakeAt = *deadline;
        stopped_.wait_until(lock, wakeAt, [this] { return stop_; });
        if (stop_ || stoppedBySignal()) return;
        if (deadline && std::chrono::steady_clock::now() >= *deadline) return stopWith(limitReached(limit));
    }
}

RenderInterrupt::DeafStep::DeafStep(RenderInterrupt& interrupt, std::function<void(const std::string&)> end)
    : interrupt_(interrupt) {
    std::lock_guard<std::mutex> lock(interrupt_.mutex_);
    // The watcher has raised the abort and gone: the step would not hear it.
    if (end && !interrupt_.reason_.empty()) end(interrupt_.reason_);
    outer_ = std::exchange(interrupt_.deafEnd_, std::move(end));
}

RenderInterrupt::DeafStep::~DeafStep() {
    std::lock_guard<std::mutex> lock(interrupt_.mutex_);
    interrupt_.deafEnd_ = std::move(outer_);
}

}  // namespace Render
