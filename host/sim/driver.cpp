/*
 * Turns a project's layers and effect stacks into entry-point commands. setupFor builds each
 * command's time and downsample values, and applyEffect runs parameter setup on a new instance.
 * render and layerImage fetch a layer's source, reduce it and pass it to runEffects, which chains
 * the pre-render and render of each active effect. The parameter commands share sendWithParams,
 * which stores changed parameters back. Host messages go into the host's records under its mutex.
 */
#include "sim/driver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "sim/arbitrary_data.h"
#include "sim/host.h"
#include "sim/layer_source.h"
#include "sim/shown_text.h"

namespace Sim {

namespace {

std::string returnMessage(const PF_OutData& out) {
    // Reads up to the first NUL but never past the buffer, so a message that fills it without a
    // terminator still gives a bounded string. Unlike shownMessage, this ignores the display-error
    // flag.
    return std::string(out.return_msg, strnlen(out.return_msg, sizeof out.return_msg));
}

// Point parameters declare their defaults in percent of the layer; the host keeps
// point values in layer pixels, so a new instance starts at that place on its layer.
void placePointDefaults(const Layer& layer, EffectInstance& instance) {
    // Index 0 is skipped, and only constant point parameters are placed. Example: a default of
    // (50, 25) on a 1920x1080 layer becomes (960, 270).
    for (int i = 1; i < static_cast<int>(instance.params().size()); ++i) {
        Param& param = instance.param(i);
        if (param.def.param_type != PF_Param_POINT || param.value.animated()) continue;
        const std::vector<double> percent = param.value.at(0.0);
        // A value with fewer than two components is left as it is.
        if (percent.size() < 2) continue;
        param.value.setConstant({percent[0] * 0.01 * layer.width(), percent[1] * 0.01 * layer.height()});
    }
}

// A stretched layer's time runs at 1 / stretch of the composition's, so one composition
// frame lasts step / stretch layer seconds (negative when reversed). The time base is made
// finer by this factor to carry that step in whole units.
constexpr A_long kStretchedTimeBase = 1000;

// A render the host stopped between its own steps, its abort being raised: no effect failed.
RenderResult stopped() {
    RenderResult result;
    result.err = PF_Interrupt_CANCEL;
    return result;
}

}  // namespace

CommandSetup Driver::setupFor(const Layer& layer, EffectInstance& effect, double compTime) const {
    CommandSetup setup;
    setup.effect = &effect;
    setup.layer = &layer;
    setup.time = layer.layerTime(compTime);
    setup.timeScale = layer.composition().timeScale();
    setup.timeStep = layer.composition().timeStep();
    // Example: a composition at scale 30 and step 1, on a layer with stretch 2.0, gives scale
    // 30000 and step 1000 / 2 = 500. A stretch of -1 gives step -1000. The rounded step is clamped
    // to the 32-bit range before the cast.
    if (layer.stretch() != 1.0) {
        setup.timeScale *= kStretchedTimeBase;
        const double step = double(setup.timeStep) * kStretchedTimeBase / layer.stretch();
        setup.timeStep = static_cast<A_long>(std::clamp(std::round(step), double(INT32_MIN), double(INT32_MAX)));
    }
    // These are the command downsample factors, not a render's; runEffects overwrites them for
    // renders.
    setup.downsampleX = commandDownsample_.x;
    setup.downsampleY = commandDownsample_.y;
    // Explicit timing is applied last, so a set scale also replaces the finer stretched scale. A
    // step or scale of 0 reaches the effect unchanged.
    if (timing_.timeStep) setup.timeStep = *timing_.timeStep;
    if (timing_.timeScale) setup.timeScale = *timing_.timeScale;
    return setup;
}

PF_Err Driver::about(const EffectType& type, std::string* text) {
    // The instance belongs to no layer and lives only for this call. The message is copied whether
    // or not ABOUT failed.
    EffectInstance instance(&type);
    CommandScope scope(host_, &instance);
    const PF_Err err = sendCommand(scope, PF_Cmd_ABOUT);
    if (text) *text = returnMessage(*scope.outData());
    return err;
}

PF_Err Driver::applyEffect(Layer& layer, const EffectType& type, EffectInstance** applied) {
    auto instance = std::make_unique<EffectInstance>(&type);
    // Parameter setup runs at the layer's in point, converted to layer time by setupFor.
    CommandScope scope(host_, setupFor(layer, *instance, layer.inPoint));
    PF_Err err = sendCommand(scope, PF_Cmd_PARAMS_SETUP);
    const auto added = static_cast<A_long>(instance->params().size());
    // A count mismatch turns a successful setup into an error, so the instance is never added.
    if (err == PF_Err_NONE && scope.outData()->num_params != added) {
        std::lock_guard<std::mutex> lock(host_.records().mutex);
        host_.records().hostMessages.push_back(type.matchName + ": parameter setup reports " +
                                               std::to_string(scope.outData()->num_params) + " parameters but added " +
                                               std::to_string(added));
        err = PF_Err_BAD_CALLBACK_PARAM;
    }
    if (err == PF_Err_NONE) {
        placePointDefaults(layer, *instance);
        err = adoptArbitraryDefaults(host_, layer, *instance);
    } else {
        // On failure the arbitrary defaults made during setup are dropped. The instance is freed
        // when the unique_ptr leaves scope, since it was never pushed.
        dropArbitraryDefaults(host_, layer, *instance);
    }
    if (err != PF_Err_NONE) return err;
    // *applied is written only on success. It stays valid because the layer's vector takes over
    // the same object.
    if (applied) *applied = instance.get();
    layer.effects().push_back(std::move(instance));
    return PF_Err_NONE;
}

RenderResult Driver::render(const Layer& layer, double compTime, BitDepth depth, const Downsample& downsample) {
    // Starting from a stop means every early exit below reports PF_Interrupt_CANCEL with
    // failedEffect -1.
    RenderResult result = stopped();
    if (!host_.faults().abortRaised()) {
        std::shared_ptr<World> source = sourceWorld(host_, layer, depth, layer.layerTime(compTime));
        // A null source or a failed reduction leaves the cancel result in place.
        if (source) source = reducedWorld(host_, std::move(source), downsample.x, downsample.y);
        if (source && !host_.faults().abortRaised())
            result = runEffects(layer, compTime, depth, downsample, std::move(source));
    }
    // Runs on every path, so the pool's kept buffers are freed whatever the outcome.
    host_.worlds().release();
    return result;
}

std::shared_ptr<World> Driver::layerImage(const Layer& layer, double compTime, BitDepth depth,
                                          const Downsample& downsample) {
    // Layers whose image is being made on this thread, innermost last.
    thread_local std::vector<const Layer*> making;
    // Because the stack is thread_local, each thread tracks its own nesting. A layer that is
    // reached again through its own layer parameter is found in it.
    const double layerTime = layer.layerTime(compTime);
    std::shared_ptr<World> source = sourceWorld(host_, layer, depth, layerTime);
    if (!source) return nullptr;
    std::shared_ptr<World> image = reducedWorld(host_, std::move(source), downsample.x, downsample.y);
    if (!image) return nullptr;
    // Masks are applied before the cycle check, so even a cyclic request gets the masked source.
    clipToMasks(*image, layer, layerTime);
    if (std::find(making.begin(), making.end(), &layer) != making.end()) return image;
    // The layer is pushed before runEffects and popped after it, so an effect that asks for this
    // layer's image again hits the check above.
    making.push_back(&layer);
    RenderResult result = runEffects(layer, compTime, depth, downsample, std::move(image));
    making.pop_back();
    // result.output is null on failure, so the caller gets null. The log entry names the effect's
    // stack position and its error.
    if (result.err != PF_Err_NONE && result.failedEffect >= 0) {  // not when the host stopped between its steps
        std::lock_guard<std::mutex> lock(host_.records().mutex);
        host_.records().hostMessages.push_back("layer " + quotedText(layer.name()) + ": effect " +
                                               std::to_string(result.failedEffect) + " failed with " +
                                               std::to_string(result.err));
    }
    return result.output;
}

RenderResult Driver::runEffects(const Layer& layer, double compTime, BitDepth depth, const Downsample& downsample,
                                std::shared_ptr<World> current) {
    RenderResult result;
    // Makes a fresh world the size of the current input. current is captured by reference, so the
    // lambda uses whatever world the loop holds at the time of the call.
    const auto transparent = [&] { return stepWorld(host_, current->width(), current->height(), depth); };
    if (!layer.visibleAt(compTime)) {
        result.output = transparent();
        // A null transparent world is reported as a stop, not as an effect failure.
        return result.output ? result : stopped();
    }
    const auto& effects = layer.effects();
    // i counts every stack position, including inactive effects, so failedEffect matches the index
    // into the layer's effects.
    for (std::size_t i = 0; i < effects.size(); ++i) {
        if (!effects[i]->active) continue;
        if (host_.faults().abortRaised()) return stopped();
        CommandSetup setup = setupFor(layer, *effects[i], compTime);
        // The render's depth, input and downsample replace what setupFor filled in, including the
        // command downsample.
        setup.depth = depth;
        setup.input = current;
        setup.downsampleX = downsample.x;
        setup.downsampleY = downsample.y;
        CommandScope scope(host_, std::move(setup));
        // cmd is held in a variable so a failure records whether pre-render or render failed.
        PF_Cmd cmd = PF_Cmd_SMART_PRE_RENDER;
        PF_Err err = sendCommand(scope, cmd, nullptr, nullptr, scope.preRenderExtra());
        if (err == PF_Err_NONE) {
            cmd = PF_Cmd_SMART_RENDER;
            err = sendCommand(scope, cmd, nullptr, nullptr, scope.smartRenderExtra());
        }
        if (err != PF_Err_NONE) {
            result.err = err;
            result.failedEffect = static_cast<int>(i);
            result.failedCommand = cmd;
            result.message = shownMessage(*scope.outData());
            return result;
        }
        std::shared_ptr<World> output = scope.takeOutput();
        // An effect that hands back no output passes a transparent world to the next effect.
        current = output ? std::move(output) : transparent();
        if (!current) return stopped();
    }
    result.output = std::move(current);
    return result;
}

PF_Err Driver::sendWithParams(Layer& layer, EffectInstance& effect, double compTime, PF_Cmd cmd, void* extra,
                              std::string* shown) {
    CommandScope scope(host_, setupFor(layer, effect, compTime));
    PF_ParamDef** params = scope.params();
    const PF_Err err = sendCommand(scope, cmd, params, nullptr, extra);
    // Changed parameters are stored back only on success. The shown message is copied either way.
    if (err == PF_Err_NONE) scope.storeChangedParams();
    if (shown) *shown = shownMessage(*scope.outData());
    return err;
}

PF_Err Driver::userChangedParam(Layer& layer, EffectInstance& effect, PF_ParamIndex index, double compTime,
                                std::string* shown) {
    // The extra carries the index of the parameter the user changed.
    PF_UserChangedParamExtra extra{index};
    return sendWithParams(layer, effect, compTime, PF_Cmd_USER_CHANGED_PARAM, &extra, shown);
}

PF_Err Driver::updateParamsUi(Layer& layer, EffectInstance& effect, double compTime) {
    return sendWithParams(layer, effect, compTime, PF_Cmd_UPDATE_PARAMS_UI, nullptr);
}

PF_Err Driver::doDialog(Layer& layer, EffectInstance& effect, double compTime) {
    return sendWithParams(layer, effect, compTime, PF_Cmd_DO_DIALOG, nullptr);
}

PF_Err Driver::queryDynamicFlags(Layer& layer, EffectInstance& effect, double compTime, A_long* outFlags,
                                 A_long* outFlags2) {
    CommandScope scope(host_, setupFor(layer, effect, compTime));
    const EffectType* type = effect.type();
    // The flags start at the type's recorded values, or 0 without a type, so an effect that leaves
    // them alone reports its record.
    scope.outData()->out_flags = type ? type->outFlags : 0;
    scope.outData()->out_flags2 = type ? type->outFlags2 : 0;
    const PF_Err err = sendCommand(scope, PF_Cmd_QUERY_DYNAMIC_FLAGS, scope.params(), nullptr, nullptr);
    // They are read back even when the command failed.
    if (outFlags) *outFlags = scope.outData()->out_flags;
    if (outFlags2) *outFlags2 = scope.outData()->out_flags2;
    return err;
}

}  // namespace Sim
