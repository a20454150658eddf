// The random fault mode: every counted call and suite acquisition fails with one
// probability. Whether a call fails depends only on the seed, the call site and
// the number of that site's call, never on which thread came first, so a scene
// fails the same calls on every run whatever the thread count.
//
// Calls left out of the mode (failCall still fails any of them):
//   - calls made inside iterate pieces: how the work is split depends on the
//     thread count, so their order and number do too;
//   - iterate_generic itself and the acquisition of the iterate suite: a drawer
//     iterates or not depending on the thread count;
//   - releases and closing calls (disposing references, releasing DRAWBOT objects,
//     ending a keyframe batch): when a host cannot free, no plug-in can avoid the
//     leak, and the ledgers would blame it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pf_effect.h"

namespace Sim {

struct RandomFaultPlan {
    double rate = 0.0;  // probability that a call fails, 0..1
    std::uint64_t seed = 0;
};

// The error the nth call (from 1) of the site gets under the plan, if it fails:
// one of the host's out of memory, internal structure damaged or bad callback
// parameter codes.
std::optional<PF_Err> randomFault(const RandomFaultPlan& plan, std::string_view site, std::uint64_t n);

// Whether calls of the site take part in the random mode at all.
bool takesPartInRandomFaults(std::string_view site);

// The site name of a suite acquisition, e.g. "AcquireSuite PF World Suite v2".
std::string acquisitionSite(std::string_view suite, int version);

// Marks the current thread as running an iterate piece while alive.
class IteratePieceScope {
public:
    IteratePieceScope();
    ~IteratePieceScope();
    IteratePieceScope(const IteratePieceScope&) = delete;
    IteratePieceScope& operator=(const IteratePieceScope&) = delete;
};
bool insideIteratePiece();

}  // namespace Sim
