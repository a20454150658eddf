#include "Atom/RepeaterOrder.h"

#include <algorithm>
#include <numeric>

#include "orvane/shuffle.h"
#include "orvane/xorshift.h"

namespace Common {

namespace {

enum OrderMode { kInverse = 2, kRandom = 3 };

}  // namespace

std::vector<int> randomOrderTable(int n, int seed) {
    std::vector<int> table(static_cast<std::size_t>(std::max(n, 0)));
    std::iota(table.begin(), table.end(), 0);
    Orvane::Xorshift random(seed);
    Orvane::shuffle(table.data(), n, random);
    return table;
}

std::shared_ptr<const std::vector<int>> RandomOrderTables::get(int n, int seed) {
    for (const Entry& e : entries_) {
        if (e.n == n && e.seed == seed) {
            return e.table;
        }
    }
    if (entries_.size() == kCapacity) {
        entries_.pop_front();
    }
    entries_.push_back({n, seed, std::make_shared<const std::vector<int>>(randomOrderTable(n, seed))});
    return entries_.back().table;
}

std::function<int(int)> orderFunction(int n, const OrderParameters& order, RandomOrderTables& tables) {
    if (order.mode == kInverse) {
        return [n](int i) { return n - 1 - i; };
    }
    // One copy shuffles to itself: no table needed.
    if (order.mode == kRandom && n > 1) {
        return [table = tables.get(n, order.seed)](int i) { return (*table)[static_cast<std::size_t>(i)]; };
    }
    return [](int i) { return i; };
}

}  // namespace Common
