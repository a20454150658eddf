// Custom-UI events as the host sends them (PF_Cmd_EVENT): click, drag, draw and
// adjust-cursor in the composition, layer and effect-controls windows, with the
// parameters of the effect (their ui_flags as stored), the effect-window index,
// area and frame, the coordinate callbacks and a DRAWBOT drawing context.
//
// A click whose handler sets send_drag is followed by one drag event per point of
// EventSetup::dragPath (the click record reused, last_time set on the final one).
//
// Coordinates: layer -> composition maps p through the layer's matrix and its parents'
// (sim/internal/layer_matrix.h) at the event's time, seen from the front. The
// window's frame shows its space (composition, layer or effect controls) at
// `zoom`, shifted by `frameOrigin`: frame = source * zoom + origin. Fixed-point
// callbacks round to 16.16.
#pragma once

#include <string>
#include <vector>

#include "host_api.h"

namespace Sim {

class EffectInstance;
class Host;
class Layer;

struct EventSetup {
    PF_WindowType window = PF_Window_EFFECT;
    PF_ParamIndex paramIndex = 0;   // effect_win.index: the parameter whose UI receives it
    A_long area = PF_EA_CONTROL;    // effect_win.area
    PF_Rect frame{0, 0, 0, 0};      // effect_win.current_frame
    PF_Point mouse{0, 0};           // click, drag and adjust-cursor screen point
    A_long modifiers = 0;
    A_long numClicks = 1;
    bool sendDrag = false;          // the click record's send_drag as sent
    std::vector<PF_Point> dragPath;
    PF_EventInFlags inFlags = PF_EI_NONE;
    double compTime = 0.0;          // seconds
    double zoom = 1.0;
    PF_FloatPoint frameOrigin{0.0, 0.0};
};

// One event as sent and as the effect answered it.
struct EventRecord {
    PF_EventType sent;
    PF_EventType typeAfter;  // e_type when the handler returned
    PF_Err result;
    PF_EventOutFlags outFlags;  // evt_out_flags
    A_long outDataFlags;        // out_data->out_flags (e.g. PF_OutFlag_REFRESH_UI)
    bool sendDrag;              // the click record's send_drag when the handler returned
    PF_CursorType cursor;       // adjust_cursor.set_cursor when the handler returned
    std::string returnMessage;
};

// Sends the event (and the drags a click asks for) to the effect on its layer.
std::vector<EventRecord> sendEvent(Host& host, Layer& layer, EffectInstance& effect, PF_EventType type,
                                   const EventSetup& setup);

}  // namespace Sim
