/*
 * Sends one custom-UI event to an effect through PF_Cmd_EVENT and records how the effect answered;
 * if the effect asks for drags after a click, it also sends one drag event per point of the drag
 * path. sendEvent builds each event union with eventUnion and passes it to sendOne. sendOne opens
 * a command scope and fills the event extra with a context record, the effect-window data and the
 * callback table, and it keeps the changed parameters only on success. All coordinate callbacks
 * read one EventState, passed as refcon, which stays on sendEvent's stack for the whole sequence.
 * The fixed-point callbacks convert to float, call the float forms and round back to 16.16.
 */
#include "sim/events.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "sim/command_scope.h"
#include "sim/host.h"
#include "sim/internal/layer_matrix.h"

namespace Sim {

namespace {

constexpr A_u_long kContextMagic = 0x434E5458;  // 'CNTX'

// What the coordinate callbacks of one event work from (their refcon).
struct EventState {
    Host* host;
    Layer* layer;
    EventSetup setup;
};

// The refcon must be the EventState that callbacksFor put in the table; its type is not checked.
EventState& stateOf(void* refcon) { return *static_cast<EventState*>(refcon); }

// The layer's place in the composition at a layer time, its parents included, seen
// from the front (a 3-D layer's depth is dropped): comp = (p, 0, 1)·M, x and y.
struct LayerTransform {
    double xx, xy, yx, yy, ox, oy;  // the images of the unit axes (linear part) and of the origin

    LayerTransform(Layer& layer, A_long time, A_long scale) {
        // time/scale is in seconds, and a zero scale means 0 s instead of dividing by zero; for
        // example, time 48 at scale 24 gives 2 s, which layer.compTime then converts.
        const double t = scale ? double(time) / double(scale) : 0.0;
        const Mat4 m = worldMatrix(layer, layer.compTime(t));
        // Rows 0 and 1 are the images of the x and y unit vectors and row 3 is the translation;
        // column 2 and row 2 are not read, which flattens a 3-D layer onto the view.
        xx = m.m[0][0];
        xy = m.m[0][1];
        yx = m.m[1][0];
        yy = m.m[1][1];
        ox = m.m[3][0];
        oy = m.m[3][1];
    }

    // Row vector times matrix: with unit axes and origin (10, 5), the point (2, 3) becomes (12,
    // 8).
    PF_FloatPoint toComp(PF_FloatPoint p) const { return {p.x * xx + p.y * yx + ox, p.x * xy + p.y * yy + oy}; }

