// The command extras: smart pre-render and render, user-changed parameters,
// custom-UI events, arbitrary-data callbacks and dynamic-flag queries.
#pragma once

#include "pf_effect.h"

// ---- smart pre-render ----------------------------------------------------
typedef A_long PF_ChannelMask;
enum : PF_ChannelMask {
    // Bits that combine: ARGB (0xF) is the OR of all four, and alpha alone is 0x1.
    PF_ChannelMask_ALPHA = 0x1,
    PF_ChannelMask_RED = 0x2,
    PF_ChannelMask_GREEN = 0x4,
    PF_ChannelMask_BLUE = 0x8,
    PF_ChannelMask_ARGB = 0xF,
};

struct PF_RenderRequest {
    PF_LRect rect;
    PF_Field field;
    PF_ChannelMask channel_mask;
    PF_Boolean preserve_rgb_of_zero_alpha;
    // Three padding bytes after the one-byte flag keep reserved four-byte aligned.
    char unused[3];
    A_long reserved[4];
};

struct PF_CheckoutResult {
    // Both rectangles use PF_LRect, so right and bottom are exclusive.
    PF_LRect result_rect;
    PF_LRect max_result_rect;
    PF_RationalScale par;
    A_long solid;
    PF_Boolean reservedB[3];
    A_long ref_width;
    A_long ref_height;
    A_long reserved[6];
};

// The function receives the same pointer that was stored in PF_PreRenderOutput::pre_render_data.
typedef void (*PF_DeletePreRenderDataFunc)(void* pre_render_data);

// The bits go in PF_PreRenderOutput::flags, which is also an A_short.
enum : A_short { PF_RenderOutputFlag_RETURNS_EXTRA_PIXELS = 0x1, PF_RenderOutputFlag_GPU_RENDER_POSSIBLE = 0x2 };

struct PF_PreRenderInput {
    PF_RenderRequest output_request;
    // The depth picks the pixel type: 8 is PF_Pixel8, 16 is PF_Pixel16 with full scale 32768, and
    // 32 is PF_PixelFloat.
    A_short bitdepth;  // 8, 16 or 32
    const void* gpu_data;
    A_long what_gpu;
    A_u_long device_index;
};

struct PF_PreRenderOutput {
    // result_rect covers the pixels for this request and max_result_rect the widest the output can
    // reach; both have exclusive right and bottom edges.
    PF_LRect result_rect;
    PF_LRect max_result_rect;
    PF_Boolean solid;
    PF_Boolean reserved;
    A_short flags;
    // The pointer is passed on to PF_SmartRenderInput::pre_render_data during the render that
    // follows.
    void* pre_render_data;
    PF_DeletePreRenderDataFunc delete_pre_render_data_func;
};

struct PF_PreRenderCallbacks {
    // checkout_idL is the number by which the layer is fetched again in smart render, through
    // checkout_layer_pixels and checkin_layer_pixels. Two checkouts of the same layer at different
    // times need different ids.
    PF_Err (*checkout_layer)(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long checkout_idL,
                             const PF_RenderRequest* req, A_long what_time, A_long time_step, A_u_long time_scale,
                             PF_CheckoutResult* checkout_result);
};

struct PF_PreRenderExtra {
    PF_PreRenderInput* input;
    PF_PreRenderOutput* output;
    PF_PreRenderCallbacks* cb;
};

// ---- smart render --------------------------------------------------------
struct PF_SmartRenderInput {
    PF_RenderRequest output_request;
    A_short bitdepth;
    // This is the pointer the effect stored in PF_PreRenderOutput during pre-render.
    void* pre_render_data;
    const void* gpu_data;
    A_long what_gpu;
    A_u_long device_index;
};

struct PF_SmartRenderCallbacks {
    // The id matches the checkout_idL given to checkout_layer in pre-render. Each checkout is
    // returned with checkin_layer_pixels on the same id.
    PF_Err (*checkout_layer_pixels)(PF_ProgPtr effect_ref, A_long checkout_idL, PF_EffectWorld** pixels);
    PF_Err (*checkin_layer_pixels)(PF_ProgPtr effect_ref, A_long checkout_idL);
    // The output's pixels are not cleared first: the effect writes every one of them.
    PF_Err (*checkout_output)(PF_ProgPtr effect_ref, PF_EffectWorld** output);
};

struct PF_SmartRenderExtra {
    PF_SmartRenderInput* input;
    PF_SmartRenderCallbacks* cb;
};

// ---- user-changed parameter ----------------------------------------------
struct PF_UserChangedParamExtra {
    // This is an index into the params array handed to the entry point, so params[param_index] is
    // the parameter that changed.
    PF_ParamIndex param_index;
};

// ---- dynamic flags -------------------------------------------------------
// QUERY_DYNAMIC_FLAGS carries no extra: the effect reads its parameters with
// checkout_param and writes out_data->out_flags and out_flags2.

