/*
 * Checks AEGP_SuiteHandler against the simulated host's suite registry. Suites are acquired lazily
 * on first request, each acquired suite is released once when the handler is destroyed, and a
 * refused, unserved or missing suite throws the int PF_Err_BAD_CALLBACK_PARAM. Tables registered
 * through host.suites().add let the handler acquire suites the simulator does not implement.
 */
#include <gtest/gtest.h>

#include "AEGP_SuiteHandler.h"
#include "sim/host.h"

namespace {

// Stands in for function tables the simulated host does not serve yet.
const int kFakeTable = 0;

// Collects only release events, as "name version" strings in the order the host saw them, so tests
// can compare release order.
std::vector<std::string> releasesOf(Sim::Host& host) {
    std::vector<std::string> released;
    for (const Sim::SuiteEvent& e : host.suites().events())
        if (!e.acquire) released.push_back(e.name + " " + std::to_string(e.version));
    return released;
}

class SuiteHandlerTest : public testing::Test {
protected:
    Sim::Host host;
};

TEST_F(SuiteHandlerTest, AcquiresOnFirstRequestAndReleasesOnceInTableOrder) {
    host.suites().add(kAEGPStreamSuite, 9, &kFakeTable);
    host.suites().add(kAEGPEffectSuite, 2, &kFakeTable);
    host.suites().add(kAEGPEffectSuite, 3, &kFakeTable);
    {
        AEGP_SuiteHandler suites(host.basicSuite());
        const PF_HandleSuite2* first = suites.HandleSuite2();
        // A second request returns the cached pointer; the count of 1 below confirms the host was
        // not asked again.
        EXPECT_EQ(suites.HandleSuite2(), first);
        suites.EffectSuite3();
        suites.EffectSuite2();
        suites.StreamSuite9();
        EXPECT_EQ(host.suites().acquireCount(kPFHandleSuite, 2), 1);
        EXPECT_EQ(host.suites().releaseCount(kPFHandleSuite, 2), 0);
    }
    EXPECT_TRUE(host.suites().balanced());
    // Releases follow the handler's table order (Stream 9, Effect 2, Effect 3, Handle 2), not the
    // request order (Handle, Effect 3, Effect 2, Stream).
    const std::vector<std::string> expected = {"AEGP Stream Suite 9", "AEGP Effect Suite 2", "AEGP Effect Suite 3",
                                               "PF Handle Suite 2"};
    EXPECT_EQ(releasesOf(host), expected);
}

TEST_F(SuiteHandlerTest, AnUnusedHandlerReleasesNothing) {
    { AEGP_SuiteHandler suites(host.basicSuite()); }
    // No event at all is recorded: nothing was acquired, so nothing is released.
    EXPECT_TRUE(host.suites().events().empty());
}

TEST_F(SuiteHandlerTest, ARefusedSuiteThrows516AndIsAskedForAgain) {
    host.faults().refuseSuite(kPFHandleSuite, 2);
    AEGP_SuiteHandler suites(host.basicSuite());
    try {
        suites.HandleSuite2();
        FAIL() << "a refused suite must throw";
    } catch (int err) {
        EXPECT_EQ(err, PF_Err_BAD_CALLBACK_PARAM);
    }
    // Once the suite is allowed, the next request reaches the host again: the refused attempt was
    // not cached, and only this success counts as an acquisition.
    host.faults().allowSuite(kPFHandleSuite, 2);
    EXPECT_NE(suites.HandleSuite2(), nullptr);
    EXPECT_EQ(host.suites().acquireCount(kPFHandleSuite, 2), 1);
}

TEST_F(SuiteHandlerTest, AMissingBasicSuiteThrows516) {
    try {
        // The constructor itself throws, so the handler is never built.
        AEGP_SuiteHandler suites(nullptr);
        FAIL() << "a null basic suite must throw";
    } catch (int err) {
        EXPECT_EQ(err, PF_Err_BAD_CALLBACK_PARAM);
    }
}

TEST_F(SuiteHandlerTest, AnUnservedSuiteThrowsLikeARefusedOne) {
    AEGP_SuiteHandler suites(host.basicSuite());
    // LoadSuite with a name the host does not serve throws the same int as a refused suite.
    EXPECT_THROW(suites.LoadSuite("No Such Suite", 1), int);
}

}  // namespace
