// "AEGP Layer Mask Suite" 6: the masks of a layer by index, their identifiers and
// references. Every call counts under its name in Faults.
#include "sim/host.h"
#include "sim/internal/layer_handles.h"
#include "sim/internal/streams.h"
#include "sim/internal/suites.h"

namespace Sim {

namespace {

A_Err getLayerNumMasks(AEGP_LayerH layerH, A_long* countPL) {
    Host* host;
    // Cleared first, so a failed call reports zero masks.
    if (countPL) *countPL = 0;
    if (A_Err err = startCall(&host, "AEGP_GetLayerNumMasks", layerH && countPL)) return err;
    *countPL = static_cast<A_long>(layerOf(layerH)->masks.size());
    return A_Err_NONE;
}

A_Err getLayerMaskByIndex(AEGP_LayerH layerH, AEGP_MaskIndex index, AEGP_MaskRefH* maskPH) {
    Host* host;
    if (maskPH) *maskPH = nullptr;
    if (A_Err err = startCall(&host, "AEGP_GetLayerMaskByIndex", layerH && maskPH)) return err;
    Layer* layer = layerOf(layerH);
    // Indices are 0-based and must name an existing mask; a negative or too-large index fails with
    // the output left null.
    if (index < 0 || index >= static_cast<A_long>(layer->masks.size())) return A_Err_PARAMETER;
    *maskPH = host->paths().newMaskRef({layer, layer->masks[static_cast<std::size_t>(index)].id});
    return A_Err_NONE;
}

A_Err disposeMask(AEGP_MaskRefH maskH) {
    Host* host;
    // No pointer is required here. A handle that disposeMaskRef does not find live is reported
    // through complain and fails.
    if (A_Err err = startCall(&host, "AEGP_DisposeMask", true)) return err;
    if (!host->paths().disposeMaskRef(maskH)) {
        complain(*host, "AEGP_DisposeMask of a mask reference that is not live");
        return A_Err_PARAMETER;
    }
    return A_Err_NONE;
}

A_Err getMaskID(AEGP_MaskRefH maskH, AEGP_MaskIDVal* idP) {
    Host* host;
    if (idP) *idP = 0;
    // Only idP is required. An unknown handle fails the lookup, so the call returns a parameter
    // error with *idP left at 0.
    if (A_Err err = startCall(&host, "AEGP_GetMaskID", idP != nullptr)) return err;
    const MaskRef* ref = host->paths().maskRef(maskH);
    if (!ref) return A_Err_PARAMETER;
    *idP = ref->id;
    return A_Err_NONE;
}

const AEGP_LayerMaskSuite6 kLayerMaskSuite = {getLayerNumMasks, getLayerMaskByIndex, disposeMask, getMaskID};

}  // namespace

// Registers the suite under its name and version 6.
void addMaskSuites(SuiteRegistry& registry) {
    registry.add(kAEGPLayerMaskSuite, kAEGPLayerMaskSuiteVersion6, &kLayerMaskSuite);
}

}  // namespace Sim
