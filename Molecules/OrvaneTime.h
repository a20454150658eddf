// The process-wide time sampling of element streams, and the conversions between a time in
// seconds and the host time element streams ask for.
#pragma once

#include <boost/rational.hpp>

#include "host_types.h"

namespace Common {
namespace Time {

inline constexpr double kDefaultTimeResolution = 1.0 / 30.0;
// Element streams ask the host at whole 1/50000 s.
inline constexpr int kTimeQuantum = 50000;

// Spacing of the sample grid in finite mode, in seconds. Set by the Molecules effect's
// application object for one command and restored to the default when it ends.
extern double TIME_RESOLUTION;
// true: every requested time is read directly; false: values are blended between grid samples.
extern bool INFINITE_TIME_RESOLUTION;

// Finite mode needs a usable grid: with a zero, negative, infinite or NaN resolution
// streams sample like infinite resolution instead of dividing by it.
bool gridUsable();

// int(v * 50000) truncated toward zero, clamped to +-(2^31 - 1) (values beyond about
// 11.9 hours of seconds); NaN gives 0. Bake layers count in other steps per second.
int quantise(double v, int stepsPerSecond = kTimeQuantum);
// quantise(v, stepsPerSecond) / stepsPerSecond, reduced.
boost::rational<int> toRational(double v, int stepsPerSecond = kTimeQuantum);
// The host time of a time in seconds: toRational as value / scale.
A_Time toHostTime(double seconds, int stepsPerSecond = kTimeQuantum);
// A host time in seconds; 0 without a scale.
inline double secondsOf(const A_Time& t) { return t.scale ? double(t.value) / double(t.scale) : 0.0; }

}  // namespace Time
}  // namespace Common
