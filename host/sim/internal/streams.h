// Values of AEGP streams: where a stream reference keeps its value and state, how a
// time in layer or composition time becomes layer seconds, and the conversions
// between the project's doubles and AEGP_StreamVal2.
//
// Delivered kinds: layer parameters the raw 32-bit layer identifier (0 for none);
// sliders, popups, checkboxes, angles, paths and one-component properties one_d;
// points two_d (pixels); 3-D points and position-like properties three_d; colours
// color (0..1); arbitrary data arbH, a byte copy of the value handle that disposing
// the value (before its stream) frees (sim/arbitrary_data.h). Groups and parameters
// without data have no value (A_Err_PARAMETER).
#pragma once

#include <string_view>
#include <vector>

#include "host_api.h"
#include "sim/project_services.h"

namespace Sim {

class Host;

enum class ValueKind { None, OneD, TwoD, ThreeD, Color, LayerId, MaskId, Arbitrary };

// False when the reference's effect is no longer on its layer.
bool streamAlive(const StreamRef& ref);
ValueKind valueKind(const StreamRef& ref);
// Null for groups without a state of their own.
StreamState* streamState(const StreamRef& ref);
// Null for streams without a value.
ParamValue* streamValue(const StreamRef& ref);
bool streamInterpolates(const StreamRef& ref);
// False for a parameter that cannot vary over time: it takes no keyframe and never varies.
bool streamCanVary(const StreamRef& ref);

// Layer seconds of a time; A_Err_PARAMETER for a zero scale or an unknown mode.
A_Err layerSeconds(const StreamRef& ref, AEGP_LTimeMode mode, const A_Time& time, double* seconds);
// A layer-seconds time in the mode, at the composition's time scale (rounded).
A_Time hostTime(const StreamRef& ref, AEGP_LTimeMode mode, double seconds);
// A count of 1 / scale seconds, rounded half away from zero and clamped to A_long (NaN: 0).
A_Time timeOfTicks(double ticks, A_u_long scale);
// Between the composition's clock and the layer's (its in point and time stretch), in
// the time's own scale, which must not be 0.
A_Time toLayerTime(const Layer& layer, const A_Time& compTime);
A_Time toCompTime(const Layer& layer, const A_Time& layerTime);

// The stream's value at layer seconds.
A_Err readValue(const StreamRef& ref, double seconds, AEGP_StreamVal2* value);
// The project's components of a value; A_Err_PARAMETER for a layer identifier that
// names no layer of the composition.
A_Err componentsOf(const StreamRef& ref, const AEGP_StreamVal2& value, std::vector<double>* components);

// Counts the call under its name and gives the error injected for it, if any.
A_Err injected(Host& host, std::string_view call);
// The active host into *host, then A_Err_PARAMETER when the call's required
// arguments are missing, else the injected error.
A_Err startCall(Host** host, std::string_view call, bool argumentsPresent);
// The live reference behind a handle, or null (also when its effect left its layer).
StreamRef* liveStream(Host& host, AEGP_StreamRefH h);
void complain(Host& host, const std::string& message);

}  // namespace Sim
