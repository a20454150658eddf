// "AEGP Stream Suite" 9 and "AEGP Dynamic Stream Suite" 5: streams of effect
// parameters, effects and layer properties (values, time-varying flag, names,
// expressions, Effect Controls flags, parent groups). Every value fetch is logged
// (ProjectServices::streamReads) unless HostSettings::logStreamReads is off; every call counts
// under its name in Faults.
#include <cstring>
#include <string>

#include "sim/arbitrary_data.h"
#include "sim/host.h"
#include "sim/undo.h"
#include "sim/internal/streams.h"
#include "sim/internal/suites.h"

namespace Sim {

namespace {

// A memory handle holding bytes (NUL included) that the caller frees.
A_Err newMemory(Host& host, const void* bytes, std::size_t size, AEGP_MemHandle* out) {
    *out = host.handles().newMemHandle(static_cast<AEGP_MemSize>(size), false, host.settings().maxAllocation);
    // A null handle from newMemHandle (the size cap passed is settings().maxAllocation) gives
    // A_Err_ALLOC and leaves *out null.
    if (!*out) return A_Err_ALLOC;
    // The bytes are copied while the handle is locked, and it is unlocked before return, so the
    // caller receives it unlocked.
    std::memcpy(host.handles().lockMem(*out), bytes, size);
    host.handles().unlockMem(*out);
    return A_Err_NONE;
}

A_Err getNewEffectStreamByIndex(AEGP_PluginID, AEGP_EffectRefH effectH, PF_ParamIndex index,
                                AEGP_StreamRefH* streamPH) {
    Host* host;
    // The output is cleared before startCall, so every failure leaves the caller with a null
    // stream.
    if (streamPH) *streamPH = nullptr;
    if (A_Err err = startCall(&host, Call::GetNewEffectStreamByIndex, streamPH != nullptr)) return err;
    EffectRef* effect = host->projectServices().effectRef(effectH);
    // An effect attached to a layer must still be among that layer's effects; an effect with no
    // layer passes.
    if (!effect || (effect->layer && effect->layer->indexOf(effect->effect) < 0)) return A_Err_PARAMETER;
    // The index must name one of the effect's current parameters.
    if (index < 0 || index >= static_cast<PF_ParamIndex>(effect->effect->params().size())) return A_Err_PARAMETER;
    *streamPH = host->projectServices().newStreamRef({StreamKind::EffectParam, effect->layer, effect->effect, index});
    return A_Err_NONE;
}

A_Err getNewLayerStream(AEGP_PluginID, AEGP_LayerH layerH, AEGP_LayerStream which, AEGP_StreamRefH* streamPH) {
    Host* host;
    if (streamPH) *streamPH = nullptr;
    if (A_Err err = startCall(&host, "AEGP_GetNewLayerStream", layerH && streamPH)) return err;
    Layer* layer = reinterpret_cast<Layer*>(layerH);
    // A which the layer has no property for is refused. The AEGP_LayerStream value travels in the
    // stream's index.
    if (!layer->property(which)) return A_Err_PARAMETER;
    *streamPH = host->projectServices().newStreamRef({StreamKind::LayerProperty, layer, nullptr, which});
    return A_Err_NONE;
}

// Only the outline stream of a mask is served; it has no value of its own here
// (the path suites read it) but answers whether it varies over time.
A_Err getNewMaskStream(AEGP_PluginID, AEGP_MaskRefH maskH, AEGP_MaskStream which, AEGP_StreamRefH* streamPH) {
    Host* host;
    if (streamPH) *streamPH = nullptr;
    if (A_Err err = startCall(&host, "AEGP_GetNewMaskStream", streamPH != nullptr)) return err;
    const MaskRef* mask = host->paths().maskRef(maskH);
    // An unknown mask handle is refused, and so is any stream other than the outline.
    if (!mask || which != AEGP_MaskStream_OUTLINE) return A_Err_PARAMETER;
    *streamPH = host->projectServices().newStreamRef(
        {StreamKind::MaskOutline, mask->layer, nullptr, static_cast<A_long>(mask->id)});
    return A_Err_NONE;
}

A_Err disposeStream(AEGP_StreamRefH streamH) {
    Host* host;
    if (A_Err err = startCall(&host, Call::DisposeStream, true)) return err;
    // Disposing a handle that disposeStreamRef does not accept, such as one disposed before, fails
    // with a host message.
    if (!host->projectServices().disposeStreamRef(streamH)) {
        complain(*host, "AEGP_DisposeStream of a stream reference that is not live");
        return A_Err_PARAMETER;
    }
    return A_Err_NONE;
}

A_Err isStreamTimevarying(AEGP_StreamRefH streamH, A_Boolean* varyingPB) {
    Host* host;
    if (varyingPB) *varyingPB = false;
    if (A_Err err = startCall(&host, Call::IsStreamTimevarying, varyingPB != nullptr)) return err;
    StreamRef* ref = liveStream(*host, streamH);
    if (!ref) return A_Err_PARAMETER;
    const ParamValue* value = streamValue(*ref);
    const StreamState* state = streamState(*ref);
    // Mask streams take their variation from the mask itself, found by the id stored in index.
    const Mask* mask = ref->kind == StreamKind::MaskOutline ? findMask(*ref->layer, ref->index) : nullptr;
    *varyingPB = streamCanVary(*ref) &&
                 ((value && value->keyframes().size() > 1) || (mask && mask->varies()) ||
                  (state && state->expressionEnabled && !state->expression.empty()));
    return A_Err_NONE;
}

A_Err getNewStreamValue(AEGP_PluginID, AEGP_StreamRefH streamH, AEGP_LTimeMode mode, const A_Time* timePT,
                        A_Boolean preExpression, AEGP_StreamValue2* valueP) {
    // This call calls injected directly instead of startCall, so injected faults and bad
    // references still reach the read log below; null arguments return before any logging.
    Host* host = Host::active();
    if (!host || !timePT || !valueP) return A_Err_PARAMETER;
    *valueP = {};
    StreamRef* ref = host->projectServices().streamRef(streamH);
    A_Err err = injected(*host, Call::GetNewStreamValue);
    double seconds = 0.0;
    // Each step runs only if the one before succeeded, and an unknown or dead ref gives
    // A_Err_PARAMETER. The time is turned into seconds for the stream according to mode.
    if (!err) err = ref && streamAlive(*ref) ? layerSeconds(*ref, mode, *timePT, &seconds) : A_Err_PARAMETER;
    if (!err) err = readValue(*ref, seconds, &valueP->val);
    if (host->settings().logStreamReads) {
        // The log names the owner by the effect when there is one, else by the layer; index -1
        // marks an unknown stream.
        const void* owner = ref ? (ref->effect ? static_cast<const void*>(ref->effect) : ref->layer) : nullptr;
        host->projectServices().logRead({owner, ref ? ref->index : -1, *timePT, mode, preExpression != 0, err});
    }
    if (err) {
        // On failure val is cleared again and streamH stays null from the reset above, so
        // disposeStreamValue refuses this value.
        valueP->val = {};
        return err;
    }
    valueP->streamH = streamH;
    // Each successful fetch is counted, so disposeStreamValue can check it through valueDisposed.
    host->projectServices().valueFetched();
    return A_Err_NONE;
}

A_Err disposeStreamValue(AEGP_StreamValue2* valueP) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_DisposeStreamValue", valueP != nullptr)) return err;
    // Disposal needs both the streamH that a successful fetch sets and valueDisposed's consent.
    if (!valueP->streamH || !host->projectServices().valueDisposed()) {
        complain(*host, "AEGP_DisposeStreamValue of a value that was not fetched");
        return A_Err_PARAMETER;
    }
    const StreamRef* ref = host->projectServices().streamRef(valueP->streamH);
    // Only arbitrary-data values own a handle to free.
    if (ref && valueKind(*ref) == ValueKind::Arbitrary) host->handles().dispose(valueP->val.arbH);
    // Clearing streamH makes a second dispose of the same value fail above.
    valueP->streamH = nullptr;
    return A_Err_NONE;
}

A_Err setStreamValue(AEGP_PluginID, AEGP_StreamRefH streamH, AEGP_StreamValue2* valueP) {
    Host* host;
    if (A_Err err = startCall(&host, Call::SetStreamValue, valueP != nullptr)) return err;
    StreamRef* ref = liveStream(*host, streamH);
    // Arbitrary-data values go through storeArbitraryValue and skip the keyframe check and undo
    // entry below.
    if (ref && valueKind(*ref) == ValueKind::Arbitrary) {
        return storeArbitraryValue(*host, ref->effect->param(ref->index), valueP->val.arbH);
    }
    ParamValue* stored = ref ? streamValue(*ref) : nullptr;
    if (!stored) return A_Err_PARAMETER;
    // Only constant values can be set; a keyframed stream is refused with a host message.
    if (stored->animated()) {
        complain(*host, "AEGP_SetStreamValue on a keyframed stream");
        return A_Err_PARAMETER;
    }
    std::vector<double> components;
    if (A_Err err = componentsOf(*ref, valueP->val, &components)) return err;
    // The old value is copied into the undo entry before it is overwritten, so undoing restores it
    // in full.
    recordEdit(*host, "AEGP_SetStreamValue", [stored, old = *stored] { *stored = old; });
    stored->setConstant(std::move(components));
    return A_Err_NONE;
}

std::u16string nameOf(const StreamRef& ref) {
    switch (ref.kind) {
        case StreamKind::EffectParam: {
            // Parameter names sit in a fixed-size char array that may lack a NUL, so strnlen stops
            // at the array size. Each byte becomes one UTF-16 unit.
            const char* name = ref.effect->params()[static_cast<std::size_t>(ref.index)].def.name;
            return std::u16string(name, name + strnlen(name, sizeof(PF_ParamDef::name)));
        }
        case StreamKind::EffectGroup: return ref.effect->name;
        case StreamKind::LayerEffects: return u"Effects";
        case StreamKind::LayerProperty: {
            // Layer properties have no stored name and are named by their index, e.g. "Property
            // 3".
            const std::string name = "Property " + std::to_string(ref.index);
            return std::u16string(name.begin(), name.end());
        }
        case StreamKind::LayerGroup: return std::u16string(ref.layer->name().begin(), ref.layer->name().end());
        case StreamKind::MaskOutline: return u"Mask Path";
    }
    return {};
}

A_Err getStreamName(AEGP_PluginID, AEGP_StreamRefH streamH, A_Boolean, AEGP_MemHandle* nameH) {
    Host* host;
    if (nameH) *nameH = nullptr;
    if (A_Err err = startCall(&host, "AEGP_GetStreamName", nameH != nullptr)) return err;
    StreamRef* ref = liveStream(*host, streamH);
    if (!ref) return A_Err_PARAMETER;
    const std::u16string name = nameOf(*ref);
    // The UTF-16 name is returned with its terminating zero: "Effects" takes 16 bytes.
    return newMemory(*host, name.c_str(), (name.size() + 1) * sizeof(char16_t), nameH);
}

A_Err getExpressionState(AEGP_PluginID, AEGP_StreamRefH streamH, A_Boolean* enabledPB) {
    Host* host;
    if (enabledPB) *enabledPB = false;
    if (A_Err err = startCall(&host, "AEGP_GetExpressionState", enabledPB != nullptr)) return err;
    StreamRef* ref = liveStream(*host, streamH);
    StreamState* state = ref ? streamState(*ref) : nullptr;
    if (!state) return A_Err_PARAMETER;
    *enabledPB = state->expressionEnabled;
    return A_Err_NONE;
}

A_Err setExpressionState(AEGP_PluginID, AEGP_StreamRefH streamH, A_Boolean enabled) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_SetExpressionState", true)) return err;
    StreamRef* ref = liveStream(*host, streamH);
    StreamState* state = ref ? streamState(*ref) : nullptr;
    if (!state) return A_Err_PARAMETER;
    // The whole state is copied for undo, so undoing also restores the expression text and dynamic
    // flags.
    recordEdit(*host, "AEGP_SetExpressionState", [state, old = *state] { *state = old; });
    state->expressionEnabled = enabled != 0;
    return A_Err_NONE;
}

