// Access to the stored value of an effect's arbitrary-data parameter through the
// Stream suite, with every host object given back whichever way the access ends.
#pragma once

#include <functional>

#include "AEGP_SuiteHandler.h"
#include "pf_effect.h"

namespace Orvane::ArbitraryStream {

// Fetches the parameter's value at the time, hands its handle to access and, when
// asked, writes the value back; the value and the stream are always disposed and
// the first error of the sequence wins. A value without a handle is not an
// arbitrary-data parameter's: PF_Err_BAD_CALLBACK_PARAM.
PF_Err withValue(int pluginId, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect, int paramIndex, short timeMode,
                 A_Time time, bool writeBack, const std::function<PF_Err(PF_Handle)>& access);

// The command's current time, in layer time units.
A_Time currentTime(const PF_InData& in_data);

// Hands the effect that runs the command to access and disposes it; the first error
// wins. The Stream suite is acquired before the effect is taken, so a refused suite
// leaks nothing.
PF_Err withCommandEffect(int pluginId, const PF_InData& in_data, AEGP_SuiteHandler& suites,
                         const std::function<PF_Err(AEGP_EffectRefH)>& access);

}  // namespace Orvane::ArbitraryStream
