// "AEGP Stream Suite": streams of effect parameters and their values at a time.
#pragma once

#include "aegp_suites.h"

typedef A_long AEGP_LTimeMode;
enum : AEGP_LTimeMode { AEGP_LTimeMode_LayerTime = 0, AEGP_LTimeMode_CompTime = 1 };

typedef A_FpLong AEGP_OneDVal;
struct AEGP_TwoDVal {
    A_FpLong x, y;
};
struct AEGP_ThreeDVal {
    A_FpLong x, y, z;
};
struct AEGP_ColorVal {
    A_FpLong alphaF, redF, greenF, blueF;
};
typedef A_u_long AEGP_MaskIDVal;
// An arbitrary-data value: a handle of the PF_InData handle callbacks.
typedef PF_Handle AEGP_ArbBlockVal;

union AEGP_StreamVal2 {
    AEGP_ThreeDVal three_d;
    AEGP_TwoDVal two_d;
    AEGP_OneDVal one_d;
    AEGP_ColorVal color;
    AEGP_ArbBlockVal arbH;
    AEGP_LayerIDVal layer_id;
    AEGP_MaskIDVal mask_id;
    AEGP_MaskOutlineValH mask;
};

// A fetched value; it belongs to the caller until AEGP_DisposeStreamValue.
struct AEGP_StreamValue2 {
    AEGP_StreamRefH streamH;
    AEGP_StreamVal2 val;
};

struct AEGP_StreamSuite9 {
    // Parameter index 0 is the effect's input layer.
    A_Err (*AEGP_GetNewEffectStreamByIndex)(AEGP_PluginID plugin_id, AEGP_EffectRefH effect, PF_ParamIndex param_index,
                                            AEGP_StreamRefH* streamPH);
    A_Err (*AEGP_DisposeStream)(AEGP_StreamRefH streamH);
    A_Err (*AEGP_GetNewStreamValue)(AEGP_PluginID plugin_id, AEGP_StreamRefH streamH, AEGP_LTimeMode time_mode,
                                    const A_Time* timePT, A_Boolean pre_expressionB, AEGP_StreamValue2* valueP);
    A_Err (*AEGP_DisposeStreamValue)(AEGP_StreamValue2* valueP);
    A_Err (*AEGP_SetStreamValue)(AEGP_PluginID plugin_id, AEGP_StreamRefH streamH, AEGP_StreamValue2* valueP);
};
