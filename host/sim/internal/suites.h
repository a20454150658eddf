// Registration of the suite tables the host serves, one function per source file,
// and the callback tables of PF_InData.
#pragma once

#include "host_api.h"

namespace Sim {

class SuiteRegistry;

void addHandleSuites(SuiteRegistry& registry);    // PF Handle 2, AEGP Memory 1
void addWorldSuites(SuiteRegistry& registry);     // PF World 1, 2
void addIterateSuites(SuiteRegistry& registry);   // PF Iterate8 1, AEGP Iterate 1
void addUtilitySuites(SuiteRegistry& registry);   // AEGP Utility 7, 11
void addUiSuites(SuiteRegistry& registry);        // PF Param Utils 2, PF AE Adv App 2, PF Effect Custom UI 1, PF Effect UI 1
void addSamplingSuites(SuiteRegistry& registry);  // PF Sampling8 / 16 / Float 1
void addDrawbotSuites(SuiteRegistry& registry);   // DRAWBOT Draw, Supplier, Surface, Path 1
void addEffectSuites(SuiteRegistry& registry);    // AEGP PF Interface 1, AEGP Effect 2, 3
void addLayerSuites(SuiteRegistry& registry);     // AEGP Layer 13, Comp 15, Item 13
void addStreamSuites(SuiteRegistry& registry);    // AEGP Stream 9, Dynamic Stream 5
void addKeyframeSuites(SuiteRegistry& registry);  // AEGP Keyframe 4
void addMaskSuites(SuiteRegistry& registry);      // AEGP Layer Mask 6
void addPathSuites(SuiteRegistry& registry);      // PF Path Query 1, PF Path Data 1
void addTextLayerSuites(SuiteRegistry& registry); // AEGP Text Layer 1
void addCameraLightSuites(SuiteRegistry& registry);  // AEGP Camera 2, AEGP Light 2

inline void addAllSuites(SuiteRegistry& registry) {
    addHandleSuites(registry);
    addWorldSuites(registry);
    addIterateSuites(registry);
    addUtilitySuites(registry);
    addUiSuites(registry);
    addSamplingSuites(registry);
    addDrawbotSuites(registry);
    addEffectSuites(registry);
    addLayerSuites(registry);
    addStreamSuites(registry);
    addKeyframeSuites(registry);
    addMaskSuites(registry);
    addPathSuites(registry);
    addTextLayerSuites(registry);
    addCameraLightSuites(registry);
}

// The callback tables of PF_InData and the extras; each command scope holds copies,
// so a plug-in that scribbles on one cannot break the next command.
const PF_UtilCallbacks& utilCallbacks();
PF_InteractCallbacks interactCallbacks();
const PF_PreRenderCallbacks& preRenderCallbacks();
const PF_SmartRenderCallbacks& smartRenderCallbacks();

// The handle callbacks shared by PF_UtilCallbacks and the PF Handle suite.
PF_Handle hostNewHandle(A_HandleSize size);
void* hostLockHandle(PF_Handle h);
void hostUnlockHandle(PF_Handle h);
void hostDisposeHandle(PF_Handle h);
A_HandleSize hostGetHandleSize(PF_Handle h);

}  // namespace Sim