A_Err getExpression(AEGP_PluginID, AEGP_StreamRefH streamH, AEGP_MemHandle* expressionH) {
    Host* host;
    if (expressionH) *expressionH = nullptr;
    if (A_Err err = startCall(&host, "AEGP_GetExpression", expressionH != nullptr)) return err;
    StreamRef* ref = liveStream(*host, streamH);
    StreamState* state = ref ? streamState(*ref) : nullptr;
    if (!state) return A_Err_PARAMETER;
    // An empty expression returns success with a null handle rather than an empty string.
    if (state->expression.empty()) return A_Err_NONE;
    return newMemory(*host, state->expression.c_str(), state->expression.size() + 1, expressionH);
}

A_Err setExpression(AEGP_PluginID, AEGP_StreamRefH streamH, const A_char* expression) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_SetExpression", expression != nullptr)) return err;
    StreamRef* ref = liveStream(*host, streamH);
    StreamState* state = ref ? streamState(*ref) : nullptr;
    if (!state) return A_Err_PARAMETER;
    recordEdit(*host, "AEGP_SetExpression", [state, old = *state] { *state = old; });
    state->expression = expression;
    // Setting a non-empty expression enables it, and setting an empty one disables it.
    state->expressionEnabled = !state->expression.empty();
    return A_Err_NONE;
}

