// "AEGP Text Layer Suite": the glyph outlines of a text layer at a time.
#pragma once

#include "aegp_suites.h"
#include "pf_path_suites.h"

struct AEGP_TextLayerSuite1 {
    // The outlines at a layer time; a null handle for a layer without text. The
    // paths belong to the handle and are measured through the PF Path Data Suite.
    A_Err (*AEGP_GetNewTextOutlines)(AEGP_LayerH layerH, const A_Time* layer_timeP, AEGP_TextOutlinesH* outlinesPH);
    A_Err (*AEGP_DisposeTextOutlines)(AEGP_TextOutlinesH outlinesH);
    A_Err (*AEGP_GetNumTextOutlines)(AEGP_TextOutlinesH outlinesH, A_long* num_outlinesPL);
    A_Err (*AEGP_GetIndexedTextOutline)(AEGP_TextOutlinesH outlinesH, A_long path_index, PF_PathOutlinePtr* pathPP);
};
