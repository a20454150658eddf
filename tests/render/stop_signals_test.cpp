// The signals that stop a run: each raises the host's abort with its own reason while a RenderInterrupt lives, one
// the process was started to ignore stays ignored, and the handlers before are back once the interrupt is gone. A
// second stop signal, and any other signal that ends the process, ends it as the signal does with the run's temporary
// files removed; a step that cannot hear the stop is ended by it.
#include "render/run/interrupt.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "render/files/ending_signals.h"
#include "render/files/temporary_files.h"
#include "render_files.h"
#include "sim/faults.h"

namespace {

// What the test had in place of each signal before the interrupt: it must be back afterwards, and never called
// while the interrupt lives.
std::atomic<int> stopSignalsHandlerCalls{0};
extern "C" void stopSignalsTestHandler(int) { ++stopSignalsHandlerCalls; }

// Sets the signal's handler for the scope, putting back what it had.
class StopSignalsDisposition {
public:
    StopSignalsDisposition(int signal, void (*handler)(int)) : signal_(signal) {
        struct sigaction wanted {};
        wanted.sa_handler = handler;
        sigemptyset(&wanted.sa_mask);
        ::sigaction(signal_, &wanted, &before_);
    }
    ~StopSignalsDisposition() { ::sigaction(signal_, &before_, nullptr); }
    StopSignalsDisposition(const StopSignalsDisposition&) = delete;
    StopSignalsDisposition& operator=(const StopSignalsDisposition&) = delete;

private:
    int signal_;
    struct sigaction before_ {};
};

void (*currentHandler(int signal))(int) {
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

// The interrupt's reason once its watcher has heard something, or empty after `cap`. The cap only keeps a watcher
// that never hears from hanging the test.
std::string reasonWithin(const Render::RenderInterrupt& interrupt, std::chrono::milliseconds cap) {
    const auto giveUp = std::chrono::steady_clock::now() + cap;
    std::string reason;
    while ((reason = interrupt.reason()).empty() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return reason;
}

struct StopSignalCase {
    int signal;
    const char* name;
    const char* reason;
};

constexpr StopSignalCase kStopSignalCases[] = {
    {SIGINT, "SIGINT", "interrupted"},
    {SIGTERM, "SIGTERM", "terminated by SIGTERM"},
    {SIGHUP, "SIGHUP", "hung up, SIGHUP"},
};

TEST(StopSignals, EachRaisesTheAbortWithItsReason) {
    for (const StopSignalCase& c : kStopSignalCases) {
        SCOPED_TRACE(c.name);
        StopSignalsDisposition before(c.signal, stopSignalsTestHandler);
        stopSignalsHandlerCalls = 0;
        Sim::Faults faults;
        {
            Render::RenderInterrupt interrupt(faults, std::nullopt);
            // Not caught, the signal would end the test program instead of failing this case.
            const auto handler = currentHandler(c.signal);
            ASSERT_NE(handler, SIG_DFL);
            ASSERT_NE(handler, SIG_IGN);
            ASSERT_NE(handler, stopSignalsTestHandler);
            EXPECT_EQ(interrupt.reason(), "");
            EXPECT_FALSE(faults.abortRaised());
            // Twice at once, as `timeout` sends it to the process and to its group: one stop, heard in order.
            ASSERT_EQ(std::raise(c.signal), 0);
            ASSERT_EQ(std::raise(c.signal), 0);
            EXPECT_EQ(reasonWithin(interrupt, std::chrono::seconds(5)), c.reason);
            EXPECT_TRUE(faults.abortRaised());
        }
        EXPECT_EQ(currentHandler(c.signal), stopSignalsTestHandler);
        EXPECT_EQ(stopSignalsHandlerCalls, 0);
    }
}

struct StopSignalsEnding {
    int signal;
    std::string name;
};

// The other signals whose default action ends the process, as a user, a scheduler or the system sends them.
std::vector<StopSignalsEnding> stopSignalsEndingCases() {
    std::vector<StopSignalsEnding> cases = {
        {SIGQUIT, "SIGQUIT"},     {SIGUSR1, "SIGUSR1"}, {SIGUSR2, "SIGUSR2"}, {SIGALRM, "SIGALRM"},
        {SIGVTALRM, "SIGVTALRM"}, {SIGPROF, "SIGPROF"}, {SIGXCPU, "SIGXCPU"}, {SIGPOLL, "SIGPOLL"},
        {SIGPWR, "SIGPWR"},       {SIGSTKFLT, "SIGSTKFLT"},
    };
    cases.push_back({SIGRTMIN, "SIGRTMIN"});
    cases.push_back({SIGRTMAX, "SIGRTMAX"});
    return cases;
}

// As under nohup, or a job a shell started in the background without job control.
TEST(StopSignals, OneIgnoredAtTheStartStaysIgnored) {
    std::vector<StopSignalsEnding> all;
    for (const StopSignalCase& c : kStopSignalCases) all.push_back({c.signal, c.name});
    for (const StopSignalsEnding& c : stopSignalsEndingCases()) all.push_back(c);
    std::list<StopSignalsDisposition> ignored;
    for (const StopSignalsEnding& c : all) ignored.emplace_back(c.signal, SIG_IGN);
    Sim::Faults faults;
    {
        Render::RenderInterrupt interrupt(faults, std::nullopt);
        // Caught instead, one that ends the process would end the test program.
        for (const StopSignalsEnding& c : all) ASSERT_EQ(currentHandler(c.signal), SIG_IGN) << c.name;
        for (const StopSignalsEnding& c : all) ASSERT_EQ(std::raise(c.signal), 0) << c.name;
        // Ten of the watcher's looks: enough for it to have seen a signal that reached its handler.
        EXPECT_EQ(reasonWithin(interrupt, std::chrono::milliseconds(200)), "");
        EXPECT_FALSE(faults.abortRaised());
    }
    for (const StopSignalsEnding& c : all) EXPECT_EQ(currentHandler(c.signal), SIG_IGN) << c.name;
}

// One at its default action is caught while the interrupt lives, and at its default again afterwards. One with a
// handler of its own (a profiler's SIGPROF) does not end the process: it keeps its handler.
TEST(StopSignals, AnEndingSignalIsCaughtFromItsDefaultOnly) {
    for (const StopSignalsEnding& c : stopSignalsEndingCases()) {
        for (void (*before)(int) : {SIG_DFL, stopSignalsTestHandler}) {
            SCOPED_TRACE(c.name + (before == SIG_DFL ? " at its default" : " with a handler"));
            StopSignalsDisposition was(c.signal, before);
            {
                Sim::Faults faults;
                Render::RenderInterrupt interrupt(faults, std::nullopt);
                const auto during = currentHandler(c.signal);
                if (before == SIG_DFL) {
                    EXPECT_NE(during, SIG_DFL);
                    EXPECT_NE(during, SIG_IGN);
                } else {
                    EXPECT_EQ(during, before);
                }
            }
            EXPECT_EQ(currentHandler(c.signal), before);
        }
    }
}

// In a child started as a shell starts a command (the signal at its default action, not blocked, no core file), with
// a temporary file marked beside an output: the signal, raised `raises` times, must end the child by itself, and the
// marked file must be gone while the output stays. Raised while a file written in place takes its bytes
// (EndingsWait), it waits until they are in: the child goes on to the end of that write, and ends there.
TEST(StopSignals, ASignalThatEndsTheRunRemovesTheTemporaryFiles) {
    struct Case {
        StopSignalsEnding signal;
        int raises;
        bool duringAWriteInPlace;
    };
    std::vector<Case> cases;
    for (const bool during : {false, true}) {
        // The first stop signal is heard, and the run stops in order; a second, once the first is a moment old, ends
        // it.
        for (const StopSignalCase& c : kStopSignalCases)
            cases.push_back({{c.signal, std::string(c.name) + " twice"}, 2, during});
        for (const StopSignalsEnding& c : stopSignalsEndingCases()) cases.push_back({c, 1, during});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal.name + (c.duringAWriteInPlace ? " during a write in place" : ""));
        RenderTest::TempDir dir;
        dir.write("out.png", "old");
        dir.write("out.png.partial-x7Kq2p", "half");
        int wentOn[2];
        ASSERT_EQ(::pipe(wentOn), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            struct sigaction fallback {};
            fallback.sa_handler = SIG_DFL;
            sigemptyset(&fallback.sa_mask);
            sigset_t only;
            sigemptyset(&only);
            sigaddset(&only, c.signal.signal);
            const rlimit noCore{0, 0};
            if (::sigaction(c.signal.signal, &fallback, nullptr) != 0 ||
                ::sigprocmask(SIG_UNBLOCK, &only, nullptr) != 0 || ::setrlimit(RLIMIT_CORE, &noCore) != 0)
                ::_exit(90);
            const int folder = ::open(dir.file("").c_str(), O_RDONLY | O_DIRECTORY);
            if (folder < 0 || Render::markTemporaryFile(folder, "out.png.partial-x7Kq2p") < 0) ::_exit(91);
            Sim::Faults faults;
            Render::RenderInterrupt interrupt(faults, std::nullopt);
            std::optional<Render::EndingsWait> writeInPlace;
            if (c.duringAWriteInPlace) writeInPlace.emplace();
            for (int i = 0; i < c.raises; ++i) {
                if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
                std::raise(c.signal.signal);
            }
            (void)!::write(wentOn[1], "w", 1);
            writeInPlace.reset();
            ::_exit(0);
        }
        ::close(wentOn[1]);
        char went = 0;
        EXPECT_EQ(::read(wentOn[0], &went, 1), c.duringAWriteInPlace ? 1 : 0);
        ::close(wentOn[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), c.signal.signal);
        EXPECT_EQ(dir.names(), std::vector<std::string>{"out.png"});
        EXPECT_EQ(RenderTest::readFile(dir.file("out.png")), "old");
    }
}

// A run about to end hears a stop signal at once, before the watcher has looked: a stop that came as the last file
// went in ends the run as stopped.
TEST(StopSignals, ARunAboutToEndHearsAStopAtOnce) {
    StopSignalsDisposition before(SIGTERM, stopSignalsTestHandler);
    Sim::Faults faults;
    Render::RenderInterrupt interrupt(faults, std::nullopt);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    interrupt.hearSignals();
    EXPECT_EQ(interrupt.reason(), "terminated by SIGTERM");
    EXPECT_TRUE(faults.abortRaised());
}

// What a step deaf to the stop was ended with, as its watcher thread calls it.
class StopSignalsEnds {
public:
    std::function<void(const std::string&)> end() {
        return [this](const std::string& reason) {
            std::lock_guard<std::mutex> lock(mutex_);
            reasons_.push_back(reason);
        };
    }
    std::vector<std::string> reasons() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return reasons_;
    }
    // Those given within `cap`, which only keeps an end that never comes from hanging the test.
    std::vector<std::string> reasonsWithin(std::chrono::milliseconds cap) const {
        const auto giveUp = std::chrono::steady_clock::now() + cap;
        while (reasons().empty() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return reasons();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> reasons_;
};

// A stop that comes during the step, by a signal or the time limit, or came before it, ends it; one after it is
// left to the steps that hear it.
TEST(StopSignals, AStepThatCannotHearTheStopIsEndedByIt) {
    StopSignalsDisposition before(SIGTERM, stopSignalsTestHandler);
    stopSignalsHandlerCalls = 0;
    using std::chrono::milliseconds;
    {
        SCOPED_TRACE("a signal during the step");
        Sim::Faults faults;
        Render::RenderInterrupt interrupt(faults, std::nullopt);
        StopSignalsEnds ends;
        const Render::RenderInterrupt::DeafStep deaf(interrupt, ends.end());
        ASSERT_EQ(std::raise(SIGTERM), 0);
        EXPECT_EQ(ends.reasonsWithin(milliseconds(5000)), std::vector<std::string>{"terminated by SIGTERM"});
    }
    {
        SCOPED_TRACE("the time limit during the step");
        Sim::Faults faults;
        Render::RenderInterrupt interrupt(faults, 0.05);
        StopSignalsEnds ends;
        const Render::RenderInterrupt::DeafStep deaf(interrupt, ends.end());
        EXPECT_EQ(ends.reasonsWithin(milliseconds(5000)), std::vector<std::string>{"time limit of 0.05 s reached"});
    }
    {
        SCOPED_TRACE("a signal before the step");
        Sim::Faults faults;
        Render::RenderInterrupt interrupt(faults, std::nullopt);
        ASSERT_EQ(std::raise(SIGTERM), 0);
        ASSERT_EQ(reasonWithin(interrupt, milliseconds(5000)), "terminated by SIGTERM");
        StopSignalsEnds ends;
        const Render::RenderInterrupt::DeafStep deaf(interrupt, ends.end());
        EXPECT_EQ(ends.reasons(), std::vector<std::string>{"terminated by SIGTERM"});
    }
    {
        SCOPED_TRACE("a signal after the step");
        Sim::Faults faults;
        Render::RenderInterrupt interrupt(faults, std::nullopt);
        StopSignalsEnds ends;
        { const Render::RenderInterrupt::DeafStep deaf(interrupt, ends.end()); }
        ASSERT_EQ(std::raise(SIGTERM), 0);
        ASSERT_EQ(reasonWithin(interrupt, milliseconds(5000)), "terminated by SIGTERM");
        EXPECT_EQ(ends.reasons(), std::vector<std::string>{});
    }
    EXPECT_EQ(stopSignalsHandlerCalls, 0);
}

}  // namespace