// ---- custom-UI events ----------------------------------------------------
typedef A_long PF_EventType;
enum : PF_EventType {
    // e_type holds one of these values and decides which member of PF_EventExtra::u applies. For
    // example, DO_CLICK uses do_click and DRAW uses draw.
    PF_Event_NEW_CONTEXT = 0,
    PF_Event_ACTIVATE = 1,
    PF_Event_DO_CLICK = 2,
    PF_Event_DRAG = 3,
    PF_Event_DRAW = 4,
    PF_Event_DEACTIVATE = 5,
    PF_Event_CLOSE_CONTEXT = 6,
    PF_Event_IDLE = 7,
    PF_Event_KEYDOWN = 8,
    PF_Event_ADJUST_CURSOR = 9,
    PF_Event_MOUSE_EXITED = 10,
};

typedef A_long PF_WindowType;
enum : PF_WindowType { PF_Window_COMP = 0, PF_Window_LAYER = 1, PF_Window_EFFECT = 2 };

enum : A_long {
    // The bits are ORed into PF_CustomUIInfo::events. Comp plus effect-panel events is 0x1 | 0x4 =
    // 0x5.
    PF_CustomEFlag_NONE = 0,
    PF_CustomEFlag_COMP = 0x1,
    PF_CustomEFlag_LAYER = 0x2,
    PF_CustomEFlag_EFFECT = 0x4,
    PF_CustomEFlag_PREVIEW = 0x8,
};

typedef A_long PF_EventOutFlags;
// Bits for PF_EventExtra::evt_out_flags. HANDLED_EVENT and NEVER_UPDATE can be set together as
// 0x5.
enum : PF_EventOutFlags { PF_EO_NONE = 0, PF_EO_HANDLED_EVENT = 1, PF_EO_ALWAYS_UPDATE = 2, PF_EO_NEVER_UPDATE = 4 };

typedef A_long PF_EventInFlags;
enum : PF_EventInFlags { PF_EI_NONE = 0, PF_EI_DONT_DRAW = 1 };

typedef A_long PF_CursorType;
enum : PF_CursorType { PF_Cursor_NONE = 0, PF_Cursor_HAND = 14 };

struct PF_CustomUIInfo {
    A_long reserved;
    A_long events;  // PF_CustomEFlag_*
    A_long comp_ui_width, comp_ui_height;
    A_long comp_ui_alignment;
    A_long layer_ui_width, layer_ui_height;
    A_long layer_ui_alignment;
    A_long preview_ui_width, preview_ui_height;
    A_long preview_ui_alignment;
};

struct PF_ContextRecord;
typedef PF_ContextRecord* PF_ContextH;

struct PF_ContextRecord {
    A_u_long magic;
    // w_type tells which window sent the event, so one handler can tell comp, layer and
    // effect-panel events apart.
    PF_WindowType w_type;
    A_long reserved_flt;
    void* reserved_data;
    void* reserved_callbacks;
    A_long reserved_context_handle;
};

struct PF_EventCallbacks {
    // refcon is passed back as the first argument of every function in this table.
    void* refcon;
    // The first versions of each conversion take 16.16 PF_FixedPoint values; the _float versions
    // below take doubles.
    PF_Err (*layer_to_comp)(void* refcon, PF_ContextH context, A_long curr_time, A_long time_scale, PF_FixedPoint* pt);
    PF_Err (*comp_to_layer)(void* refcon, PF_ContextH context, A_long curr_time, A_long time_scale, PF_FixedPoint* pt);
    PF_Err (*get_comp2layer_xform)(void* refcon, PF_ContextH context, A_long curr_time, A_long time_scale,
                                   A_long* exists, PF_FloatPoint* xform);
    PF_Err (*get_layer2comp_xform)(void* refcon, PF_ContextH context, A_long curr_time, A_long time_scale,
                                   PF_FloatPoint* xform);
    PF_Err (*source_to_frame)(void* refcon, PF_ContextH context, PF_FixedPoint* pt);
    PF_Err (*frame_to_source)(void* refcon, PF_ContextH context, PF_FixedPoint* pt);
    PF_Err (*info_draw_color)(void* refcon, PF_Pixel color);
    // Two separate strings are passed to the info display.
    PF_Err (*info_draw_text)(void* refcon, const A_char* text1, const A_char* text2);
    PF_Err (*layer_to_comp_float)(void* refcon, PF_ContextH context, A_long curr_time, A_long time_scale,
                                  PF_FloatPoint* pt);
    PF_Err (*comp_to_layer_float)(void* refcon, PF_ContextH context, A_long curr_time, A_long time_scale,
                                  PF_FloatPoint* pt);
    PF_Err (*source_to_frame_float)(void* refcon, PF_ContextH context, PF_FloatPoint* pt);
    PF_Err (*frame_to_source_float)(void* refcon, PF_ContextH context, PF_FloatPoint* pt);
};

struct PF_Mouse {
    PF_Point screen_point;
};

struct PF_Click {
    A_u_long when;
    PF_Point screen_point;
    A_long num_clicks;
    PF_Boolean send_drag;
    // A PF_Boolean set for the final event of a click-and-drag sequence.
    PF_Boolean last_time;
    A_short reserved;
    // These slots are carried in the click record, so values written during a click can be read
    // again in the drags that follow.
    void* continue_refcon[4];
};

