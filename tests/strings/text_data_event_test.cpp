// The custom UI of the text parameter: drawing, the edit dialog and the cursor.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/fake_effect_streams.h"
#include "orvane/custom_data/text_data_utf16.h"
#include "orvane/plugin/entry.h"
#include "sim/command_scope.h"
#include "support/sim_support.h"
#include "support/text_handles.h"

namespace {

using Orvane::TextDataUTF16;
using Orvane::UTF16String;
using TextHandles::ascii;
using TextHandles::repeated;

constexpr int kPluginId = 9;
constexpr int kParamIndex = 1;
// W = 200, text inset L = max(70, 0.5 W + 15) = 115, height 20.
constexpr PF_Rect kFrame{10, 20, 209, 40};

class TextDataEvent : public TestSupport::HostTest {
protected:
    TextDataEvent() {
        scope.inData()->num_params = 2;
        std::strcpy(param.name, "Prefix");
        param.param_type = PF_Param_ARBITRARY_DATA;
        setText(ascii("abc"));
        context.w_type = PF_Window_EFFECT;
        extra.contextH = &context;
        extra.effect_win.index = kParamIndex;
        extra.effect_win.current_frame = kFrame;
    }

    void TearDown() override {
        EXPECT_TRUE(streams.allDisposed());
        utils().host_dispose_handle(param.u.arb_d.value);
        TestSupport::HostTest::TearDown();
    }

    const PF_UtilCallbacks& utils() { return *scope.inData()->utils; }

    void setText(const UTF16String& text) {
        if (param.u.arb_d.value) utils().host_dispose_handle(param.u.arb_d.value);
        std::vector<unsigned char> bytes = TextHandles::bytesOf(text);
        bytes.resize(1024, 0);
        param.u.arb_d.value = TextHandles::newHandle(utils(), bytes);
        streams.state.parameter = param.u.arb_d.value;
    }
    UTF16String text() { return TextHandles::textOf(utils(), param.u.arb_d.value); }

    PF_Err send(PF_EventType type) {
        extra.e_type = type;
        PF_ParamDef* params[] = {&input, &param};
        return TextDataUTF16::HandleEvent(kPluginId, scope.inData(), scope.outData(), params, nullptr, &extra,
                                          kParamIndex);
    }

    const Sim::DrawbotCall* drawbotCall(const std::string& function) {
        const auto& calls = host.records().drawbot;
        const auto found = std::find_if(calls.begin(), calls.end(),
                                        [&](const Sim::DrawbotCall& call) { return call.function == function; });
        return found == calls.end() ? nullptr : &*found;
    }

    Sim::CommandScope scope{host};
    FakeStreams::Scope streams{host, scope.inData()->utils, nullptr};
    PF_ParamDef input{};
    PF_ParamDef param{};
    PF_ContextRecord context{};
    PF_EventExtra extra{};
};

// ---- draw ----------------------------------------------------------------

TEST_F(TextDataEvent, DrawWritesTheTextRightOfTheInset) {
    ASSERT_EQ(send(PF_Event_DRAW), PF_Err_NONE);
    EXPECT_EQ(extra.evt_out_flags, PF_EO_HANDLED_EVENT);

    const Sim::DrawbotCall* brush = drawbotCall("NewBrush");
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(std::vector<double>(brush->args.begin(), brush->args.begin() + 4), (std::vector<double>{1, 1, 1, 1}));
    const Sim::DrawbotCall* font = drawbotCall("NewDefaultFont");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->args[0], 16.0);
    const Sim::DrawbotCall* antiAlias = drawbotCall("SetAntiAliasPolicy");
    ASSERT_NE(antiAlias, nullptr);
    EXPECT_EQ(antiAlias->args, std::vector<double>{2});

    const Sim::DrawbotCall* draw = drawbotCall("DrawString");
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->text, "abc");
    EXPECT_EQ(draw->args, (std::vector<double>{brush->args[4], font->args[1], 125, 36, 0, 2, 85}));
}

