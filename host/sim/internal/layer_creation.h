// Calls of the Comp, Layer and Light suites that make and set up layers
// (sim/layer_creation.cpp), for the suite tables that hold them.
#pragma once

#include "host_api.h"

namespace Sim {

A_Err createVectorLayerInComp(AEGP_CompH compH, AEGP_LayerH* layerPH);
A_Err createLightInComp(const A_UTF16Char* nameZ, AEGP_CompH compH, const A_FloatPoint* centerPT,
                        AEGP_LayerH* layerPH);
A_Err setLayerFlag(AEGP_LayerH layerH, AEGP_LayerFlags flag, A_Boolean value);
A_Err setLayerName(AEGP_LayerH layerH, const A_UTF16Char* nameZ);
A_Err setLayerInPointAndDuration(AEGP_LayerH layerH, AEGP_LTimeMode mode, const A_Time* inPointPT,
                                 const A_Time* durationPT);
A_Err setLightType(AEGP_LayerH layerH, AEGP_LightType type);

}  // namespace Sim
