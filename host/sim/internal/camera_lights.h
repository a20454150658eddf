// Calls of the Layer and PF Interface suites served by the camera and light model
// (sim/camera_light_suites.cpp), for the suite tables that hold them.
#pragma once

#include "host_api.h"

namespace Sim {

A_Err getLayerParent(AEGP_LayerH layerH, AEGP_LayerH* parentPH);
A_Err getLayerFlags(AEGP_LayerH layerH, AEGP_LayerFlags* flagsP);
A_Err getEffectCamera(PF_ProgPtr effect_ref, const A_Time* comp_timePT, AEGP_LayerH* cameraPH);
A_Err getEffectCameraMatrix(PF_ProgPtr effect_ref, const A_Time* comp_timePT, A_Matrix4* matrixP,
                            A_FpLong* distancePF, A_short* widthPS, A_short* heightPS);

}  // namespace Sim
