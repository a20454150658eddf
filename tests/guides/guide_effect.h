// A test effect that adds the guide style group at index 1 and, on each draw event,
// runs the test's script on a fresh GuiDrawer; and a fixture that applies it to a
// layer of a 100 x 80 composition and logs the DRAWBOT calls of one event.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "OrvaneGui.h"
#include "sim/driver.h"
#include "sim/events.h"
#include "support/sim_support.h"

namespace Guides {

using Script = std::function<PF_Err(Common::GuiDrawer&, PF_InData*, PF_EventExtra*)>;

struct GuideState {
    bool initFirst = true;
    PF_Err initError = -1;
    Script script;
};
inline GuideState guide;

inline PF_Err guideEntry(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef*[], PF_LayerDef*, void* extraPV) {
    if (cmd == PF_Cmd_PARAMS_SETUP) {
        out->num_params = 1 + Common::kGuiParamCount;
        return Common::GuiParamsSetup(in, 1);
    }
    if (cmd != PF_Cmd_EVENT) return PF_Err_NONE;
    auto* extra = static_cast<PF_EventExtra*>(extraPV);
    if (extra->e_type != PF_Event_DRAW) return PF_Err_NONE;
    extra->evt_out_flags = PF_EO_HANDLED_EVENT;
    AEGP_SuiteHandler suites(in->pica_basicP);
    Common::GuiDrawer drawer(in, out, extra, suites);
    if (guide.initFirst) {
        guide.initError = drawer.init();
        if (guide.initError) return guide.initError;
    }
    return guide.script ? guide.script(drawer, in, extra) : PF_Err_NONE;
}

class GuideTest : public TestSupport::HostTest {
protected:
    void SetUp() override {
        guide = GuideState{};
        type.matchName = "GuideDrawer";
        type.entry = guideEntry;
        ASSERT_EQ(Sim::Driver(host).applyEffect(layer, type, &effect), PF_Err_NONE);
    }

    // One draw event in the window, shown at twice the size from (5, 7); the effect's answer.
    PF_Err draw(PF_WindowType window, Script script) {
        guide.script = std::move(script);
        host.records().drawbot.clear();
        Sim::EventSetup setup;
        setup.window = window;
        setup.zoom = 2.0;
        setup.frameOrigin = {5.0, 7.0};
        return Sim::sendEvent(host, layer, *effect, PF_Event_DRAW, setup).at(0).result;
    }

    // The DRAWBOT calls after the drawing reference's surface and supplier were taken,
    // each as "Function arg arg ...".
    std::vector<std::string> drawing() {
        std::vector<std::string> log;
        for (const Sim::DrawbotCall& call : host.records().drawbot) {
            if (call.function == "GetSurface" || call.function == "GetSupplier") continue;
            std::string line = call.function;
            for (double a : call.args) {
                char number[32];
                std::snprintf(number, sizeof number, " %.9g", a);
                line += number;
            }
            log.push_back(line);
        }
        return log;
    }

    Sim::EffectType type;
    Sim::Project project;
    Sim::Composition& comp = project.addComposition(100, 80);
    Sim::Layer& layer = comp.addSolidLayer("Guided", {1.0, 1.0, 1.0, 1.0});
    Sim::EffectInstance* effect = nullptr;
};

}  // namespace Guides
