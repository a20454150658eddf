// A wait on a pipe, a FIFO or a socket that another process can hold up for as long as it pleases: in poll, a short
// step at a time, the user's stop asked after each step that found the descriptor not ready.
#pragma once

#ifndef _WIN32
#include <poll.h>

#include <cerrno>

#include "sim/world.h"

namespace Render {

// Between looks at a descriptor that is not ready, the stop asked at each.
constexpr int kWaitStepMilliseconds = 10;

enum class WaitEnd { Ready, Stopped, Failed };

// Until `events` (POLLIN, POLLOUT) or a hang-up or an error is reported on the descriptor (Ready), the stop comes
// (Stopped), or poll itself fails (Failed, errno set).
inline WaitEnd waitForDescriptor(int descriptor, short events, const Sim::World::StopCheck& stopped) {
    pollfd entry{descriptor, events, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, kWaitStepMilliseconds);
        if (ready > 0) return WaitEnd::Ready;
        if (ready < 0 && errno != EINTR) return WaitEnd::Failed;
        if (stopped && stopped()) return WaitEnd::Stopped;
    }
}

}  // namespace Render
#endif
