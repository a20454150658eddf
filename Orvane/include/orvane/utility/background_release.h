// Giving gigabytes back to the system takes the kernel a while even in large pages: some tens of milliseconds per
// gigabyte on a busy machine, for the page tables and for the other processors' address caches. A command that
// held such memory hands it to a thread of its own and returns, so that a render the user stopped ends at once.
// The thread starts at the first hand-over and ends, after the releases handed over before, when the plug-in file is
// unloaded or the process exits (the file has no GNU-unique symbols, which would keep it loaded). A hand-over that
// comes later, from a host thread still rendering, is released where it is.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Orvane {

// Lists smaller than this are released where they are.
inline constexpr std::size_t kBackgroundReleaseBytes = std::size_t(64) << 20;

// Runs `release` on the release thread, in the order handed over; at once where there is none: on Windows, where a
// library that is unloaded cannot wait for its own thread, after the thread has ended, or when it cannot start.
void releaseInBackground(std::function<void()> release);

// Ends the release thread once it has run the releases handed over so far; it is not started again. Called as the
// plug-in file is unloaded or the process exits.
void endReleaseThread();

// Hands a large list (a vector or the like) over to the release thread when the scope ends, however it ends; a small
// one, or one that cannot be handed over, is released as usual.
template <typename List>
class ReleaseInBackground {
public:
    explicit ReleaseInBackground(List& list) : list_(list) {}
    ReleaseInBackground(const ReleaseInBackground&) = delete;
    ReleaseInBackground& operator=(const ReleaseInBackground&) = delete;
    ~ReleaseInBackground() {
        if (heldCount() * sizeof(std::decay_t<decltype(list_[0])>) < kBackgroundReleaseBytes) return;
        try {
            // The release holds the only owner: the list goes where the release runs, never back to this thread
            // because the release thread happened to run first.
            auto held = std::make_shared<List>(std::move(list_));
            releaseInBackground([held = std::move(held)]() mutable { held.reset(); });
        } catch (...) {
            // Out of memory for the hand-over: whatever was taken goes back here.
        }
    }

private:
    template <typename L, typename = void>
    struct HasCapacity : std::false_type {};
    template <typename L>
    struct HasCapacity<L, std::void_t<decltype(std::declval<const L&>().capacity())>> : std::true_type {};

    // A vector holds its capacity, however few records are left in it.
    std::size_t heldCount() const {
        if constexpr (HasCapacity<List>::value) return list_.capacity();
        else return list_.size();
    }

    List& list_;
};

}  // namespace Orvane
