// The random fault mode: failures follow from the seed and each site's own call
// numbers, suite acquisitions take part, and the calls left out never fail.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "support/sim_support.h"

namespace {

// The fixture's failing() drives one site through onCall and collects the 1-based numbers of the
// calls that returned true.
class RandomFaultsTest : public TestSupport::HostTest {
protected:
    // The numbers of the calls of the site that fail among its next n.
    std::vector<int> failing(std::string_view site, int n) {
        // Each onCall advances the site's call count, so a second failing() continues from where
        // the first stopped.
        std::vector<int> numbers;
        for (int i = 1; i <= n; ++i)
            if (host.faults().onCall(site)) numbers.push_back(i);
        return numbers;
    }
};

TEST_F(RandomFaultsTest, TheSeedDecidesWhichCallsFail) {
    Sim::Faults& faults = host.faults();
    faults.injectRandomFaults(0.25, 7);
    // At a rate of 0.25, about 100 of 400 calls should fail; the bounds of 60 to 140 leave room
    // for chance.
    const std::vector<int> first = failing(Sim::Call::Copy, 400);
    EXPECT_GT(first.size(), 60u);
    EXPECT_LT(first.size(), 140u);
    // Injecting again with the same seed restarts the sequence, so the same call numbers fail,
    // while seed 8 gives a different list.
    faults.injectRandomFaults(0.25, 7);
    EXPECT_EQ(failing(Sim::Call::Copy, 400), first);
    faults.injectRandomFaults(0.25, 8);
    EXPECT_NE(failing(Sim::Call::Copy, 400), first);
}

TEST_F(RandomFaultsTest, EachSiteCountsItsOwnCalls) {
    Sim::Faults& faults = host.faults();
    faults.injectRandomFaults(0.3, 3);
    const std::vector<int> alone = failing(Sim::Call::Fill, 100);
    faults.injectRandomFaults(0.3, 3);
    std::vector<int> interleaved;
    for (int i = 1; i <= 100; ++i) {
        // NewHandle calls placed between the Fill calls are expected not to shift which Fill calls
        // fail, so each site keeps its own count.
        faults.onCall(Sim::Call::NewHandle);
        if (faults.onCall(Sim::Call::Fill)) interleaved.push_back(i);
    }
    EXPECT_EQ(interleaved, alone);
}

TEST_F(RandomFaultsTest, RecordsEachFailureWithTheHostsCodes) {
    Sim::Faults& faults = host.faults();
    // At a rate of 1.0 every call fails. Each failure is recorded with its site, its 1-based call
    // number and one of three error codes.
    faults.injectRandomFaults(1.0, 1);
    for (int i = 0; i < 30; ++i) faults.onCall(Sim::Call::CheckoutParam);
    const std::vector<Sim::InjectedFault> injected = faults.injectedFaults();
    ASSERT_EQ(injected.size(), 30u);
    for (std::size_t i = 0; i < injected.size(); ++i) {
        EXPECT_EQ(injected[i].site, Sim::Call::CheckoutParam);
        EXPECT_EQ(injected[i].call, i + 1);
        EXPECT_TRUE(injected[i].err == PF_Err_OUT_OF_MEMORY || injected[i].err == PF_Err_INTERNAL_STRUCT_DAMAGED ||
                    injected[i].err == PF_Err_BAD_CALLBACK_PARAM)
            << injected[i].err;
    }
    // A rate of 0 fails nothing, and stopRandomFaults ends the mode even after a rate of 1.0 was
    // set.
    faults.injectRandomFaults(0.0, 1);
    EXPECT_TRUE(failing(Sim::Call::CheckoutParam, 50).empty());
    faults.injectRandomFaults(1.0, 1);
    faults.stopRandomFaults();
    EXPECT_TRUE(failing(Sim::Call::CheckoutParam, 50).empty());
}

TEST_F(RandomFaultsTest, SuiteAcquisitionsFailAndStayOutOfTheLedger) {
    host.faults().injectRandomFaults(1.0, 5);
    // The pointer starts non-null so the test can see the failed acquisition set it to null.
    const void* suite = &suite;
    EXPECT_EQ(host.basicSuite()->AcquireSuite(kPFWorldSuite, 2, &suite), kSPSuiteNotFoundError);
    EXPECT_EQ(suite, nullptr);
    // A failed acquisition is not counted, so there is nothing to release.
    EXPECT_EQ(host.suites().acquireCount(kPFWorldSuite, 2), 0);
    ASSERT_EQ(host.faults().injectedFaults().size(), 1u);
    // The site name carries the suite's name and version.
    EXPECT_EQ(host.faults().injectedFaults()[0].site, "AcquireSuite PF World Suite v2");
}

TEST_F(RandomFaultsTest, ReleasesIterationAndCallsInsidePiecesNeverFail) {
    Sim::Faults& faults = host.faults();
    faults.injectRandomFaults(1.0, 9);
    // Releases, disposals, ending calls, iteration itself and path clean-up are expected never to
    // fail, even at a rate of 1.0.
    for (std::string_view site : {Sim::Call::DisposeEffect, Sim::Call::DisposeStream,
                                  std::string_view("AEGP_DisposeStreamValue"), std::string_view("AEGP_DisposeMask"),
                                  std::string_view("AEGP_DisposeTextOutlines"), Sim::Call::ReleaseObject,
                                  Sim::Call::EndAddKeyframes, Sim::Call::IterateGeneric,
                                  std::string_view("PF_CheckinPath"), std::string_view("PF_PathCleanupSegLength")}) {
        EXPECT_FALSE(faults.onCall(site)) << site;
    }
    const auto* iterate = TestSupport::acquire<PF_Iterate8Suite1>(host, kPFIterate8Suite, 1);
    ASSERT_NE(iterate, nullptr);
    struct Pieces {
        Sim::Faults* faults;
        std::atomic<int> failed{0};
    } pieces{&faults};
    // A call made from inside an iteration piece does not fail either, and no fault is recorded
    // for it.
    const PF_Err err = iterate->iterate_generic(8, &pieces, [](void* refcon, A_long, A_long, A_long) -> PF_Err {
        auto* p = static_cast<Pieces*>(refcon);
        if (p->faults->onCall(Sim::Call::Sample)) ++p->failed;
        return PF_Err_NONE;
    });
    EXPECT_EQ(err, PF_Err_NONE);
    EXPECT_EQ(pieces.failed, 0);
    TestSupport::release(host, kPFIterate8Suite, 1);
    EXPECT_TRUE(faults.injectedFaults().empty());
    EXPECT_TRUE(faults.onCall(Sim::Call::Sample));  // outside a piece it takes part
}

TEST_F(RandomFaultsTest, PlannedFaultsComeFirstAndResetEndsTheMode) {
    Sim::Faults& faults = host.faults();
    faults.injectRandomFaults(1.0, 2);
    faults.failCall(Sim::Call::Copy, 1, 1234);
    // onCall returns the error code, so the planned 1234 for call 1 comes before the random mode;
    // call 2 then fails through the random mode.
    EXPECT_EQ(faults.onCall(Sim::Call::Copy), 1234);
    EXPECT_TRUE(faults.onCall(Sim::Call::Copy));
    // reset ends the random mode and clears the record of injected faults.
    faults.reset();
    EXPECT_FALSE(faults.onCall(Sim::Call::Copy));
    EXPECT_TRUE(faults.injectedFaults().empty());
}

}  // namespace
