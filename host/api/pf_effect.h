// Effect entry-point protocol: commands, error codes, flags, pixels, worlds,
// parameters and the per-command in/out records with their callback tables.
#pragma once

#include <cstddef>

#include "host_types.h"
#include "sp_basic_suite.h"

// ---- error codes ---------------------------------------------------------
enum : PF_Err {
    // Zero is success and every other value is an error. A callback result can be returned
    // straight from the entry point to pass the failure on to the host.
    PF_Err_NONE = 0,
    PF_Err_OUT_OF_MEMORY = 4,
    PF_Err_INTERNAL_STRUCT_DAMAGED = 512,
    PF_Err_INVALID_INDEX = 513,
    PF_Err_UNRECOGNIZED_PARAM_TYPE = 514,
    PF_Err_INVALID_CALLBACK = 515,
    PF_Err_BAD_CALLBACK_PARAM = 516,
    PF_Interrupt_CANCEL = 517,  // the user cancelled: returned by the abort callback
};

// ---- commands ------------------------------------------------------------
enum PF_Cmd : A_long {
    // These numbers are what the host passes as cmd, so each constant must keep its value. The
    // value 2 is held by a placeholder so that later commands keep their codes.
    PF_Cmd_ABOUT = 0,
    PF_Cmd_GLOBAL_SETUP = 1,
    PF_Cmd_UNUSED_0 = 2,
    PF_Cmd_GLOBAL_SETDOWN = 3,
    PF_Cmd_PARAMS_SETUP = 4,
    PF_Cmd_SEQUENCE_SETUP = 5,
    PF_Cmd_SEQUENCE_RESETUP = 6,
    PF_Cmd_SEQUENCE_FLATTEN = 7,
    PF_Cmd_SEQUENCE_SETDOWN = 8,
    PF_Cmd_DO_DIALOG = 9,
    PF_Cmd_FRAME_SETUP = 10,
    PF_Cmd_RENDER = 11,
    PF_Cmd_FRAME_SETDOWN = 12,
    PF_Cmd_USER_CHANGED_PARAM = 13,
    PF_Cmd_UPDATE_PARAMS_UI = 14,
    PF_Cmd_EVENT = 15,
    PF_Cmd_GET_EXTERNAL_DEPENDENCIES = 16,
    PF_Cmd_COMPLETELY_GENERAL = 17,
    PF_Cmd_QUERY_DYNAMIC_FLAGS = 18,
    PF_Cmd_AUDIO_RENDER = 19,
    PF_Cmd_AUDIO_SETUP = 20,
    PF_Cmd_AUDIO_SETDOWN = 21,
    PF_Cmd_ARBITRARY_CALLBACK = 22,
    PF_Cmd_SMART_PRE_RENDER = 23,
    PF_Cmd_SMART_RENDER = 24,
};

// ---- output flags --------------------------------------------------------
enum : A_long {
    // Bits for out_data->out_flags, ORed together. For example, DEEP_COLOR_AWARE | CUSTOM_UI gives
    // 0x2008000.
    PF_OutFlag_NONE = 0,
    PF_OutFlag_NON_PARAM_VARY = 0x2,
    PF_OutFlag_I_DO_DIALOG = 0x20,
    PF_OutFlag_DISPLAY_ERROR_MESSAGE = 0x100,
    PF_OutFlag_CUSTOM_UI = 0x8000,
    PF_OutFlag_REFRESH_UI = 0x20000,
    PF_OutFlag_I_USE_SHUTTER_ANGLE = 0x80000,
    PF_OutFlag_I_AM_OBSOLETE = 0x200000,
    PF_OutFlag_FORCE_RERENDER = 0x400000,
    PF_OutFlag_DEEP_COLOR_AWARE = 0x2000000,
    PF_OutFlag_SEND_UPDATE_PARAMS_UI = 0x4000000,
};

