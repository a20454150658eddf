// The "Motion" group that the emitting generators (Exploder, Transporter) carry: a move, scale,
// turn and tint of each sprite along its life, read at Motion in point + progress x Motion
// duration. Its 17 parameters, from "Motion In Point(sec)" at first:
//   +0 In Point, +1 Duration, +2 Position, +3 Position Z, +4 Scale, +5 Rotation,
//   +7..+9 Orientation X, Y, Z (inside "Motion Orientations"), +11 Opacity, +12 Color,
//   +13 Color Opacity, +14 Hue, +15 Lightness, +16 Saturation.
#pragma once

#include "Sprite/GroupBinding.h"
#include "orvane/color.h"
#include "orvane/vector.h"

namespace Common {

struct MotionValues {
    double inPoint = 0.0, duration = 0.0;  // seconds
    Orvane::Vector2<double> position;      // layer pixels
    double positionZ = 0.0;
    double scale = 0.0;
    double rotation = 0.0;                // radians
    Orvane::Vector3<double> orientation;  // radians
    double opacity = 0.0;
    Orvane::Color<float> color;  // its alpha is not read
    float colorOpacity = 0.0f;
    float hue = 0.0f, lightness = 0.0f, saturation = 0.0f;

    Orvane::Vector3<double> place() const { return {position.x, position.y, positionZ}; }
    // The colour with the group's opacity as its amount.
    Orvane::Color<float> tint() const { return {colorOpacity, color.red, color.green, color.blue}; }
};

// The in point and duration into timing, the rest into values.
template <typename Owner>
void bindMotion(Owner& owner, int& err, StreamList& timing, StreamList& values, int first, MotionValues& m) {
    const auto bind = bindingOf(owner, err);
    const auto none = nullptr;
    bind(timing, first, m.inPoint, none);
    bind(timing, first + 1, m.duration, none);
    bind(values, first + 2, m.position, none);
    bind(values, first + 3, m.positionZ, none);
    bind(values, first + 4, m.scale, Units::percent);
    bind(values, first + 5, m.rotation, Units::radians);
    bind(values, first + 7, m.orientation.x, Units::radians);
    bind(values, first + 8, m.orientation.y, Units::radians);
    bind(values, first + 9, m.orientation.z, Units::radians);
    bind(values, first + 11, m.opacity, Units::percent);
    bind(values, first + 12, m.color, none);
    bind(values, first + 13, m.colorOpacity, Units::percentFloat);
    bind(values, first + 14, m.hue, none);
    bind(values, first + 15, m.lightness, Units::percentFloat);
    bind(values, first + 16, m.saturation, Units::percentFloat);
}

}  // namespace Common
