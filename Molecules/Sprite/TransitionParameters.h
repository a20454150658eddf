// The values of one transition group of a repeater or exploder, sampled per instance at its
// place in the batch, and how they fold into the instance's scatter value.
#pragma once

#include "Atom/ParameterUnits.h"
#include "Sprite/SpriteRepeaterScatter.h"
#include "orvane/color.h"
#include "orvane/vector.h"

namespace Common {

struct TransitionParameters {
    double stretch = 0.0;              // factor on the molecule durations
    Orvane::Vector2<double> position;  // offset from the layer centre
    double positionZ = 0.0;
    double scale = 0.0;
    bool graphicScalingOnly = false;
    double rotation = 0.0;  // radians
    double opacity = 0.0;
    Orvane::Color<float> hls;  // red: hue offset (degrees), green/blue: lightness/saturation factors
};

// A group's offsets add to the instance's scatter value and its factors multiply in; its
// scale reaches the geometry only without "Graphic Scaling Only".
inline void foldTransition(SpriteScatterValue& v, const TransitionParameters& t) {
    v.stretch *= t.stretch;
    v.x += t.position.x;
    v.y += t.position.y;
    v.z += t.positionZ;
    v.graphicScale *= t.scale;
    if (!t.graphicScalingOnly) v.scale *= t.scale;
    v.rotation += t.rotation;
    v.opacity *= t.opacity;
    v.hls.red += t.hls.red;
    v.hls.green *= t.hls.green;
    v.hls.blue *= t.hls.blue;
}

// Binds a group's values with bind(member offset, target, converter), in member order; the
// position becomes an offset from the layer centre.
template <typename Bind>
void bindTransitionValues(Bind&& bind, Orvane::Vector2<double> centre, TransitionParameters& v) {
    namespace T = SpriteRepeaterGroup::Transition;
    const auto none = nullptr;
    bind(T::kStretch, v.stretch, Units::percent);
    bind(T::kPosition, v.position, [centre](Orvane::Vector2<double> p) { return p - centre; });
    bind(T::kPositionZ, v.positionZ, none);
    bind(T::kScale, v.scale, Units::percent);
    bind(T::kGraphicScalingOnly, v.graphicScalingOnly, none);
    bind(T::kRotation, v.rotation, Units::radians);
    bind(T::kOpacity, v.opacity, Units::percent);
    bind(T::kHue, v.hls.red, none);
    bind(T::kLightness, v.hls.green, Units::percentFloat);
    bind(T::kSaturation, v.hls.blue, Units::percentFloat);
}

}  // namespace Common
