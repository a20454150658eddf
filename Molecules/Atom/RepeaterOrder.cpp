/*
 * Maps a repeater copy's lookup index to its position in an order: unchanged, reversed, or looked
 * up in a seeded shuffled table. randomOrderTable builds a table in two chunked passes, filling it
 * and then shuffling it. inChunks spends the abort budget before each chunk of work.
 * RandomOrderTables keeps the tables by (n, seed), up to kCapacity of them. Once countIn has
 * attached a FrameTables, each table's entries are reserved before it is filled and released by
 * its shared_ptr deleter when the last holder lets go. randomTableEntries predicts those entries
 * for a set of orders.
 */
#include "Atom/RepeaterOrder.h"

#include <algorithm>

#include "orvane/shuffle.h"
#include "orvane/xorshift.h"

namespace Common {

namespace {

// Values of OrderParameters::mode; Normal (1) and unknown values get no enumerator and fall
// through to the identity in orderFunction.
enum OrderMode { kInverseOrder = 2, kRandomOrder = 3 };

// Runs step(first, last) over [0, n) in chunks, spending work before each one.
template <typename Step>
int inChunks(int n, const OrderWork& work, Step step) {
    // first is 64-bit so adding kOrderChunk cannot overflow int when n is near INT_MAX. With n =
    // 40000 the chunks are [0,16384), [16384,32768) and [32768,40000); with n <= 0 no chunk runs
    // and the result is 0.
    for (std::int64_t first = 0; first < n; first += kOrderChunk) {
        // Spending comes before the chunk, so an abort stops the work before that chunk is
        // touched.
        if (const int err = work ? work(kOrderChunkUnits) : 0) return err;
        step(int(first), int(std::min<std::int64_t>(first + kOrderChunk, n)));
    }
    return 0;
}

// One copy shuffles to itself: no table needed.
bool needsTable(int n, const OrderParameters& order) { return order.mode == kRandomOrder && n > 1; }

}  // namespace

// An order is counted only if it needs a table and no earlier order in the list needs the same (n,
// seed). For example, {5, seed 1}, {5, seed 1}, {3, seed 1} gives 5 + 3 = 8.
unsigned long long randomTableEntries(std::initializer_list<OrderRequest> orders) {
    unsigned long long entries = 0;
    for (auto it = orders.begin(); it != orders.end(); ++it) {
        if (!needsTable(it->n, it->order)) continue;
        const auto sameTable = [&](const OrderRequest& r) {
            return needsTable(r.n, r.order) && r.n == it->n && r.order.seed == it->order.seed;
        };
        if (std::none_of(orders.begin(), it, sameTable)) entries += (unsigned long long)it->n;
    }
    return entries;
}

// Any earlier contents are dropped first. A fill error returns with a partial table. When n < 2
// the table is [0] or empty and no generator is made. The reserve clamps a negative n to 0.
int randomOrderTable(int n, int seed, const OrderWork& work, std::vector<int>& table) {
    table.clear();
    table.reserve(static_cast<std::size_t>(std::max(n, 0)));
    const int err = inChunks(n, work, [&](int first, int last) {
        for (int i = first; i < last; ++i) table.push_back(i);
    });
    if (err || n < 2) return err;
    Orvane::Xorshift random(seed);
    // The same generator goes to every chunk, so its state carries from one chunk to the next.
    return inChunks(n, work, [&](int first, int last) { Orvane::shuffleSteps(table.data(), n, first, last, random); });
}

// Detaches from any frame so that frame's leave(this) runs while the object still exists.
RandomOrderTables::~RandomOrderTables() { countIn(nullptr); }

// Setting the same frame again is a no-op, which avoids a leave followed by a join. The old frame
// is left before the new one is joined.
void RandomOrderTables::countIn(const std::shared_ptr<FrameTables>& frame) {
    if (frame == frame_) return;
    if (frame_) frame_->leave(this);
    frame_ = frame;
    if (frame_) frame_->join(this);
}

// Walks from the oldest entry. Any table also held outside this cache (use_count > 1) is skipped.
// The walk stops once the let-go n values reach `entries`. For example, asking for 10 with idle
// tables of 8 and 4 drops both (8 < 10, then 12). Erasing drops the last reference, so the
// frame-counting deleter releases the count.
void RandomOrderTables::letGoIdle(unsigned long long entries) {
    unsigned long long letGo = 0;
    for (auto it = entries_.begin(); it != entries_.end() && letGo < entries;) {
        if (it->table.use_count() > 1) {
            ++it;
            continue;
        }
        letGo += static_cast<unsigned long long>(it->n);
        it = entries_.erase(it);
    }
}

// A cache hit returns the shared table without spending work. The search is linear over at most
// kCapacity entries.
int RandomOrderTables::get(int n, int seed, const OrderWork& work, std::shared_ptr<const std::vector<int>>& table) {
    for (const Entry& e : entries_) {
        if (e.n == n && e.seed == seed) {
            table = e.table;
            return 0;
        }
    }
    // The oldest goes first, so that no more than kCapacity tables are kept while the new one is built.
    if (entries_.size() == kCapacity) entries_.pop_front();
    std::shared_ptr<std::vector<int>> built;
    if (frame_) {
        // Counted from before its memory is taken until it is let go, wherever the last holder lets go of it.
        const auto entries = static_cast<unsigned long long>(n);
        // The deleter holds its own copy of the frame pointer, so the release still reaches the
        // frame that counted the table after countIn changes frame_ or this cache is destroyed.
        frame_->reserve(entries);
        built.reset(new std::vector<int>, [frame = frame_, entries](std::vector<int>* t) {
            frame->release(entries);
            delete t;
        });
    } else {
        built = std::make_shared<std::vector<int>>();
    }
    // On an error, built is destroyed here, so its deleter gives back the reservation and nothing
    // is cached.
    if (const int err = randomOrderTable(n, seed, work, *built)) return err;
    entries_.push_back({n, seed, std::move(built)});
    table = entries_.back().table;
    return 0;
}

// With Inverse and n = 5, index 0 maps to 4 and 4 maps to 0. Random with n <= 1 and every other
// mode gets the identity.
int orderFunction(int n, const OrderParameters& order, RandomOrderTables& tables, const OrderWork& work,
                  std::function<int(int)>& out) {
    if (order.mode == kInverseOrder) {
        out = [n](int i) { return n - 1 - i; };
        return 0;
    }
    if (needsTable(n, order)) {
        std::shared_ptr<const std::vector<int>> table;
        if (const int err = tables.get(n, order.seed, work, table)) return err;
        // The lambda keeps the table alive, so letGoIdle skips it while out exists. i is used
        // unchecked and must lie in [0, n).
        out = [table = std::move(table)](int i) { return (*table)[static_cast<std::size_t>(i)]; };
        return 0;
    }
    out = [](int i) { return i; };
    return 0;
}

}  // namespace Common
