/*
 * Maps a path parameter's id to the index of the matching mask on the effect's own layer. The
 * function leaves -1 in *maskIndex when there is no match or on error.
 */
#include "orvane/mask/mask_utility.h"

#include "aegp_layer_mask_suite.h"
#include "aegp_pf_interface_suite.h"
#include "pf_path_suites.h"

namespace Orvane {

PF_Err getMaskIndex(PF_InData* in_data, AEGP_SuiteHandler& suites, unsigned pathId, int* maskIndex) {
    *maskIndex = -1;
    // A zero id returns -1 without any host call.
    if (pathId == 0) return PF_Err_NONE;
    AEGP_LayerH layer = nullptr;
    PF_Err err = suites.PFInterfaceSuite1()->AEGP_GetEffectLayer(in_data->effect_ref, &layer);
    if (err) return err;
    A_long count = 0;
    err = suites.LayerMaskSuite6()->AEGP_GetLayerNumMasks(layer, &count);
    for (A_long i = 0; i < count && !err; ++i) {
        PF_PathID id = 0;
        // The loop counter serves both as the mask index and as the index passed to PF_PathInfo.
        err = suites.PathQuerySuite1()->PF_PathInfo(in_data->effect_ref, i, &id);
        if (!err && id == pathId) {
            *maskIndex = static_cast<int>(i);
            break;
        }
    }
    return err;
}

}  // namespace Orvane