TEST_F(TextDataEvent, DrawOfAnEmptyTextShowsEmpty) {
    setText(UTF16String());
    ASSERT_EQ(send(PF_Event_DRAW), PF_Err_NONE);
    ASSERT_NE(drawbotCall("DrawString"), nullptr);
    EXPECT_EQ(drawbotCall("DrawString")->text, "(empty)");
}

TEST_F(TextDataEvent, DrawOfADisabledParameterIsHalfTransparent) {
    param.ui_flags = PF_PUI_DISABLED;
    ASSERT_EQ(send(PF_Event_DRAW), PF_Err_NONE);
    ASSERT_NE(drawbotCall("NewBrush"), nullptr);
    EXPECT_EQ(drawbotCall("NewBrush")->args[3], 0.5);
}

TEST_F(TextDataEvent, DrawInANarrowFrameTruncatesToNothing) {
    extra.effect_win.current_frame = PF_Rect{0, 0, 49, 10};  // W = 50: L = 70
    ASSERT_EQ(send(PF_Event_DRAW), PF_Err_NONE);
    const Sim::DrawbotCall* draw = drawbotCall("DrawString");
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->args[2], 70);
    EXPECT_EQ(draw->args[3], 8);
    EXPECT_EQ(draw->args[6], 0);
}

TEST_F(TextDataEvent, DrawReadsAStoredTextOnlyWithinItsHandle) {
    utils().host_dispose_handle(param.u.arb_d.value);
    param.u.arb_d.value = TextHandles::newHandle(utils(), TextHandles::bytesOf(repeated('m', 3)));
    ASSERT_EQ(send(PF_Event_DRAW), PF_Err_NONE);
    EXPECT_EQ(drawbotCall("DrawString")->text, "mmm");
}

TEST_F(TextDataEvent, DrawingFailuresAreReturnedAndLeakNothing) {
    struct Case {
        std::string_view call;
        PF_Err err;
    };
    for (const Case& c : {Case{Sim::Call::GetDrawingReference, 77}, Case{Sim::Call::NewBrush, 78},
                          Case{Sim::Call::NewDefaultFont, 79}}) {
        host.faults().failCall(c.call, 1, c.err);
        EXPECT_EQ(send(PF_Event_DRAW), c.err) << c.call;
        EXPECT_EQ(host.drawbot().liveObjects(), 0u) << c.call;
    }
}

