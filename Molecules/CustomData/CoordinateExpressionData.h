// The coordinate-expression parameter: an arbitrary-data parameter holding an
// expression text of at most 255 characters in a 256-byte handle, shown by a custom
// UI in the Effect Controls (dimmed when it does not parse) and edited in a script
// dialog on a click. The language itself is in CoordinateExpressionParser.h.
#pragma once

#include <string>

#include "AEGP_SuiteHandler.h"
#include "CustomData/CoordinateExpressionParser.h"
#include "pf_extras.h"

namespace Common::CoordinateExpressionData {

// A copy of the text, always NUL-terminated.
struct Data {
    char text[256];
};

// A new stored value holding the text (cut to 255 characters) in *handle; nothing
// without a destination. Returns 4 when no memory can be had (*handle is then null).
PF_Err NewDefaultData(PF_InData* in_data, PF_OutData* out_data, void* refcon, PF_ArbitraryH* handle,
                      const std::string& text);

// The arbitrary-data callbacks of the parameter with this identifier; callbacks for
// other parameters are left alone. Texts never interpolate: the left keyframe's
// holds. Returns 4 when a new value cannot be allocated.
PF_Err HandleData(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                  PF_ArbParamsExtra* extra, int paramId);

// The text of an effect's parameter, through the Stream suite. The short forms read
// at the command's current time in layer time.
PF_Err GetData(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect, int paramIndex,
               short timeMode, A_Time time, Data* data);
PF_Err GetData(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect, int paramIndex,
               Data* data);
PF_Err SetData(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect, int paramIndex,
               short timeMode, A_Time time, const Data* data);
PF_Err SetData(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect, int paramIndex,
               const Data* data);

// The parameter's custom UI in the Effect Controls: draws the text, opens the
// dialog on a click and sets the cursor over the text.
PF_Err HandleEvent(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                   PF_EventExtra* extra, int paramIndex);

}  // namespace Common::CoordinateExpressionData
