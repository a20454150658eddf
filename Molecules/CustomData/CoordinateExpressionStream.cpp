// Reading and writing the expression parameter of an effect through its stream.
#include <functional>

#include "CustomData/CoordinateExpressionData.h"
#include "CustomData/StoredExpression.h"
#include "aegp_stream_suite.h"

namespace Common::CoordinateExpressionData {

namespace {

using Orvane::HandleMemory;
using Orvane::LockedHandle;

// Fetches the parameter's value at the time, hands its handle to access and, when
// asked, writes the value back; the value and the stream are always disposed and
// the first error of the sequence wins.
PF_Err withStreamValue(int pluginId, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect, int paramIndex, short timeMode,
                       A_Time time, bool writeBack, const std::function<PF_Err(PF_Handle)>& access) {
    const AEGP_StreamSuite9* streams = suites.StreamSuite9();
    AEGP_StreamRefH stream = nullptr;
    PF_Err err = streams->AEGP_GetNewEffectStreamByIndex(pluginId, effect, paramIndex, &stream);
    if (!err) {
        AEGP_StreamValue2 value{};
        err = streams->AEGP_GetNewStreamValue(pluginId, stream, timeMode, &time, false, &value);
        if (!err) {
            // A value without a handle is not an expression parameter's.
            err = value.val.arbH ? access(value.val.arbH) : PF_Err_BAD_CALLBACK_PARAM;
            if (!err && writeBack) err = streams->AEGP_SetStreamValue(pluginId, stream, &value);
            const PF_Err disposeErr = streams->AEGP_DisposeStreamValue(&value);
            if (!err) err = disposeErr;
        }
    }
    if (stream) {
        const PF_Err disposeErr = streams->AEGP_DisposeStream(stream);
        if (!err) err = disposeErr;
    }
    return err;
}

A_Time currentTime(const PF_InData& in_data) { return {in_data.current_time, in_data.time_scale}; }

}  // namespace

PF_Err GetData(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect, int paramIndex,
               short timeMode, A_Time time, Data* data) {
    if (!data) return PF_Err_BAD_CALLBACK_PARAM;
    StoredExpression::write(data->text, sizeof data->text, std::string());
    const HandleMemory memory(in_data);
    return withStreamValue(pluginId, suites, effect, paramIndex, timeMode, time, false, [&](PF_Handle handle) {
        const LockedHandle locked(memory, handle);
        if (!locked.bytes()) return PF_Err_INTERNAL_STRUCT_DAMAGED;
        StoredExpression::write(data->text, sizeof data->text, StoredExpression::read(locked.bytes(), locked.size()));
        return PF_Err_NONE;
    });
}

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
    const std::string text = StoredExpression::read(data->text, sizeof data->text);
    return withStreamValue(pluginId, suites, effect, paramIndex, timeMode, time, true,
                           [&](PF_Handle handle) { return StoredExpression::write(memory, handle, text); });
}

PF_Err SetData(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect, int paramIndex,
               const Data* data) {
    if (!in_data) return PF_Err_BAD_CALLBACK_PARAM;
    return SetData(pluginId, in_data, suites, effect, paramIndex, AEGP_LTimeMode_LayerTime, currentTime(*in_data),
                   data);
}

}  // namespace Common::CoordinateExpressionData
