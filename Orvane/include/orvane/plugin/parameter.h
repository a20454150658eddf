// Parameter definitions: one static table describes an effect's parameters, adds
// them to the host at parameter setup and reads their values for a render.
#pragma once

#include <cstdint>

#include "pf_effect.h"

namespace Orvane::Plugin {

// How a parameter's value is read from the host and stored.
enum ParameterKind : int32_t {
    kKindNone = 0,      // layers, topics and other parameters without a value
    kKindInteger = 1,   // integer sliders and mask paths
    kKindCheckbox = 2,  // bool
    kKindPopup = 3,     // 1-based item
    kKindFloat = 4,     // double
    kKindAngle = 5,     // double, degrees
    kKindPoint = 6,     // two doubles
    kKindPoint3D = 7,   // three doubles
    kKindColor = 8,     // three floats, 0..1
};

// One value, read by kind from the start of the record.
union ParameterUnionValue {
    struct Point {
        double x, y;
    };
    struct Point3D {
        double x, y, z;
    };
    struct Rgb {
        float red, green, blue;
    };

    int32_t integer;
    bool boolean;
    double real;
    Point point;
    Point3D point3D;
    Rgb color;

    static ParameterUnionValue fromInteger(int32_t v) {
        ParameterUnionValue u{};
        u.integer = v;
        return u;
    }
    static ParameterUnionValue fromBool(bool v) {
        ParameterUnionValue u{};
        u.boolean = v;
        return u;
    }
    static ParameterUnionValue fromDouble(double v) {
        ParameterUnionValue u{};
        u.real = v;
        return u;
    }
    static ParameterUnionValue fromPoint(double x, double y) {
        ParameterUnionValue u{};
        u.point = {x, y};
        return u;
    }
    static ParameterUnionValue fromPoint3D(double x, double y, double z) {
        ParameterUnionValue u{};
        u.point3D = {x, y, z};
        return u;
    }
    static ParameterUnionValue fromColor(float red, float green, float blue) {
        ParameterUnionValue u{};
        u.color = {red, green, blue};
        return u;
    }
};
static_assert(sizeof(ParameterUnionValue) == 24, "stored in global data: the layout is fixed");

// The static description of one parameter. For a popup the valid maximum holds the
// number of items. Kept in host handles, so it stays trivially copyable.
struct ParameterDef {
    char name[32];  // at most 31 characters
    int32_t kind;   // ParameterKind
    int32_t index;  // position in the parameter list and identifier in saved projects
    ParameterUnionValue defaultValue;
    ParameterUnionValue validMin;
    ParameterUnionValue validMax;
    ParameterUnionValue sliderMin;
    ParameterUnionValue sliderMax;
};

// One value taken from the host for a command.
struct ParameterValue {
    int32_t index;
    int32_t kind;
    ParameterUnionValue value;
};

// Each add function sets the host type, the name (cut to 31 characters), the
// identifier (= the definition's index) and the type's value fields in `def`, which
// the caller has cleared and given its flags, and appends it to the parameter list.
PF_Err addTopic(PF_InData* in_data, PF_ParamDef& def, int id, const char* name);
PF_Err addTopicEnd(PF_InData* in_data, PF_ParamDef& def, int id);
PF_Err addLayer(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param);
PF_Err addSlider(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param);
// Degrees to 16.16, truncated toward zero (saturated at the fixed-point range).
PF_Err addAngle(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param);
PF_Err addCheckbox(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param, const char* comment);
PF_Err addColor(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param);
// Whole pixels: each coordinate is truncated to an integer before the shift to 16.16.
PF_Err addPoint(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param, bool restrictBounds);
PF_Err addPoint3D(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param);
// Items separated by '|'; choices and default are the low 16 bits of the definition's.
PF_Err addPopup(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param, const char* items);
// The value stays a double; the default and the ranges are stored as floats.
PF_Err addFloat(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param, int precision);
PF_Err addPercent(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param, int precision);
PF_Err addPath(PF_InData* in_data, PF_ParamDef& def, const ParameterDef& param);

// Converts parameters the host has already checked out for the command (the
// parameter array, addressed by each definition's index). Always returns 0.
PF_Err copyParams(PF_ParamDef* params[], const ParameterDef* defs, int count, ParameterValue* values);

// Checks out (and back in) each parameter with a value at the command's time. After
// the first error nothing more is checked out and later values stay untouched.
PF_Err checkoutParams(PF_InData* in_data, const ParameterDef* defs, int count, ParameterUnionValue* values);

}  // namespace Orvane::Plugin
