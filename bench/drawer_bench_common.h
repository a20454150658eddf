// What the drawer benchmarks share: the frame, the depths they run at and the host's view of them.
#pragma once

#include <cstring>
#include <utility>

#include "AEGP_SuiteHandler.h"
#include "orvane/bpc.h"
#include "sim/command_scope.h"
#include "sim/host.h"
#include "sim/world.h"

namespace DrawerBench {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kOneThread = 1 << 20;  // a thread count no shape reaches: every shape on the calling thread

inline constexpr std::pair<Sim::BitDepth, const char*> kDepths[] = {
    {Sim::BitDepth::Eight, "8bit"}, {Sim::BitDepth::Sixteen, "16bit"}, {Sim::BitDepth::Float, "float"}};

inline Orvane::Bpc bpcOf(Sim::BitDepth depth) {
    return depth == Sim::BitDepth::Eight     ? Orvane::Bpc::Bits8
           : depth == Sim::BitDepth::Sixteen ? Orvane::Bpc::Bits16
                                             : Orvane::Bpc::Float32;
}

// One simulated host and command for the whole run; each benchmark sets the thread count it
// runs with.
struct BenchHost {
    Sim::Host host;
    Sim::CommandScope scope{host};
    AEGP_SuiteHandler suites{scope.inData()->pica_basicP};

    static BenchHost& get() {
        static BenchHost instance;
        return instance;
    }
};

// Every frame starts transparent.
inline void clearWorld(Sim::World& world) {
    std::memset(world.def()->data, 0, static_cast<std::size_t>(world.rowbytes()) * world.height());
}

}  // namespace DrawerBench