enum : A_long {
    // Bits for out_data->out_flags2, a separate word. The same bit means different things in the
    // two words: 0x2 is NON_PARAM_VARY in out_flags but I_USE_3D_CAMERA here, so each flag must go
    // to its own field.
    PF_OutFlag2_NONE = 0,
    PF_OutFlag2_SUPPORTS_QUERY_DYNAMIC_FLAGS = 0x1,
    PF_OutFlag2_I_USE_3D_CAMERA = 0x2,
    PF_OutFlag2_I_USE_3D_LIGHTS = 0x4,
    PF_OutFlag2_REVEALS_ZERO_ALPHA = 0x80,
    PF_OutFlag2_SUPPORTS_SMART_RENDER = 0x400,
    PF_OutFlag2_FLOAT_COLOR_AWARE = 0x1000,
};

// ---- pixels and worlds ---------------------------------------------------
// Straight alpha; 8-bit full scale 255, 16-bit full scale 32768, float 1.0.
struct PF_Pixel {
    // Fields run alpha first, so in memory each 8-bit pixel is four bytes in the order alpha, red,
    // green, blue.
    A_u_char alpha, red, green, blue;
};
struct PF_Pixel16 {
    A_u_short alpha, red, green, blue;
};
struct PF_PixelFloat {
    PF_FpShort alpha, red, green, blue;
};
typedef PF_Pixel PF_Pixel8;
typedef PF_PixelFloat PF_Pixel32;

inline constexpr A_long PF_MAX_CHAN8 = 255;
// 16-bit channels top out at 32768, not 65535. Converting 8-bit 128 gives 128 * 32768 / 255 =
// 16448 after truncation.
inline constexpr A_long PF_MAX_CHAN16 = 32768;

enum : A_long {
    // These are bits in world_flags and more than one can be set at once, so test them with a
    // bitwise AND rather than equality.
    PF_WorldFlag_DEEP = 0x1,      // 16 bits per channel
    PF_WorldFlag_WRITEABLE = 0x2,
    PF_WorldFlag_FLOAT = 0x4,     // host-private marker of float worlds
};

// An image buffer: rows of pixels, rowbytes apart (padded, a multiple of the pixel size).
struct PF_LayerDef {
    void* reserved0;
    void* reserved1;
    A_long world_flags;
    // Rows start rowbytes apart, so pixel (x, y) sits at data + y * rowbytes + x * pixel size. In
    // an 8-bit world, row 2, column 3 lies at 2 * rowbytes + 12 bytes.
    void* data;
    A_long rowbytes;
    A_long width;
    A_long height;
    // Uses PF_LRect, so right and bottom are exclusive. A hint of {0, 0, 10, 10} covers 100
    // pixels.
    PF_LRect extent_hint;
    void* platform_ref;
    A_long reserved_long1;
    void* reserved_long4;
    PF_RationalScale pix_aspect_ratio;
    void* reserved_long2;
    A_long origin_x;
    A_long origin_y;
    A_long reserved_long3;
    A_long dephault;  // layer parameter: default layer
};
typedef PF_LayerDef PF_EffectWorld;

// Pixel-format words, four characters in memory order.
typedef A_long PF_PixelFormat;
enum : PF_PixelFormat {
    PF_PixelFormat_ARGB32 = 0x62677261,   // a r g b
    PF_PixelFormat_ARGB64 = 0x36316561,   // a e 1 6
    PF_PixelFormat_ARGB128 = 0x32336561,  // a e 3 2
    PF_PixelFormat_INVALID = 0x66646162,  // b a d f
};

