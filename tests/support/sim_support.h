// Shared test helpers over the simulated host: a fixture that owns a host and
// checks at the end that nothing leaked, pixel assertions, test images and typed
// suite acquisition.
#pragma once

#include <gtest/gtest.h>

#include "sim/host.h"
#include "sim/world.h"

namespace TestSupport {

// Same size, depth and pixels; the message names the first difference.
::testing::AssertionResult samePixels(const PF_LayerDef& expected, const PF_LayerDef& actual);

// A deterministic image whose neighbouring pixels differ in every channel and
// whose alpha varies, so swapped rows, columns or channels show.
Sim::World patternWorld(int width, int height, Sim::BitDepth depth, unsigned seed = 1);

// A suite table through the host's basic suite; null when the host refuses it.
// Each successful call must be paired with release().
template <typename Suite>
const Suite* acquire(Sim::Host& host, const char* name, int version) {
    const void* suite = nullptr;
    host.basicSuite()->AcquireSuite(name, version, &suite);
    return static_cast<const Suite*>(suite);
}
void release(Sim::Host& host, const char* name, int version);

// A test that owns a host; at the end its ledgers must be clean (no suite out of
// balance, no live handle, world or DRAWBOT object, no check-out outstanding)
// unless the test set expectClean to false.
class HostTest : public ::testing::Test {
protected:
    void TearDown() override;

    Sim::Host host;
    bool expectClean = true;
};

}  // namespace TestSupport