A_Err getNewStreamRefForLayer(AEGP_PluginID, AEGP_LayerH layerH, AEGP_StreamRefH* streamPH) {
    Host* host;
    if (streamPH) *streamPH = nullptr;
    if (A_Err err = startCall(&host, "AEGP_GetNewStreamRefForLayer", layerH && streamPH)) return err;
    *streamPH = host->projectServices().newStreamRef(
        {StreamKind::LayerGroup, reinterpret_cast<Layer*>(layerH), nullptr, 0});
    return A_Err_NONE;
}

// Mask stream references are not served by this suite, so this call fails for every input.
A_Err getNewStreamRefForMask(AEGP_PluginID, AEGP_MaskRefH, AEGP_StreamRefH* streamPH) {
    if (streamPH) *streamPH = nullptr;
    return A_Err_PARAMETER;
}

A_Err getDynamicStreamFlags(AEGP_StreamRefH streamH, AEGP_DynStreamFlags* flagsP) {
    Host* host;
    if (flagsP) *flagsP = 0;
    if (A_Err err = startCall(&host, "AEGP_GetDynamicStreamFlags", flagsP != nullptr)) return err;
    StreamRef* ref = liveStream(*host, streamH);
    StreamState* state = ref ? streamState(*ref) : nullptr;
    if (!state) return A_Err_PARAMETER;
    *flagsP = state->dynamicFlags;
    return A_Err_NONE;
}