// ---- transfer modes ------------------------------------------------------
typedef A_long PF_TransferMode;
enum : PF_TransferMode {
    // NONE (-1) is distinct from COPY (0), so a zeroed PF_CompositeMode selects COPY, not NONE.
    PF_Xfer_NONE = -1,
    PF_Xfer_COPY = 0,
    PF_Xfer_BEHIND = 1,
    PF_Xfer_IN_FRONT = 2,
    PF_Xfer_DISSOLVE = 3,
    PF_Xfer_ADD = 4,
    PF_Xfer_MULTIPLY = 5,
    PF_Xfer_SCREEN = 6,
    PF_Xfer_OVERLAY = 7,
    PF_Xfer_SOFT_LIGHT = 8,
    PF_Xfer_HARD_LIGHT = 9,
    PF_Xfer_DARKEN = 10,
    PF_Xfer_LIGHTEN = 11,
    PF_Xfer_DIFFERENCE = 12,
    PF_Xfer_HUE = 13,
    PF_Xfer_SATURATION = 14,
    PF_Xfer_COLOR = 15,
    PF_Xfer_LUMINOSITY = 16,
    PF_Xfer_MULTIPLY_ALPHA = 17,
    PF_Xfer_MULTIPLY_ALPHA_LUMA = 18,
    PF_Xfer_MULTIPLY_NOT_ALPHA = 19,
    PF_Xfer_MULTIPLY_NOT_ALPHA_LUMA = 20,
    PF_Xfer_ADDITIVE_PREMUL = 21,
    PF_Xfer_ALPHA_ADD = 22,
    PF_Xfer_COLOR_DODGE = 23,
    PF_Xfer_COLOR_BURN = 24,
    PF_Xfer_EXCLUSION = 25,
    PF_Xfer_DIFFERENCE2 = 26,
    PF_Xfer_COLOR_DODGE2 = 27,
    PF_Xfer_COLOR_BURN2 = 28,
    PF_Xfer_LINEAR_DODGE = 29,
    PF_Xfer_LINEAR_BURN = 30,
    PF_Xfer_LINEAR_LIGHT = 31,
    PF_Xfer_VIVID_LIGHT = 32,
    PF_Xfer_PIN_LIGHT = 33,
    PF_Xfer_HARD_MIX = 34,
};

struct PF_CompositeMode {
    PF_TransferMode xfer;
    A_long rand_seed;
    // opacity is 8-bit (0 to 255) and is paired with opacitySu on the deep scale, where 32768 is
    // full.
    A_u_char opacity;
    PF_Boolean rgb_only;
    A_u_short opacitySu;  // opacity for deep worlds, 32768 = full
};

struct PF_MaskWorld {
    PF_EffectWorld mask;
    PF_Point offset;
    A_long what_is_mask;
};

typedef A_long PF_Quality;
enum : PF_Quality { PF_Quality_LO = 0, PF_Quality_HI = 1 };
typedef A_long PF_ModeFlags;
enum : PF_ModeFlags { PF_MF_Alpha_PREMUL = 0, PF_MF_Alpha_STRAIGHT = 1 };
typedef A_long PF_Field;
enum : PF_Field { PF_Field_FRAME = 0, PF_Field_UPPER = 1, PF_Field_LOWER = 2 };

// ---- parameters ----------------------------------------------------------
typedef A_long PF_ParamType;
enum : PF_ParamType {
    // param_type picks the live member of PF_ParamDefUnion. For example, PF_Param_POINT uses the
    // PF_PointDef member and PF_Param_POINT_3D uses the PF_Point3DDef member.
    PF_Param_LAYER = 0,
    PF_Param_SLIDER = 1,
    PF_Param_FIX_SLIDER = 2,
    PF_Param_ANGLE = 3,
    PF_Param_CHECKBOX = 4,
    PF_Param_COLOR = 5,
    PF_Param_POINT = 6,
    PF_Param_POPUP = 7,
    PF_Param_CUSTOM = 8,
    PF_Param_NO_DATA = 9,
    PF_Param_FLOAT_SLIDER = 10,
    PF_Param_ARBITRARY_DATA = 11,
    PF_Param_PATH = 12,
    PF_Param_GROUP_START = 13,
    PF_Param_GROUP_END = 14,
    PF_Param_BUTTON = 15,
    // These codes are compared against values from the host, so the jump from 15 to 18 has to stay
    // as written.
    PF_Param_POINT_3D = 18,
};

typedef A_long PF_ParamFlags;
enum : PF_ParamFlags {
    PF_ParamFlag_RESERVED1 = 0x1,
    PF_ParamFlag_CANNOT_TIME_VARY = 0x2,
    PF_ParamFlag_CANNOT_INTERP = 0x4,
    PF_ParamFlag_COLLAPSE_TWIRLY = 0x20,
    // START_COLLAPSED is the same bit (0x20) as COLLAPSE_TWIRLY, so code reading the flags can't
    // tell which name was used.
    PF_ParamFlag_START_COLLAPSED = PF_ParamFlag_COLLAPSE_TWIRLY,
    PF_ParamFlag_SUPERVISE = 0x40,
    PF_ParamFlag_USE_VALUE_FOR_OLD_PROJECTS = 0x100,
};

