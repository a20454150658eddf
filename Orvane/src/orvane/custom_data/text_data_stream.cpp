// Reading and writing the UTF-16 text parameter of an effect through its stream.
#include "aegp_stream_suite.h"
#include "orvane/custom_data/arbitrary_stream.h"
#include "orvane/custom_data/text_data_utf16.h"
#include "stored_text.h"

namespace Orvane {

using ArbitraryStream::currentTime;
using ArbitraryStream::withValue;

PF_Err TextDataUTF16::GetData(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect,
                              int paramIndex, short timeMode, A_Time time, Data* data) {
    if (!data) return PF_Err_BAD_CALLBACK_PARAM;
    // The output is cleared first, so a failed read leaves empty text rather than stale units.
    StoredText::write(data->units, sizeof data->units, UTF16String());
    const HandleMemory memory(in_data);
    return withValue(pluginId, suites, effect, paramIndex, timeMode, time, false, [&](PF_Handle handle) {
        const LockedHandle locked(memory, handle);
        // A value handle that cannot be locked is reported as damaged data.
        if (!locked.bytes()) return PF_Err_INTERNAL_STRUCT_DAMAGED;
        // The text is read and then rewritten, so the copy is bounded by both the handle size and
        // the Data buffer and ends zero-filled.
        StoredText::write(data->units, sizeof data->units, StoredText::read(locked.bytes(), locked.size()));
        return PF_Err_NONE;
    });
}

PF_Err TextDataUTF16::GetData(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect,
                              int paramIndex, Data* data) {
    if (!in_data) return PF_Err_BAD_CALLBACK_PARAM;
    // The short form reads in layer time at the current time, which is why in_data must not be
    // null.
    return GetData(pluginId, in_data, suites, effect, paramIndex, AEGP_LTimeMode_LayerTime, currentTime(*in_data),
                   data);
}

PF_Err TextDataUTF16::SetData(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect,
                              int paramIndex, short timeMode, A_Time time, const Data* data) {
    if (!data) return PF_Err_BAD_CALLBACK_PARAM;
    const HandleMemory memory(in_data);
    // The text is decoded once, before withValue, so the callback only writes it into the value
    // handle.
    const UTF16String text = data->text();
    return withValue(pluginId, suites, effect, paramIndex, timeMode, time, true,
                           [&](PF_Handle handle) { return StoredText::write(memory, handle, text); });
}

PF_Err TextDataUTF16::SetData(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect,
                              int paramIndex, const Data* data) {
    if (!in_data) return PF_Err_BAD_CALLBACK_PARAM;
    // Like the short GetData, this writes at the current layer time.
    return SetData(pluginId, in_data, suites, effect, paramIndex, AEGP_LTimeMode_LayerTime, currentTime(*in_data),
                   data);
}

}  // namespace Orvane
