/*
 * Converts points between layer, composition and window-frame coordinates using the host's event
 * callbacks. Integer points are widened to 16.16 fixed point in a scratch point supplied by the
 * caller, passed through the callbacks, then cut back to whole pixels. Layer-to-frame runs the
 * comp step before the source-to-frame step, and frame-to-layer runs them in reverse. The
 * fixed-point pair adds the comp step only in the composition window.
 */
#include <algorithm>
#include <cstdint>
#include <limits>

#include "orvane/transform/frame.h"

namespace Orvane {

namespace {

// Left-shifting a negative int is undefined: widen and multiply, then keep the result
// within 16.16 range (only points beyond ±32767 pixels are affected).
PF_Fixed toFixed(A_long value) {
    // For example, -3 becomes -196608 (-3 × 65536), while 40000 pixels exceeds the range and
    // clamps to the PF_Fixed maximum.
    const int64_t fixed = int64_t(value) * PF_FIXED_ONE;
    return static_cast<PF_Fixed>(std::clamp<int64_t>(fixed, std::numeric_limits<PF_Fixed>::min(),
                                                     std::numeric_limits<PF_Fixed>::max()));
}

// The shift drops the fraction. For example, 1.5 (98304) becomes 1, and with an arithmetic shift
// -1.5 becomes -2.
A_long fromFixed(PF_Fixed value) { return value >> 16; }

bool inCompWindow(const PF_EventExtra* extra) { return extra->contextH->w_type == PF_Window_COMP; }

PF_Err layerToComp(PF_InData* in_data, PF_EventExtra* extra, PF_FixedPoint* point) {
    return extra->cbs.layer_to_comp(extra->cbs.refcon, extra->contextH, in_data->current_time,
                                    static_cast<A_long>(in_data->time_scale), point);
}

PF_Err compToLayer(PF_InData* in_data, PF_EventExtra* extra, PF_FixedPoint* point) {
    return extra->cbs.comp_to_layer(extra->cbs.refcon, extra->contextH, in_data->current_time,
                                    static_cast<A_long>(in_data->time_scale), point);
}

PF_Err sourceToFrame(PF_EventExtra* extra, PF_FixedPoint* point) {
    return extra->cbs.source_to_frame(extra->cbs.refcon, extra->contextH, point);
}

PF_Err frameToSource(PF_EventExtra* extra, PF_FixedPoint* point) {
    return extra->cbs.frame_to_source(extra->cbs.refcon, extra->contextH, point);
}

void load(const PF_Point* in, PF_FixedPoint* scratch) { *scratch = {toFixed(in->h), toFixed(in->v)}; }
void store(const PF_FixedPoint* scratch, PF_Point* out) { *out = {fromFixed(scratch->x), fromFixed(scratch->y)}; }

}  // namespace

PF_Err Source2FramePoint(PF_InData* in_data, PF_EventExtra* extra, PF_FixedPoint* point) {
    // The comp step runs first here and last in Frame2SourcePoint. Only the source-to-frame result
    // is returned.
    if (inCompWindow(extra)) layerToComp(in_data, extra, point);
    return sourceToFrame(extra, point);
}

PF_Err Frame2SourcePoint(PF_InData* in_data, PF_EventExtra* extra, PF_FixedPoint* point) {
    PF_Err err = frameToSource(extra, point);
    // The returned error is that of the last call made.
    if (inCompWindow(extra)) err = compToLayer(in_data, extra, point);
    return err;
}

// Applies the comp step whatever the window type, unlike Source2FramePoint.
void Layer2CompFrame(PF_InData* in_data, PF_EventExtra* extra, const PF_Point* in, PF_Point* out,
                     PF_FixedPoint* scratch) {
    load(in, scratch);
    layerToComp(in_data, extra, scratch);
    sourceToFrame(extra, scratch);
    store(scratch, out);
}

// Skips the comp step, so only the source/frame mapping applies.
void LayerFrame2Layer(PF_InData*, PF_EventExtra* extra, const PF_Point* in, PF_Point* out, PF_FixedPoint* scratch) {
    load(in, scratch);
    frameToSource(extra, scratch);
    store(scratch, out);
}

void Layer2LayerFrame(PF_InData*, PF_EventExtra* extra, const PF_Point* in, PF_Point* out, PF_FixedPoint* scratch) {
    load(in, scratch);
    sourceToFrame(extra, scratch);
    store(scratch, out);
}

// After the call, scratch still holds the fixed-point result, including the fraction the integer
// output loses.
void CompFrame2Layer(PF_InData* in_data, PF_EventExtra* extra, const PF_Point* in, PF_Point* out,
                     PF_FixedPoint* scratch) {
    load(in, scratch);
    frameToSource(extra, scratch);
    compToLayer(in_data, extra, scratch);
    store(scratch, out);
}

}  // namespace Orvane
