// "AEGP Light Suite": the type of light layers.
#pragma once

#include "aegp_suites.h"

// Light kinds; NONE is -1, outside the range of the real kinds, which run from 0 to 3.
typedef A_long AEGP_LightType;
enum : AEGP_LightType {
    AEGP_LightType_NONE = -1,
    AEGP_LightType_PARALLEL = 0,
    AEGP_LightType_SPOT = 1,
    AEGP_LightType_POINT = 2,
    AEGP_LightType_AMBIENT = 3,
};

// Both calls take the light's layer handle; the value set is one of the kinds above.
struct AEGP_LightSuite2 {
    A_Err (*AEGP_GetLightType)(AEGP_LayerH light_layerH, AEGP_LightType* light_typeP);
    A_Err (*AEGP_SetLightType)(AEGP_LayerH light_layerH, AEGP_LightType light_type);
};
