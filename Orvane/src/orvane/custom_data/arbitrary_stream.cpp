/*
 * Lets a callback work on an effect's arbitrary-data parameter: withCommandEffect gets an effect
 * reference for the effect behind in_data and passes it on, and withValue opens that effect's
 * stream by parameter index, reads its value at a time, hands the arbitrary handle to the callback
 * and can write the value back. Every host object acquired is disposed of whatever happened, and
 * the first error is the one returned.
 */
#include "orvane/custom_data/arbitrary_stream.h"

#include "aegp_effect_suites.h"
#include "aegp_pf_interface_suite.h"
#include "aegp_stream_suite.h"

namespace Orvane::ArbitraryStream {

PF_Err withValue(int pluginId, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect, int paramIndex, short timeMode,
                 A_Time time, bool writeBack, const std::function<PF_Err(PF_Handle)>& access) {
    const AEGP_StreamSuite9* streams = suites.StreamSuite9();
    AEGP_StreamRefH stream = nullptr;
    PF_Err err = streams->AEGP_GetNewEffectStreamByIndex(pluginId, effect, paramIndex, &stream);
    if (!err) {
        AEGP_StreamValue2 value{};
        err = streams->AEGP_GetNewStreamValue(pluginId, stream, timeMode, &time, false, &value);
        if (!err) {
            // A null arbitrary handle becomes PF_Err_BAD_CALLBACK_PARAM without calling access;
            // the value is still disposed of below.
            err = value.val.arbH ? access(value.val.arbH) : PF_Err_BAD_CALLBACK_PARAM;
            // The value is written back only when the callback succeeded, so a failed edit never
            // reaches the stream.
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

// For example, current_time 48 at time_scale 24 is the time 2 seconds.
A_Time currentTime(const PF_InData& in_data) { return {in_data.current_time, in_data.time_scale}; }

PF_Err withCommandEffect(int pluginId, const PF_InData& in_data, AEGP_SuiteHandler& suites,
                         const std::function<PF_Err(AEGP_EffectRefH)>& access) {
    const AEGP_PFInterfaceSuite1* pfInterface = suites.PFInterfaceSuite1();
    const AEGP_EffectSuite2* effects = suites.EffectSuite2();
    suites.StreamSuite9();

    AEGP_EffectRefH effect = nullptr;
    PF_Err err = pfInterface->AEGP_GetNewEffectForEffect(pluginId, in_data.effect_ref, &effect);
    if (!err) err = access(effect);
    if (effect) {
        const PF_Err disposeErr = effects->AEGP_DisposeEffect(effect);
        if (!err) err = disposeErr;
    }
    return err;
}

}  // namespace Orvane::ArbitraryStream