typedef A_long PF_ParamUIFlags;
enum : PF_ParamUIFlags {
    PF_PUI_NONE = 0,
    PF_PUI_TOPIC = 0x1,
    PF_PUI_CONTROL = 0x2,
    PF_PUI_STD_CONTROL_ONLY = 0x4,
    PF_PUI_NO_ECW_UI = 0x8,
    PF_PUI_ECW_SEPARATOR = 0x10,
    PF_PUI_DISABLED = 0x20,
    PF_PUI_INVISIBLE = 0x400,
};

typedef A_long PF_ChangeFlags;
// CHANGED_VALUE is the only named bit, and it shares storage with the parameter id through
// PF_ParamDef::uu.
enum : PF_ChangeFlags { PF_ChangeFlag_NONE = 0, PF_ChangeFlag_CHANGED_VALUE = 1 };

enum : A_short { PF_ValueDisplayFlag_NONE = 0, PF_ValueDisplayFlag_PERCENT = 1, PF_ValueDisplayFlag_PIXEL = 2 };

typedef A_long PF_ParamIndex;
typedef PF_Handle PF_ArbitraryH;

struct PF_SliderDef {
    A_long value;
    // 32-byte buffers hold at most 31 characters plus the terminating null.
    char value_str[32];
    char value_desc[32];
    // Two pairs of limits are stored: valid_min/valid_max and slider_min/slider_max, each as a
    // separate field.
    A_long valid_min, valid_max;
    A_long slider_min, slider_max;
    A_long dephault;
};

struct PF_FixedSliderDef {
    // All values are 16.16 fixed point: 1.5 is stored as 1.5 * 65536 = 98304.
    PF_Fixed value;
    char value_str[32];
    char value_desc[32];
    PF_Fixed valid_min, valid_max;
    PF_Fixed slider_min, slider_max;
    PF_Fixed dephault;
    A_short precision;
    A_short display_flags;
};

struct PF_FloatSliderDef {
    // value and phase are doubles while the limits and default are floats, so a limit such as 0.1
    // is held only to float precision.
    PF_FpLong value;
    PF_FpLong phase;
    char value_desc[32];
    PF_FpShort valid_min, valid_max;
    PF_FpShort slider_min, slider_max;
    PF_FpShort dephault;
    A_short precision;
    A_short display_flags;
    A_long fs_flags;
    PF_FpShort curve_tolerance;
    PF_Boolean useExponent;
    PF_FpShort exponent;
};

struct PF_AngleDef {
    // 90 degrees is stored as 90 * 65536 = 5898240.
    PF_Fixed value;  // degrees, 16.16
    PF_Fixed dephault;
    PF_Fixed valid_min, valid_max;
};

struct PF_CheckBoxDef {
    A_long value;
    A_long dephault;
    char reserved;
    char reserved1;
    A_short reserved2;
    // The struct holds only the pointer, not the characters, so the text has to stay valid for as
    // long as the definition is in use.
    const char* nameptr;  // text beside the box
};

struct PF_ColorDef {
    // The value is always an 8-bit PF_Pixel, whatever the world depth.
    PF_Pixel value;
    PF_Pixel dephault;
};

struct PF_PointDef {
    // A point at 100.5 pixels is stored as 100.5 * 65536 = 6586368.
    PF_Fixed x_value, y_value;  // 16.16
    // Three bytes plus restrict_bounds fill four bytes, which keeps x_dephault on a four-byte
    // boundary at offset 12.
    char reserved[3];
    PF_Boolean restrict_bounds;
    PF_Fixed x_dephault, y_dephault;
};

struct PF_Point3DDef {
    // The 3D point uses doubles, not 16.16 fixed values.
    PF_FpLong x_value, y_value, z_value;
    PF_FpLong x_dephault, y_dephault, z_dephault;
    char reserved[16];
};

struct PF_PopupDef {
    // With namesptr "Low|Mid|High" and num_choices 3, a value of 2 selects "Mid", and 0 is outside
    // the range.
    A_long value;       // 1-based item
    A_short num_choices;
    A_short dephault;
    const char* namesptr;  // items separated by '|'
};

