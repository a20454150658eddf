// Fault injection: refused suites, the user's stop, the nth call of a callback, standing faults,
// unknown pixel formats, reset, and the per-pixel sample call counted from many threads.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "support/sim_support.h"

namespace {

class FaultsTest : public TestSupport::HostTest {};

TEST_F(FaultsTest, ARefusedSuiteFailsUntilAllowedAgain) {
    host.faults().refuseSuite(kPFWorldSuite, 2);
    const void* suite = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite(kPFWorldSuite, 2, &suite), kSPSuiteNotFoundError);
    EXPECT_EQ(suite, nullptr);
    EXPECT_EQ(host.basicSuite()->AcquireSuite(kPFWorldSuite, 1, &suite), kSPNoError);  // other version unaffected
    TestSupport::release(host, kPFWorldSuite, 1);
    host.faults().allowSuite(kPFWorldSuite, 2);
    EXPECT_NE(TestSupport::acquire<PF_WorldSuite2>(host, kPFWorldSuite, 2), nullptr);
    TestSupport::release(host, kPFWorldSuite, 2);
    EXPECT_EQ(host.suites().acquireCount(kPFWorldSuite, 2), 1);
}

// A stop planned for a poll comes with that poll; a raised one comes at once. The host's check counts no poll.
TEST_F(FaultsTest, TheUsersStopComesWithItsPollOrAtOnce) {
    Sim::Faults& faults = host.faults();
    faults.triggerAbort(1);
    EXPECT_FALSE(faults.abortRaised());
    EXPECT_EQ(faults.pollAbort(), PF_Err_NONE);
    EXPECT_FALSE(faults.abortRaised());
    EXPECT_EQ(faults.pollAbort(), PF_Interrupt_CANCEL);
    EXPECT_TRUE(faults.abortRaised());
    faults.cancelAbort();
    EXPECT_FALSE(faults.abortRaised());

    faults.raiseAbort();
    EXPECT_TRUE(faults.abortRaised());
    EXPECT_EQ(faults.abortPolls(), 2);
    EXPECT_EQ(faults.pollAbort(), PF_Interrupt_CANCEL);
    faults.triggerAbort(1);  // planned again: the raised stop is gone
    EXPECT_FALSE(faults.abortRaised());
    faults.reset();
    EXPECT_FALSE(faults.abortRaised());
}

TEST_F(FaultsTest, TheNthCallFromNowFails) {
    Sim::Faults& faults = host.faults();
    EXPECT_FALSE(faults.onCall("copy"));
    faults.failCall("copy", 2, PF_Err_OUT_OF_MEMORY);
    faults.failCall("copy", 3, PF_Err_INVALID_INDEX);
    EXPECT_FALSE(faults.onCall("copy"));
    EXPECT_EQ(faults.onCall("copy"), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(faults.onCall("copy"), PF_Err_INVALID_INDEX);
    EXPECT_FALSE(faults.onCall("copy"));
    EXPECT_FALSE(faults.onCall("fill"));  // other callbacks unaffected
    EXPECT_EQ(faults.callCount("copy"), 5);
    EXPECT_EQ(faults.callCount("never"), 0);
}

TEST_F(FaultsTest, StandingFaultsLastUntilCleared) {
    Sim::Faults& faults = host.faults();
    faults.failAllCalls("fill", 7);
    EXPECT_EQ(faults.onCall("fill"), 7);
    EXPECT_EQ(faults.onCall("fill"), 7);
    faults.clearCallFaults("fill");
    EXPECT_FALSE(faults.onCall("fill"));
    faults.failAllCalls("fill");
    faults.refuseSuite("X", 1);
    faults.reset();
    EXPECT_FALSE(faults.onCall("fill"));
    EXPECT_FALSE(faults.suiteRefused("X", 1));
    EXPECT_EQ(faults.callCount("fill"), 1);
}

TEST_F(FaultsTest, UnknownPixelFormatAndFailedNewWorld) {
    auto* worlds = TestSupport::acquire<PF_WorldSuite2>(host, kPFWorldSuite, 2);
    Sim::World world(1, 1, Sim::BitDepth::Float);
    PF_PixelFormat format = 0;
    host.faults().reportUnknownPixelFormat();
    EXPECT_EQ(worlds->PF_GetPixelFormat(world.def(), &format), PF_Err_NONE);
    EXPECT_EQ(format, PF_PixelFormat_INVALID);
    host.faults().reportUnknownPixelFormat(false);
    EXPECT_EQ(worlds->PF_GetPixelFormat(world.def(), &format), PF_Err_NONE);
    EXPECT_EQ(format, PF_PixelFormat_ARGB128);

    host.faults().failCall(Sim::Call::NewWorld, 1, PF_Err_OUT_OF_MEMORY);
    PF_EffectWorld made{};
    EXPECT_EQ(worlds->PF_NewWorld(nullptr, 4, 4, true, PF_PixelFormat_ARGB32, &made), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(host.handles().liveWorlds(), 0u);
    TestSupport::release(host, kPFWorldSuite, 2);
}

// The sample call is counted without the lock; threads that come and go must neither lose nor double a call.
TEST_F(FaultsTest, SampleCallsFromManyThreadsAreCountedExactly) {
    Sim::Faults& faults = host.faults();
    constexpr int kCalls = 1000;
    // A wave that leaves its slots to the next, then more threads at once than the counter has slots.
    const int waves[] = {40, Sim::ShardedCount::kSlots + 6};
    for (int threadCount : waves) {
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([&] {
                for (int i = 0; i < kCalls; ++i) EXPECT_FALSE(faults.onCall(Sim::Call::Sample));
            });
        }
        for (std::thread& t : threads) t.join();
    }
    EXPECT_EQ(faults.callCount(Sim::Call::Sample), (waves[0] + waves[1]) * kCalls);
    faults.reset();
    EXPECT_EQ(faults.callCount(Sim::Call::Sample), 0);
}

TEST_F(FaultsTest, PlannedSampleFaultsStillHitTheirCall) {
    Sim::Faults& faults = host.faults();
    EXPECT_FALSE(faults.onCall(Sim::Call::Sample));
    faults.failCall(Sim::Call::Sample, 2, PF_Err_OUT_OF_MEMORY);
    EXPECT_FALSE(faults.onCall(Sim::Call::Sample));
    EXPECT_EQ(faults.onCall(Sim::Call::Sample), PF_Err_OUT_OF_MEMORY);
    EXPECT_FALSE(faults.onCall(Sim::Call::Sample));
    faults.failAllCalls(Sim::Call::Sample, PF_Err_INVALID_INDEX);
    EXPECT_EQ(faults.onCall(Sim::Call::Sample), PF_Err_INVALID_INDEX);
    faults.clearCallFaults(Sim::Call::Sample);
    EXPECT_FALSE(faults.onCall(Sim::Call::Sample));
    EXPECT_EQ(faults.callCount(Sim::Call::Sample), 6);
}

}  // namespace
