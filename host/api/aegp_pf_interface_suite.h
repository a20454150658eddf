// "AEGP PF Interface Suite": the AEGP side of the effect that runs a command.
#pragma once

#include "aegp_suites.h"

struct AEGP_PFInterfaceSuite1 {
    // A new reference to the effect behind a command's effect reference; dispose it
    // with AEGP_DisposeEffect.
    A_Err (*AEGP_GetNewEffectForEffect)(AEGP_PluginID plugin_id, PF_ProgPtr effect_ref, AEGP_EffectRefH* effectPH);
    // The layer the effect is applied to; the layer handle is not owned by the caller.
    A_Err (*AEGP_GetEffectLayer)(PF_ProgPtr effect_ref, AEGP_LayerH* layerPH);
    // A time of the effect (layer time, what_time / time_scale) in composition time.
    A_Err (*AEGP_ConvertEffectToCompTime)(PF_ProgPtr effect_ref, A_long what_time, A_u_long time_scale,
                                          A_Time* comp_timePT);
    // The camera layer the effect sees at a composition time; null when the composition has none.
    A_Err (*AEGP_GetEffectCamera)(PF_ProgPtr effect_ref, const A_Time* comp_timePT, AEGP_LayerH* camera_layerPH);
    // Camera to world (the default camera's when there is none), the distance to the image
    // plane and the image plane's size (the composition's).
    A_Err (*AEGP_GetEffectCameraMatrix)(PF_ProgPtr effect_ref, const A_Time* comp_timePT, A_Matrix4* camera_matrixP,
                                        A_FpLong* dst_to_planePF, A_short* plane_widthPL, A_short* plane_heightPL);
};
