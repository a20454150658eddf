// The UTF-16 text parameter: an arbitrary-data parameter holding a text of at most
// 511 units in a 1024-byte handle, shown by a custom UI in the Effect Controls and
// edited in a script dialog on a click.
#pragma once

#include "AEGP_SuiteHandler.h"
#include "orvane/string.h"
#include "pf_extras.h"

namespace Orvane {

class TextDataUTF16 {
public:
    // A copy of the text: units up to a zero unit (always present).
    struct Data {
        unsigned short units[512];

        UTF16String text() const;
    };

    // A new stored value holding the default text (cut to 511 units) in *handle.
    // Returns 4 when no memory can be had (*handle is then null).
    static PF_Err NewDefaultData(PF_InData* in_data, PF_OutData* out_data, void* ignored, PF_Handle* handle,
                                 const UTF16String& defaultText);

    // The arbitrary-data callbacks of the parameter with this identifier; callbacks for
    // other parameters are left alone. Returns 4 when a new value cannot be allocated.
    static PF_Err HandleData(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                             PF_ArbParamsExtra* extra, int paramId);

    // The text of an effect's parameter, through the Stream suite. The short forms
    // read at the command's current time in layer time.
    static PF_Err GetData(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect,
                          int paramIndex, short timeMode, A_Time time, Data* data);
    static PF_Err GetData(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect,
                          int paramIndex, Data* data);
    static PF_Err SetData(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect,
                          int paramIndex, short timeMode, A_Time time, const Data* data);
    static PF_Err SetData(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect,
                          int paramIndex, const Data* data);

    // The parameter's custom UI in the Effect Controls: draws the text, opens the
    // dialog on a click and sets the cursor over the text. An invalid UTF-8 reply of
    // the dialog throws std::logic_error after every host resource is given back; the
    // entry point's exception barrier turns it into an error code.
    static PF_Err HandleEvent(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                              PF_LayerDef* output, PF_EventExtra* extra, int paramIndex);
};

}  // namespace Orvane
