#include "sim/sharded_count.h"

namespace Sim {

namespace {

static_assert(ShardedCount::kSlots == 64, "one bit per slot in a 64-bit mask");
std::atomic<std::uint64_t> freeSlots{~std::uint64_t{0}};

// The slot of a live thread; freed when the thread ends, so the slots go round the threads alive at once.
class SlotLease {
public:
    SlotLease() {
        for (int i = 0; i < ShardedCount::kSlots; ++i) {
            const std::uint64_t bit = std::uint64_t{1} << i;
            if (freeSlots.fetch_and(~bit) & bit) {
                slot_ = i;
                return;
            }
        }
    }
    ~SlotLease() {
        if (slot_ < ShardedCount::kSlots) freeSlots.fetch_or(std::uint64_t{1} << slot_);
    }
    SlotLease(const SlotLease&) = delete;
    SlotLease& operator=(const SlotLease&) = delete;

    int slot() const { return slot_; }

private:
    int slot_ = ShardedCount::kSlots;
};

}  // namespace

void ShardedCount::add() {
    thread_local const SlotLease lease;
    std::atomic<std::uint64_t>& value = slots_[lease.slot()].value;
    if (lease.slot() == kSlots) {
        value.fetch_add(1, std::memory_order_relaxed);
    } else {
        // Only this thread writes its slot: no locked instruction needed.
        value.store(value.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
}

std::uint64_t ShardedCount::total() const {
    std::uint64_t sum = 0;
    for (const Slot& s : slots_) sum += s.value.load(std::memory_order_relaxed);
    return sum;
}

void ShardedCount::clear() {
    for (Slot& s : slots_) s.value.store(0, std::memory_order_relaxed);
}

}  // namespace Sim