struct PF_ArbitraryDef {
    // The id has the same type as PF_ArbParamsExtra::id, which lets a callback tell several
    // arbitrary parameters apart.
    A_short id;
    A_short pad;
    // Both values are host handles (void**), reached through the handle callbacks in
    // PF_UtilCallbacks.
    PF_ArbitraryH dephault;
    PF_ArbitraryH value;
    void* refconPV;
};

struct PF_PathDef {
    A_u_long path_id;  // 0 = none
    A_long reserved0;
    A_long dephault;   // 1-based mask index, 0 = none
};

struct PF_ButtonDef {
    A_long value;
    const char* namesptr;
};

union PF_ParamDefUnion {
    // The members share storage, so writing one overwrites the others. Only the member matching
    // param_type holds meaningful data.
    PF_LayerDef ld;
    PF_SliderDef sd;
    PF_FixedSliderDef fd;
    PF_AngleDef ad;
    PF_CheckBoxDef bd;
    PF_ColorDef cd;
    PF_PointDef td;
    PF_PopupDef pd;
    PF_FloatSliderDef fs_d;
    PF_ArbitraryDef arb_d;
    PF_PathDef path_d;
    PF_ButtonDef button_d;
    PF_Point3DDef point3d_d;
};

struct PF_ParamDef {
    // id and change_flags overlay each other, so setting change_flags replaces the id that was
    // stored there.
    union {
        A_long id;
        PF_ChangeFlags change_flags;
    } uu;
    PF_ParamUIFlags ui_flags;
    A_short ui_width;
    A_short ui_height;
    PF_ParamType param_type;
    char name[32];
    PF_ParamFlags flags;
    A_long unused;
    PF_ParamDefUnion u;
};
// The array bound is unknown; in_data->num_params gives how many entries are valid.
typedef PF_ParamDef* PF_ParamList[];

// ---- sampling ------------------------------------------------------------
struct PF_SampPB {
    // Radii are 16.16 fixed point, so a one-pixel radius is 65536.
    PF_Fixed x_radius;
    PF_Fixed y_radius;
    PF_Fixed area;
    PF_EffectWorld* src;
    A_long samp_behave;  // 0 = clamp to the edge, 1 = transparent outside
    A_long allow_asynch;
    A_long motion_blur;
    PF_CompositeMode comp_mode;
    PF_MaskWorld* mask0;
};

// ---- callback tables of PF_InData ----------------------------------------
struct PF_CustomUIInfo;

struct PF_InteractCallbacks {
    // Time is what_time / time_scale seconds. At a scale of 30, a what_time of 45 reads the value
    // at 1.5 s. Each successful checkout is paired with checkin_param on the same PF_ParamDef.
    PF_Err (*checkout_param)(PF_ProgPtr effect_ref, PF_ParamIndex index, A_long what_time, A_long time_step,
                             A_u_long time_scale, PF_ParamDef* param);
    PF_Err (*checkin_param)(PF_ProgPtr effect_ref, PF_ParamDef* param);
    PF_Err (*add_param)(PF_ProgPtr effect_ref, PF_ParamIndex index, PF_ParamDef* def);
    PF_Err (*abort)(PF_ProgPtr effect_ref);
    // Reports how far work has gone. For example, 50 of 100 rows shows as half done.
    PF_Err (*progress)(PF_ProgPtr effect_ref, A_long current, A_long total);
    PF_Err (*register_ui)(PF_ProgPtr effect_ref, PF_CustomUIInfo* cust_info);
};

struct PF_ANSICallbacks {
    A_FpLong (*atan)(A_FpLong);
    // The argument order follows C's atan2, y before x.
    A_FpLong (*atan2)(A_FpLong y, A_FpLong x);
    A_FpLong (*ceil)(A_FpLong);
    A_FpLong (*cos)(A_FpLong);
    A_FpLong (*exp)(A_FpLong);
    A_FpLong (*fabs)(A_FpLong);
    A_FpLong (*floor)(A_FpLong);
    A_FpLong (*fmod)(A_FpLong x, A_FpLong y);
    A_FpLong (*hypot)(A_FpLong x, A_FpLong y);
    A_FpLong (*log)(A_FpLong);
    A_FpLong (*log10)(A_FpLong);
    A_FpLong (*pow)(A_FpLong x, A_FpLong y);
    A_FpLong (*sin)(A_FpLong);
    A_FpLong (*sqrt)(A_FpLong);
    A_FpLong (*tan)(A_FpLong);
    int (*sprintf)(A_char* buffer, const A_char* format, ...);
    A_char* (*strcpy)(A_char* dest, const A_char* src);
    A_FpLong (*asin)(A_FpLong);
    A_FpLong (*acos)(A_FpLong);
};

