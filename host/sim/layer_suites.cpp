// "AEGP Layer Suite" 13, "AEGP Comp Suite" 15 and "AEGP Item Suite" 13: layers of
// compositions, their times and identifiers, and the sizes of items. Layer index 0
// is the composition's layer number 1. Every call counts under its name in Faults.
#include <cmath>

#include "sim/host.h"
#include "sim/internal/camera_lights.h"
#include "sim/internal/layer_creation.h"
#include "sim/internal/layer_handles.h"
#include "sim/internal/layer_timing.h"
#include "sim/internal/streams.h"
#include "sim/internal/suites.h"

namespace Sim {

namespace {

// The host and the injected error of a call with its required pointers present.
A_Err secondsOf(const A_Time& time, double* seconds) {
    // A zero scale would divide by zero, so it is a parameter error. {30, 10} gives 3.0 seconds.
    if (time.scale == 0) return A_Err_PARAMETER;
    *seconds = double(time.value) / double(time.scale);
    return A_Err_NONE;
}

A_Time shiftedTime(const A_Time& time, double seconds) {
    // Adds the seconds rounded to ticks of the time's own scale: {0, 30} shifted by 1.5 gives {45,
    // 30}.
    return {static_cast<A_long>(time.value + std::llround(seconds * time.scale)), time.scale};
}

A_Err getCompNumLayers(AEGP_CompH compH, A_long* countPL) {
    Host* host;
    // When compH or countPL is null, startCall's error comes back and *countPL is left as it was.
    if (A_Err err = startCall(&host, "AEGP_GetCompNumLayers", compH && countPL)) return err;
    *countPL = static_cast<A_long>(compOf(compH)->layers().size());
    return A_Err_NONE;
}

A_Err getCompLayerByIndex(AEGP_CompH compH, A_long index, AEGP_LayerH* layerPH) {
    Host* host;
    // Cleared first, so every error return, including the index check below, leaves a null handle.
    if (layerPH) *layerPH = nullptr;
    if (A_Err err = startCall(&host, "AEGP_GetCompLayerByIndex", compH && layerPH)) return err;
    // The suite's index is 0-based and composition numbers are 1-based: index 0 asks for layer 1.
    // A null result becomes a parameter error.
    Layer* layer = compOf(compH)->layer(index + 1);
    if (!layer) return A_Err_PARAMETER;
    *layerPH = reinterpret_cast<AEGP_LayerH>(layer);
    return A_Err_NONE;
}

A_Err getLayerIndex(AEGP_LayerH layerH, A_long* indexPL) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_GetLayerIndex", layerH && indexPL)) return err;
    *indexPL = layerOf(layerH)->composition().numberOf(*layerOf(layerH)) - 1;
    return A_Err_NONE;
}

A_Err getLayerSourceItem(AEGP_LayerH layerH, AEGP_ItemH* itemPH) {
    Host* host;
    if (itemPH) *itemPH = nullptr;
    if (A_Err err = startCall(&host, "AEGP_GetLayerSourceItem", layerH && itemPH)) return err;
    // The item stays null when the layer has no source item, and that is not an error.
    if (layerOf(layerH)->hasSourceItem) *itemPH = host->projectServices().itemOf(*layerOf(layerH));
    return A_Err_NONE;
}

A_Err getLayerParentComp(AEGP_LayerH layerH, AEGP_CompH* compPH) {
    Host* host;
    if (compPH) *compPH = nullptr;
    if (A_Err err = startCall(&host, "AEGP_GetLayerParentComp", layerH && compPH)) return err;
    *compPH = reinterpret_cast<AEGP_CompH>(&layerOf(layerH)->composition());
    return A_Err_NONE;
}

A_Err getLayerCurrentTime(AEGP_LayerH layerH, AEGP_LTimeMode mode, A_Time* timePT) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_GetLayerCurrentTime", layerH && timePT)) return err;
    const Layer& layer = *layerOf(layerH);
    const Composition& comp = layer.composition();
    // The current time in seconds is turned into ticks of the composition's scale: 2.5 s at scale
    // 30 gives {75, 30}. Layer mode then converts this through toLayerTime.
    const A_Time compTime = shiftedTime({0, comp.timeScale()}, comp.currentTime);
    *timePT = mode == AEGP_LTimeMode_CompTime ? compTime : toLayerTime(layer, compTime);
    return A_Err_NONE;
}

A_Err isVideoActive(AEGP_LayerH layerH, AEGP_LTimeMode mode, const A_Time* timePT, A_Boolean* activePB) {
    Host* host;
    if (activePB) *activePB = false;
    // All three pointers are required; the result was already cleared to false for any failure.
    if (A_Err err = startCall(&host, "AEGP_IsVideoActive", layerH && timePT && activePB)) return err;
    double seconds = 0.0;
    if (A_Err err = secondsOf(*timePT, &seconds)) return err;
    const Layer& layer = *layerOf(layerH);
    *activePB = layer.visibleAt(mode == AEGP_LTimeMode_CompTime ? seconds : layer.compTime(seconds));
    return A_Err_NONE;
}

