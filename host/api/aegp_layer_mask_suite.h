// "AEGP Layer Mask Suite": the masks of a layer.
#pragma once

#include "aegp_stream_suite.h"

typedef A_long AEGP_MaskIndex;

struct AEGP_LayerMaskSuite6 {
    A_Err (*AEGP_GetLayerNumMasks)(AEGP_LayerH layerH, A_long* num_masksPL);
    // A new reference to the layer's mask at mask_index (0 = first); dispose it.
    A_Err (*AEGP_GetLayerMaskByIndex)(AEGP_LayerH layerH, AEGP_MaskIndex mask_index, AEGP_MaskRefH* maskPH);
    A_Err (*AEGP_DisposeMask)(AEGP_MaskRefH maskH);
    // The mask's unique identifier, the path identifier PF_CheckoutPath accepts.
    A_Err (*AEGP_GetMaskID)(AEGP_MaskRefH maskH, AEGP_MaskIDVal* id_valP);
};
