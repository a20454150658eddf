// Copy orders of a repeater: a copy's lookup index maps to its position in the order, which
// picks its delay and where it samples the transition groups. Normal keeps the index, Inverse
// reverses it, Random permutes it with the seeded biased shuffle. A random permutation depends
// only on (count, seed), so the few in use are kept for the command instead of being built and
// shuffled again on every draw: with "Number X" up to 10,000,000 that work would dominate.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace Common {

struct OrderParameters {
    int mode = 0;  // 1 Normal, 2 Inverse, 3 Random; any other value behaves as Normal
    int seed = 0;
};

// 0..n-1 shuffled by an Orvane::Xorshift seeded with seed: every position swaps with a position
// drawn from the whole table. Fewer than two entries stay in place.
std::vector<int> randomOrderTable(int n, int seed);

// The random permutations of the most recent (count, seed) pairs; one repeater asks for at most
// three at a time (main, X and Y orders), so memory stays bounded while animated counts or seeds
// replace the oldest entry.
class RandomOrderTables {
public:
    static constexpr std::size_t kCapacity = 3;

    std::shared_ptr<const std::vector<int>> get(int n, int seed);

private:
    struct Entry {
        int n;
        int seed;
        std::shared_ptr<const std::vector<int>> table;
    };
    std::deque<Entry> entries_;  // most recently built last
};

// Lookup index -> order position for n copies.
std::function<int(int)> orderFunction(int n, const OrderParameters& order, RandomOrderTables& tables);

}  // namespace Common
