// Checks the layer and noise drawer tests share: a golden pixel at the three depths, and the same pixels whatever
// the number of host threads.
#pragma once

#include <gtest/gtest.h>

#include "support/pixel_compare.h"
#include "support/sim_support.h"

namespace DepthChecks {

// `drawn<Pixel>(golden)` draws the golden's scene at the depth of Pixel and returns its pixel.
template <typename Test, typename Golden>
void expectGoldenAtEveryDepth(Test& test, const Golden& golden) {
    EXPECT_EQ(test.template drawn<PF_Pixel>(golden), golden.pixel8);
    EXPECT_EQ(test.template drawn<PF_Pixel16>(golden), golden.pixel16);
    EXPECT_EQ(test.template drawn<PF_PixelFloat>(golden), golden.pixelFloat);
}

// `render(depth, threadCount)` draws a scene; a thread count of 1000 keeps every drawer on the calling thread.
template <typename Render>
void expectSamePixelsOnOneAndEightThreads(Sim::Host& host, Render render) {
    for (Sim::BitDepth depth : {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float}) {
        host.setThreadCount(1);
        const Sim::World reference = render(depth, 1000);
        host.setThreadCount(8);
        const Sim::World banded = render(depth, 1);
        EXPECT_TRUE(TestSupport::samePixels(*reference.def(), *banded.def())) << static_cast<int>(depth);
    }
}

}  // namespace DepthChecks
