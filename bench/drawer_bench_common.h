// What the drawer benchmarks share: the frame, the depths they run at and the host's view of them.
#pragma once

#include <cstring>
#include <utility>

#include "orvane/bpc.h"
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

// Every frame starts transparent.
inline void clearWorld(Sim::World& world) {
    std::memset(world.def()->data, 0, static_cast<std::size_t>(world.rowbytes()) * world.height());
}

}  // namespace DrawerBench
