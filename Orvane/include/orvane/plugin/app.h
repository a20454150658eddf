// The base of the object that does one command of the Molecules effect: it gathers
// what every such command needs from the host (layer, composition, effect handle,
// and for a render the thread count, worlds and bit depth), stopping at the first
// error, and then calls the subclass: command() for a parameter change, render()
// for a smart render. Lives for one command.
#pragma once

#include <memory>

#include "AEGP_SuiteHandler.h"
#include "orvane/bpc.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/plugin/parameter.h"
#include "orvane/world/world.h"
#include "pf_extras.h"

namespace Orvane::Plugin {

class App {
public:
    // Command mode. Builds the suite handler (516 thrown when the basic suite is
    // missing) and makes no host call.
    App(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_UserChangedParamExtra* extra,
        const ParameterValue* params);
    // Smart-render mode.
    App(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_SmartRenderExtra* extra,
        const ParameterValue* params, bool flag);
    virtual ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    PF_Err execute();
    PF_Err executeUserChangedParam() { return command(); }
    PF_Err executeSmartRender();

private:
    App(int mode, int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_UserChangedParamExtra* userChangedExtra,
        PF_SmartRenderExtra* smartRenderExtra, const ParameterValue* params, bool flag);

protected:
    virtual PF_Err command() { return PF_Err_NONE; }
    virtual PF_Err render() { return PF_Err_NONE; }

    int mode_;  // 0: command, 1: smart render
    int pluginId_;
    PF_InData* in_data_;
    PF_OutData* out_data_;
    PF_UserChangedParamExtra* userChangedExtra_;
    PF_SmartRenderExtra* smartRenderExtra_;
    const ParameterValue* params_;
    bool flag_;
    AEGP_SuiteHandler suites_;
    AEGP_LayerH layer_ = nullptr;
    AEGP_CompH comp_ = nullptr;
    EffectHandle effect_;
    int threadCount_ = 1;
    A_long time_;
    A_u_long timeScale_;
    double downsampleX_;
    double downsampleY_;
    WorldPtr inputWorld_;
    WorldPtr outputWorld_;
    Bpc bpc_ = Bpc::Bits8;
};

// The world's bit depth as the host reports its pixel format; an unknown format
// leaves bpc as it was.
PF_Err getBpc(PF_InData* in_data, PF_OutData* out_data, PF_LayerDef* world, Bpc* bpc);

}  // namespace Orvane::Plugin
