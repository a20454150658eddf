// Basic scalar and record types shared by every host-interface header.
#pragma once

#include <cstdint>

typedef int32_t A_long;
typedef uint32_t A_u_long;
typedef int16_t A_short;
typedef uint16_t A_u_short;
typedef char A_char;
typedef uint8_t A_u_char;
typedef uint8_t A_Boolean;
typedef double A_FpLong;
typedef float A_FpShort;
typedef int32_t A_Err;
typedef uint16_t A_UTF16Char;
typedef uint64_t A_HandleSize;

// A time value: value / scale seconds.
struct A_Time {
    A_long value;
    A_u_long scale;
};

struct A_Ratio {
    A_long num;
    A_u_long den;
};

struct A_FloatPoint {
    A_FpLong x, y;
};

struct A_FloatPoint3 {
    A_FpLong x, y, z;
};

struct A_Matrix4 {
    A_FpLong mat[4][4];
};

typedef int32_t PF_Err;
typedef int32_t PF_Fixed;  // 16.16 fixed point
typedef uint8_t PF_Boolean;
typedef float PF_FpShort;
typedef double PF_FpLong;
typedef void** PF_Handle;
typedef struct PF_ProgressInfo* PF_ProgPtr;  // the effect reference, opaque

// Integer rectangle: right and bottom exclusive.
struct PF_LRect {
    A_long left, top, right, bottom;
};
typedef PF_LRect PF_Rect;

struct PF_Point {
    A_long h, v;
};

struct PF_FixedPoint {
    PF_Fixed x, y;
};

struct PF_FloatPoint {
    PF_FpLong x, y;
};

struct PF_RationalScale {
    A_long num;
    A_u_long den;
};

struct PF_SpecVersion {
    A_short major;
    A_short minor;
};

inline constexpr PF_Fixed PF_FIXED_ONE = 0x10000;
