// Conversions between the value types of streams and the host's stream value.
// bool truncates the one-dimensional double toward zero (0.7 is false) and writes
// 1.0 or 0.0; int is the raw 32 bits at the start of the value (layer and mask
// identifiers); the other types copy their doubles.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "aegp_stream_suite.h"

namespace Orvane {

template <typename T>
struct StreamValueTraits;

template <>
struct StreamValueTraits<bool> {
    // Truncation toward zero is non-zero exactly when the magnitude is at least 1;
    // said so, huge values need no integer conversion. NaN reads as false.
    static bool read(const AEGP_StreamVal2& v) { return std::fabs(v.one_d) >= 1.0; }
    static void write(bool value, AEGP_StreamVal2& v) { v.one_d = value ? 1.0 : 0.0; }
};

template <>
struct StreamValueTraits<int> {
    static int read(const AEGP_StreamVal2& v) {
        int32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    }
    static void write(int value, AEGP_StreamVal2& v) {
        const int32_t bits = value;
        std::memcpy(&v, &bits, sizeof bits);
    }
};

template <>
struct StreamValueTraits<double> {
    static double read(const AEGP_StreamVal2& v) { return v.one_d; }
    static void write(double value, AEGP_StreamVal2& v) { v.one_d = value; }
};

template <>
struct StreamValueTraits<AEGP_TwoDVal> {
    static AEGP_TwoDVal read(const AEGP_StreamVal2& v) { return v.two_d; }
    static void write(const AEGP_TwoDVal& value, AEGP_StreamVal2& v) { v.two_d = value; }
};

template <>
struct StreamValueTraits<AEGP_ThreeDVal> {
    static AEGP_ThreeDVal read(const AEGP_StreamVal2& v) { return v.three_d; }
    static void write(const AEGP_ThreeDVal& value, AEGP_StreamVal2& v) { v.three_d = value; }
};

template <>
struct StreamValueTraits<AEGP_ColorVal> {
    static AEGP_ColorVal read(const AEGP_StreamVal2& v) { return v.color; }
    static void write(const AEGP_ColorVal& value, AEGP_StreamVal2& v) { v.color = value; }
};

// The keyframers' reading of a host value: as the stream reads it, except that a
// bool is "not 0.0" (0.5 is true).
template <typename T>
T keyframeValueOf(const AEGP_StreamVal2& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v.one_d != 0.0;
    } else {
        return StreamValueTraits<T>::read(v);
    }
}

}  // namespace Orvane