    // False when the layer is flattened to a line or a point.
    bool toLayer(PF_FloatPoint c, PF_FloatPoint* p) const {
        // This inverts the 2×2 linear part by Cramer's rule. With axes scaled by 2 and origin (10,
        // 5), det is 4, and comp (14, 9) gives x=4, y=4, so the layer point is (8/4, 8/4) = (2,
        // 2).
        const double det = xx * yy - xy * yx;
        if (det == 0.0 || !std::isfinite(det)) return false;
        const double x = c.x - ox, y = c.y - oy;
        *p = {(x * yy - y * yx) / det, (y * xx - x * xy) / det};
        return true;
    }
};

// In 16.16 fixed point, 65536 is 1.0, so 0x18000 reads as 1.5.
PF_FloatPoint toFloat(const PF_FixedPoint& p) { return {p.x / 65536.0, p.y / 65536.0}; }

PF_FixedPoint toFixedPoint(const PF_FloatPoint& p) {
    auto fixed = [](double v) {
        // floor(v + 0.5) rounds halves upward. The result is clamped to the PF_Fixed range, and
        // NaN or infinity becomes 0.
        const double f = std::floor(v * 65536.0 + 0.5);
        return static_cast<PF_Fixed>(std::isfinite(f) ? std::fmax(-2147483648.0, std::fmin(2147483647.0, f)) : 0.0);
    };
    return {fixed(p.x), fixed(p.y)};
}

PF_Err layerToCompFloat(void* refcon, PF_ContextH, A_long time, A_long scale, PF_FloatPoint* pt) {
    // On null input the point is left untouched and an error is returned.
    if (!refcon || !pt) return PF_Err_BAD_CALLBACK_PARAM;
    *pt = LayerTransform(*stateOf(refcon).layer, time, scale).toComp(*pt);
    return PF_Err_NONE;
}

PF_Err compToLayerFloat(void* refcon, PF_ContextH, A_long time, A_long scale, PF_FloatPoint* pt) {
    if (!refcon || !pt) return PF_Err_BAD_CALLBACK_PARAM;
    // A flattened layer gives an error, and toLayer then leaves *pt unchanged.
    return LayerTransform(*stateOf(refcon).layer, time, scale).toLayer(*pt, pt) ? PF_Err_NONE
                                                                                : PF_Err_BAD_CALLBACK_PARAM;
}

PF_Err sourceToFrameFloat(void* refcon, PF_ContextH, PF_FloatPoint* pt) {
    if (!refcon || !pt) return PF_Err_BAD_CALLBACK_PARAM;
    const EventSetup& s = stateOf(refcon).setup;
    *pt = {pt->x * s.zoom + s.frameOrigin.x, pt->y * s.zoom + s.frameOrigin.y};
    return PF_Err_NONE;
}

PF_Err frameToSourceFloat(void* refcon, PF_ContextH, PF_FloatPoint* pt) {
    if (!refcon || !pt) return PF_Err_BAD_CALLBACK_PARAM;
    const EventSetup& s = stateOf(refcon).setup;
    // A zero zoom cannot be inverted.
    if (s.zoom == 0.0) return PF_Err_BAD_CALLBACK_PARAM;
    *pt = {(pt->x - s.frameOrigin.x) / s.zoom, (pt->y - s.frameOrigin.y) / s.zoom};
    return PF_Err_NONE;
}

// The fixed-point form of a float callback.
template <typename... Time>
PF_Err viaFloat(PF_Err (*floatForm)(void*, PF_ContextH, Time..., PF_FloatPoint*), void* refcon, PF_ContextH context,
                Time... time, PF_FixedPoint* pt) {
    // This check is needed here because toFloat dereferences pt before the float form gets to
    // check it.
    if (!pt) return PF_Err_BAD_CALLBACK_PARAM;
    PF_FloatPoint p = toFloat(*pt);
    const PF_Err err = floatForm(refcon, context, time..., &p);
    // The fixed point is written back only on success, so a failed call leaves the caller's value
    // as it was.
    if (!err) *pt = toFixedPoint(p);
    return err;
}

PF_Err layerToComp(void* refcon, PF_ContextH context, A_long time, A_long scale, PF_FixedPoint* pt) {
    return viaFloat<A_long, A_long>(layerToCompFloat, refcon, context, time, scale, pt);
}
PF_Err compToLayer(void* refcon, PF_ContextH context, A_long time, A_long scale, PF_FixedPoint* pt) {
    return viaFloat<A_long, A_long>(compToLayerFloat, refcon, context, time, scale, pt);
}
PF_Err sourceToFrame(void* refcon, PF_ContextH context, PF_FixedPoint* pt) {
    return viaFloat<>(sourceToFrameFloat, refcon, context, pt);
}
PF_Err frameToSource(void* refcon, PF_ContextH context, PF_FixedPoint* pt) {
    return viaFloat<>(frameToSourceFloat, refcon, context, pt);
}

// The transform as three points: the images of the x and y unit axes (linear part)
// and of the origin.
PF_Err writeTransform(const LayerTransform& transform, bool toLayer, PF_FloatPoint* xform) {
    PF_FloatPoint origin{0.0, 0.0}, x{1.0, 0.0}, y{0.0, 1.0};
    if (toLayer) {
        // If any of the three points fails to map, the function returns before writing anything to
        // xform.
        if (!transform.toLayer(origin, &origin) || !transform.toLayer(x, &x) || !transform.toLayer(y, &y)) {
            return PF_Err_BAD_CALLBACK_PARAM;
        }
    } else {
        origin = transform.toComp(origin);
        x = transform.toComp(x);
        y = transform.toComp(y);
    }
    // Subtracting the origin's image turns mapped points into axis vectors; with axes scaled by 2
    // and origin (10, 5), xform is {(2,0), (0,2), (10,5)}.
    xform[0] = {x.x - origin.x, x.y - origin.y};
    xform[1] = {y.x - origin.x, y.y - origin.y};
    xform[2] = origin;
    return PF_Err_NONE;
}

PF_Err getComp2LayerXform(void* refcon, PF_ContextH, A_long time, A_long scale, A_long* exists, PF_FloatPoint* xform) {
    if (!refcon || !exists || !xform) return PF_Err_BAD_CALLBACK_PARAM;
    // A flattened layer is reported through exists = 0 with PF_Err_NONE, and xform is then left
    // unwritten.
    const PF_Err err = writeTransform(LayerTransform(*stateOf(refcon).layer, time, scale), true, xform);
    *exists = err == PF_Err_NONE;
    return PF_Err_NONE;
}

PF_Err getLayer2CompXform(void* refcon, PF_ContextH, A_long time, A_long scale, PF_FloatPoint* xform) {
    if (!refcon || !xform) return PF_Err_BAD_CALLBACK_PARAM;
    return writeTransform(LayerTransform(*stateOf(refcon).layer, time, scale), false, xform);
}

PF_Err infoLines(void* refcon, std::vector<std::string> lines) {
    if (!refcon) return PF_Err_BAD_CALLBACK_PARAM;
    Records& records = stateOf(refcon).host->records();
    // Records are shared by the host, so infoText is changed only under its mutex; each call
    // appends one group of lines.
    std::lock_guard<std::mutex> lock(records.mutex);
    records.infoText.push_back(std::move(lines));
    return PF_Err_NONE;
}

PF_Err infoDrawColor(void* refcon, PF_Pixel color) {
    char text[32];
    // The channels are written in PF_Pixel order, alpha first; snprintf truncates to fit the
    // buffer.
    std::snprintf(text, sizeof text, "color %u %u %u %u", color.alpha, color.red, color.green, color.blue);
    return infoLines(refcon, {text});
}

PF_Err utilInfoDrawText(void* refcon, const A_char* text1, const A_char* text2) {
    // Null texts become empty strings, so every call records exactly two lines.
    return infoLines(refcon, {text1 ? text1 : "", text2 ? text2 : ""});
}

PF_EventCallbacks callbacksFor(EventState& state) {
    // Aggregate initialisation is positional, so this order must follow the field order of
    // PF_EventCallbacks.
    return {&state,          layerToComp,      compToLayer,        getComp2LayerXform, getLayer2CompXform,
            sourceToFrame,   frameToSource,    infoDrawColor,      utilInfoDrawText,       layerToCompFloat,
            compToLayerFloat, sourceToFrameFloat, frameToSourceFloat};
}

PF_EventUnion eventUnion(PF_EventType type, const EventSetup& setup, PF_Point point, bool sendDrag, bool last) {
    // Zero-initialising leaves unused fields, and every other event type, at zero.
    PF_EventUnion u{};
    switch (type) {
        case PF_Event_DO_CLICK:
        case PF_Event_DRAG:
            u.do_click.screen_point = point;
            u.do_click.num_clicks = setup.numClicks;
            u.do_click.send_drag = sendDrag;
            u.do_click.last_time = last;
            break;
        case PF_Event_DRAW: u.draw = {setup.frame, 8}; break;
        // set_cursor starts as PF_Cursor_NONE, so a handler that does not set it is recorded as
        // NONE.
        case PF_Event_ADJUST_CURSOR: u.adjust_cursor = {point, setup.modifiers, PF_Cursor_NONE}; break;
        default: break;
    }
    return u;
}

EventRecord sendOne(Host& host, Layer& layer, EffectInstance& effect, PF_EventType type, const PF_EventUnion& u,
                    EventState& state) {
    const EventSetup& setup = state.setup;
    CommandSetup command;
    command.effect = &effect;
    command.layer = &layer;
    // The event time in composition seconds is converted to the layer's time, while the time scale
    // and step come from the composition.
    command.time = layer.layerTime(setup.compTime);
    command.timeScale = layer.composition().timeScale();
    command.timeStep = layer.composition().timeStep();
    CommandScope scope(host, command);
    // The context record carries the window type given in setup.
    PF_ContextRecord context{kContextMagic, setup.window, 0, nullptr, nullptr, 0};
    PF_EventExtra extra{};
    extra.contextH = &context;
    extra.e_type = type;
    extra.u = u;
    extra.effect_win = {setup.paramIndex, setup.area, setup.frame, 0, 0};
    extra.cbs = callbacksFor(state);
    extra.evt_in_flags = setup.inFlags;
    const PF_Err err = sendCommand(scope, PF_Cmd_EVENT, scope.params(), nullptr, &extra);
    // Parameter changes are stored only when the handler returned no error.
    if (err == PF_Err_NONE) scope.storeChangedParams();
    // sendDrag is read back only for click and drag events, and the cursor only for adjust-cursor.
    const bool click = type == PF_Event_DO_CLICK || type == PF_Event_DRAG;
    const PF_OutData& out = *scope.outData();
    return {type,
            extra.e_type,
            err,
            extra.evt_out_flags,
            out.out_flags,
            click && extra.u.do_click.send_drag,
            type == PF_Event_ADJUST_CURSOR ? extra.u.adjust_cursor.set_cursor : PF_Cursor_NONE,
            std::string(out.return_msg, strnlen(out.return_msg, sizeof out.return_msg))};
}

}  // namespace

std::vector<EventRecord> sendEvent(Host& host, Layer& layer, EffectInstance& effect, PF_EventType type,
                                   const EventSetup& setup) {
    // state outlives every sendOne call below, so the refcon in each callback table stays valid
    // for the whole sequence.
    EventState state{&host, &layer, setup};
    std::vector<EventRecord> records;
    // The first event is marked last_time only when the drag path is empty.
    const PF_EventUnion first = eventUnion(type, setup, setup.mouse, setup.sendDrag, setup.dragPath.empty());
    records.push_back(sendOne(host, layer, effect, type, first, state));
    // Drags follow only a DO_CLICK that returned no error and whose handler left send_drag set;
    // otherwise the result is a single record.
    if (type != PF_Event_DO_CLICK || !records.back().sendDrag || records.back().result) return records;
    for (std::size_t i = 0; i < setup.dragPath.size(); ++i) {
        const bool last = i + 1 == setup.dragPath.size();
        const PF_EventUnion drag = eventUnion(PF_Event_DRAG, setup, setup.dragPath[i], true, last);
        records.push_back(sendOne(host, layer, effect, PF_Event_DRAG, drag, state));
        // An error from any drag stops the rest of the path; the record of that drag is still
        // kept.
        if (records.back().result) break;
    }
    return records;
}

}  // namespace Sim
