// "AEGP Keyframe Suite": keyframes of streams, added in batches.
#pragma once

#include "aegp_stream_suite.h"

typedef A_long AEGP_KeyframeIndex;
typedef struct _AEGP_AddKeyframesInfo* AEGP_AddKeyframesInfoH;

struct AEGP_KeyframeSuite4 {
    A_Err (*AEGP_GetStreamNumKFs)(AEGP_StreamRefH streamH, A_long* num_kfsPL);
    A_Err (*AEGP_GetKeyframeTime)(AEGP_StreamRefH streamH, AEGP_KeyframeIndex key_index, AEGP_LTimeMode time_mode,
                                  A_Time* timePT);
    // Opens a batch on the stream; end it with AEGP_EndAddKeyframes.
    A_Err (*AEGP_StartAddKeyframes)(AEGP_StreamRefH streamH, AEGP_AddKeyframesInfoH* akPH);
    // A keyframe at the time, with no value yet; its index within the batch.
    A_Err (*AEGP_AddKeyframes)(AEGP_AddKeyframesInfoH akH, AEGP_LTimeMode time_mode, const A_Time* timePT,
                               AEGP_KeyframeIndex* key_indexPL);
    A_Err (*AEGP_SetAddKeyframe)(AEGP_AddKeyframesInfoH akH, AEGP_KeyframeIndex key_index,
                                 const AEGP_StreamValue2* valueP);
    // Commits the batch's keyframes (addB true) or discards them; the batch is gone
    // unless an error is returned.
    A_Err (*AEGP_EndAddKeyframes)(A_Boolean addB, AEGP_AddKeyframesInfoH akH);
};
