/*
 * Keeps a fixed table of slots, each a folder descriptor and a file name, which a signal handler
 * can walk with no allocation or lock. A marker claims a slot by compare-exchange from free to
 * filling, so two markers never share one, and publishes it as marked only after its fields are
 * written.
 */
#include "temporary_files.h"

#include <atomic>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Render {
namespace {

// A run writes one frame at a time, and a bake one project: a few places are plenty.
constexpr int kPlaces = 8;
constexpr std::size_t kNameBytes = 256;

enum State : int { kFree, kFilling, kMarked };

struct Place {
    std::atomic<int> state{kFree};
    int folder = -1;
    char name[kNameBytes] = {};
};
// Only lock-free atomics may be used from a signal handler.
static_assert(std::atomic<int>::is_always_lock_free);

Place places[kPlaces];

}  // namespace

int markTemporaryFile(int folder, const char* name) {
    // A name that does not fit with its terminator is refused with -1, as when the table is full.
    if (std::strlen(name) >= kNameBytes) return -1;
    for (int i = 0; i < kPlaces; ++i) {
        int free = kFree;
        if (!places[i].state.compare_exchange_strong(free, kFilling)) continue;
        places[i].folder = folder;
        std::strcpy(places[i].name, name);
        // The store comes after the copy, so a handler that sees kMarked sees the whole name.
        places[i].state.store(kMarked);
        return i;
    }
    return -1;
}

void unmarkTemporaryFile(int mark) {
    if (mark >= 0 && mark < kPlaces) places[mark].state.store(kFree);
}

void removeTemporaryFiles() {
#ifndef _WIN32
    for (Place& place : places)
        if (place.state.load() == kMarked) ::unlinkat(place.folder, place.name, 0);
#endif
}

}  // namespace Render
