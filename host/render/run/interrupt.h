// Stopping a render from outside: Ctrl-C, SIGTERM (as `timeout`, a farm manager or a service stop sends it), SIGHUP
// (a closed terminal or ssh session), or a time limit running out, raises the simulated host's abort flag, so that
// the host stops between its own steps and the plug-in at its next poll, with the interrupt code, and whatever was
// being written is left as it was.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sim/faults.h"

namespace Render {

class RenderInterrupt {
public:
    // Watches for SIGINT, SIGTERM and SIGHUP while it lives, and for the limit (seconds from now) when there is one.
    RenderInterrupt(Sim::Faults& faults, std::optional<double> timeLimit);
    ~RenderInterrupt();
    RenderInterrupt(const RenderInterrupt&) = delete;
    RenderInterrupt& operator=(const RenderInterrupt&) = delete;

    // Why the abort was raised, for the user ("interrupted", "terminated by SIGTERM", "time limit of 2 s reached");
    // empty when it was not.
    std::string reason() const;

private:
    void watch(std::optional<std::chrono::steady_clock::time_point> deadline, double limit);

    Sim::Faults& faults_;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    std::string reason_;
    std::vector<std::pair<int, void (*)(int)>> previousHandlers_;  // each signal heard, and what it had before
    std::thread watcher_;
};

}  // namespace Render
