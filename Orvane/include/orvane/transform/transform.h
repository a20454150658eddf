// Model matrices of a layer's parent chain, from the parents' transform streams in
// the host. Row-vector convention: p' = (p, 1)·M, nearest parent applied first.
#pragma once

#include "AEGP_SuiteHandler.h"
#include "orvane/matrix.h"
#include "pf_effect.h"

namespace Orvane {

// M(parent)·M(grandparent)·…, the identity without a parent. On an error the walk stops
// and the output is the identity: a half-walked chain would place things plausibly but
// wrongly.
PF_Err getParentModelMatrix(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer,
                            A_Time time, Matrix4<double>* out);
PF_Err getParentModelMatrix(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer,
                            A_Time time, Matrix3<double>* out);

}  // namespace Orvane
