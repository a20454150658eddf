/*
 * Decides whether a call fails, and with which code, from only a seed, a site name and that site's
 * call number. It also tracks, per thread, whether code runs inside an iterate piece.
 */
#include "sim/random_faults.h"

#include <algorithm>
#include <iterator>

#include "pf_suites.h"
#include "sim/faults.h"

namespace Sim {

namespace {

constexpr PF_Err kCodes[] = {PF_Err_OUT_OF_MEMORY, PF_Err_INTERNAL_STRUCT_DAMAGED, PF_Err_BAD_CALLBACK_PARAM};

const std::string kIterateSuiteSite = acquisitionSite(kPFIterate8Suite, kPFIterate8SuiteVersion1);

// The iterate call, and the releases: a plug-in has nothing left to do when a release fails, so failing one
// would only show as a leak of the plug-in's.
constexpr std::string_view kLeftOut[] = {
    Call::IterateGeneric,   Call::DisposeEffect,   Call::DisposeStream,       "AEGP_DisposeStreamValue",
    "AEGP_DisposeMask",     "PF_CheckinPath",      "PF_PathCleanupSegLength", "AEGP_DisposeTextOutlines",
    Call::ReleaseObject,    Call::EndAddKeyframes,
};

std::uint64_t splitmixFinal(std::uint64_t x) {  // splitmix64's finaliser
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t hashOf(std::string_view text) {  // FNV-1a
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;
    return h;
}

thread_local int pieceDepth = 0;

}  // namespace

std::optional<PF_Err> randomFault(const RandomFaultPlan& plan, std::string_view site, std::uint64_t n) {
    // The site hash is mixed into the seed first and n second, so each (seed, site, n) gets its
    // own draw whatever order other sites are called in.
    const std::uint64_t h = splitmixFinal(splitmixFinal(plan.seed ^ hashOf(site)) ^ n);
    const double draw = static_cast<double>(h >> 11) * 0x1.0p-53;  // uniform in [0, 1)
    // The comparison is negated so that a NaN rate never fails. Rate 0 never fails, and rate 1
    // always fails because draw stays below 1.
    if (!(draw < plan.rate)) return std::nullopt;
    // A further mix of h picks one of the three codes.
    return kCodes[splitmixFinal(h) % std::size(kCodes)];
}

bool takesPartInRandomFaults(std::string_view site) {
    return site != kIterateSuiteSite && std::find(std::begin(kLeftOut), std::end(kLeftOut), site) == std::end(kLeftOut);
}

std::string acquisitionSite(std::string_view suite, int version) {
    return "AcquireSuite " + std::string(suite) + " v" + std::to_string(version);
}

IteratePieceScope::IteratePieceScope() { ++pieceDepth; }
IteratePieceScope::~IteratePieceScope() { --pieceDepth; }
// A per-thread depth counter, so nested scopes keep the thread marked until the outermost one
// ends.
bool insideIteratePiece() { return pieceDepth > 0; }

}  // namespace Sim
