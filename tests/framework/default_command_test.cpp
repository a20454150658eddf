// The default commands called in-process on one command's host records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvane/default/command.h"
#include "orvane/utility/draw_info.h"
#include "sim/command_scope.h"
#include "sim/faults.h"
#include "sim/host.h"
#include "support/rect_compare.h"

namespace {

// Each test gets a fresh host and command scope, whose extras feed PreRender and SmartRender.
class DefaultCommandTest : public testing::Test {
protected:
    // Refers into the scope's pre-render extra, so tests can seed the rectangles before the call
    // and read them afterwards.
    PF_PreRenderOutput& preOutput() { return *scope.preRenderExtra()->output; }

    Sim::Host host;
    Sim::CommandScope scope{host};  // input: a transparent 64 x 64 world
};

TEST_F(DefaultCommandTest, PreRenderReportsExactlyTheCheckedOutRectanglesWhenItStartsEmpty) {
    // Zeroed rectangles stand for "nothing reported yet".
    preOutput().result_rect = PF_LRect{};
    preOutput().max_result_rect = PF_LRect{};
    ASSERT_EQ(Orvane::Default::PreRender(scope.inData(), scope.outData(), scope.preRenderExtra()), PF_Err_NONE);
    // Joining an empty rectangle with the input's extent yields just that extent, 64 x 64.
    EXPECT_TRUE(preOutput().result_rect == (PF_LRect{0, 0, 64, 64}));
    EXPECT_TRUE(preOutput().max_result_rect == (PF_LRect{0, 0, 64, 64}));
    // PreRender makes exactly one layer checkout: the input at index 0, under checkout id 0.
    ASSERT_EQ(host.records().layerCheckouts.size(), 1u);
    EXPECT_EQ(host.records().layerCheckouts[0].index, 0);
    EXPECT_EQ(host.records().layerCheckouts[0].checkoutId, 0);
}

TEST_F(DefaultCommandTest, PreRenderGrowsRectanglesTheHostAlreadyReported) {
    preOutput().result_rect = PF_LRect{-10, 5, 20, 100};
    preOutput().max_result_rect = PF_LRect{0, 0, 1, 1};
    ASSERT_EQ(Orvane::Default::PreRender(scope.inData(), scope.outData(), scope.preRenderExtra()), PF_Err_NONE);
    // The rectangles are joined by taking the smaller left and top and the larger right and
    // bottom: {-10, 5, 20, 100} with {0, 0, 64, 64} gives {-10, 0, 64, 100}.
    EXPECT_TRUE(preOutput().result_rect == (PF_LRect{-10, 0, 64, 100}));
    EXPECT_TRUE(preOutput().max_result_rect == (PF_LRect{0, 0, 64, 64}));
}

TEST_F(DefaultCommandTest, AFailedCheckoutLeavesThePreRenderOutputUntouched) {
    preOutput().result_rect = PF_LRect{1, 2, 3, 4};
    // Only the first layer checkout fails.
    host.faults().failCall(Sim::Call::CheckoutLayer, 1, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(Orvane::Default::PreRender(scope.inData(), scope.outData(), scope.preRenderExtra()),
              PF_Err_OUT_OF_MEMORY);
    // The output is written only after a successful checkout, so the seeded rectangle survives.
    EXPECT_TRUE(preOutput().result_rect == (PF_LRect{1, 2, 3, 4}));
}

TEST_F(DefaultCommandTest, MissingExtrasAreABadParameterNotACrash) {
    EXPECT_EQ(Orvane::Default::PreRender(scope.inData(), scope.outData(), nullptr), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(Orvane::Default::SmartRender(scope.inData(), scope.outData(), nullptr), PF_Err_BAD_CALLBACK_PARAM);
}

TEST_F(DefaultCommandTest, SmartRenderStopsAtAFailedOutputCheckout) {
    // PreRender runs first so that SmartRender has the input checkout it relies on.
    ASSERT_EQ(Orvane::Default::PreRender(scope.inData(), scope.outData(), scope.preRenderExtra()), PF_Err_NONE);
    host.faults().failCall(Sim::Call::CheckoutOutput, 1, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(Orvane::Default::SmartRender(scope.inData(), scope.outData(), scope.smartRenderExtra()),
              PF_Err_OUT_OF_MEMORY);
    // Once the output checkout fails, no copy is attempted.
    EXPECT_EQ(host.faults().callCount(Sim::Call::Copy), 0);
}

TEST_F(DefaultCommandTest, SetdownWithoutGlobalDataCallsNothing) {
    // With no global data there is nothing to release, so no suite is even acquired.
    scope.inData()->global_data = nullptr;
    EXPECT_EQ(Orvane::Default::GlobalSetdown(scope.inData()), PF_Err_NONE);
    EXPECT_TRUE(host.suites().events().empty());
}

TEST_F(DefaultCommandTest, AboutKeepsLongNamesInsideTheReturnMessage) {
    const std::string name(400, 'n');
    // The version structure is formatted as v1.2.3, followed by a carriage return.
    ASSERT_EQ(Orvane::Default::About(name.c_str(), "2024", Orvane::Default::Version{1, 2, 3, 3, 1}, scope.inData(),
                                     scope.outData(), nullptr, nullptr),
              PF_Err_NONE);
    const std::string text = scope.outData()->return_msg;
    // A 400-character name is cut so that the whole text, with its terminator, fits the buffer.
    EXPECT_LT(text.size(), sizeof(PF_OutData::return_msg));
    EXPECT_NE(text.find(", v1.2.3\r"), std::string::npos);
}

TEST_F(DefaultCommandTest, DrawInfoWritesTwoOrThreeLinesToTheInfoPanel) {
    // One overload takes the in data and the other an existing suite handler; each call records
    // one group of lines.
    ASSERT_EQ(Orvane::drawInfo(scope.inData(), "Frame: 12", "Sprites: 3"), PF_Err_NONE);
    {
        // The handler is scoped so its suites are released before the balance check below.
        AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
        ASSERT_EQ(Orvane::drawInfo(suites, "a", "b", "c"), PF_Err_NONE);
    }
    const std::vector<std::vector<std::string>> expected = {{"Frame: 12", "Sprites: 3"}, {"a", "b", "c"}};
    EXPECT_EQ(host.records().infoText, expected);
    EXPECT_TRUE(host.suites().balanced());
}

}  // namespace
