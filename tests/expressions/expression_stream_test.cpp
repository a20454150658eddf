// Reading and writing the expression parameter through the host's Stream suite.
#include <gtest/gtest.h>

#include <cstring>

#include "CustomData/CoordinateExpressionData.h"
#include "expression_handles.h"
#include "sim/command_scope.h"
#include "support/fake_effect_streams.h"
#include "support/sim_support.h"

namespace {

namespace Expr = Common::CoordinateExpressionData;

constexpr int kPluginId = 3;
constexpr int kParamIndex = 6;

// A command at 2 seconds with a time scale of 25, so a stream read at the command time expects the
// time value 2 * 25 = 50 on that scale.
Sim::CommandSetup atTwoSeconds() {
    Sim::CommandSetup setup;
    setup.time = 2.0;
    setup.timeScale = 25;
    return setup;
}

class ExpressionStream : public TestSupport::HostTest {
protected:
    // Every stream and stream value a test opened must already be disposed before the parameter's
    // own handle is freed.
    void TearDown() override {
        EXPECT_TRUE(streams.allDisposed());
        utils().host_dispose_handle(parameter);
        TestSupport::HostTest::TearDown();
    }

    const PF_UtilCallbacks& utils() { return *scope.inData()->utils; }

    // Makes this handle the value the fake streams hand out for the parameter, and frees the
    // handle it replaces.
    void store(PF_Handle handle) {
        if (parameter) utils().host_dispose_handle(parameter);
        parameter = handle;
        streams.state.parameter = parameter;
    }
    std::string stored() { return ExpressionHandles::textOf(utils(), parameter); }

    PF_Err get(Expr::Data* data) {
        AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
        return Expr::GetData(kPluginId, scope.inData(), suites, FakeStreams::effectRef(), kParamIndex, data);
    }
    PF_Err set(const Expr::Data& data) {
        AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
        return Expr::SetData(kPluginId, scope.inData(), suites, FakeStreams::effectRef(), kParamIndex, &data);
    }
    // Copies at most sizeof data.text bytes and adds no terminator, so a text that fills the whole
    // buffer stays unterminated.
    static Expr::Data dataOf(const std::string& text) {
        Expr::Data data{};
        std::memcpy(data.text, text.data(), std::min(text.size(), sizeof data.text));
        return data;
    }

    Sim::CommandScope scope{host, atTwoSeconds()};
    PF_Handle parameter = nullptr;
    FakeStreams::Scope streams{host, scope.inData()->utils, nullptr};
};

TEST_F(ExpressionStream, GetReadsTheParameterAtTheCommandTime) {
    store(ExpressionHandles::storedHandle(utils(), "x*A"));
    Expr::Data data;
    // Prefilling with Z shows that get overwrites the whole 256-byte buffer: three text bytes,
    // then 253 zeros.
    std::memset(data.text, 'Z', sizeof data.text);
    ASSERT_EQ(get(&data), PF_Err_NONE);
    EXPECT_EQ(std::string(data.text, sizeof data.text), "x*A" + std::string(253, '\0'));
    EXPECT_EQ(streams.state.index, kParamIndex);
    // The plain overload reads in layer time at the command's own time and asks for the value
    // after expressions, not before.
    EXPECT_EQ(streams.state.timeMode, AEGP_LTimeMode_LayerTime);
    EXPECT_EQ(streams.state.time.value, 50);
    EXPECT_EQ(streams.state.time.scale, 25u);
    EXPECT_FALSE(streams.state.preExpression);
}

TEST_F(ExpressionStream, GetAtAChosenTimeAndMode) {
    store(ExpressionHandles::storedHandle(utils(), "t"));
    Expr::Data data;
    AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
    ASSERT_EQ(
        Expr::GetData(kPluginId, scope.inData(), suites, FakeStreams::effectRef(), kParamIndex, 1, A_Time{7, 3}, &data),
        PF_Err_NONE);
    EXPECT_STREQ(data.text, "t");
    // The overload that takes a time mode and a time passes both to the stream unchanged.
    EXPECT_EQ(streams.state.timeMode, 1);
    EXPECT_EQ(streams.state.time.value, 7);
    EXPECT_EQ(streams.state.time.scale, 3u);
}

TEST_F(ExpressionStream, GetReadsAHostileValueOnlyWithinItsHandle) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // Short, unterminated and empty handles are read only within their bounds, and the text is cut
    // to 255 bytes, so 400 n give 255.
    for (const Case& c : {Case{"abc", "abc"}, Case{std::string(400, 'n'), std::string(255, 'n')}, Case{"", ""}}) {
        store(ExpressionHandles::rawHandle(utils(), c.bytes));
        Expr::Data data;
        ASSERT_EQ(get(&data), PF_Err_NONE);
        EXPECT_EQ(std::string(data.text), c.text);
    }
}