A_Err setDynamicStreamFlag(AEGP_StreamRefH streamH, AEGP_DynStreamFlags flag, A_Boolean, A_Boolean set) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_SetDynamicStreamFlag", true)) return err;
    StreamRef* ref = liveStream(*host, streamH);
    StreamState* state = ref ? streamState(*ref) : nullptr;
    if (!state) return A_Err_PARAMETER;
    // set adds the flag bits and otherwise clears them; the third argument is ignored and no undo
    // entry is recorded.
    state->dynamicFlags = set ? (state->dynamicFlags | flag) : (state->dynamicFlags & ~flag);
    return A_Err_NONE;
}

A_Err getNewParentStreamRef(AEGP_PluginID, AEGP_StreamRefH streamH, AEGP_StreamRefH* parentPH) {
    Host* host;
    if (parentPH) *parentPH = nullptr;
    if (A_Err err = startCall(&host, "AEGP_GetNewParentStreamRef", parentPH != nullptr)) return err;
    StreamRef* ref = liveStream(*host, streamH);
    if (!ref) return A_Err_PARAMETER;
    // The default parent is the layer's group, which layer effects, layer properties and mask
    // outlines keep.
    StreamRef parent{StreamKind::LayerGroup, ref->layer, nullptr, 0};
    switch (ref->kind) {
        case StreamKind::EffectParam: parent = {StreamKind::EffectGroup, ref->layer, ref->effect, 0}; break;
        case StreamKind::EffectGroup: parent = {StreamKind::LayerEffects, ref->layer, nullptr, 0}; break;
        case StreamKind::LayerEffects:
        case StreamKind::LayerProperty:
        case StreamKind::MaskOutline: break;
        case StreamKind::LayerGroup: return A_Err_PARAMETER;
    }
    // An effect parameter's group may lack a layer, but every other parent needs one. A layer
    // group has no parent here.
    if (!parent.layer && parent.kind != StreamKind::EffectGroup) return A_Err_PARAMETER;
    *parentPH = host->projectServices().newStreamRef(parent);
    return A_Err_NONE;
}

