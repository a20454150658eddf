// Calls of the Comp and Layer suites that report a composition's motion-blur settings
// and a layer's place in time (sim/layer_timing.cpp), for the suite tables that hold them.
#pragma once

#include "host_api.h"

namespace Sim {

A_Err getCompFlags(AEGP_CompH compH, AEGP_CompFlags* flagsP);
A_Err getCompShutterAnglePhase(AEGP_CompH compH, A_Ratio* angleP, A_Ratio* phaseP);
A_Err getLayerInPoint(AEGP_LayerH layerH, AEGP_LTimeMode mode, A_Time* inPointPT);
A_Err getLayerDuration(AEGP_LayerH layerH, AEGP_LTimeMode mode, A_Time* durationPT);
A_Err getLayerStretch(AEGP_LayerH layerH, A_Ratio* stretchP);

}  // namespace Sim
