// A counter that many threads bump at once without fighting over a cache line: each live thread leases a slot of
// its own on its first add and keeps it until it ends (threads beyond the slot count share one locked slot), and
// the count is the sum of the slots.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace Sim {

class ShardedCount {
public:
    static constexpr int kSlots = 64;

    void add();
    // Exact once the adding threads are done (or hold a common lock).
    std::uint64_t total() const;
    void clear();

private:
    struct alignas(64) Slot {
        std::atomic<std::uint64_t> value{0};
    };
    std::array<Slot, kSlots + 1> slots_;  // the last one shared by the threads without a slot of their own
};

}  // namespace Sim
