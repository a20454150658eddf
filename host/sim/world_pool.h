// The worlds the host makes for its own steps (a layer's source, an effect's output), on the buffers of the worlds
// before them. A world of more than a few tens of megabytes is fresh memory at each allocation (the C library hands
// such blocks back to the system when they are freed, and the system gives them again page by page, zeroed), so a
// chain of effects that each check out a full-size output paid the page faults of every one.
//
// A world given back is kept until a world of its size and depth is asked for. Asking for a size none is kept for
// frees every kept buffer first, and release() frees them all: the pool holds no more than the worlds that were
// alive together.
#pragma once

#include <cstddef>
#include <memory>

#include "sim/world.h"

namespace Sim {

class ThreadPool;

class WorldPool {
public:
    WorldPool();
    // Frees the kept buffers; a world still out is freed when its last owner lets it go.
    ~WorldPool();
    WorldPool(const WorldPool&) = delete;
    WorldPool& operator=(const WorldPool&) = delete;

    // A transparent world, as World(width, height, depth, clearOn) makes it (and throwing as it does); it comes back
    // to the pool when its last owner lets it go, from any thread.
    std::shared_ptr<World> make(int width, int height, BitDepth depth, ThreadPool* clearOn = nullptr);
    // The same, cleared in pieces while `stopped` says no (World::clear): null once the stop came, the buffer kept
    // for the next world of its size, which is cleared whole again.
    std::shared_ptr<World> makeUnlessStopped(int width, int height, BitDepth depth, ThreadPool* clearOn,
                                             const World::StopCheck& stopped);
    // A world whose every pixel its user writes, as a host hands an effect its output: a kept buffer of that size
    // and depth as the world before left it, without a clear, or fresh memory cleared as makeUnlessStopped clears it
    // (its first touch is the system's, a page fault every few kilobytes, and so heard in pieces). Null once the
    // stop came while fresh memory was cleared.
    std::shared_ptr<World> makeToOverwrite(int width, int height, BitDepth depth, ThreadPool* clearOn,
                                           const World::StopCheck& stopped);
    // Frees the buffers kept for reuse.
    void release();

    // Worlds made on fresh memory, and on a buffer given back, since the pool began.
    std::size_t freshWorlds() const;
    std::size_t reusedWorlds() const;

private:
    std::shared_ptr<World> take(int width, int height, BitDepth depth, ThreadPool* clearOn,
                                const World::StopCheck& stopped, bool clearKept);

    struct Shelf;
    std::shared_ptr<Shelf> shelf_;  // shared with every world out, which may outlive the pool
};

}  // namespace Sim