struct PF_Draw {
    // The update rectangle uses PF_Rect, so its right and bottom edges are exclusive.
    PF_Rect update_rect;
    A_long depth;
};

struct PF_AdjustCursor {
    PF_Point screen_point;
    A_long modifiers;
    // Set by the effect; PF_Cursor_NONE leaves the cursor to the host.
    PF_CursorType set_cursor;
};

union PF_EventUnion {
    PF_Click do_click;
    PF_Draw draw;
    PF_AdjustCursor adjust_cursor;
};

enum : A_long { PF_EA_NONE = 0, PF_EA_PARAM_TITLE = 1, PF_EA_CONTROL = 2 };

struct PF_EffectWindowInfo {
    // The parameter index uses the same numbering as params[], so a handler can look up its own
    // parameter.
    A_long index;     // the parameter whose custom UI receives the event
    A_long area;      // PF_EA_*
    PF_Rect current_frame;
    A_long param_state;
    A_long reserved;
};

struct PF_EventExtra {
    PF_ContextH contextH;
    PF_EventType e_type;
    PF_EventUnion u;
    PF_EffectWindowInfo effect_win;
    PF_EventCallbacks cbs;
    // When PF_EI_DONT_DRAW is set in evt_in_flags, the handler skips drawing for this event.
    PF_EventInFlags evt_in_flags;
    PF_EventOutFlags evt_out_flags;
};

// ---- arbitrary-data callbacks --------------------------------------------
typedef A_long PF_FunctionSelector;
enum : PF_FunctionSelector {
    // which_function picks the live struct inside u. For example, COPY_FUNC uses copy_func_params
    // and SCAN_FUNC uses scan_func_params.
    PF_Arbitrary_NEW_FUNC = 0,
    PF_Arbitrary_DISPOSE_FUNC = 1,
    PF_Arbitrary_COPY_FUNC = 2,
    PF_Arbitrary_FLAT_SIZE_FUNC = 3,
    PF_Arbitrary_FLATTEN_FUNC = 4,
    PF_Arbitrary_UNFLATTEN_FUNC = 5,
    PF_Arbitrary_INTERP_FUNC = 6,
    PF_Arbitrary_COMPARE_FUNC = 7,
    PF_Arbitrary_PRINT_SIZE_FUNC = 8,
    PF_Arbitrary_PRINT_FUNC = 9,
    PF_Arbitrary_SCAN_FUNC = 10,
};

enum : A_long {
    // COMPARE_FUNC writes one of these values through compare_func_params.compareP.
    PF_ArbCompare_EQUAL = 0,
    PF_ArbCompare_LESS = 1,
    PF_ArbCompare_MORE = 2,
    PF_ArbCompare_NOT_EQUAL = 3,
};

struct PF_ArbParamsExtra {
    PF_FunctionSelector which_function;
    A_short id;
    A_short padding;
    union {
        struct {
            void* refconPV;
            PF_ArbitraryH* arbPH;
        } new_func_params;
        struct {
            void* refconPV;
            PF_ArbitraryH arbH;
        } dispose_func_params;
        struct {
            void* refconPV;
            PF_ArbitraryH src_arbH;
            PF_ArbitraryH* dst_arbPH;
        } copy_func_params;
        struct {
            void* refconPV;
            PF_ArbitraryH arbH;
            // Sizing comes before flattening: if FLAT_SIZE reports 24 bytes, FLATTEN receives a
            // 24-byte buffer with buf_sizeLu set to 24.
            A_u_long* flat_data_sizePLu;
        } flat_size_func_params;
        struct {
            void* refconPV;
            PF_ArbitraryH arbH;
            A_u_long buf_sizeLu;
            void* flat_dataPV;
        } flatten_func_params;
        struct {
            void* refconPV;
            A_u_long buf_sizeLu;
            const void* flat_dataPV;
            PF_ArbitraryH* arbPH;
        } unflatten_func_params;
        struct {
            void* refconPV;
            PF_ArbitraryH left_arbH;
            PF_ArbitraryH right_arbH;
            // tF is the blend position between left_arbH and right_arbH, and the result is written
            // through interpPH.
            PF_FpLong tF;
            PF_ArbitraryH* interpPH;
        } interp_func_params;
        struct {
            void* refconPV;
            PF_ArbitraryH a_arbH;
            PF_ArbitraryH b_arbH;
            A_long* compareP;
        } compare_func_params;
        struct {
            void* refconPV;
            A_long print_flags;
            PF_ArbitraryH arbH;
            // Printing follows the same two steps as flattening: PRINT_SIZE reports the size, then
            // PRINT fills a buffer of print_sizeLu bytes.
            A_u_long* print_sizePLu;
        } print_size_func_params;
        struct {
            void* refconPV;
            A_long print_flags;
            PF_ArbitraryH arbH;
            A_u_long print_sizeLu;
            A_char* print_bufferPC;
        } print_func_params;
        struct {
            void* refconPV;
            const A_char* bufPC;
            // Only bytes_to_scanLu bytes of bufPC are read, and the new handle comes back through
            // arbPH.
            A_u_long bytes_to_scanLu;
            PF_ArbitraryH* arbPH;
        } scan_func_params;
    } u;
};
