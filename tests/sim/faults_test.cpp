// Fault injection: refused suites, the nth call of a callback, standing faults,
// unknown pixel formats, and reset.
#include <gtest/gtest.h>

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

}  // namespace