A_Err getLayerObjectType(AEGP_LayerH layerH, AEGP_ObjectType* typeP) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_GetLayerObjectType", layerH && typeP)) return err;
    *typeP = layerOf(layerH)->objectType;
    return A_Err_NONE;
}

// Layer time runs from the layer's in point at its time stretch; both directions keep
// the time's scale.
A_Err convertTime(const char* call, AEGP_LayerH layerH, const A_Time* fromP, A_Time* toP, bool toLayer) {
    Host* host;
    if (A_Err err = startCall(&host, call, layerH && fromP && toP)) return err;
    // A zero-scale input is rejected before either conversion runs.
    if (fromP->scale == 0) return A_Err_PARAMETER;
    const Layer& layer = *layerOf(layerH);
    *toP = toLayer ? toLayerTime(layer, *fromP) : toCompTime(layer, *fromP);
    return A_Err_NONE;
}

A_Err convertCompToLayerTime(AEGP_LayerH layerH, const A_Time* compTimeP, A_Time* layerTimeP) {
    return convertTime("AEGP_ConvertCompToLayerTime", layerH, compTimeP, layerTimeP, true);
}

A_Err convertLayerToCompTime(AEGP_LayerH layerH, const A_Time* layerTimeP, A_Time* compTimeP) {
    return convertTime("AEGP_ConvertLayerToCompTime", layerH, layerTimeP, compTimeP, false);
}

A_Err getLayerID(AEGP_LayerH layerH, AEGP_LayerIDVal* idP) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_GetLayerID", layerH && idP)) return err;
    *idP = layerOf(layerH)->id;
    return A_Err_NONE;
}

A_Err getLayerFromLayerID(AEGP_CompH compH, AEGP_LayerIDVal id, AEGP_LayerH* layerPH) {
    Host* host;
    if (layerPH) *layerPH = nullptr;
    if (A_Err err = startCall(&host, "AEGP_GetLayerFromLayerID", compH && layerPH)) return err;
    *layerPH = reinterpret_cast<AEGP_LayerH>(compOf(compH)->layerWithId(id));
    return A_Err_NONE;
}

A_Err getItemFromComp(AEGP_CompH compH, AEGP_ItemH* itemPH) {
    Host* host;
    if (itemPH) *itemPH = nullptr;
    if (A_Err err = startCall(&host, "AEGP_GetItemFromComp", compH && itemPH)) return err;
    *itemPH = host->projectServices().itemOf(*compOf(compH));
    return A_Err_NONE;
}

A_Err getCompFramerate(AEGP_CompH compH, A_FpLong* fpsPF) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_GetCompFramerate", compH && fpsPF)) return err;
    *fpsPF = double(compOf(compH)->fpsNum) / double(compOf(compH)->fpsDen);
    return A_Err_NONE;
}

A_Err getCompFrameDuration(AEGP_CompH compH, A_Time* timeP) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_GetCompFrameDuration", compH && timeP)) return err;
    *timeP = {compOf(compH)->timeStep(), compOf(compH)->timeScale()};
    return A_Err_NONE;
}

A_Err getItemDimensions(AEGP_ItemH itemH, A_long* widthPL, A_long* heightPL) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_GetItemDimensions", itemH && widthPL && heightPL)) return err;
    // An item the project services cannot size becomes a parameter error.
    return host->projectServices().itemSize(itemH, widthPL, heightPL) ? A_Err_NONE : A_Err_PARAMETER;
}

// The initialisers are positional: each function fills the suite struct's members in declaration
// order, so the list must follow that order.
const AEGP_LayerSuite13 kLayerSuite = {getCompNumLayers,     getCompLayerByIndex,    getLayerIndex,
                                       getLayerSourceItem,   getLayerParentComp,     getLayerCurrentTime,
                                       isVideoActive,        getLayerObjectType,     convertCompToLayerTime,
                                       convertLayerToCompTime, getLayerID,           getLayerFromLayerID,
                                       getLayerParent,       getLayerFlags,          setLayerFlag,
                                       setLayerName,         setLayerInPointAndDuration,
                                       getLayerInPoint,      getLayerDuration,       getLayerStretch};
const AEGP_CompSuite15 kCompSuite = {getItemFromComp, getCompFramerate, getCompFrameDuration, createVectorLayerInComp,
                                     createLightInComp, getCompFlags,   getCompShutterAnglePhase};
const AEGP_ItemSuite13 kItemSuite = {getItemDimensions};

}  // namespace

// Each table is registered under its suite name and version. The tables are namespace-scope
// constants, so the pointers stay valid for the program's life.
void addLayerSuites(SuiteRegistry& registry) {
    registry.add(kAEGPLayerSuite, kAEGPLayerSuiteVersion13, &kLayerSuite);
    registry.add(kAEGPCompSuite, kAEGPCompSuiteVersion15, &kCompSuite);
    registry.add(kAEGPItemSuite, kAEGPItemSuiteVersion13, &kItemSuite);
}

}  // namespace Sim
