// Fixtures for the arbitrary-data parameters with a custom UI (the text and the
// coordinate-expression parameter): their callbacks are driven the same way, so the
// tests of both share the plumbing and the checks of the shared UI behaviour.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "pf_extras.h"
#include "sim/command_scope.h"
#include "support/fake_effect_streams.h"
#include "support/sim_support.h"

namespace TestSupport {

// Drives a parameter's arbitrary-data callbacks through a command of the host.
class ArbitraryDataTest : public HostTest {
protected:
    using DataHandler = PF_Err (*)(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, PF_ArbParamsExtra*, int);

    ArbitraryDataTest(DataHandler handler, int paramId) : handler_(handler), paramId_(paramId) {}

    const PF_UtilCallbacks& utils() { return *scope.inData()->utils; }

    // The callback for this parameter's identifier.
    PF_Err handleData(PF_ArbParamsExtra& extra);
    // The callback without a record, or for another identifier than extra's.
    PF_Err handleData(PF_ArbParamsExtra* extra, int paramId);

    PF_Handle copyOf(PF_Handle source);
    A_u_long flatSize();
    // The flat form in a buffer of bufferSize bytes, prefilled with fill.
    std::vector<unsigned char> flatten(PF_Handle handle, std::size_t bufferSize, unsigned char fill = 0xCC);
    PF_Handle unflatten(const void* data, std::size_t size);
    A_long compare(PF_Handle a, PF_Handle b);
    void dispose(std::initializer_list<PF_Handle> handles);

    Sim::CommandScope scope{host};

private:
    DataHandler handler_;
    int paramId_;
};

// Sends custom-UI events of the Effect Controls to parameter 1 of two; its value is
// the parameter's handle, which the stand-in streams write to. 200 wide, the text
// inset is L = max(70, 0.5 W + 15) = 115.
class CustomUiEventTest : public HostTest {
protected:
    using EventHandler = PF_Err (*)(int, PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, PF_EventExtra*, int);
    static constexpr int kPluginId = 9;
    static constexpr int kParamIndex = 1;
    static constexpr PF_Rect kFrame{10, 20, 209, 40};

    CustomUiEventTest(EventHandler handler, const char* name);
    void TearDown() override;

    const PF_UtilCallbacks& utils() { return *scope.inData()->utils; }
    // Takes the handle as the parameter's value, disposing the former one.
    void setHandle(PF_Handle handle);
    PF_Err send(PF_EventType type);
    // The handler with these records, as the host may hand them over.
    PF_Err send(PF_EventExtra* eventExtra, int paramIndex);
    // The first DRAWBOT call of that name; null when there was none.
    const Sim::DrawbotCall* drawbotCall(const std::string& function);

    // A click answered by the dialog with reply; every edit refreshes the UI.
    void clickWithReply(const std::string& reply);
    // An accepted edit went to this parameter's stream, in layer time, and gave everything back.
    void expectWrittenThroughTheStream();

    // Checks of behaviour both parameters share.
    void expectDrawingFailuresReturnedWithoutLeaks();
    void expectSendDragBecomesADrag();
    void expectDisabledClickDoesNothing();
    void expectStreamFailuresOfTheEditReturned();
    void expectHandCursorOverTheText();
    void expectNoCursorWhenDisabledAndOnlyInTheTitle();

    Sim::CommandScope scope{host};
    FakeStreams::Scope streams{host, scope.inData()->utils, nullptr};
    PF_ParamDef input{};
    PF_ParamDef param{};
    PF_ContextRecord context{};
    PF_EventExtra extra{};

private:
    EventHandler handler_;
};

// The part of text between the first before and the next after; "<missing>"
// without before.
std::string between(const std::string& text, const std::string& before, const std::string& after);

}  // namespace TestSupport
