/*
 * Checks the suite helpers against a simulated host: the fixture builds a Sim::Host and a command
 * scope, and each test hands the scope's in and out data to the helpers. Some tests first tell the
 * host to refuse a suite, or remove the basic suite. Outcomes are read back from the returned
 * error, the out data's return message and display-error flag, and the host's suite events. Those
 * events are balanced only when every acquisition was matched by a release. The Drawbot cases
 * acquire four suites as a group, including a group cut short by a refused suite.
 */
#include <gtest/gtest.h>

#include <string>

#include "AEFX_SuiteHelper.h"
#include "sim/command_scope.h"
#include "sim/host.h"

namespace {

class AefxSuiteHelperTest : public testing::Test {
protected:
    // Copies return_msg into a std::string, so comparisons see the text only up to its terminating
    // null.
    std::string message() { return scope.outData()->return_msg; }
    // Any nonzero masked value converts to true, so this reports only whether the display-error
    // bit is set.
    bool displaysError() { return scope.outData()->out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE; }

    Sim::Host host;
    Sim::CommandScope scope{host};
};

TEST_F(AefxSuiteHelperTest, AcquiresAndReleasesASuite) {
    const PF_HandleSuite2* handles = nullptr;
    EXPECT_EQ(AEFX_AcquireSuite(scope.inData(), scope.outData(), kPFHandleSuite, 2, "Couldn't load suite.", &handles),
              PF_Err_NONE);
    EXPECT_NE(handles, nullptr);
    // The release passes a null message; on success no message is written, which the display-error
    // check below confirms.
    EXPECT_EQ(AEFX_ReleaseSuite(scope.inData(), scope.outData(), kPFHandleSuite, 2, nullptr), PF_Err_NONE);
    EXPECT_TRUE(host.suites().balanced());
    EXPECT_FALSE(displaysError());
}

TEST_F(AefxSuiteHelperTest, ARefusedSuiteShowsTheCallersMessageOrTheDefault) {
    struct Case {
        const char* given;
        const char* shown;
    };
    // The second case passes a null message, so the helper falls back to its own default text.
    const Case cases[] = {{"Couldn't load suite.", "Couldn't load suite."},
                          {nullptr, "Not able to acquire AEFX Suite."}};
    // The refusal stays in force for the whole loop, so both cases fail in the same way and differ
    // only in the message.
    host.faults().refuseSuite(kPFWorldSuite, 2);
    for (const Case& c : cases) {
        // The flags are cleared on each pass so that the exact-equality check below proves this
        // pass set the display-error flag and nothing else.
        scope.outData()->out_flags = 0;
        const PF_WorldSuite2* worlds = nullptr;
        EXPECT_EQ(AEFX_AcquireSuite(scope.inData(), scope.outData(), kPFWorldSuite, 2, c.given, &worlds),
                  PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_EQ(worlds, nullptr);
        EXPECT_EQ(message(), c.shown);
        EXPECT_EQ(scope.outData()->out_flags, PF_OutFlag_DISPLAY_ERROR_MESSAGE);
    }
    // No release is made, yet the host stays balanced: a refused acquisition counts as nothing
    // held.
    EXPECT_TRUE(host.suites().balanced());
}

TEST_F(AefxSuiteHelperTest, ALongMessageIsCutToTheReturnMessage) {
    host.faults().refuseSuite(kPFWorldSuite, 2);
    const std::string longMessage(1000, 'x');
    const void* suite = nullptr;
    AEFX_AcquireSuite(scope.inData(), scope.outData(), kPFWorldSuite, 2, longMessage.c_str(), &suite);
    // The message is cut to one less than the buffer size, leaving room for the terminator; of the
    // 1000 'x' characters only the first sizeof(return_msg) - 1 remain.
    EXPECT_EQ(message(), longMessage.substr(0, sizeof(PF_OutData::return_msg) - 1));
}

TEST_F(AefxSuiteHelperTest, WithoutABasicSuiteNothingIsAcquiredOrReleased) {
    // Without the basic suite pointer the helpers have no way to reach the host's suites.
    scope.inData()->pica_basicP = nullptr;
    const void* suite = nullptr;
    EXPECT_EQ(AEFX_AcquireSuite(scope.inData(), scope.outData(), kPFHandleSuite, 2, nullptr, &suite),
              PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(AEFX_ReleaseSuite(scope.inData(), scope.outData(), kPFHandleSuite, 2, nullptr),
              PF_Err_BAD_CALLBACK_PARAM);
    // The release ran last, so its message replaced the one left by the failed acquisition.
    EXPECT_EQ(message(), "Not able to release AEFX Suite.");
    // An empty event list shows that neither helper reached the host.
    EXPECT_TRUE(host.suites().events().empty());
}

TEST_F(AefxSuiteHelperTest, DrawbotSuitesWithANullRecordGive514AndAcquireNothing) {
    EXPECT_EQ(AEFX_AcquireDrawbotSuites(scope.inData(), scope.outData(), nullptr), PF_Err_UNRECOGNIZED_PARAM_TYPE);
    EXPECT_EQ(message(), "NULL suite pointer passed to AEFX_AcquireDrawbotSuites");
    EXPECT_TRUE(displaysError());
    EXPECT_TRUE(host.suites().events().empty());
}

TEST_F(AefxSuiteHelperTest, DrawbotSuitesAreAcquiredAndReleasedTogether) {
    DRAWBOT_Suites drawbot{};
    ASSERT_EQ(AEFX_AcquireDrawbotSuites(scope.inData(), scope.outData(), &drawbot), PF_Err_NONE);
    EXPECT_NE(drawbot.drawbot_suiteP, nullptr);
    EXPECT_NE(drawbot.supplier_suiteP, nullptr);
    EXPECT_NE(drawbot.surface_suiteP, nullptr);
    EXPECT_NE(drawbot.path_suiteP, nullptr);
    EXPECT_EQ(AEFX_ReleaseDrawbotSuites(scope.inData(), scope.outData(), &drawbot), PF_Err_NONE);
    EXPECT_TRUE(host.suites().balanced());
    // The path suite is released once for the whole group, not once per suite in it.
    EXPECT_EQ(host.suites().releaseCount(kDRAWBOT_PathSuite, 1), 1);
}

TEST_F(AefxSuiteHelperTest, APartialDrawbotAcquisitionIsReleasedWithoutImbalance) {
    // Refusing the surface suite stops the group after the drawbot and supplier suites have been
    // acquired.
    host.faults().refuseSuite(kDRAWBOT_SurfaceSuite, 1);
    DRAWBOT_Suites drawbot{};
    EXPECT_EQ(AEFX_AcquireDrawbotSuites(scope.inData(), scope.outData(), &drawbot), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(message(), "Not able to acquire AEFX Suite.");
    EXPECT_NE(drawbot.drawbot_suiteP, nullptr);
    EXPECT_NE(drawbot.supplier_suiteP, nullptr);
    EXPECT_EQ(drawbot.surface_suiteP, nullptr);
    EXPECT_EQ(drawbot.path_suiteP, nullptr);
    // The path suite is never requested, so acquisition stops at the first refusal.
    EXPECT_EQ(host.suites().acquireCount(kDRAWBOT_PathSuite, 1), 0);

    // Releasing a partial group succeeds and returns only the suites that were actually held.
    EXPECT_EQ(AEFX_ReleaseDrawbotSuites(scope.inData(), scope.outData(), &drawbot), PF_Err_NONE);
    EXPECT_TRUE(host.suites().balanced());
    // Release nulls each pointer it has released, which is why the second release below finds
    // nothing to do.
    EXPECT_EQ(drawbot.drawbot_suiteP, nullptr);
    // A second release finds nothing left to release.
    EXPECT_EQ(AEFX_ReleaseDrawbotSuites(scope.inData(), scope.outData(), &drawbot), PF_Err_NONE);
    EXPECT_TRUE(host.suites().balanced());
}

}  // namespace
