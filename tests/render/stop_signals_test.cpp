// The signals that stop a run: each raises the host's abort with its own reason while a RenderInterrupt lives, one
// the process was started to ignore stays ignored, and the handlers before are back once the interrupt is gone.
#include "render/run/interrupt.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>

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
            ASSERT_EQ(std::raise(c.signal), 0);
            EXPECT_EQ(reasonWithin(interrupt, std::chrono::seconds(5)), c.reason);
            EXPECT_TRUE(faults.abortRaised());
        }
        EXPECT_EQ(currentHandler(c.signal), stopSignalsTestHandler);
        EXPECT_EQ(stopSignalsHandlerCalls, 0);
    }
}

// As under nohup, or a job a shell started in the background without job control.
TEST(StopSignals, OneIgnoredAtTheStartStaysIgnored) {
    for (const StopSignalCase& c : kStopSignalCases) {
        SCOPED_TRACE(c.name);
        StopSignalsDisposition before(c.signal, SIG_IGN);
        Sim::Faults faults;
        {
            Render::RenderInterrupt interrupt(faults, std::nullopt);
            EXPECT_EQ(currentHandler(c.signal), SIG_IGN);
            ASSERT_EQ(std::raise(c.signal), 0);
            // Ten of the watcher's looks: enough for it to have seen a signal that reached its handler.
            EXPECT_EQ(reasonWithin(interrupt, std::chrono::milliseconds(200)), "");
            EXPECT_FALSE(faults.abortRaised());
        }
        EXPECT_EQ(currentHandler(c.signal), SIG_IGN);
    }
}

}  // namespace
