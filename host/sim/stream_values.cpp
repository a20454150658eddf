/*
 * Resolves a StreamRef to what stands behind it: an effect parameter, a layer property, the stream
 * state of an effect or layer, or nothing for layer-effects and mask-outline refs. valueKind
 * decides how readValue and componentsOf move values between AEGP_StreamVal2 and the flat double
 * components a ParamValue stores. The time helpers convert between A_Time ticks, seconds and layer
 * or comp time. startCall, liveStream and complain give suite entry points a shared prologue: find
 * the active host, reject missing arguments, then apply any injected fault.
 */
#include <cmath>
#include <limits>

#include "sim/arbitrary_data.h"
#include "sim/host.h"
#include "sim/internal/streams.h"

namespace Sim {

namespace {

// Null unless the ref is an effect parameter whose index falls inside the effect's parameter list;
// it uses ref.effect without checking it.
Param* paramOf(const StreamRef& ref) {
    if (ref.kind != StreamKind::EffectParam) return nullptr;
    auto& params = ref.effect->params();
    if (ref.index < 0 || ref.index >= static_cast<A_long>(params.size())) return nullptr;
    return &params[static_cast<std::size_t>(ref.index)];
}

LayerProperty* propertyOf(const StreamRef& ref) {
    return ref.kind == StreamKind::LayerProperty && ref.layer ? ref.layer->property(ref.index) : nullptr;
}

// Scale of the layer's composition, or 30 when the ref has no layer.
A_u_long timeScaleOf(const StreamRef& ref) {
    return ref.layer ? ref.layer->composition().timeScale() : 30;
}

}  // namespace

// A mask outline keeps its mask id in index and is alive only while its layer still has that mask.
// Effect refs are alive while the effect is still on their layer, or when they have no layer.
// Every other kind counts as alive.
bool streamAlive(const StreamRef& ref) {
    if (ref.kind == StreamKind::MaskOutline) {
        return ref.layer && findMask(*ref.layer, static_cast<AEGP_MaskIDVal>(ref.index));
    }
    if (ref.kind != StreamKind::EffectParam && ref.kind != StreamKind::EffectGroup) return true;
    return !ref.layer || ref.layer->indexOf(ref.effect) >= 0;
}

ValueKind valueKind(const StreamRef& ref) {
    if (const LayerProperty* property = propertyOf(ref)) {
        // One component reads as OneD, three as ThreeD, and any other count as Color.
        return property->components == 1 ? ValueKind::OneD
               : property->components == 3 ? ValueKind::ThreeD
                                           : ValueKind::Color;
    }
    const Param* param = paramOf(ref);
    if (!param) return ValueKind::None;
    switch (param->def.param_type) {
        case PF_Param_LAYER: return ValueKind::LayerId;
        case PF_Param_SLIDER:
        case PF_Param_FIX_SLIDER:
        case PF_Param_ANGLE:
        case PF_Param_CHECKBOX:
        case PF_Param_POPUP:
        case PF_Param_FLOAT_SLIDER: return ValueKind::OneD;
        case PF_Param_PATH: return ValueKind::MaskId;
        case PF_Param_POINT: return ValueKind::TwoD;
        case PF_Param_POINT_3D: return ValueKind::ThreeD;
        case PF_Param_COLOR: return ValueKind::Color;
        case PF_Param_ARBITRARY_DATA: return ValueKind::Arbitrary;
        default: return ValueKind::None;
    }
}

// Group refs return the state held on the effect or layer itself; layer-effects and mask-outline
// refs have none.
StreamState* streamState(const StreamRef& ref) {
    switch (ref.kind) {
        case StreamKind::EffectParam: {
            Param* param = paramOf(ref);
            return param ? &param->stream : nullptr;
        }
        case StreamKind::EffectGroup: return &ref.effect->stream;
        case StreamKind::LayerProperty: {
            LayerProperty* property = propertyOf(ref);
            return property ? &property->stream : nullptr;
        }
        case StreamKind::LayerGroup: return ref.layer ? &ref.layer->stream : nullptr;
        case StreamKind::LayerEffects:
        case StreamKind::MaskOutline: return nullptr;
    }
    return nullptr;
}

ParamValue* streamValue(const StreamRef& ref) {
    // Checking the kind first means that when there is no layer property, paramOf cannot be null
    // on the last line.
    if (valueKind(ref) == ValueKind::None) return nullptr;
    if (LayerProperty* property = propertyOf(ref)) return &property->value;
    return &paramOf(ref)->value;
}

bool streamInterpolates(const StreamRef& ref) {
    const Param* param = paramOf(ref);
    // Layer properties and other non-parameter refs default to interpolating.
    return param ? param->interpolates() : true;
}

bool streamCanVary(const StreamRef& ref) {
    const Param* param = paramOf(ref);
    // Streams that are not effect parameters are taken to vary over time.
    return param ? param->canVaryOverTime() : true;
}

// A zero scale is rejected before the division. For example, value 45 at scale 30 gives 1.5 s.
// Comp time goes through the layer's mapping, and without a layer it passes unchanged.
A_Err layerSeconds(const StreamRef& ref, AEGP_LTimeMode mode, const A_Time& time, double* seconds) {
    if (time.scale == 0) return A_Err_PARAMETER;
    const double t = double(time.value) / double(time.scale);
    if (mode == AEGP_LTimeMode_LayerTime) {
        *seconds = t;
    } else if (mode == AEGP_LTimeMode_CompTime) {
        *seconds = ref.layer ? ref.layer->layerTime(t) : t;
    } else {
        return A_Err_PARAMETER;
    }
    return A_Err_NONE;
}

A_Time hostTime(const StreamRef& ref, AEGP_LTimeMode mode, double seconds) {
    const A_u_long scale = timeScaleOf(ref);
    const bool inComp = mode == AEGP_LTimeMode_CompTime && ref.layer;
    // Seconds become ticks at the composition scale. For example, 1.5 s at scale 30 gives 45.
    return timeOfTicks((inComp ? ref.layer->compTime(seconds) : seconds) * scale, scale);
}

A_Time toLayerTime(const Layer& layer, const A_Time& compTime) {
    // inPoint is in seconds, so it is scaled to ticks before being subtracted. For example, comp
    // value 90 at scale 30 with inPoint 1 and stretch 2 gives (90 - 30) / 2 = 30.
    return timeOfTicks((compTime.value - layer.inPoint * compTime.scale) / layer.stretch(), compTime.scale);
}

A_Time toCompTime(const Layer& layer, const A_Time& layerTime) {
    // Inverse of toLayerTime: 30 * 2 + 1 * 30 = 90.
    return timeOfTicks(layerTime.value * layer.stretch() + layer.inPoint * layerTime.scale, layerTime.scale);
}

A_Time timeOfTicks(double ticks, A_u_long scale) {
    constexpr double limit = std::numeric_limits<A_long>::max();
    // Rounds to the nearest tick, maps NaN to 0 and clamps infinities and huge values to the
    // A_long range, so the cast cannot overflow.
    const double clamped = std::isnan(ticks) ? 0.0 : std::fmax(-limit, std::fmin(limit, std::round(ticks)));
    return {static_cast<A_long>(clamped), scale};
}

A_Err readValue(const StreamRef& ref, double seconds, AEGP_StreamVal2* value) {
    const ParamValue* stored = streamValue(ref);
    if (!stored) return A_Err_PARAMETER;
    std::vector<double> v = stored->at(seconds, streamInterpolates(ref));
    // Padding to four zeros lets the switch index v[0..3] whatever the stored length.
    v.resize(4, 0.0);
    *value = {};
    switch (valueKind(ref)) {
        case ValueKind::OneD: value->one_d = v[0]; break;
        case ValueKind::TwoD: value->two_d = {v[0], v[1]}; break;
        case ValueKind::ThreeD: value->three_d = {v[0], v[1], v[2]}; break;
        case ValueKind::Color: value->color = {v[0], v[1], v[2], v[3]}; break;
        case ValueKind::LayerId: {
            const Layer* named = nullptr;
            // -1 names the ref's own layer. Whole values of 1 or more are layer numbers in its
            // composition. Zero or anything else gives layer_id 0.
            if (v[0] == -1.0) {
                named = ref.layer;
            } else if (v[0] >= 1.0 && v[0] <= std::numeric_limits<int>::max() && ref.layer) {
                named = ref.layer->composition().layer(static_cast<int>(v[0]));
            }
            value->layer_id = named ? named->id : 0;
            break;
        }
        case ValueKind::MaskId:  // identifiers are whole and positive; anything else names no mask
            value->mask_id = v[0] >= 1.0 && v[0] <= 4294967295.0 ? static_cast<AEGP_MaskIDVal>(v[0]) : 0;
            break;
        // Arbitrary data bypasses the components and is copied out into arbH.
        case ValueKind::Arbitrary: return copyArbitraryValue(*Host::active(), *paramOf(ref), &value->arbH);
        case ValueKind::None: return A_Err_PARAMETER;
    }
    return A_Err_NONE;
}

// Inverse of readValue. Color components are listed in the struct's own order, alpha first,
// matching readValue's fill.
A_Err componentsOf(const StreamRef& ref, const AEGP_StreamVal2& value, std::vector<double>* components) {
    switch (valueKind(ref)) {
        case ValueKind::OneD: *components = {value.one_d}; break;
        case ValueKind::TwoD: *components = {value.two_d.x, value.two_d.y}; break;
        case ValueKind::ThreeD: *components = {value.three_d.x, value.three_d.y, value.three_d.z}; break;
        case ValueKind::Color:
            *components = {value.color.alphaF, value.color.redF, value.color.greenF, value.color.blueF};
            break;
        case ValueKind::LayerId: {
            // A zero id is stored as 0, which readValue maps back to layer_id 0. Any other id must
            // name a layer in the ref's composition and is stored as that layer's number.
            if (value.layer_id == 0) {
                *components = {0.0};
                break;
            }
            const Layer* named = ref.layer ? ref.layer->composition().layerWithId(value.layer_id) : nullptr;
            if (!named) return A_Err_PARAMETER;
            *components = {double(named->composition().numberOf(*named))};
            break;
        }
        case ValueKind::MaskId: *components = {double(value.mask_id)}; break;
        case ValueKind::Arbitrary:  // no components: storeArbitraryValue keeps the bytes
        case ValueKind::None: return A_Err_PARAMETER;
    }
    return A_Err_NONE;
}

A_Err injected(Host& host, std::string_view call) {
    auto err = host.faults().onCall(call);
    return err ? *err : A_Err_NONE;
}

// Missing arguments are reported before fault injection runs, so an injected fault never replaces
// a parameter error.
A_Err startCall(Host** host, std::string_view call, bool argumentsPresent) {
    *host = Host::active();
    if (!*host || !argumentsPresent) return A_Err_PARAMETER;
    return injected(**host, call);
}

StreamRef* liveStream(Host& host, AEGP_StreamRefH h) {
    StreamRef* ref = host.projectServices().streamRef(h);
    // A handle resolves only if the project knows it and its stream is still alive.
    return ref && streamAlive(*ref) ? ref : nullptr;
}

void complain(Host& host, const std::string& message) {
    // The records mutex serialises appends from concurrent calls.
    std::lock_guard<std::mutex> lock(host.records().mutex);
    host.records().hostMessages.push_back(message);
}

}  // namespace Sim
