// A stop for the render tests' writes that comes after a number of asks, counting them (from any thread).
#pragma once

#include <atomic>

#include "sim/world.h"

namespace RenderTest {

class StopAfterAsks {
public:
    // Says the stop has come from the ask after the first `after` on.
    explicit StopAfterAsks(int after) : after_(after) {}
    Sim::World::StopCheck check() {
        return [this] { return asks_.fetch_add(1) >= after_; };
    }
    int asks() const { return asks_; }

private:
    int after_;
    std::atomic<int> asks_{0};
};

}  // namespace RenderTest