struct PF_UtilCallbacks {
    PF_Err (*copy)(PF_ProgPtr effect_ref, PF_EffectWorld* src, PF_EffectWorld* dst, PF_Rect* src_r, PF_Rect* dst_r);
    PF_Err (*fill)(PF_ProgPtr effect_ref, const PF_Pixel* color, const PF_Rect* dst_rect, PF_EffectWorld* world);
    PF_Err (*transfer_rect)(PF_ProgPtr effect_ref, PF_Quality quality, PF_ModeFlags m_flags, PF_Field field,
                            const PF_Rect* src_rec, const PF_EffectWorld* src_world, const PF_CompositeMode* comp_mode,
                            const PF_MaskWorld* mask_world0, A_long dest_x, A_long dest_y, PF_EffectWorld* dst_world);
    PF_Handle (*host_new_handle)(A_HandleSize size);
    // The pointer from host_lock_handle is only used until the matching host_unlock_handle.
    void* (*host_lock_handle)(PF_Handle h);
    void (*host_unlock_handle)(PF_Handle h);
    void (*host_dispose_handle)(PF_Handle h);
    // Sizes are 64-bit A_HandleSize, wider than the A_long counts used elsewhere in these records.
    A_HandleSize (*host_get_handle_size)(PF_Handle h);
    PF_ANSICallbacks ansi;
};

// ---- the per-command records ---------------------------------------------
struct PF_InData {
    PF_InteractCallbacks inter;
    PF_UtilCallbacks* utils;
    PF_ProgPtr effect_ref;
    PF_Quality quality;
    // Compare major first and look at minor only when the majors are equal.
    PF_SpecVersion version;  // the host's effect API version
    A_long serial_num;
    A_long appl_id;
    A_long num_params;
    A_long what_cpu;
    A_long what_fpu;
    // The current time in seconds is current_time / time_scale. For example, 60 at a scale of 24
    // is 2.5 s.
    A_long current_time;
    A_long time_step;
    A_long total_time;
    A_long local_time_step;
    A_u_long time_scale;
    PF_Field field;
    // PF_Fixed, so the stored number is the value times 65536.
    PF_Fixed shutter_angle;
    A_long width;
    A_long height;
    PF_Rect extent_hint;
    A_long output_origin_x;
    A_long output_origin_y;
    // A pixel distance from a parameter is scaled by num / den. A 100-pixel radius at a downsample
    // of 1/2 becomes 50 pixels.
    PF_RationalScale downsample_x;
    PF_RationalScale downsample_y;
    PF_RationalScale pixel_aspect_ratio;
    A_long in_flags;
    // The three handles are read from in_data and handed back through out_data, which has matching
    // fields.
    PF_Handle global_data;
    PF_Handle sequence_data;
    PF_Handle frame_data;
    // Suites are acquired through this pointer by name and version, for example kDRAWBOT_DrawSuite
    // with kDRAWBOT_DrawSuite_Version1.
    const SPBasicSuite* pica_basicP;
    A_long pre_effect_source_origin_x;
    A_long pre_effect_source_origin_y;
    PF_Fixed shutter_phase;
};

struct PF_OutData {
    A_u_long my_version;
    A_char name[32];
    PF_Handle global_data;
    A_long num_params;
    PF_Handle sequence_data;
    A_long flat_sdata_size;
    PF_Handle frame_data;
    A_long width;
    A_long height;
    PF_Point origin;
    A_long out_flags;
    // 255 characters plus the terminating null. Whether it is shown depends on
    // PF_OutFlag_DISPLAY_ERROR_MESSAGE in out_flags.
    A_char return_msg[256];
    A_long out_flags2;
};

// The exported entry point of each effect.
typedef PF_Err (*PF_EntryPointFunc)(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                    PF_LayerDef* output, void* extra);
