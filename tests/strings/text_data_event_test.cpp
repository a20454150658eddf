// The custom UI of the text parameter: drawing, the edit dialog and the cursor.
#include <gtest/gtest.h>

#include "orvane/custom_data/text_data_utf16.h"
#include "orvane/plugin/entry.h"
#include "support/custom_param_fixtures.h"
#include "support/text_handles.h"

namespace {

using Orvane::TextDataUTF16;
using Orvane::UTF16String;
using TextHandles::ascii;
using TestSupport::between;
using TextHandles::ascii;
using TextHandles::repeated;

// Fixture that routes each sent event to TextDataUTF16::HandleEvent for a parameter named
// "Prefix". Every test starts with the stored text "abc".
class TextDataEvent : public TestSupport::CustomUiEventTest {
protected:
    TextDataEvent() : CustomUiEventTest(TextDataUTF16::HandleEvent, "Prefix") { setText(ascii("abc")); }

    // Serialises the text and pads it with zeros to 1024 bytes, a 512-unit UTF-16 buffer whose
    // zero tail ends the text. The padded bytes are then installed as the parameter's value
    // handle.
    void setText(const UTF16String& text) {
        std::vector<unsigned char> bytes = TextHandles::bytesOf(text);
        bytes.resize(1024, 0);
        setHandle(TextHandles::newHandle(utils(), bytes));
    }
    // Reads the text back from the parameter's current value handle, so it sees whatever the
    // handler stored.
    UTF16String text() { return TextHandles::textOf(utils(), param.u.arb_d.value); }
};

// ---- draw ----------------------------------------------------------------

TEST_F(TextDataEvent, DrawWritesTheTextRightOfTheInset) {
    ASSERT_EQ(send(PF_Event_DRAW), PF_Err_NONE);
    // A draw of this parameter marks the event as handled.
    EXPECT_EQ(extra.evt_out_flags, PF_EO_HANDLED_EVENT);

    const Sim::DrawbotCall* brush = drawbotCall("NewBrush");
    ASSERT_NE(brush, nullptr);
    // The first four brush numbers are the colour with alpha last; the disabled test below expects
    // 0.5 there. All four at 1 means fully opaque.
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
    // DrawString must receive the very brush and font the sim handed out, which it records at
    // brush->args[4] and font->args[1]. These are followed by the layout numbers that the default
    // frame yields.
    EXPECT_EQ(draw->args, (std::vector<double>{brush->args[4], font->args[1], 125, 36, 0, 2, 85}));
}

TEST_F(TextDataEvent, DrawOfAnEmptyTextShowsEmpty) {
    // An empty text draws the "(empty)" placeholder rather than an empty string.
    setText(UTF16String());
    ASSERT_EQ(send(PF_Event_DRAW), PF_Err_NONE);
    ASSERT_NE(drawbotCall("DrawString"), nullptr);
    EXPECT_EQ(drawbotCall("DrawString")->text, "(empty)");
}

TEST_F(TextDataEvent, DrawOfADisabledParameterIsHalfTransparent) {
    // Disabling only halves the brush alpha at args[3].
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
    // Right 49 minus left 0, plus 1, gives a width of 50. With the text starting at 70, already
    // past that width, the last argument is expected to be 0.
    EXPECT_EQ(draw->args[2], 70);
    EXPECT_EQ(draw->args[3], 8);
    EXPECT_EQ(draw->args[6], 0);
}

TEST_F(TextDataEvent, DrawReadsAStoredTextOnlyWithinItsHandle) {
    // The handle holds exactly three units with no terminator or padding, so reading has to stop
    // at the handle's size.
    setHandle(TextHandles::newHandle(utils(), TextHandles::bytesOf(repeated('m', 3))));
    ASSERT_EQ(send(PF_Event_DRAW), PF_Err_NONE);
    EXPECT_EQ(drawbotCall("DrawString")->text, "mmm");
}

TEST_F(TextDataEvent, DrawingFailuresAreReturnedAndLeakNothing) { expectDrawingFailuresReturnedWithoutLeaks(); }

TEST_F(TextDataEvent, ARefusedDrawbotSuiteIsReportedAndTheOthersReleased) {
    // Refusing the path suite makes the draw fail with PF_Err_BAD_CALLBACK_PARAM before any string
    // is drawn.
    host.faults().refuseSuite(kDRAWBOT_PathSuite, kDRAWBOT_PathSuite_Version1);
    EXPECT_EQ(send(PF_Event_DRAW), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(drawbotCall("DrawString"), nullptr);
}

TEST_F(TextDataEvent, EventsOfOtherWindowsOrParametersAreIgnored) {
    // A comp-window draw and a click aimed at the next parameter index both return PF_Err_NONE.
    // Neither draws, runs a script or sets output flags.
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
    // A null event record fails first, then a record whose context handle is null fails too.
    EXPECT_EQ(send(nullptr, kParamIndex), PF_Err_BAD_CALLBACK_PARAM);
    extra.contextH = nullptr;
    EXPECT_EQ(send(PF_Event_DRAW), PF_Err_BAD_CALLBACK_PARAM);
}

// ---- click ---------------------------------------------------------------

TEST_F(TextDataEvent, ClickRunsTheDialogWithEscapedNameAndText) {
    std::strcpy(param.name, "Pre'fix */");
    setText(ascii("a'b\\c\n//") + UTF16String{0xD83D, 0xDE00});
    // Reply "0" leaves the text as it was, so text() below still returns the value set here.
    host.setScriptReply("0");
    ASSERT_EQ(send(PF_Event_DO_CLICK), PF_Err_NONE);
    ASSERT_EQ(host.records().scripts.size(), 1u);
    const std::string& script = host.records().scripts[0];
    // The script must be one immediately invoked function. It starts with this exact prefix (rfind
    // at position 0) and ends with "})();".
    EXPECT_EQ(script.rfind("(function () { function createDialog() {", 0), 0u);
    EXPECT_EQ(script.substr(script.size() - 5), "})();");
    EXPECT_EQ(between(script, "new Window('dialog', '", "'"), Orvane::escapeString(std::string("Pre'fix */")));
    EXPECT_EQ(between(script, "[0, 0, 300, 20], '", "'"), Orvane::escapeString(text()));
    // The dialog itself enforces a 500-length limit on its edit field.
    EXPECT_NE(script.find("if (this.text.length > 500)"), std::string::npos);
}

TEST_F(TextDataEvent, ReplyOneStoresTheRestAsTheNewText) {
    struct Case {
        std::string reply;
        UTF16String expected;
    };
    // A reply starting with '1' carries UTF-8. Two- and four-byte sequences become one unit and a
    // surrogate pair. A 600-character reply is cut to 511 units, the 512-unit buffer less its
    // terminator.
    const std::vector<Case> cases = {
        {"1abc", ascii("abc")},
        {"1", UTF16String()},
        {"1\xC3\xA9\xF0\x9F\x98\x80", UTF16String{0xE9, 0xD83D, 0xDE00}},
        {"1" + std::string(600, 'n'), repeated('n', 511)},
    };
    for (const Case& c : cases) {
        // Each case restarts from "old", so one stored result can't carry into the next case.
        setText(ascii("old"));
        ASSERT_NO_FATAL_FAILURE(clickWithReply(c.reply));
        EXPECT_EQ(text(), c.expected) << c.reply;
        expectWrittenThroughTheStream();
    }
}

TEST_F(TextDataEvent, OtherRepliesChangeNothingButRefreshTheUi) {
    // Anything other than a leading '1', including an empty reply, must leave "abc" and make no
    // stream call.
    for (const std::string reply : {"0", "", "2abc"}) {
        ASSERT_NO_FATAL_FAILURE(clickWithReply(reply));
        EXPECT_EQ(text(), ascii("abc"));
        EXPECT_TRUE(streams.state.calls.empty());
    }
}

TEST_F(TextDataEvent, ClickWithSendDragBecomesADrag) { expectSendDragBecomesADrag(); }

TEST_F(TextDataEvent, ClickOnADisabledParameterDoesNothing) { expectDisabledClickDoesNothing(); }

TEST_F(TextDataEvent, InvalidUtf8ReplyThrowsWithEverythingGivenBack) {
    // A lead byte with no continuation is invalid UTF-8. The handler throws std::logic_error,
    // leaves the text unchanged and touches no stream.
    host.setScriptReply("1\xC3");
    EXPECT_THROW(send(PF_Event_DO_CLICK), std::logic_error);
    EXPECT_EQ(text(), ascii("abc"));
    EXPECT_TRUE(streams.state.calls.empty());
    // The entry point's exception barrier makes it an error code.
    EXPECT_EQ(Orvane::guardCommand([&] { return send(PF_Event_DO_CLICK); }), PF_Err_INTERNAL_STRUCT_DAMAGED);
}

TEST_F(TextDataEvent, InvalidUtf8NameThrowsBeforeAnyScriptRuns) {
    // The 0xFF byte makes the name invalid UTF-8, so the throw comes while the script is being
    // built and no script is executed.
    std::strcpy(param.name, "Bad\xFF");
    EXPECT_THROW(send(PF_Event_DO_CLICK), std::logic_error);
    EXPECT_TRUE(host.records().scripts.empty());
}

TEST_F(TextDataEvent, HostFailuresOfTheEditAreReturned) {
    host.setScriptReply("1new");
    // With ExecuteScript failing with 31, the handler returns that code unchanged and stores
    // nothing.
    host.faults().failCall(Sim::Call::ExecuteScript, 1, 31);
    EXPECT_EQ(send(PF_Event_DO_CLICK), 31);
    EXPECT_EQ(text(), ascii("abc"));

    expectStreamFailuresOfTheEditReturned();
}

// ---- cursor --------------------------------------------------------------

TEST_F(TextDataEvent, CursorOverTheTextIsAHand) { expectHandCursorOverTheText(); }

TEST_F(TextDataEvent, CursorOfADisabledParameterIsNoneAndOnlyInTheTitle) {
    expectNoCursorWhenDisabledAndOnlyInTheTitle();
}

}  // namespace
