#include "ending_signals.h"

#include <atomic>
#include <csignal>
#include <cstdlib>

#include "temporary_files.h"

#ifndef _WIN32
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace Render {
namespace {

// Lock-free, for the handlers. One word holds both sides, so that each sees the other whichever comes first: how
// many writes hold the endings off, and whether an ending is under way, which no write may begin after.
constexpr int kEnding = 1 << 30;
std::atomic<int> writes{0};
// The signal that came while writes held it off.
std::atomic<int> waitingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

[[noreturn]] void endNow(int signal) {
    removeTemporaryFiles();
#ifndef _WIN32
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    ::sigaction(signal, &defaultAction, nullptr);
    ::raise(signal);
    // Blocked while its handler runs, the signal would end the process only on the way out of it, after the other
    // threads had a moment to make another temporary file: let it through here.
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    // A signal that still did not end the process (SIGQUIT's core dump refused, say) ends it here.
    ::_exit(128 + signal);
#else
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
#endif
}

// Ends the process with the waiting signal when no write holds it off: the ending is marked first, in the same word
// the writes count in, so that a write about to begin sees it and never begins.
void endIfNoWriteHolds() {
    int state = writes.load();
    for (;;) {
        if (state != 0 || waitingSignal.load() == 0) return;  // a write holds it, or an ending is under way already
        if (writes.compare_exchange_weak(state, kEnding)) break;
    }
    endNow(waitingSignal.load());
}

}  // namespace

void endAsTheSignalDoes(int signal) {
    int none = 0;
    waitingSignal.compare_exchange_strong(none, signal);
    endIfNoWriteHolds();
}

EndingsWait::EndingsWait() {
    int state = writes.load();
    for (;;) {
        // The process is being ended by another thread: nothing may be begun that it would cut short.
        while (state & kEnding) {
#ifndef _WIN32
            ::pause();
#endif
            state = writes.load();
        }
        if (writes.compare_exchange_weak(state, state + 1)) return;
    }
}

EndingsWait::~EndingsWait() {
    --writes;
    endIfNoWriteHolds();
}

}  // namespace Render
