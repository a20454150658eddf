// Drives commands as a real host would, on a project's layers and effects. Every
// entry call goes through Sim::sendCommand (sim/effect.h), which records it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "sim/command_scope.h"
#include "sim/project.h"

namespace Sim {

class Host;

struct RenderResult {
    PF_Err err = PF_Err_NONE;
    std::shared_ptr<World> output;  // null on error
    int failedEffect = -1;          // stack position of the effect that failed
    PF_Cmd failedCommand = PF_Cmd_SMART_RENDER;  // the command it failed
    std::string message;            // the message the host shows for it (sim/effect.h: shownMessage)
};

// The factors per axis at which a render runs: 1/1 is full resolution.
struct Downsample {
    PF_RationalScale x{1, 1};
    PF_RationalScale y{1, 1};
};

// The time step and time scale the driver's commands carry; unset: the composition's
// frame rate. A host may hand an effect a step or a scale of 0, which it must survive.
struct CommandTiming {
    std::optional<A_long> timeStep;
    std::optional<A_u_long> timeScale;
};

class Driver {
public:
    explicit Driver(Host& host) : host_(host) {}

    Host& host() const { return host_; }
    void setTiming(const CommandTiming& timing) { timing_ = timing; }
    // The factors the commands other than render carry, as a host working at a reduced
    // resolution gives them to a user's change of a parameter.
    void setCommandDownsample(const Downsample& downsample) { commandDownsample_ = downsample; }

    // ABOUT: the return message in *text.
    PF_Err about(const EffectType& type, std::string* text);
    // PARAMS_SETUP on a new instance at the top of the layer's stack; on error the
    // instance is removed. The effect must report as many parameters as it added.
    PF_Err applyEffect(Layer& layer, const EffectType& type, EffectInstance** applied = nullptr);
    // SMART_PRE_RENDER then SMART_RENDER of each active effect in stack order; the
    // input is the layer's source, then the previous effect's output. A layer not
    // visible at compTime renders transparent without calling its effects. At a
    // downsample the input, the output and every layer parameter's world are the
    // sources reduced by its factors (sim/world_downsample.h), which PF_InData carries.
    // Between its own steps (the source, its reduced copy, each effect) the host checks for the
    // user's stop (Faults::abortRaised): then the render ends with PF_Interrupt_CANCEL and no
    // failed effect. Its worlds come from the host's pool, whose kept buffers it frees at the end.
    RenderResult render(const Layer& layer, double compTime, BitDepth depth, const Downsample& downsample = {});
    // What a layer parameter naming the layer delivers at a composition time: its source at the
    // matching layer time (in point and stretch), cut by its closed masks, then its active
    // effects, without its transform; transparent where it is not visible. A layer whose image
    // is being made already (a cycle of layer parameters) gives its masked source. Null when an
    // effect fails (noted in Records::hostMessages) or the user's stop comes while its source is
    // made or between its effects.
    std::shared_ptr<World> layerImage(const Layer& layer, double compTime, BitDepth depth,
                                      const Downsample& downsample = {});

    // Commands on one effect instance of a layer, at a composition time; the
    // parameters it marks as changed are stored back. *shown receives the message the
    // host shows for the command (sim/effect.h: shownMessage).
    PF_Err userChangedParam(Layer& layer, EffectInstance& effect, PF_ParamIndex index, double compTime,
                            std::string* shown = nullptr);
    PF_Err updateParamsUi(Layer& layer, EffectInstance& effect, double compTime);
    PF_Err doDialog(Layer& layer, EffectInstance& effect, double compTime);
    // The out flags the effect reports (start: its type's).
    PF_Err queryDynamicFlags(Layer& layer, EffectInstance& effect, double compTime, A_long* outFlags,
                             A_long* outFlags2);

private:
    CommandSetup setupFor(const Layer& layer, EffectInstance& effect, double compTime) const;
    RenderResult runEffects(const Layer& layer, double compTime, BitDepth depth, const Downsample& downsample,
                            std::shared_ptr<World> current);
    PF_Err sendWithParams(Layer& layer, EffectInstance& effect, double compTime, PF_Cmd cmd, void* extra,
                          std::string* shown = nullptr);

    Host& host_;
    CommandTiming timing_;
    Downsample commandDownsample_;
};

}  // namespace Sim
