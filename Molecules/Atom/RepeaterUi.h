// The user-interface companions of the "Repeater" group: which of its parameters the
// chosen layout shows, greys and hides, and the Curve layout's guide in the
// composition and layer windows.
#pragma once

#include "AEGP_SuiteHandler.h"
#include "pf_effect.h"
#include "pf_extras.h"
#include "drawbot_suites.h"

namespace Common {

// Shows the parameters the current "Repeater Type" uses and hides the others (hidden
// flags of the calling effect's streams, changed only where they differ), greys the
// colour-transition, path and outline choices their settings override, and shows the
// scatter-seed and draw-mode parameters only when repeaterAtom is set. Values come from
// params, the command's parameter array. The first host error ends the work and is
// returned; a group that does not lie within the command's parameters gives
// PF_Err_INVALID_INDEX.
PF_Err RepeaterUpdateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                            int base, bool repeaterAtom);

// The pen of a guide: colour and width in window pixels.
struct GuidePen {
    DRAWBOT_ColorRGBA color;
    float width;
};

// Draw events of the composition and layer windows: the Bezier through the four point
// parameters from point1Index on and its two control lines, whatever the effect's
// settings, with the given pen; every such event is marked handled, drawn or not.
PF_Err BezierGuideHandleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_EventExtra* extra,
                              int point1Index, const GuidePen& pen);

// Draw events of the composition and layer windows: draws the Curve layout's Bezier
// through "Repeater Point 1" to "Repeater Point 4" with its two control lines and
// marks every such event handled, drawn or not. Other events and windows are left
// alone. The output layer is not used.
// The same guide for any group: drawn when the popup at typeIndex shows curveType, through the
// four point parameters from point1Index on.
PF_Err CurveGuideHandleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_EventExtra* extra,
                             int typeIndex, int curveType, int point1Index);

PF_Err RepeaterHandleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                           PF_EventExtra* extra, int base);

}  // namespace Common
