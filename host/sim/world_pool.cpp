/*
 * Recycles world buffers. A shared Shelf holds the worlds given back, and take first looks there
 * for one of the requested width, height and depth, allocating an uncleared world only when none
 * fits. Worlds go out as shared_ptrs whose deleter returns them to the shelf, and the shelf is
 * itself held by shared_ptr, so it outlives the pool while any world is out. make and
 * makeUnlessStopped clear every world; makeToOverwrite clears only fresh ones. The mutex guards
 * kept and open, while the counters are atomics that are read without it.
 */
#include "sim/world_pool.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace Sim {

struct WorldPool::Shelf {
    std::mutex mutex;
    std::vector<std::unique_ptr<World>> kept;
    bool open = true;  // false once the pool is gone: worlds given back are freed
    std::atomic<std::size_t> fresh{0};
    std::atomic<std::size_t> reused{0};

    // Takes a kept world of that size and depth, or frees them all when none is.
    std::unique_ptr<World> take(int width, int height, BitDepth depth) {
        std::lock_guard<std::mutex> lock(mutex);
        const auto fits = [&](const std::unique_ptr<World>& w) {
            return w->width() == width && w->height() == height && w->depth() == depth;
        };
        const auto found = std::find_if(kept.begin(), kept.end(), fits);
        // A miss frees every kept world, so the shelf never holds a size that is no longer asked
        // for; the caller then allocates.
        if (found == kept.end()) {
            kept.clear();
            return nullptr;
        }
        std::unique_ptr<World> world = std::move(*found);
        kept.erase(found);
        return world;
    }

    void giveBack(World* world) {
        // Ownership is taken before the lock, so on a closed shelf the world is freed by owned's
        // destructor after the mutex is released.
        std::unique_ptr<World> owned(world);
        std::lock_guard<std::mutex> lock(mutex);
        if (open) kept.push_back(std::move(owned));
    }
};

WorldPool::WorldPool() : shelf_(std::make_shared<Shelf>()) {}

WorldPool::~WorldPool() {
    // kept is declared before the lock, so the swapped-out worlds are destroyed only after the
    // mutex is released.
    std::vector<std::unique_ptr<World>> kept;
    std::lock_guard<std::mutex> lock(shelf_->mutex);
    // Once the shelf is closed, later giveBack calls free their worlds instead of keeping them
    // where no pool can reach.
    shelf_->open = false;
    kept.swap(shelf_->kept);
}

std::shared_ptr<World> WorldPool::make(int width, int height, BitDepth depth, ThreadPool* clearOn) {
    return makeUnlessStopped(width, height, depth, clearOn, nullptr);
}

std::shared_ptr<World> WorldPool::makeUnlessStopped(int width, int height, BitDepth depth, ThreadPool* clearOn,
                                                    const World::StopCheck& stopped) {
    return take(width, height, depth, clearOn, stopped, true);
}

std::shared_ptr<World> WorldPool::makeToOverwrite(int width, int height, BitDepth depth, ThreadPool* clearOn,
                                                  const World::StopCheck& stopped) {
    return take(width, height, depth, clearOn, stopped, false);
}

std::shared_ptr<World> WorldPool::take(int width, int height, BitDepth depth, ThreadPool* clearOn,
                                       const World::StopCheck& stopped, bool clearKept) {
    std::unique_ptr<World> world = shelf_->take(width, height, depth);
    const bool fresh = !world;
    if (fresh) world = std::make_unique<World>(width, height, depth, World::Uncleared{});
    // Uncleared, a world of many pieces is refused once the stop came, as its clear would have been cut.
    const bool cleared = fresh || clearKept;
    // A world refused at the stop goes back on the shelf, and neither counter is bumped for it.
    if (cleared ? !world->clear(clearOn, stopped) : world->stopsBeforeItsPieces(stopped)) {
        shelf_->giveBack(world.release());
        return nullptr;
    }
    ++(fresh ? shelf_->fresh : shelf_->reused);
    // The deleter holds its own shared_ptr to the shelf, keeping the shelf alive as long as this
    // world is out.
    return std::shared_ptr<World>(world.release(), [shelf = shelf_](World* w) { shelf->giveBack(w); });
}

void WorldPool::release() {
    std::vector<std::unique_ptr<World>> kept;
    std::lock_guard<std::mutex> lock(shelf_->mutex);
    kept.swap(shelf_->kept);
}

std::size_t WorldPool::freshWorlds() const { return shelf_->fresh; }
std::size_t WorldPool::reusedWorlds() const { return shelf_->reused; }

}  // namespace Sim
