// The custom UI of the expression parameter: drawing (dimmed when the text does not
// parse), the edit dialog and the cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "CustomData/CoordinateExpressionData.h"
#include "expression_handles.h"
#include "orvane/string.h"
#include "sim/command_scope.h"
#include "support/fake_effect_streams.h"
#include "support/sim_support.h"

namespace {

namespace Expr = Common::CoordinateExpressionData;

constexpr int kPluginId = 9;
constexpr int kParamIndex = 1;
// W = 200, text inset L = max(70, 0.5 W + 15) = 115, height 20, font 16.
constexpr PF_Rect kFrame{10, 20, 209, 40};

class ExpressionEvent : public TestSupport::HostTest {
protected:
    ExpressionEvent() {
        scope.inData()->num_params = 2;
        std::strcpy(param.name, "X Expression");
        param.param_type = PF_Param_ARBITRARY_DATA;
        setText("x");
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

    void setHandle(PF_Handle handle) {
        if (param.u.arb_d.value) utils().host_dispose_handle(param.u.arb_d.value);
        param.u.arb_d.value = handle;
        streams.state.parameter = handle;
    }
    void setText(const std::string& text) { setHandle(ExpressionHandles::storedHandle(utils(), text)); }
    std::string text() { return ExpressionHandles::textOf(utils(), param.u.arb_d.value); }

    PF_Err send(PF_EventType type) {
        extra.e_type = type;
        PF_ParamDef* params[] = {&input, &param};
        return Expr::HandleEvent(kPluginId, scope.inData(), scope.outData(), params, nullptr, &extra, kParamIndex);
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

TEST_F(ExpressionEvent, DrawWritesTheTextRightOfTheInset) {
    setText("sin(t) * A");
    ASSERT_EQ(send(PF_Event_DRAW), PF_Err_NONE);
    EXPECT_EQ(extra.evt_out_flags, PF_EO_HANDLED_EVENT);

    const Sim::DrawbotCall* brush = drawbotCall("NewBrush");
    const Sim::DrawbotCall* font = drawbotCall("NewDefaultFont");
    const Sim::DrawbotCall* antiAlias = drawbotCall("SetAntiAliasPolicy");
    const Sim::DrawbotCall* draw = drawbotCall("DrawString");
    ASSERT_TRUE(brush && font && antiAlias && draw);
    EXPECT_EQ(std::vector<double>(brush->args.begin(), brush->args.begin() + 4), (std::vector<double>{1, 1, 1, 1}));
    EXPECT_EQ(font->args[0], 16.0);
    EXPECT_EQ(antiAlias->args, std::vector<double>{2});
    EXPECT_EQ(draw->text, "sin(t) * A");
    EXPECT_EQ(draw->args, (std::vector<double>{brush->args[4], font->args[1], 125, 36, 0, 2, 85}));
    EXPECT_EQ(host.drawbot().liveObjects(), 0u);
}

TEST_F(ExpressionEvent, UnparsableTextsAndDisabledParametersAreDimmed) {
    struct Case {
        std::string text;
        bool disabled;
        std::string drawn;
        double alpha;
    };
    const std::vector<Case> cases = {
        {"x + 1", false, "x + 1", 1.0}, {"x + 1", true, "x + 1", 0.5}, {"2x", false, "2x", 0.5},
        {"2x", true, "2x", 0.25},       {"", false, "(empty)", 1.0},   {"", true, "(empty)", 0.5},
        {"   ", false, "   ", 0.5},
    };
    for (const Case& c : cases) {
        setText(c.text);
        param.ui_flags = c.disabled ? PF_PUI_DISABLED : 0;
        host.records().drawbot.clear();
        ASSERT_EQ(send(PF_Event_DRAW), PF_Err_NONE) << c.text;
        ASSERT_TRUE(drawbotCall("NewBrush") && drawbotCall("DrawString")) << c.text;
        EXPECT_EQ(drawbotCall("NewBrush")->args[3], c.alpha) << c.text << " " << c.disabled;
        EXPECT_EQ(drawbotCall("DrawString")->text, c.drawn) << c.text;
    }
}

TEST_F(ExpressionEvent, DrawReadsAHostileValueOnlyWithinItsHandle) {
    struct Case {
        std::string bytes;
        std::string drawn;
    };
    const std::vector<Case> cases = {
        {"xyz", "xyz"},  // unterminated, shorter than 256 bytes
        {std::string(300, 'x'), std::string(255, 'x')},
        {"x\xE9", "x\xC3\xA9"},  // not UTF-8: shown byte by byte
    };
    for (const Case& c : cases) {
        setHandle(ExpressionHandles::rawHandle(utils(), c.bytes));
        host.records().drawbot.clear();
        ASSERT_EQ(send(PF_Event_DRAW), PF_Err_NONE);
        EXPECT_EQ(drawbotCall("DrawString")->text, c.drawn);
        EXPECT_EQ(drawbotCall("NewBrush")->args[3], 0.5);  // none of them parses
    }
}

TEST_F(ExpressionEvent, DrawingFailuresAreReturnedAndLeakNothing) {
    struct Case {
        std::string_view call;
        PF_Err err;
    };
    for (const Case& c : {Case{Sim::Call::GetDrawingReference, 77}, Case{Sim::Call::NewBrush, 78},
                          Case{Sim::Call::NewDefaultFont, 79}, Case{Sim::Call::ReleaseObject, 80}}) {
        host.faults().failCall(c.call, 1, c.err);
        EXPECT_EQ(send(PF_Event_DRAW), c.err) << c.call;
        EXPECT_EQ(host.drawbot().liveObjects(), 0u) << c.call;
    }
    host.faults().refuseSuite(kDRAWBOT_PathSuite, kDRAWBOT_PathSuite_Version1);
    EXPECT_EQ(send(PF_Event_DRAW), PF_Err_BAD_CALLBACK_PARAM);
}

TEST_F(ExpressionEvent, EventsOfOtherWindowsParametersOrKindsAreIgnored) {
    context.w_type = PF_Window_COMP;
    EXPECT_EQ(send(PF_Event_DRAW), PF_Err_NONE);
    context.w_type = PF_Window_EFFECT;
    extra.effect_win.index = kParamIndex + 1;
    EXPECT_EQ(send(PF_Event_DO_CLICK), PF_Err_NONE);
    extra.effect_win.index = kParamIndex;
    EXPECT_EQ(send(PF_Event_KEYDOWN), PF_Err_NONE);
    EXPECT_TRUE(host.records().drawbot.empty());
    EXPECT_TRUE(host.records().scripts.empty());
    EXPECT_EQ(extra.evt_out_flags, PF_EO_NONE);
}

TEST_F(ExpressionEvent, MissingRecordsAreErrors) {
    PF_ParamDef* params[] = {&input, &param};
    EXPECT_EQ(Expr::HandleEvent(kPluginId, scope.inData(), scope.outData(), params, nullptr, nullptr, kParamIndex),
              PF_Err_BAD_CALLBACK_PARAM);
    extra.e_type = PF_Event_DRAW;
    EXPECT_EQ(Expr::HandleEvent(kPluginId, scope.inData(), scope.outData(), params, nullptr, &extra, 5),
              PF_Err_NONE);  // not this parameter's event
    extra.effect_win.index = 5;
    EXPECT_EQ(Expr::HandleEvent(kPluginId, scope.inData(), scope.outData(), params, nullptr, &extra, 5),
              PF_Err_BAD_CALLBACK_PARAM);  // beyond the parameter list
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

TEST_F(ExpressionEvent, ClickRunsTheDialogWithFullyEscapedNameAndText) {
    struct Case {
        std::string name, text;
        Orvane::UTF16String escapedName, escapedText;  // as units
    };
    const std::vector<Case> cases = {
        {"X Expression", "x*2", {'X', ' ', 'E', 'x', 'p', 'r', 'e', 's', 's', 'i', 'o', 'n'}, {'x', '*', '2'}},
        {"Na'me */",
         "a'b\\c\n//",
         {'N', 'a', '\'', 'm', 'e', ' ', '*', '/'},
         {'a', '\'', 'b', '\\', 'c', '\n', '/', '/'}},
        {"Bad\xFF", "\xE9", {'B', 'a', 'd', 0xFF}, {0xE9}},  // not UTF-8: byte by byte
    };
    for (const Case& c : cases) {
        std::strcpy(param.name, c.name.c_str());
        setText(c.text);
        host.records().scripts.clear();
        host.setScriptReply("0");
        ASSERT_EQ(send(PF_Event_DO_CLICK), PF_Err_NONE);
        ASSERT_EQ(host.records().scripts.size(), 1u);
        const std::string& script = host.records().scripts[0];
        EXPECT_EQ(script.rfind("(function () { function createDialog() {", 0), 0u);
        EXPECT_EQ(script.substr(script.size() - 5), "})();");
        EXPECT_EQ(between(script, "new Window('dialog', '", "'"), Orvane::escapeString(c.escapedName)) << c.name;
        EXPECT_EQ(between(script, "'Expression: ');    ui.text = path_group.add('edittext', [0, 0, 240, 20], '", "'"),
                  Orvane::escapeString(c.escapedText))
            << c.text;
        EXPECT_NE(script.find("if (this.text.length > 500)"), std::string::npos);
    }
}

TEST_F(ExpressionEvent, ReplyOneStoresTheRestAsTheNewText) {
    struct Case {
        std::string reply;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"1sin(x) + 1", "sin(x) + 1"},
        {"12x", "2x"},  // the grammar is not applied here
        {"1", ""},
        {"1" + std::string(300, 'n'), std::string(255, 'n')},
        {"1" + std::string(254, 'n') + "\xC3\xA9", std::string(254, 'n')},  // never half a character
    };
    for (const Case& c : cases) {
        setText("old");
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

TEST_F(ExpressionEvent, OtherRepliesChangeNothingButRefreshTheUi) {
    for (const std::string reply : {"0", "", "2abc", "0x"}) {
        host.setScriptReply(reply);
        scope.outData()->out_flags = 0;
        ASSERT_EQ(send(PF_Event_DO_CLICK), PF_Err_NONE);
        EXPECT_EQ(text(), "x");
        EXPECT_EQ(scope.outData()->out_flags, PF_OutFlag_REFRESH_UI);
        EXPECT_TRUE(streams.state.calls.empty());
    }
}

TEST_F(ExpressionEvent, ClickWithSendDragBecomesADrag) {
    extra.u.do_click.send_drag = true;
    ASSERT_EQ(send(PF_Event_DO_CLICK), PF_Err_NONE);
    EXPECT_EQ(extra.e_type, PF_Event_DRAG);
    EXPECT_TRUE(host.records().scripts.empty());
}

TEST_F(ExpressionEvent, ClickOnADisabledParameterDoesNothing) {
    param.ui_flags = PF_PUI_DISABLED;
    ASSERT_EQ(send(PF_Event_DO_CLICK), PF_Err_NONE);
    EXPECT_TRUE(host.records().scripts.empty());
    EXPECT_EQ(scope.outData()->out_flags, 0);
}

TEST_F(ExpressionEvent, HostFailuresOfTheEditAreReturned) {
    host.setScriptReply("1y");
    host.faults().failCall(Sim::Call::ExecuteScript, 1, 31);
    EXPECT_EQ(send(PF_Event_DO_CLICK), 31);
    EXPECT_EQ(text(), "x");
    EXPECT_EQ(scope.outData()->out_flags, PF_OutFlag_REFRESH_UI);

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

TEST_F(ExpressionEvent, CursorOverTheTextIsAHand) {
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

TEST_F(ExpressionEvent, CursorOfADisabledParameterIsNoneAndOnlyInTheTitle) {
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