A_Err setStreamName(AEGP_StreamRefH streamH, const A_UTF16Char* name) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_SetStreamName", name != nullptr)) return err;
    StreamRef* ref = liveStream(*host, streamH);
    if (!ref || ref->kind != StreamKind::EffectGroup) return A_Err_PARAMETER;  // only effects are renamed
    // The UTF-16 text is copied up to its terminating zero into the effect's name.
    ref->effect->name = reinterpret_cast<const char16_t*>(name);
    return A_Err_NONE;
}

A_Err getStreamIndexInParent(AEGP_StreamRefH streamH, A_long* indexPL) {
    Host* host;
    if (indexPL) *indexPL = 0;
    if (A_Err err = startCall(&host, "AEGP_GetStreamIndexInParent", indexPL != nullptr)) return err;
    StreamRef* ref = liveStream(*host, streamH);
    if (!ref) return A_Err_PARAMETER;
    switch (ref->kind) {
        case StreamKind::EffectGroup:
            if (!ref->layer) return A_Err_PARAMETER;
            *indexPL = ref->layer->indexOf(ref->effect);
            break;
        // The composition's layer number becomes a zero-based index: layer 1 gives 0.
        case StreamKind::LayerGroup: *indexPL = ref->layer->composition().numberOf(*ref->layer) - 1; break;
        case StreamKind::LayerEffects:
        case StreamKind::MaskOutline: *indexPL = 0; break;
        case StreamKind::EffectParam:
        // Parameters and properties report their stored index, so parameter 0 gives 0.
        case StreamKind::LayerProperty: *indexPL = ref->index; break;
    }
    return A_Err_NONE;
}

// The entries follow the suite struct's field order, because aggregate initialisation binds them
// by position.
const AEGP_StreamSuite9 kStreamSuite = {getNewEffectStreamByIndex, disposeStream,      getNewStreamValue,
                                        disposeStreamValue,        setStreamValue,     getNewLayerStream,
                                        getNewMaskStream,          isStreamTimevarying, getStreamName,
                                        getExpressionState,        setExpressionState, getExpression,
                                        setExpression};
const AEGP_DynamicStreamSuite5 kDynamicStreamSuite = {getNewStreamRefForLayer, getNewStreamRefForMask,
                                                      getDynamicStreamFlags,   setDynamicStreamFlag,
                                                      getNewParentStreamRef,   setStreamName,
                                                      getStreamIndexInParent};

}  // namespace

// Registers both tables under their names and versions. The tables are namespace-scope constants,
// so the pointers stay valid for the program's life.
void addStreamSuites(SuiteRegistry& registry) {
    registry.add(kAEGPStreamSuite, kAEGPStreamSuiteVersion9, &kStreamSuite);
    registry.add(kAEGPDynamicStreamSuite, kAEGPDynamicStreamSuiteVersion5, &kDynamicStreamSuite);
}

}  // namespace Sim
