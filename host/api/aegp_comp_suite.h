// "AEGP Comp Suite": compositions.
#pragma once

#include "aegp_suites.h"

typedef A_long AEGP_CompFlags;
enum : AEGP_CompFlags { AEGP_CompFlag_ENABLE_MOTION_BLUR = 0x8 };

struct AEGP_CompSuite15 {
    A_Err (*AEGP_GetItemFromComp)(AEGP_CompH compH, AEGP_ItemH* itemPH);
    A_Err (*AEGP_GetCompFramerate)(AEGP_CompH compH, A_FpLong* fpsPF);
    A_Err (*AEGP_GetCompFrameDuration)(AEGP_CompH compH, A_Time* timeP);
    // An empty shape layer, sized as the composition.
    A_Err (*AEGP_CreateVectorLayerInComp)(AEGP_CompH parent_compH, AEGP_LayerH* new_vec_layerPH);
    // A light layer named nameZ (NUL-terminated) placed at the centre point.
    A_Err (*AEGP_CreateLightInComp)(const A_UTF16Char* nameZ, AEGP_CompH parent_compH, const A_FloatPoint* centerPT,
                                    AEGP_LayerH* new_lightPH);
    A_Err (*AEGP_GetCompFlags)(AEGP_CompH compH, AEGP_CompFlags* compFlagsP);
    // Both in degrees.
    A_Err (*AEGP_GetCompShutterAnglePhase)(AEGP_CompH compH, A_Ratio* angle, A_Ratio* phase);
};
