// "AEGP Dynamic Stream Suite": stream groups (effects, masks, layers) and the
// Effect Controls visibility of streams.
#pragma once

#include "aegp_suites.h"

typedef A_long AEGP_DynStreamFlags;
enum : AEGP_DynStreamFlags {
    AEGP_DynStreamFlag_ACTIVE_EYEBALL = 1,
    AEGP_DynStreamFlag_HIDDEN = 2,
    AEGP_DynStreamFlag_DISABLED = 4,
    AEGP_DynStreamFlag_ELIDED = 8,
};

struct AEGP_DynamicStreamSuite5 {
    // The stream group of a layer / of a mask; dispose with AEGP_DisposeStream.
    A_Err (*AEGP_GetNewStreamRefForLayer)(AEGP_PluginID plugin_id, AEGP_LayerH layerH, AEGP_StreamRefH* streamPH);
    A_Err (*AEGP_GetNewStreamRefForMask)(AEGP_PluginID plugin_id, AEGP_MaskRefH maskH, AEGP_StreamRefH* streamPH);
    A_Err (*AEGP_GetDynamicStreamFlags)(AEGP_StreamRefH streamH, AEGP_DynStreamFlags* flagsP);
    // Sets (setB true) or clears one flag.
    A_Err (*AEGP_SetDynamicStreamFlag)(AEGP_StreamRefH streamH, AEGP_DynStreamFlags one_flag, A_Boolean undoableB,
                                       A_Boolean setB);
    // The group that holds the stream (a parameter's: its effect; an effect's: the
    // layer's effect group); dispose with AEGP_DisposeStream.
    A_Err (*AEGP_GetNewParentStreamRef)(AEGP_PluginID plugin_id, AEGP_StreamRefH streamH,
                                        AEGP_StreamRefH* parent_streamPH);
    A_Err (*AEGP_SetStreamName)(AEGP_StreamRefH streamH, const A_UTF16Char* nameZ);
    A_Err (*AEGP_GetStreamIndexInParent)(AEGP_StreamRefH streamH, A_long* indexPL);
};
