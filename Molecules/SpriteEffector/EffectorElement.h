// The element effects of the five sprite effectors share one command protocol and one frame
// of parameters: the "Molecules" group and "Use Birth Position" first (1..13), then the
// effector's own parameters, then "On" and the "Guide" group. Each effector describes what
// differs; runEffectorCommand answers the host.
#pragma once

#include "AEGP_SuiteHandler.h"
#include "Common/ParamRows.h"
#include "pf_effect.h"
#include "pf_extras.h"

namespace Common {

struct EffectorElement {
    const char* matchName;
    int onIndex;          // "On"; the guide style follows at onIndex + 2, the count is onIndex + 6
    int zoneBase;         // first zone member, 0 without the zone group
    A_long guideWindows;  // PF_CustomEFlag_* of the registered custom interface
    // Adds the parameters from 14 up to "On"; the first refused one's error.
    PF_Err (*addParams)(PF_InData* in_data, PF_OutData* out_data);
    // Visibility and greying, the zone's included; may be null.
    PF_Err (*updateParams)(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]);
    // Runs first for every event; may be null.
    PF_Err (*eventFirst)(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                         PF_EventExtra* extra);
    // The effector's own guide, for draw events in the composition and layer windows after
    // the zone's; may be null.
    PF_Err (*drawGuide)(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_EventExtra* extra);
    // Arbitrary-data callbacks; null answers none.
    PF_Err (*arbitraryCallback)(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                PF_LayerDef* output, PF_ArbParamsExtra* extra);

    constexpr int guideBase() const { return onIndex + 2; }
    constexpr int paramCount() const { return onIndex + 6; }
};

PF_Err runEffectorCommand(const EffectorElement& element, PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                          PF_ParamDef* params[], PF_LayerDef* output, void* extra);

// The effectors close their groups collapsed, as they open them.
constexpr ParamRow collapsedEnd() {
    ParamRow row = groupEnd();
    row.flags = kTwirly;
    return row;
}

// Adds the zone group wrapped in its "Zone" group start (at zoneBase - 1) and end.
PF_Err addZoneGroup(PF_InData* in_data, int zoneBase);

}  // namespace Common
