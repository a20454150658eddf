// "AEGP Keyframe Suite" 4: keyframe counts and times, and keyframe batches. A batch
// collects keyframes (time first, value by AEGP_SetAddKeyframe) and writes them all
// when ended with commit, or none. A keyframe committed without a value takes the
// stream's value at its time, and the host complains about it. A parameter that
// cannot vary over time takes no batch. Every call counts under its name in Faults;
// ProjectServices::batches records each batch.
#include "sim/host.h"
#include "sim/undo.h"
#include "sim/internal/streams.h"
#include "sim/internal/suites.h"

namespace Sim {

namespace {

// Zeroes the count before any check, so every failure leaves 0. The count is the length of the
// value's keyframe list; a dead stream or one without a value gives A_Err_PARAMETER.
A_Err getStreamNumKFs(AEGP_StreamRefH streamH, A_long* countPL) {
    Host* host;
    if (countPL) *countPL = 0;
    if (A_Err err = startCall(&host, "AEGP_GetStreamNumKFs", countPL != nullptr)) return err;
    StreamRef* ref = liveStream(*host, streamH);
    const ParamValue* value = ref ? streamValue(*ref) : nullptr;
    if (!value) return A_Err_PARAMETER;
    *countPL = static_cast<A_long>(value->keyframes().size());
    return A_Err_NONE;
}

A_Err getKeyframeTime(AEGP_StreamRefH streamH, AEGP_KeyframeIndex index, AEGP_LTimeMode mode, A_Time* timePT) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_GetKeyframeTime", timePT != nullptr)) return err;
    *timePT = {0, 1};
    // From here on, every failure leaves the time at 0/1 rather than undefined.
    StreamRef* ref = liveStream(*host, streamH);
    const ParamValue* value = ref ? streamValue(*ref) : nullptr;
    // Indices are zero-based: with 3 keyframes only 0, 1 and 2 pass.
    if (!value || index < 0 || index >= static_cast<A_long>(value->keyframes().size())) return A_Err_PARAMETER;
    // Only layer and composition time are accepted; the mode is checked before hostTime converts
    // the stored layer seconds.
    if (mode != AEGP_LTimeMode_LayerTime && mode != AEGP_LTimeMode_CompTime) return A_Err_PARAMETER;
    *timePT = hostTime(*ref, mode, value->keyframes()[static_cast<std::size_t>(index)].time);
    return A_Err_NONE;
}

A_Err startAddKeyframes(AEGP_StreamRefH streamH, AEGP_AddKeyframesInfoH* batchPH) {
    Host* host;
    if (batchPH) *batchPH = nullptr;
    if (A_Err err = startCall(&host, Call::StartAddKeyframes, batchPH != nullptr)) return err;
    StreamRef* ref = liveStream(*host, streamH);
    // A batch needs a live stream that holds a value and can vary over time; otherwise no batch
    // handle is made.
    if (!ref || !streamValue(*ref) || !streamCanVary(*ref)) return A_Err_PARAMETER;
    *batchPH = host->projectServices().newBatch(*ref);
    return A_Err_NONE;
}

A_Err addKeyframes(AEGP_AddKeyframesInfoH batchH, AEGP_LTimeMode mode, const A_Time* timePT,
                   AEGP_KeyframeIndex* indexPL) {
    Host* host;
    if (A_Err err = startCall(&host, Call::AddKeyframes, timePT && indexPL)) return err;
    KeyframeBatch* batch = host->projectServices().batch(batchH);
    if (!batch) return A_Err_PARAMETER;
    double seconds = 0.0;
    // The time is turned into layer seconds when the key is added. A zero scale or unknown mode
    // fails before anything is appended, so the batch's indices stay dense.
    if (A_Err err = layerSeconds(batch->stream, mode, *timePT, &seconds)) return err;
    *indexPL = static_cast<AEGP_KeyframeIndex>(batch->keys.size());
    // The value stays empty until setAddKeyframe fills it.
    batch->keys.push_back({seconds, std::nullopt});
    ++host->projectServices().batchRecord(batchH)->added;
    return A_Err_NONE;
}

A_Err setAddKeyframe(AEGP_AddKeyframesInfoH batchH, AEGP_KeyframeIndex index, const AEGP_StreamValue2* valueP) {
    Host* host;
    if (A_Err err = startCall(&host, Call::SetAddKeyframe, valueP != nullptr)) return err;
    KeyframeBatch* batch = host->projectServices().batch(batchH);
    // The index must be one that addKeyframes returned for this batch. Setting it again replaces
    // the earlier value.
    if (!batch || index < 0 || index >= static_cast<A_long>(batch->keys.size())) return A_Err_PARAMETER;
    std::vector<double> components;
    // componentsOf checks the value against the stream's kind. On failure the key keeps whatever
    // value it had.
    if (A_Err err = componentsOf(batch->stream, valueP->val, &components)) return err;
    batch->keys[static_cast<std::size_t>(index)].value = std::move(components);
    ++host->projectServices().batchRecord(batchH)->valuesSet;
    return A_Err_NONE;
}

A_Err endAddKeyframes(A_Boolean commit, AEGP_AddKeyframesInfoH batchH) {
    Host* host;
    if (A_Err err = startCall(&host, Call::EndAddKeyframes, true)) return err;
    KeyframeBatch* batch = host->projectServices().batch(batchH);
    if (!batch) return A_Err_PARAMETER;
    // If the effect has left its layer, a commit writes nothing, but the batch still ends.
    ParamValue* value = streamAlive(batch->stream) ? streamValue(batch->stream) : nullptr;
    if (commit && value) {
        // The whole value is saved before any key is written, so one undo removes every key of the
        // batch.
        recordEdit(*host, "AEGP_EndAddKeyframes", [value, old = *value] { *value = old; });
        for (const KeyframeBatch::Key& key : batch->keys) {
            if (!key.value) complain(*host, "a keyframe was committed without a value");
            const bool interpolates = streamInterpolates(batch->stream);
            // A key without a value reads the stream at its time after the keys before it in the
            // batch are set, so those earlier keys can shape its value.
            value->setKeyframe(key.time, key.value ? *key.value : value->at(key.time, interpolates));
        }
    }
    // The batch is ended and recorded whether it was committed or not.
    host->projectServices().endBatch(batchH, commit != 0);
    return A_Err_NONE;
}

const AEGP_KeyframeSuite4 kKeyframeSuite = {getStreamNumKFs, getKeyframeTime, startAddKeyframes,
                                            addKeyframes,    setAddKeyframe,  endAddKeyframes};

}  // namespace

void addKeyframeSuites(SuiteRegistry& registry) {
    registry.add(kAEGPKeyframeSuite, kAEGPKeyframeSuiteVersion4, &kKeyframeSuite);
}

}  // namespace Sim
