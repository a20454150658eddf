// Copy orders of a repeater: a copy's lookup index maps to its position in the order, which
// picks its delay and where it samples the transition groups. Normal keeps the index, Inverse
// reverses it, Random permutes it with the seeded biased shuffle. A random permutation depends
// only on (count, seed), so the few in use are kept for the command instead of being built and
// shuffled again on every draw: with "Number X" up to 10,000,000 that work would dominate. A table of millions
// takes seconds to build, so it is built in chunks that each spend the command's abort budget.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "Common/FrameTables.h"

namespace Common {

struct OrderParameters {
    int mode = 0;  // 1 Normal, 2 Inverse, 3 Random; any other value behaves as Normal
    int seed = 0;
};

// Spends units of the command's abort budget; non-zero (the host's abort) stops the work and is its result.
// An empty one never stops it.
using OrderWork = std::function<int(std::int64_t units)>;

// What one chunk of a table's work (filling or shuffling kOrderChunk entries) spends of the abort budget: an
// entry costs about a sixteenth of what a listed instance does.
inline constexpr int kOrderChunk = 1 << 14;
inline constexpr std::int64_t kOrderChunkUnits = kOrderChunk / 16;

// 0..n-1 shuffled by an Orvane::Xorshift seeded with seed: every position swaps with a position
// drawn from the whole table. Fewer than two entries stay in place. work is spent once per chunk;
// its error leaves table incomplete and is returned.
int randomOrderTable(int n, int seed, const OrderWork& work, std::vector<int>& table);

// The random permutations of the most recent (count, seed) pairs; one repeater asks for at most
// three at a time (main, X and Y orders), so memory stays bounded while animated counts or seeds
// replace the oldest entry.
class RandomOrderTables final : public FrameTables::Keeper {
public:
    static constexpr std::size_t kCapacity = 3;

    RandomOrderTables() = default;
    ~RandomOrderTables() override;
    RandomOrderTables(const RandomOrderTables&) = delete;
    RandomOrderTables& operator=(const RandomOrderTables&) = delete;

    // From now on the tables built count toward frame's bound (none: no longer counted), and those kept give way when
    // it needs room.
    void countIn(const std::shared_ptr<FrameTables>& frame);
    // The table of (n, seed), built (spending work) unless kept, after the oldest kept one is let go when all
    // kCapacity are taken; an aborted build keeps nothing new.
    int get(int n, int seed, const OrderWork& work, std::shared_ptr<const std::vector<int>>& table);
    void letGoIdle(unsigned long long entries) override;

private:
    struct Entry {
        int n;
        int seed;
        std::shared_ptr<const std::vector<int>> table;
    };
    std::deque<Entry> entries_;  // most recently built last
    std::shared_ptr<FrameTables> frame_;
};

// One order a walk asks for: over n copies, with its settings.
struct OrderRequest {
    int n;
    OrderParameters order;
};

// The entries of the tables orderFunction builds for these orders, which a walk holds together: one a copy of each
// Random order of more than one copy, orders of the same (count, seed) sharing theirs.
unsigned long long randomTableEntries(std::initializer_list<OrderRequest> orders);

// Lookup index -> order position for n copies; the error of building a Random order's table.
int orderFunction(int n, const OrderParameters& order, RandomOrderTables& tables, const OrderWork& work,
                  std::function<int(int)>& out);

}  // namespace Common
