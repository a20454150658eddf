// Long pixel steps of the host in pieces: the rows spread over the pool's threads and, when the user's stop can come,
// cut into pieces of a few megabytes so that it is heard between them.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>

#include "sim/thread_pool.h"
#include "sim/world.h"

namespace Sim {

// Whether a step over `bytes` hears the stop between its pieces: steps of less than two are always done whole.
inline bool heardInPieces(std::size_t bytes) { return bytes / World::kStopPieceBytes > 1; }

// Calls rows(top, bottom) over the `height` rows from `top`, each `rowBytes` long: in at least `bands` pieces (one
// per thread of the pool, when there is one) and, with a stop check, in pieces of about World::kStopPieceBytes, each
// after the first started only while `stopped` says no. Rows of less than two such pieces are always done whole.
// False when the stop came first: the rows are then partly done.
template <typename Rows>
bool rowsInPieces(ThreadPool* pool, long long bands, long long top, long long height, std::size_t rowBytes,
                  const World::StopCheck& stopped, const Rows& rows) {
    if (height <= 0) return true;
    const std::size_t bytes = rowBytes * static_cast<std::size_t>(height);
    const long long byBytes = stopped ? static_cast<long long>(bytes / World::kStopPieceBytes) : 0;
    const bool heard = stopped && heardInPieces(bytes);
    const long long pieces = std::min(std::max({byBytes, bands, 1LL}), height);
    std::atomic<bool> stop{false};
    const auto piece = [&](long long i) {
        if (i > 0 && heard && (stop.load(std::memory_order_relaxed) || stopped())) {
            stop.store(true, std::memory_order_relaxed);
            return;
        }
        rows(top + height * i / pieces, top + height * (i + 1) / pieces);
    };
    if (pieces > 1 && pool) {
        pool->run(static_cast<int>(pieces), [&](int i, int) { piece(i); });
    } else {
        for (long long i = 0; i < pieces; ++i) piece(i);
    }
    return !stop.load();
}

}  // namespace Sim
