// The custom UI of the expression parameter: drawing (dimmed when the text does not
// parse), the edit dialog and the cursor.
#include <gtest/gtest.h>

#include <cstring>

#include "CustomData/CoordinateExpressionData.h"
#include "expression_handles.h"
#include "orvane/string.h"
#include "support/custom_param_fixtures.h"

namespace {

namespace Expr = Common::CoordinateExpressionData;
using TestSupport::between;

// Each test starts with a parameter named X Expression holding the text x, and the base fixture
// sends its events to Expr::HandleEvent.
class ExpressionEvent : public TestSupport::CustomUiEventTest {
protected:
    ExpressionEvent() : CustomUiEventTest(Expr::HandleEvent, "X Expression") { setText("x"); }

    // Stores a well-formed value, the text zero-padded to 256 bytes, in a new handle.
    void setText(const std::string& text) { setHandle(ExpressionHandles::storedHandle(utils(), text)); }
    // Reads the current value's text up to its first NUL, so a test sees what an edit stored.
    std::string text() { return ExpressionHandles::textOf(utils(), param.u.arb_d.value); }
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
    // DrawString must carry values recorded by NewBrush and NewDefaultFont, which ties the text to
    // the brush and font just created for it.
    EXPECT_EQ(draw->args, (std::vector<double>{brush->args[4], font->args[1], 125, 36, 0, 2, 85}));
    // Every Drawbot object the draw created has been released again.
    EXPECT_EQ(host.drawbot().liveObjects(), 0u);
}

TEST_F(ExpressionEvent, UnparsableTextsAndDisabledParametersAreDimmed) {
    struct Case {
        std::string text;
        bool disabled;
        std::string drawn;
        double alpha;
    };
    // Unparsable text and a disabled parameter each halve the brush's fourth argument, and the two
    // together quarter it: "2x" when disabled gives 0.5 * 0.5 = 0.25. Empty text is drawn as
    // (empty) and stays at full strength unless the parameter is disabled. Whitespace-only text,
    // which does not parse, is drawn as is and dimmed.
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
    // Each handle holds exactly these bytes, so the draw may read no further than the handle's end
    // and shows at most 255 bytes: 300 bytes are drawn as 255. The lone non-UTF-8 byte is drawn as
    // a character of its own and comes back as a two-byte UTF-8 sequence.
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
    expectDrawingFailuresReturnedWithoutLeaks();
    host.faults().refuseSuite(kDRAWBOT_PathSuite, kDRAWBOT_PathSuite_Version1);
    EXPECT_EQ(send(PF_Event_DRAW), PF_Err_BAD_CALLBACK_PARAM);
}

TEST_F(ExpressionEvent, EventsOfOtherWindowsParametersOrKindsAreIgnored) {
    // Three events that are not this handler's: a draw in the composition window, a click on the
    // next parameter, and a key press on this parameter. Each returns PF_Err_NONE without drawing,
    // running a script or setting output flags.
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
    // A missing extra record is an error.
    EXPECT_EQ(send(nullptr, kParamIndex), PF_Err_BAD_CALLBACK_PARAM);
    extra.e_type = PF_Event_DRAW;
    // The event's own parameter index differs from 5, so it belongs to another parameter and is
    // ignored.
    EXPECT_EQ(send(&extra, 5), PF_Err_NONE);  // not this parameter's event
    // Once the event also claims index 5 it is handled, and it is rejected because 5 lies past the
    // parameter list.
    extra.effect_win.index = 5;
    EXPECT_EQ(send(&extra, 5), PF_Err_BAD_CALLBACK_PARAM);  // beyond the parameter list
    extra.contextH = nullptr;
    EXPECT_EQ(send(PF_Event_DRAW), PF_Err_BAD_CALLBACK_PARAM);
}

// ---- click ---------------------------------------------------------------

TEST_F(ExpressionEvent, ClickRunsTheDialogWithFullyEscapedNameAndText) {
    struct Case {
        std::string name, text;
        Orvane::UTF16String escapedName, escapedText;  // as units
    };
    // Name and text reach the dialog script escaped through Orvane::escapeString, and the second
    // case covers quotes, backslashes, a newline and comment markers. Bytes that are not UTF-8
    // become one UTF-16 unit each, as the third case shows.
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
    // A reply starting with 1 stores its remainder without parsing it. The value keeps at most 255
    // bytes and never ends mid-character: 254 n plus a two-byte character would make 256, so the
    // whole character is dropped and 254 bytes remain.
    const std::vector<Case> cases = {
        {"1sin(x) + 1", "sin(x) + 1"},
        {"12x", "2x"},  // the grammar is not applied here
        {"1", ""},
        {"1" + std::string(300, 'n'), std::string(255, 'n')},
        {"1" + std::string(254, 'n') + "\xC3\xA9", std::string(254, 'n')},  // never half a character
    };
    for (const Case& c : cases) {
        setText("old");
        ASSERT_NO_FATAL_FAILURE(clickWithReply(c.reply));
        EXPECT_EQ(text(), c.expected) << c.reply;
        expectWrittenThroughTheStream();
    }
}

TEST_F(ExpressionEvent, OtherRepliesChangeNothingButRefreshTheUi) {
    // Any reply not starting with 1, including 0x, leaves the text alone and makes no stream call.
    for (const std::string reply : {"0", "", "2abc", "0x"}) {
        ASSERT_NO_FATAL_FAILURE(clickWithReply(reply));
        EXPECT_EQ(text(), "x");
        EXPECT_TRUE(streams.state.calls.empty());
    }
}

TEST_F(ExpressionEvent, ClickWithSendDragBecomesADrag) { expectSendDragBecomesADrag(); }

TEST_F(ExpressionEvent, ClickOnADisabledParameterDoesNothing) { expectDisabledClickDoesNothing(); }

TEST_F(ExpressionEvent, HostFailuresOfTheEditAreReturned) {
    host.setScriptReply("1y");
    // The first ExecuteScript call fails with 31, and that code is returned. The text stays x, and
    // the UI refresh flag is still set.
    host.faults().failCall(Sim::Call::ExecuteScript, 1, 31);
    EXPECT_EQ(send(PF_Event_DO_CLICK), 31);
    EXPECT_EQ(text(), "x");
    EXPECT_EQ(scope.outData()->out_flags, PF_OutFlag_REFRESH_UI);

    expectStreamFailuresOfTheEditReturned();
}

// ---- cursor --------------------------------------------------------------

TEST_F(ExpressionEvent, CursorOverTheTextIsAHand) { expectHandCursorOverTheText(); }

TEST_F(ExpressionEvent, CursorOfADisabledParameterIsNoneAndOnlyInTheTitle) {
    expectNoCursorWhenDisabledAndOnlyInTheTitle();
}

}  // namespace
