// Reading and writing the text parameter through the host's Stream suite.
#include <gtest/gtest.h>

#include "support/fake_effect_streams.h"
#include "orvane/custom_data/text_data_utf16.h"
#include "sim/command_scope.h"
#include "support/sim_support.h"
#include "support/text_handles.h"

namespace {

using Orvane::TextDataUTF16;
using Orvane::UTF16String;
using TextHandles::ascii;
using TextHandles::repeated;

// Plugin id and parameter index passed to every GetData and SetData call. The fake streams record
// the index, so tests can check it reached the stream lookup.
constexpr int kPluginId = 3;
constexpr int kParamIndex = 5;

// A command at time 1.0 with scale 30, which the stream should receive as the value 30 over scale
// 30 (1.0 × 30).
Sim::CommandSetup atOneSecond() {
    Sim::CommandSetup setup;
    setup.time = 1.0;
    setup.timeScale = 30;
    return setup;
}

// Fixture holding one parameter value handle, which the fake Stream suite serves and writes back.
// Its helpers read and write the text through TextDataUTF16.
class TextDataStream : public TestSupport::HostTest {
protected:
    // Disposes any previous handle first, so looping tests that store repeatedly do not leak. Then
    // points the fake streams at the new handle.
    void store(const std::vector<unsigned char>& bytes) {
        if (parameter) utils().host_dispose_handle(parameter);
        parameter = TextHandles::newHandle(utils(), bytes);
        streams.state.parameter = parameter;
    }
    // Pads to 1024 bytes, so the stored value is a full 512-unit buffer with a zero tail.
    void storeText(const UTF16String& text) {
        std::vector<unsigned char> bytes = TextHandles::bytesOf(text);
        bytes.resize(1024, 0);
        store(bytes);
    }

    // Checks that every stream and stream value taken during the test was disposed. Only then
    // frees the parameter handle and tears down the host.
    void TearDown() override {
        EXPECT_TRUE(streams.allDisposed());
        utils().host_dispose_handle(parameter);
        TestSupport::HostTest::TearDown();
    }

    const PF_UtilCallbacks& utils() { return *scope.inData()->utils; }

    // This overload passes no time or mode; the first test shows that it reads at the command's
    // time in layer time.
    PF_Err get(TextDataUTF16::Data* data) {
        AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
        return TextDataUTF16::GetData(kPluginId, scope.inData(), suites, FakeStreams::effectRef(), kParamIndex, data);
    }
    PF_Err set(const UTF16String& text) {
        // Zero-initialised, so a text shorter than 512 units is terminated. Exactly 512 units
        // leaves no terminator.
        TextDataUTF16::Data data{};
        std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 512), data.units);
        AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
        return TextDataUTF16::SetData(kPluginId, scope.inData(), suites, FakeStreams::effectRef(), kParamIndex, &data);
    }

    // Declared before streams, whose initialiser reads scope.inData(). Members are built in
    // declaration order, so placing it below streams would read a scope not yet built.
    Sim::CommandScope scope{host, atOneSecond()};
    PF_Handle parameter = nullptr;
    FakeStreams::Scope streams{host, scope.inData()->utils, nullptr};
};

TEST_F(TextDataStream, GetReadsTheParameterAtTheCommandTime) {
    storeText(ascii("Layer name"));
    TextDataUTF16::Data data;
    // Filling with 0xFFFF shows whether GetData writes its own terminator, here at units[10],
    // after the ten units of "Layer name".
    std::fill(std::begin(data.units), std::end(data.units), 0xFFFF);
    ASSERT_EQ(get(&data), PF_Err_NONE);
    EXPECT_EQ(data.text(), ascii("Layer name"));
    EXPECT_EQ(data.units[10], 0);
    EXPECT_EQ(streams.state.index, kParamIndex);
    EXPECT_EQ(streams.state.timeMode, AEGP_LTimeMode_LayerTime);
    EXPECT_EQ(streams.state.time.value, 30);
    EXPECT_EQ(streams.state.time.scale, 30u);
    EXPECT_FALSE(streams.state.preExpression);
}

TEST_F(TextDataStream, GetAtAChosenTimeAndMode) {
    storeText(ascii("t"));
    TextDataUTF16::Data data;
    AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
    // An explicit mode and time reach the stream unchanged, in place of the command time.
    ASSERT_EQ(TextDataUTF16::GetData(kPluginId, scope.inData(), suites, FakeStreams::effectRef(), kParamIndex,
                                     AEGP_LTimeMode_CompTime, A_Time{7, 24}, &data),
              PF_Err_NONE);
    EXPECT_EQ(streams.state.timeMode, AEGP_LTimeMode_CompTime);
    EXPECT_EQ(streams.state.time.value, 7);
    EXPECT_EQ(streams.state.time.scale, 24u);
}