TEST_F(ExpressionStream, SetThenGetKeepsA255CharacterText) {
    store(ExpressionHandles::storedHandle(utils(), "old"));
    // 1 + 253 + 1 = 255 characters, the most the value holds alongside its terminator.
    const std::string text = "y" + std::string(253, ' ') + "1";
    ASSERT_EQ(set(dataOf(text)), PF_Err_NONE);
    EXPECT_EQ(stored(), text);
    Expr::Data data;
    ASSERT_EQ(get(&data), PF_Err_NONE);
    EXPECT_EQ(std::string(data.text), text);
}

TEST_F(ExpressionStream, SetOfAnUnterminatedBufferStoresItsFirst255Characters) {
    store(ExpressionHandles::storedHandle(utils(), "old"));
    ASSERT_EQ(set(dataOf(std::string(256, 'u'))), PF_Err_NONE);
    // The 256th byte gives way to the terminator.
    EXPECT_EQ(ExpressionHandles::bytesOf(utils(), parameter), std::string(255, 'u') + '\0');
}

TEST_F(ExpressionStream, ValuesWithoutAHandleOrNoBufferAreErrors) {
    store(ExpressionHandles::storedHandle(utils(), "x"));
    Expr::Data data;
    // Without an output buffer get fails. A stream value without a handle fails both get and set,
    // and the failing get leaves an empty string in the buffer.
    EXPECT_EQ(get(nullptr), PF_Err_BAD_CALLBACK_PARAM);
    streams.state.valueWithoutHandle = true;
    EXPECT_EQ(get(&data), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_STREQ(data.text, "");
    EXPECT_EQ(set(dataOf("y")), PF_Err_BAD_CALLBACK_PARAM);
}

TEST_F(ExpressionStream, HostFailuresAreReturnedAndEverythingDisposed) {
    store(ExpressionHandles::storedHandle(utils(), "x"));
    struct Case {
        const char* call;
        A_Err err;
    };
    for (const Case& c :
         {Case{"AEGP_GetNewEffectStreamByIndex", 21}, Case{"AEGP_GetNewStreamValue", 22},
          Case{"AEGP_SetStreamValue", 23}, Case{"AEGP_DisposeStreamValue", 24}, Case{"AEGP_DisposeStream", 25}}) {
        // Failing each host call in turn, the disposals included, returns that call's own error
        // and still disposes every stream and value.
        streams.state.failures = {{c.call, c.err}};
        EXPECT_EQ(set(dataOf("changed")), c.err) << c.call;
        EXPECT_TRUE(streams.allDisposed()) << c.call;
    }
}

TEST_F(ExpressionStream, ARefusedSetLeavesTheParameterAlone) {
    store(ExpressionHandles::storedHandle(utils(), "x"));
    streams.state.failures = {{"AEGP_SetStreamValue", 23}};
    EXPECT_EQ(set(dataOf("changed")), 23);
    // The stored text is unchanged after the host refuses the write.
    EXPECT_EQ(stored(), "x");
}

}  // namespace
