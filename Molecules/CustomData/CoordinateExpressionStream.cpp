// Reading and writing the expression parameter of an effect through its stream.
#include "CustomData/CoordinateExpressionData.h"
#include "CustomData/StoredExpression.h"
#include "aegp_stream_suite.h"
#include "orvane/custom_data/arbitrary_stream.h"

namespace Common::CoordinateExpressionData {

namespace {

using Orvane::HandleMemory;
using Orvane::LockedHandle;
using Orvane::ArbitraryStream::currentTime;
using Orvane::ArbitraryStream::withValue;

}  // namespace

// The buffer is emptied before the stream is read. If the lambda never runs or the lock fails,
// data->text holds an empty text rather than whatever it held before.
PF_Err GetData(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect, int paramIndex,
               short timeMode, A_Time time, Data* data) {
    if (!data) return PF_Err_BAD_CALLBACK_PARAM;
    StoredExpression::write(data->text, sizeof data->text, std::string());
    const HandleMemory memory(in_data);
    return withValue(pluginId, suites, effect, paramIndex, timeMode, time, false, [&](PF_Handle handle) {
        const LockedHandle locked(memory, handle);
        // A handle that cannot be locked is reported as damaged, and the text stays empty.
        if (!locked.bytes()) return PF_Err_INTERNAL_STRUCT_DAMAGED;
        // read stops at the first NUL and at kMaxLength. write then cuts the text to what fits in
        // data->text before its terminator and zeroes the rest.
        StoredExpression::write(data->text, sizeof data->text, StoredExpression::read(locked.bytes(), locked.size()));
        return PF_Err_NONE;
    });
}

// Reads at the host's current time in layer-time mode. in_data is checked here because currentTime
// dereferences it.
PF_Err GetData(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect, int paramIndex,
               Data* data) {
    if (!in_data) return PF_Err_BAD_CALLBACK_PARAM;
    return GetData(pluginId, in_data, suites, effect, paramIndex, AEGP_LTimeMode_LayerTime, currentTime(*in_data),
                   data);
}

PF_Err SetData(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect, int paramIndex,
               short timeMode, A_Time time, const Data* data) {
    if (!data) return PF_Err_BAD_CALLBACK_PARAM;
    const HandleMemory memory(in_data);
    // The text is copied out of data before withValue runs, reading only up to the first NUL
    // within the buffer's size, so an unterminated buffer is never read past its end.
    const std::string text = StoredExpression::read(data->text, sizeof data->text);
    return withValue(pluginId, suites, effect, paramIndex, timeMode, time, true,
                           [&](PF_Handle handle) { return StoredExpression::write(memory, handle, text); });
}

PF_Err SetData(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect, int paramIndex,
               const Data* data) {
    // Writes with the same defaults as the reading form: layer time at the current time.
    if (!in_data) return PF_Err_BAD_CALLBACK_PARAM;
    return SetData(pluginId, in_data, suites, effect, paramIndex, AEGP_LTimeMode_LayerTime, currentTime(*in_data),
                   data);
}

}  // namespace Common::CoordinateExpressionData