TEST_F(TextDataEvent, ARefusedDrawbotSuiteIsReportedAndTheOthersReleased) {
    host.faults().refuseSuite(kDRAWBOT_PathSuite, kDRAWBOT_PathSuite_Version1);
    EXPECT_EQ(send(PF_Event_DRAW), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(drawbotCall("DrawString"), nullptr);
}

TEST_F(TextDataEvent, EventsOfOtherWindowsOrParametersAreIgnored) {
    context.w_type = PF_Window_COMP;
    EXPECT_EQ(send(PF_Event_DRAW), PF_Err_NONE);
    context.w_type = PF_Window_EFFECT;
    extra.effect_win.index = kParamIndex + 1;
    EXPECT_EQ(send(PF_Event_DO_CLICK), PF_Err_NONE);
    EXPECT_TRUE(host.records().drawbot.empty());
    EXPECT_TRUE(host.records().scripts.empty());
    EXPECT_EQ(extra.evt_out_flags, PF_EO_NONE);
}

TEST_F(TextDataEvent, MissingEventRecordIsAnError) {
    PF_ParamDef* params[] = {&input, &param};
    EXPECT_EQ(
        TextDataUTF16::HandleEvent(kPluginId, scope.inData(), scope.outData(), params, nullptr, nullptr, kParamIndex),
        PF_Err_BAD_CALLBACK_PARAM);
    extra.contextH = nullptr;
    EXPECT_EQ(send(PF_Event_DRAW), PF_Err_BAD_CALLBACK_PARAM);
}

// ---- click ---------------------------------------------------------------

std::string between(const std::string& text, const std::string& before, const std::string& after) {
    const std::size_t start = text.find(before);
    if (start == std::string::npos) return "<missing>";
    const std::size_t from = start + before.size();
    return text.substr(from, text.find(after, from) - from);
}

TEST_F(TextDataEvent, ClickRunsTheDialogWithEscapedNameAndText) {
    std::strcpy(param.name, "Pre'fix */");
    setText(ascii("a'b\\c\n//") + UTF16String{0xD83D, 0xDE00});
    host.setScriptReply("0");
    ASSERT_EQ(send(PF_Event_DO_CLICK), PF_Err_NONE);
    ASSERT_EQ(host.records().scripts.size(), 1u);
    const std::string& script = host.records().scripts[0];
    EXPECT_EQ(script.rfind("(function () { function createDialog() {", 0), 0u);
    EXPECT_EQ(script.substr(script.size() - 5), "})();");
    EXPECT_EQ(between(script, "new Window('dialog', '", "'"), Orvane::escapeString(std::string("Pre'fix */")));
    EXPECT_EQ(between(script, "[0, 0, 300, 20], '", "'"), Orvane::escapeString(text()));
    EXPECT_NE(script.find("if (this.text.length > 500)"), std::string::npos);
}

TEST_F(TextDataEvent, ReplyOneStoresTheRestAsTheNewText) {
    struct Case {
        std::string reply;
        UTF16String expected;
    };
    const std::vector<Case> cases = {
        {"1abc", ascii("abc")},
        {"1", UTF16String()},
        {"1\xC3\xA9\xF0\x9F\x98\x80", UTF16String{0xE9, 0xD83D, 0xDE00}},
        {"1" + std::string(600, 'n'), repeated('n', 511)},
    };
    for (const Case& c : cases) {
        setText(ascii("old"));
        scope.outData()->out_flags = 0;
        host.setScriptReply(c.reply);
        ASSERT_EQ(send(PF_Event_DO_CLICK), PF_Err_NONE);
        EXPECT_EQ(text(), c.expected);
        EXPECT_EQ(scope.outData()->out_flags, PF_OutFlag_REFRESH_UI);
        EXPECT_EQ(streams.state.index, kParamIndex);
        EXPECT_EQ(streams.state.timeMode, AEGP_LTimeMode_LayerTime);
        EXPECT_TRUE(streams.allDisposed());
    }
}

TEST_F(TextDataEvent, OtherRepliesChangeNothingButRefreshTheUi) {
    for (const std::string reply : {"0", "", "2abc"}) {
        host.setScriptReply(reply);
        scope.outData()->out_flags = 0;
        ASSERT_EQ(send(PF_Event_DO_CLICK), PF_Err_NONE);
        EXPECT_EQ(text(), ascii("abc"));
        EXPECT_EQ(scope.outData()->out_flags, PF_OutFlag_REFRESH_UI);
        EXPECT_TRUE(streams.state.calls.empty());
    }
}

TEST_F(TextDataEvent, ClickWithSendDragBecomesADrag) {
    extra.u.do_click.send_drag = true;
    ASSERT_EQ(send(PF_Event_DO_CLICK), PF_Err_NONE);
    EXPECT_EQ(extra.e_type, PF_Event_DRAG);
    EXPECT_TRUE(host.records().scripts.empty());
}

TEST_F(TextDataEvent, ClickOnADisabledParameterDoesNothing) {
    param.ui_flags = PF_PUI_DISABLED;
    ASSERT_EQ(send(PF_Event_DO_CLICK), PF_Err_NONE);
    EXPECT_TRUE(host.records().scripts.empty());
    EXPECT_EQ(scope.outData()->out_flags, 0);
}

TEST_F(TextDataEvent, InvalidUtf8ReplyThrowsWithEverythingGivenBack) {
    host.setScriptReply("1\xC3");
    EXPECT_THROW(send(PF_Event_DO_CLICK), std::logic_error);
    EXPECT_EQ(text(), ascii("abc"));
    EXPECT_TRUE(streams.state.calls.empty());
    // The entry point's exception barrier makes it an error code.
    EXPECT_EQ(Orvane::guardCommand([&] { return send(PF_Event_DO_CLICK); }), PF_Err_INTERNAL_STRUCT_DAMAGED);
}

TEST_F(TextDataEvent, InvalidUtf8NameThrowsBeforeAnyScriptRuns) {
    std::strcpy(param.name, "Bad\xFF");
    EXPECT_THROW(send(PF_Event_DO_CLICK), std::logic_error);
    EXPECT_TRUE(host.records().scripts.empty());
}

TEST_F(TextDataEvent, HostFailuresOfTheEditAreReturned) {
    host.setScriptReply("1new");
    host.faults().failCall(Sim::Call::ExecuteScript, 1, 31);
    EXPECT_EQ(send(PF_Event_DO_CLICK), 31);
    EXPECT_EQ(text(), ascii("abc"));

    struct Case {
        const char* call;
        A_Err err;
    };
    for (const Case& c : {Case{"AEGP_GetNewEffectForEffect", 32}, Case{"AEGP_GetNewEffectStreamByIndex", 33},
                          Case{"AEGP_SetStreamValue", 34}, Case{"AEGP_DisposeEffect", 35}}) {
        streams.state.failures = {{c.call, c.err}};
        EXPECT_EQ(send(PF_Event_DO_CLICK), c.err) << c.call;
        EXPECT_TRUE(streams.allDisposed()) << c.call;
    }
}

// ---- cursor --------------------------------------------------------------

TEST_F(TextDataEvent, CursorOverTheTextIsAHand) {
    // W = 201: L = 115.5, the text starts right of int(10 + 115.5) = 125.
    extra.effect_win.current_frame = PF_Rect{10, 20, 210, 40};
    extra.effect_win.area = PF_EA_PARAM_TITLE;
    struct Case {
        PF_Point mouse;
        PF_CursorType expected;
    };
    constexpr PF_CursorType kUnchanged = 99;
    const std::vector<Case> cases = {
        {{126, 30}, PF_Cursor_HAND}, {{125, 30}, kUnchanged},     {{210, 30}, PF_Cursor_HAND}, {{211, 30}, kUnchanged},
        {{150, 20}, kUnchanged},     {{150, 21}, PF_Cursor_HAND}, {{150, 40}, PF_Cursor_HAND}, {{150, 41}, kUnchanged},
    };
    for (const Case& c : cases) {
        extra.u.adjust_cursor.screen_point = c.mouse;
        extra.u.adjust_cursor.set_cursor = kUnchanged;
        ASSERT_EQ(send(PF_Event_ADJUST_CURSOR), PF_Err_NONE);
        EXPECT_EQ(extra.u.adjust_cursor.set_cursor, c.expected) << c.mouse.h << ", " << c.mouse.v;
    }
}

TEST_F(TextDataEvent, CursorOfADisabledParameterIsNoneAndOnlyInTheTitle) {
    extra.u.adjust_cursor.screen_point = {150, 30};
    param.ui_flags = PF_PUI_DISABLED;
    extra.u.adjust_cursor.set_cursor = 99;
    extra.effect_win.area = PF_EA_CONTROL;
    ASSERT_EQ(send(PF_Event_ADJUST_CURSOR), PF_Err_NONE);
    EXPECT_EQ(extra.u.adjust_cursor.set_cursor, 99);
    extra.effect_win.area = PF_EA_PARAM_TITLE;
    ASSERT_EQ(send(PF_Event_ADJUST_CURSOR), PF_Err_NONE);
    EXPECT_EQ(extra.u.adjust_cursor.set_cursor, PF_Cursor_NONE);
}

}  // namespace
