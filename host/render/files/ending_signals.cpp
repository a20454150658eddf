#include "ending_signals.h"

#include <atomic>
#include <csignal>

#include "temporary_files.h"

#ifndef _WIN32
#include <pthread.h>
#include <signal.h>
#endif

namespace Render {
namespace {

// Lock-free, for the handlers: how many writes hold the endings off, and the signal that came meanwhile.
std::atomic<int> writesHolding{0};
std::atomic<int> waitingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void endNow(int signal) {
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
#else
    std::signal(signal, SIG_DFL);
    std::raise(signal);
#endif
}

// Whoever takes the waiting signal carries it out: the handler when no write holds it off any more, or the write
// that ends last. Both take it by exchange, so that one of them sees it whichever comes first.
void endIfWaiting() {
    if (const int signal = waitingSignal.exchange(0)) endNow(signal);
}

}  // namespace

void endAsTheSignalDoes(int signal) {
    int none = 0;
    waitingSignal.compare_exchange_strong(none, signal);
    if (writesHolding.load() == 0) endIfWaiting();
}

EndingsWait::EndingsWait() { ++writesHolding; }

EndingsWait::~EndingsWait() {
    if (--writesHolding == 0) endIfWaiting();
}

}  // namespace Render
