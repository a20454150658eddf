// Stopping a render from outside: Ctrl-C, SIGTERM (as `timeout`, a farm manager or a service stop sends it), SIGHUP
// (a closed terminal or ssh session), or a time limit running out, raises the simulated host's abort flag, so that
// the host stops between its own steps and the plug-in at its next poll, with the interrupt code, and whatever was
// being written is left as it was. A step that cannot poll (a plug-in file's load) is ended by the stop instead.
// A second stop signal (a moment after the first: `timeout` sends one to the process and again to its group, which
// is one stop), or any other signal that ends the process (SIGQUIT, SIGUSR1 from a batch scheduler near its time
// limit, ...), ends it at once as that signal does, with the run's temporary files removed first.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sim/faults.h"

namespace Render {

class RenderInterrupt {
public:
    // Watches for SIGINT, SIGTERM and SIGHUP while it lives, and for the limit (seconds from now) when there is one.
    // The other signals that end the process are caught too where they are at their default action, so that the
    // temporary files go on the way out. A signal the process was started to ignore stays ignored.
    RenderInterrupt(Sim::Faults& faults, std::optional<double> timeLimit);
    ~RenderInterrupt();
    RenderInterrupt(const RenderInterrupt&) = delete;
    RenderInterrupt& operator=(const RenderInterrupt&) = delete;

    // Why the abort was raised, for the user ("interrupted", "terminated by SIGTERM", "time limit of 2 s reached");
    // empty when it was not.
    std::string reason() const;
    // Hears a stop signal that came since the watcher last looked, at once, as the watcher would: a run about to end
    // asks, so that a stop that came as its last file went in, which that write could not hear, ends it as stopped.
    void hearSignals();

    // Marks a step that cannot hear the abort for as long as it lives: a plug-in file's load, which may wait for
    // ever on a FIFO or a stalled file system. A stop that came before it, or comes while it lasts, calls `end` with
    // the reason at once, which is to say so and end the process. `end` runs with the interrupt's lock held, on the
    // watcher thread or in the constructor, so that the step cannot go on meanwhile: it must not call reason().
    // An empty `end` leaves the stop to be heard after the step.
    class DeafStep {
    public:
        DeafStep(RenderInterrupt& interrupt, std::function<void(const std::string& reason)> end);
        ~DeafStep();
        DeafStep(const DeafStep&) = delete;
        DeafStep& operator=(const DeafStep&) = delete;

    private:
        RenderInterrupt& interrupt_;
        std::function<void(const std::string&)> outer_;  // the step this one is within, if any
    };

private:
    struct TakenSignal;  // a signal caught while the interrupt lives, and what it had before

    void watch(std::optional<std::chrono::steady_clock::time_point> deadline, double limit);
    // With the lock held: takes a stop signal that came as the run's stop; true when the run is stopped.
    bool stoppedBySignal();
    // With the lock held: the run's stop, for the reason given.
    void stopWith(std::string reason);

    Sim::Faults& faults_;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    std::string reason_;
    std::function<void(const std::string&)> deafEnd_;  // set while a DeafStep lives
    std::vector<TakenSignal> taken_;
    std::thread watcher_;
};

}  // namespace Render
