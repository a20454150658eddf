// Custom-UI events of the text parameter sent by the simulated host: draw, click
// (script dialog and reply), send-drag, adjust-cursor, and events of other windows.
#include <gtest/gtest.h>

#include "sim/events.h"
#include "text_param_effect.h"

namespace {

using SimEvents::kTextIndex;
using SimEvents::textOf;
using SimEvents::units;

// The fixture owns one TextProject. Each test sends single events to its effect, then checks the
// returned record, the stored value and the host's script and drawing logs.
class TextEventsTest : public TestSupport::HostTest {
protected:
    // Builds an event aimed at the text parameter's control area in the effect-controls window.
    Sim::EventSetup inTextControl() {
        Sim::EventSetup setup;
        setup.window = PF_Window_EFFECT;
        setup.paramIndex = kTextIndex;
        setup.area = PF_EA_CONTROL;
        // The frame runs from left 10 to right 209. The cursor cases below show the text beginning
        // just right of x 125 and ending at the frame's right and bottom edges.
        setup.frame = {10, 20, 209, 40};  // W = 200: the text starts at 10 + 115
        return setup;
    }

    Sim::EventRecord send(PF_EventType type, const Sim::EventSetup& setup) {
        const auto records = Sim::sendEvent(host, p.layer, *p.effect, type, setup);
        // Every event sent here must produce exactly one record. front() would be undefined on an
        // empty vector.
        EXPECT_EQ(records.size(), 1u);
        return records.front();
    }

    // Reads the parameter's value handle directly, bypassing the stream path.
    Orvane::UTF16String stored() { return textOf(host, p.effect->param(kTextIndex).def.u.arb_d.value); }

    // The flag is never cleared again, so it stays set for the rest of the test.
    void disable() { p.effect->param(kTextIndex).def.ui_flags |= PF_PUI_DISABLED; }

    SimEvents::TextProject p{host};
};

TEST_F(TextEventsTest, DrawShowsEmptyAndIsHandled) {
    host.records().drawbot.clear();
    const Sim::EventRecord drawn = send(PF_Event_DRAW, inTextControl());
    EXPECT_EQ(drawn.result, PF_Err_NONE);
    EXPECT_EQ(drawn.outFlags & PF_EO_HANDLED_EVENT, PF_EO_HANDLED_EVENT);
    bool drewText = false;
    for (const Sim::DrawbotCall& call : host.records().drawbot) {
        // Only DrawString calls carry text. An empty parameter draws the placeholder "(empty)".
        if (call.function == "DrawString") {
            drewText = true;
            EXPECT_EQ(call.text, "(empty)");
        }
    }
    EXPECT_TRUE(drewText);
}

TEST_F(TextEventsTest, ClickRunsAnEscapedScriptAndStoresTheReply) {
    // The reply's first character decides the outcome: "1abc" stores "abc", while "0" leaves the
    // value alone, as the next test shows.
    host.setScriptReply("1abc");
    const Sim::EventRecord clicked = send(PF_Event_DO_CLICK, inTextControl());
    EXPECT_EQ(clicked.result, PF_Err_NONE);
    EXPECT_EQ(clicked.outDataFlags & PF_OutFlag_REFRESH_UI, PF_OutFlag_REFRESH_UI);
    ASSERT_EQ(host.records().scripts.size(), 1u);
    const std::string& script = host.records().scripts[0];
    EXPECT_NE(script.find("'\\u0050\\u0072\\u0065\\u0066\\u0069\\u0078'"), std::string::npos);  // "Prefix"
    EXPECT_EQ(stored(), units("abc"));
}

TEST_F(TextEventsTest, CancelledDialogChangesNothingButRefreshes) {
    host.setScriptReply("1kept");
    send(PF_Event_DO_CLICK, inTextControl());
    host.setScriptReply("0");
    const Sim::EventRecord clicked = send(PF_Event_DO_CLICK, inTextControl());
    EXPECT_EQ(clicked.result, PF_Err_NONE);
    EXPECT_EQ(clicked.outDataFlags & PF_OutFlag_REFRESH_UI, PF_OutFlag_REFRESH_UI);
    EXPECT_EQ(stored(), units("kept"));
}

// "\xC3" opens a two-byte UTF-8 sequence with nothing after it. The click must fail with an error
// result, store nothing, and let no exception escape to the host.
TEST_F(TextEventsTest, InvalidUtf8ReplyIsAnErrorAndLeaksNothing) {
    host.setScriptReply("1\xC3");
    const Sim::EventRecord clicked = send(PF_Event_DO_CLICK, inTextControl());
    EXPECT_NE(clicked.result, PF_Err_NONE);
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(host.records().escapedExceptions, 0);
}

TEST_F(TextEventsTest, ClickWithSendDragBecomesADrag) {
    Sim::EventSetup setup = inTextControl();
    setup.sendDrag = true;
    const Sim::EventRecord clicked = send(PF_Event_DO_CLICK, setup);
    // With sendDrag set, the click comes back as a drag and no dialog script runs.
    EXPECT_EQ(clicked.typeAfter, PF_Event_DRAG);
    EXPECT_TRUE(host.records().scripts.empty());
}

TEST_F(TextEventsTest, DisabledParameterIgnoresClicks) {
    disable();
    const Sim::EventRecord clicked = send(PF_Event_DO_CLICK, inTextControl());
    EXPECT_EQ(clicked.result, PF_Err_NONE);
    EXPECT_TRUE(host.records().scripts.empty());
}

// Edge cases: x 125 is the text's left edge, and 126 is inside it. x 210 is past the frame's right
// edge at 209. y 41 is below its bottom edge at 40.
TEST_F(TextEventsTest, CursorOverTheText) {
    struct Case {
        const char* what;
        PF_Point mouse;
        A_long area;
        bool disabled;
        PF_CursorType cursor;
    } const cases[] = {
        // The handler answers in area 1 only.
        {"over the text", {126, 30}, 1, false, PF_Cursor_HAND},
        {"on the text's left edge", {125, 30}, 1, false, PF_Cursor_NONE},
        {"right of the frame", {210, 30}, 1, false, PF_Cursor_NONE},
        {"below the frame", {126, 41}, 1, false, PF_Cursor_NONE},
        {"in area 2", {126, 30}, 2, false, PF_Cursor_NONE},
        {"disabled", {126, 30}, 1, true, PF_Cursor_NONE},
    };
    for (const Case& c : cases) {
        // disable() is never undone, so the disabled case must stay last in the array.
        if (c.disabled) disable();
        Sim::EventSetup setup = inTextControl();
        setup.mouse = c.mouse;
        setup.area = c.area;
        EXPECT_EQ(send(PF_Event_ADJUST_CURSOR, setup).cursor, c.cursor) << c.what;
    }
}

TEST_F(TextEventsTest, EventsOfOtherWindowsOrParametersAreLeftAlone) {
    host.setScriptReply("1abc");
    for (PF_WindowType window : {PF_Window_COMP, PF_Window_LAYER}) {
        Sim::EventSetup setup = inTextControl();
        setup.window = window;
        // No output flags means no UI refresh was asked for. The empty script log below shows no
        // dialog ran either.
        EXPECT_EQ(send(PF_Event_DO_CLICK, setup).outDataFlags, 0) << window;
    }
    Sim::EventSetup otherParam = inTextControl();
    otherParam.paramIndex = 0;
    EXPECT_EQ(send(PF_Event_DRAW, otherParam).outFlags, PF_EO_NONE);
    EXPECT_TRUE(host.records().scripts.empty());
}

}  // namespace
