#include "support/custom_param_fixtures.h"

#include <algorithm>
#include <cstring>

namespace TestSupport {

// ---- arbitrary data -----------------------------------------------------------

PF_Err ArbitraryDataTest::handleData(PF_ArbParamsExtra& extra) {
    // The id is overwritten with the fixture's own id. Tests that need another id call the
    // two-argument form, which passes the record unchanged.
    extra.id = paramId_;
    return handleData(&extra, paramId_);
}

PF_Err ArbitraryDataTest::handleData(PF_ArbParamsExtra* extra, int paramId) {
    // No parameter list and no output layer are given, so the handler only sees in and out data
    // and the record.
    return handler_(scope.inData(), scope.outData(), nullptr, nullptr, extra, paramId);
}

PF_Handle ArbitraryDataTest::copyOf(PF_Handle source) {
    // Starts null, so a handler that fails and writes nothing yields null, next to the failed
    // expectation.
    PF_Handle copy = nullptr;
    PF_ArbParamsExtra extra{};
    extra.which_function = PF_Arbitrary_COPY_FUNC;
    extra.u.copy_func_params.src_arbH = source;
    extra.u.copy_func_params.dst_arbPH = &copy;
    EXPECT_EQ(handleData(extra), PF_Err_NONE);
    return copy;
}

A_u_long ArbitraryDataTest::flatSize() {
    A_u_long size = 0;
    PF_ArbParamsExtra extra{};
    extra.which_function = PF_Arbitrary_FLAT_SIZE_FUNC;
    extra.u.flat_size_func_params.flat_data_sizePLu = &size;
    EXPECT_EQ(handleData(extra), PF_Err_NONE);
    return size;
}

std::vector<unsigned char> ArbitraryDataTest::flatten(PF_Handle handle, std::size_t bufferSize, unsigned char fill) {
    // Bytes the handler does not write keep the fill value, which shows how far it wrote.
    std::vector<unsigned char> buffer(bufferSize, fill);
    PF_ArbParamsExtra extra{};
    extra.which_function = PF_Arbitrary_FLATTEN_FUNC;
    extra.u.flatten_func_params.arbH = handle;
    extra.u.flatten_func_params.buf_sizeLu = static_cast<A_u_long>(bufferSize);
    extra.u.flatten_func_params.flat_dataPV = buffer.data();
    EXPECT_EQ(handleData(extra), PF_Err_NONE);
    return buffer;
}

PF_Handle ArbitraryDataTest::unflatten(const void* data, std::size_t size) {
    PF_Handle handle = nullptr;
    PF_ArbParamsExtra extra{};
    extra.which_function = PF_Arbitrary_UNFLATTEN_FUNC;
    extra.u.unflatten_func_params.buf_sizeLu = static_cast<A_u_long>(size);
    extra.u.unflatten_func_params.flat_dataPV = data;
    extra.u.unflatten_func_params.arbPH = &handle;
    EXPECT_EQ(handleData(extra), PF_Err_NONE);
    return handle;
}

A_long ArbitraryDataTest::compare(PF_Handle a, PF_Handle b) {
    // Stays -1 if the handler never writes the result.
    A_long result = -1;
    PF_ArbParamsExtra extra{};
    extra.which_function = PF_Arbitrary_COMPARE_FUNC;
    extra.u.compare_func_params.a_arbH = a;
    extra.u.compare_func_params.b_arbH = b;
    extra.u.compare_func_params.compareP = &result;
    EXPECT_EQ(handleData(extra), PF_Err_NONE);
    return result;
}

void ArbitraryDataTest::dispose(std::initializer_list<PF_Handle> handles) {
    // Disposed through the host's handle callbacks, so every handle passed here must come from the
    // host.
    for (PF_Handle handle : handles) utils().host_dispose_handle(handle);
}

// ---- custom UI events -----------------------------------------------------------

CustomUiEventTest::CustomUiEventTest(EventHandler handler, const char* name) : handler_(handler) {
    // Two parameters: the input at index 0 and the tested one at kParamIndex.
    scope.inData()->num_params = 2;
    std::strcpy(param.name, name);
    param.param_type = PF_Param_ARBITRARY_DATA;
    context.w_type = PF_Window_EFFECT;
    // The event points at the fixture's own context record, marked as the Effect Controls window.
    extra.contextH = &context;
    extra.effect_win.index = kParamIndex;
    extra.effect_win.current_frame = kFrame;
}

void CustomUiEventTest::TearDown() {
    EXPECT_TRUE(streams.allDisposed());
    // The streams are checked before the parameter's last handle is released.
    utils().host_dispose_handle(param.u.arb_d.value);
    HostTest::TearDown();
}

void CustomUiEventTest::setHandle(PF_Handle handle) {
    if (param.u.arb_d.value) utils().host_dispose_handle(param.u.arb_d.value);
    param.u.arb_d.value = handle;
    streams.state.parameter = handle;
}

PF_Err CustomUiEventTest::send(PF_EventType type) {
    extra.e_type = type;
    return send(&extra, kParamIndex);
}

PF_Err CustomUiEventTest::send(PF_EventExtra* eventExtra, int paramIndex) {
    // Rebuilt on every send, so changes to input or param made between sends are seen.
    PF_ParamDef* params[] = {&input, &param};
    return handler_(kPluginId, scope.inData(), scope.outData(), params, nullptr, eventExtra, paramIndex);
}

const Sim::DrawbotCall* CustomUiEventTest::drawbotCall(const std::string& function) {
    const auto& calls = host.records().drawbot;
    const auto found = std::find_if(calls.begin(), calls.end(),
                                    [&](const Sim::DrawbotCall& call) { return call.function == function; });
    // Points into the host's record list and stays valid only while that list is unchanged.
    return found == calls.end() ? nullptr : &*found;
}

void CustomUiEventTest::clickWithReply(const std::string& reply) {
    // Cleared first, so the check below sees only the flags this click set.
    scope.outData()->out_flags = 0;
    host.setScriptReply(reply);
    ASSERT_EQ(send(PF_Event_DO_CLICK), PF_Err_NONE) << reply;
    EXPECT_EQ(scope.outData()->out_flags, PF_OutFlag_REFRESH_UI) << reply;
}

void CustomUiEventTest::expectWrittenThroughTheStream() {
    EXPECT_EQ(streams.state.index, kParamIndex);
    EXPECT_EQ(streams.state.timeMode, AEGP_LTimeMode_LayerTime);
    EXPECT_TRUE(streams.allDisposed());
}

void CustomUiEventTest::expectDrawingFailuresReturnedWithoutLeaks() {
    struct Case {
        std::string_view call;
        PF_Err err;
    };
    // Each case makes a single call of that name fail once with its own error. The draw must
    // return that error and leave no drawbot object alive.
    for (const Case& c : {Case{Sim::Call::GetDrawingReference, 77}, Case{Sim::Call::NewBrush, 78},
                          Case{Sim::Call::NewDefaultFont, 79}, Case{Sim::Call::ReleaseObject, 80}}) {
        host.faults().failCall(c.call, 1, c.err);
        EXPECT_EQ(send(PF_Event_DRAW), c.err) << c.call;
        EXPECT_EQ(host.drawbot().liveObjects(), 0u) << c.call;
    }
}

void CustomUiEventTest::expectSendDragBecomesADrag() {
    extra.u.do_click.send_drag = true;
    ASSERT_EQ(send(PF_Event_DO_CLICK), PF_Err_NONE);
    // The handler turns the click into a drag in place and runs no script.
    EXPECT_EQ(extra.e_type, PF_Event_DRAG);
    EXPECT_TRUE(host.records().scripts.empty());
}

void CustomUiEventTest::expectDisabledClickDoesNothing() {
    param.ui_flags = PF_PUI_DISABLED;
    ASSERT_EQ(send(PF_Event_DO_CLICK), PF_Err_NONE);
    EXPECT_TRUE(host.records().scripts.empty());
    EXPECT_EQ(scope.outData()->out_flags, 0);
}

void CustomUiEventTest::expectStreamFailuresOfTheEditReturned() {
    struct Case {
        const char* call;
        A_Err err;
    };
    for (const Case& c : {Case{"AEGP_GetNewEffectForEffect", 32}, Case{"AEGP_GetNewEffectStreamByIndex", 33},
                          Case{"AEGP_SetStreamValue", 34}, Case{"AEGP_DisposeEffect", 35}}) {
        // Replacing the map leaves exactly one failing stream call per case. Its error must come
        // back, and every stream, value and effect must still be disposed.
        streams.state.failures = {{c.call, c.err}};
        EXPECT_EQ(send(PF_Event_DO_CLICK), c.err) << c.call;
        EXPECT_TRUE(streams.allDisposed()) << c.call;
    }
}

void CustomUiEventTest::expectHandCursorOverTheText() {
    // W = 201: L = 115.5, the text starts right of int(10 + 115.5) = 125.
    extra.effect_win.current_frame = PF_Rect{10, 20, 210, 40};
    extra.effect_win.area = PF_EA_PARAM_TITLE;
    struct Case {
        PF_Point mouse;
        PF_CursorType expected;
    };
    // Preset before every send, so reading it back means the handler did not set a cursor.
    constexpr PF_CursorType kUnchanged = 99;
    // The hand shows for h in 126..210 and v in 21..40. For example, h = 125 and v = 20 lie on the
    // excluded edges, while h = 210 and v = 40 are inside.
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

void CustomUiEventTest::expectNoCursorWhenDisabledAndOnlyInTheTitle() {
    extra.u.adjust_cursor.screen_point = {150, 30};
    param.ui_flags = PF_PUI_DISABLED;
    extra.u.adjust_cursor.set_cursor = 99;
    // While disabled, the control area leaves the cursor alone, but the title resets it to NONE.
    extra.effect_win.area = PF_EA_CONTROL;
    ASSERT_EQ(send(PF_Event_ADJUST_CURSOR), PF_Err_NONE);
    EXPECT_EQ(extra.u.adjust_cursor.set_cursor, 99);
    extra.effect_win.area = PF_EA_PARAM_TITLE;
    ASSERT_EQ(send(PF_Event_ADJUST_CURSOR), PF_Err_NONE);
    EXPECT_EQ(extra.u.adjust_cursor.set_cursor, PF_Cursor_NONE);
}

std::string between(const std::string& text, const std::string& before, const std::string& after) {
    const std::size_t start = text.find(before);
    // Example: between("a=1;b", "a=", ";") gives from = 2, finds ';' at 3 and returns "1". When
    // after is missing, find gives npos, and substr returns the rest of the text.
    if (start == std::string::npos) return "<missing>";
    const std::size_t from = start + before.size();
    return text.substr(from, text.find(after, from) - from);
}

}  // namespace TestSupport