TEST_F(TextDataStream, GetIsBoundedByTheValueHandle) {
    struct Case {
        std::vector<unsigned char> stored;
        UTF16String expected;
    };
    // 512 units with no terminator come back as 511 units plus a terminator. A 10-byte handle
    // gives five units, and an empty handle gives an empty text.
    const std::vector<Case> cases = {
        {TextHandles::bytesOf(repeated('k', 512)), repeated('k', 511)},
        {TextHandles::bytesOf(ascii("short")), ascii("short")},
        {{}, UTF16String()},
    };
    for (const Case& c : cases) {
        store(c.stored);
        TextDataUTF16::Data data;
        std::fill(std::begin(data.units), std::end(data.units), 0xFFFF);
        ASSERT_EQ(get(&data), PF_Err_NONE);
        EXPECT_EQ(data.text(), c.expected);
        EXPECT_EQ(data.units[c.expected.size()], 0);
    }
}

TEST_F(TextDataStream, SetWritesTheTextAndTerminatesIt) {
    storeText(repeated('o', 40));
    ASSERT_EQ(set(ascii("new")), PF_Err_NONE);
    // The whole 1024 bytes are compared, so the old 'o' units past "new" must have been zeroed,
    // not just the fourth unit.
    std::vector<unsigned char> expected = TextHandles::bytesOf(ascii("new"));
    expected.resize(1024, 0);
    EXPECT_EQ(TextHandles::contents(utils(), parameter), expected);
}

TEST_F(TextDataStream, SetOfAFullBufferWithoutTerminatorKeeps511Units) {
    storeText(UTF16String());
    ASSERT_EQ(set(repeated('z', 512)), PF_Err_NONE);
    EXPECT_EQ(TextHandles::textOf(utils(), parameter), repeated('z', 511));
}

TEST_F(TextDataStream, FirstErrorWinsAndEverythingIsDisposed) {
    struct Case {
        std::map<std::string, A_Err> failures;
        PF_Err expected;
    };
    // A later failure never replaces the first. A failed value fetch (12) or value disposal (13)
    // wins over a failed stream disposal (14), and each case still disposes everything.
    const std::vector<Case> cases = {
        {{{"AEGP_GetNewEffectStreamByIndex", 11}}, 11},
        {{{"AEGP_GetNewStreamValue", 12}}, 12},
        {{{"AEGP_DisposeStreamValue", 13}}, 13},
        {{{"AEGP_DisposeStream", 14}}, 14},
        {{{"AEGP_GetNewStreamValue", 12}, {"AEGP_DisposeStream", 14}}, 12},
        {{{"AEGP_DisposeStreamValue", 13}, {"AEGP_DisposeStream", 14}}, 13},
    };
    for (const Case& c : cases) {
        storeText(ascii("kept"));
        streams.state.failures = c.failures;
        TextDataUTF16::Data data;
        std::fill(std::begin(data.units), std::end(data.units), 0xFFFF);
        EXPECT_EQ(get(&data), c.expected);
        EXPECT_TRUE(streams.allDisposed());
        // When the stream or value could not be obtained, the buffer still starts with a
        // terminator instead of the 0xFFFF fill.
        if (c.failures.count("AEGP_GetNewEffectStreamByIndex") || c.failures.count("AEGP_GetNewStreamValue")) {
            EXPECT_EQ(data.units[0], 0);  // nothing delivered
        }
    }
}

TEST_F(TextDataStream, FailedSetLeavesTheParameterAndDisposes) {
    storeText(ascii("kept"));
    // The disposal failure (22) after the failed set does not replace its code (21), and the
    // stored text stays "kept".
    streams.state.failures = {{"AEGP_SetStreamValue", 21}, {"AEGP_DisposeStreamValue", 22}};
    EXPECT_EQ(set(ascii("lost")), 21);
    EXPECT_EQ(TextHandles::textOf(utils(), parameter), ascii("kept"));
}

TEST_F(TextDataStream, AValueWithoutHandleIsNotATextParameter) {
    storeText(ascii("x"));
    // A stream value that carries no handle is rejected with PF_Err_BAD_CALLBACK_PARAM for both
    // reads and writes, and no write is attempted.
    streams.state.valueWithoutHandle = true;
    TextDataUTF16::Data data;
    EXPECT_EQ(get(&data), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(set(ascii("y")), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(std::count(streams.state.calls.begin(), streams.state.calls.end(), "AEGP_SetStreamValue"), 0);
}

TEST_F(TextDataStream, MissingDataIsAnError) {
    storeText(ascii("x"));
    AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
    // A null data pointer is rejected before any stream call is made.
    EXPECT_EQ(TextDataUTF16::GetData(kPluginId, scope.inData(), suites, FakeStreams::effectRef(), 1, nullptr),
              PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(TextDataUTF16::SetData(kPluginId, scope.inData(), suites, FakeStreams::effectRef(), 1, nullptr),
              PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_TRUE(streams.state.calls.empty());
}

TEST_F(TextDataStream, ARefusedStreamSuiteThrowsTheMissingSuiteError) {
    storeText(ascii("x"));
    // A refused Stream suite surfaces as a thrown int, not a return code, so the test fails if get
    // returns normally.
    host.faults().refuseSuite(kAEGPStreamSuite, kAEGPStreamSuiteVersion9);
    TextDataUTF16::Data data;
    try {
        get(&data);
        FAIL() << "no exception";
    } catch (int err) {
        EXPECT_EQ(err, PF_Err_BAD_CALLBACK_PARAM);
    }
}

}  // namespace
