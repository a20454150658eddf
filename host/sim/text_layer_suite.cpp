// "AEGP Text Layer Suite" 1: the glyph outlines of a text layer (Layer::textOutlines,
// the same at every time) as a set of closed paths the caller disposes.
#include "sim/host.h"
#include "sim/internal/streams.h"
#include "sim/internal/suites.h"

namespace Sim {

namespace {

// A layer that is no text layer has no outlines: an error and a null handle.
A_Err getNewTextOutlines(AEGP_LayerH layerH, const A_Time* timeP, AEGP_TextOutlinesH* outlinesPH) {
    Host* host;
    if (outlinesPH) *outlinesPH = nullptr;
    if (A_Err err = startCall(&host, "AEGP_GetNewTextOutlines", layerH && timeP && outlinesPH)) return err;
    const Layer* layer = reinterpret_cast<const Layer*>(layerH);
    if (timeP->scale == 0 || layer->objectType != AEGP_ObjectType_TEXT) return A_Err_PARAMETER;
    *outlinesPH = host->paths().newOutlines(layer->textOutlines);
    return A_Err_NONE;
}

A_Err disposeTextOutlines(AEGP_TextOutlinesH outlinesH) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_DisposeTextOutlines", true)) return err;
    if (!host->paths().disposeOutlines(outlinesH)) {
        complain(*host, "AEGP_DisposeTextOutlines of outlines that are not live");
        return A_Err_PARAMETER;
    }
    return A_Err_NONE;
}

A_Err getNumTextOutlines(AEGP_TextOutlinesH outlinesH, A_long* countPL) {
    Host* host;
    if (countPL) *countPL = 0;
    if (A_Err err = startCall(&host, "AEGP_GetNumTextOutlines", countPL != nullptr)) return err;
    const A_long count = host->paths().outlineCount(outlinesH);
    if (count < 0) return A_Err_PARAMETER;
    *countPL = count;
    return A_Err_NONE;
}

A_Err getIndexedTextOutline(AEGP_TextOutlinesH outlinesH, A_long index, PF_PathOutlinePtr* pathPP) {
    Host* host;
    if (pathPP) *pathPP = nullptr;
    if (A_Err err = startCall(&host, "AEGP_GetIndexedTextOutline", pathPP != nullptr)) return err;
    *pathPP = host->paths().outline(outlinesH, index);
    return *pathPP ? A_Err_NONE : A_Err_PARAMETER;
}

const AEGP_TextLayerSuite1 kTextLayerSuite = {getNewTextOutlines, disposeTextOutlines, getNumTextOutlines,
                                              getIndexedTextOutline};

}  // namespace

void addTextLayerSuites(SuiteRegistry& registry) {
    registry.add(kAEGPTextLayerSuite, kAEGPTextLayerSuiteVersion1, &kTextLayerSuite);
}

}  // namespace Sim
