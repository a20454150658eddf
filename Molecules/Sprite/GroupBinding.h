// Binding the members that the Molecule Repeater group and the exploder block share: the
// frame and transform of the group head, the colour transition and the scatter amounts.
// owner.addStream<T>(list, index, target, converter) is the element's own binding of one
// parameter; nothing more is bound once err is set.
#pragma once

#include <type_traits>

#include "Atom/ParameterUnits.h"
#include "Atom/RepeaterColor.h"
#include "Sprite/GroupHead.h"
#include "Sprite/SpriteRepeaterScatter.h"
#include "StreamBinding.h"
#include "orvane/vector.h"

namespace Common {

// The owner's binding of one parameter, skipped once err is set.
template <typename Owner>
auto bindingOf(Owner& owner, int& err) {
    return [&owner, &err](StreamList& list, int index, auto& target, auto convert) {
        using V = std::remove_reference_t<decltype(target)>;
        if (!err) err = owner.template addStream<V>(list, index, target, convert);
    };
}

// The members behind the group head, all into one list.
struct GroupFrame {
    Orvane::Vector3<double>& axes;  // radians
    bool& axisAutoOrient;
    Orvane::Vector2<double>& anchorPoint;
    double& anchorPointZ;
    Orvane::Vector2<double>& position;
    double& positionZ;
    double& scale;  // fraction
    Orvane::Vector3<double>& rotation;  // radians
};

template <typename Owner>
void bindGroupFrame(Owner& owner, int& err, StreamList& list, int base, const GroupFrame& f) {
    using namespace GroupHead;
    const auto bind = bindingOf(owner, err);
    const auto none = nullptr;
    bind(list, base + kXAxis, f.axes.x, Units::radians);
    bind(list, base + kYAxis, f.axes.y, Units::radians);
    bind(list, base + kZAxis, f.axes.z, Units::radians);
    bind(list, base + kAxisAutoOrient, f.axisAutoOrient, none);
    bind(list, base + kAnchorPoint, f.anchorPoint, none);
    bind(list, base + kAnchorPointZ, f.anchorPointZ, none);
    bind(list, base + kPosition, f.position, none);
    bind(list, base + kPositionZ, f.positionZ, none);
    bind(list, base + kScale, f.scale, Units::percent);
    bind(list, base + kXRotation, f.rotation.x, Units::radians);
    bind(list, base + kYRotation, f.rotation.y, Units::radians);
    bind(list, base + kZRotation, f.rotation.z, Units::radians);
}

// "Color Transition Mode" at first, then its Per, Seed, In Point, Duration (into main),
// Color and Opacity (into colors, sampled per instance).
template <typename Owner>
void bindColorTransition(Owner& owner, int& err, StreamList& main, StreamList& colors, int first, ColorTransition& c) {
    const auto bind = bindingOf(owner, err);
    const auto none = nullptr;
    bind(main, first, c.mode, none);
    bind(main, first + 1, c.per, none);
    bind(main, first + 2, c.seed, none);
    bind(main, first + 3, c.inPoint, none);
    bind(main, first + 4, c.duration, none);
    bind(colors, first + 5, c.color, none);
    bind(colors, first + 6, c.opacity, Units::percentFloat);
}

// The amounts from "Scatter Stretch" at first to "Seed for Scatter"; the orientations only
// when asked for.
template <typename Owner>
void bindScatterSettings(Owner& owner, int& err, StreamList& list, int first, SpriteScatterSettings& s,
                         bool orientations) {
    const auto bind = bindingOf(owner, err);
    const auto none = nullptr;
    bind(list, first, s.stretch, Units::percent);
    bind(list, first + 1, s.x, none);
    bind(list, first + 2, s.y, none);
    bind(list, first + 3, s.z, none);
    bind(list, first + 4, s.scale, Units::percent);
    bind(list, first + 5, s.graphicScalingOnly, none);
    bind(list, first + 6, s.rotation, Units::radians);
    if (orientations) {
        bind(list, first + 8, s.orientationX, Units::radians);
        bind(list, first + 9, s.orientationY, Units::radians);
        bind(list, first + 10, s.orientationZ, Units::radians);
    }
    bind(list, first + 12, s.opacity, Units::percent);
    bind(list, first + 13, s.hue, none);
    bind(list, first + 14, s.lightness, Units::percent);
    bind(list, first + 15, s.saturation, Units::percent);
    bind(list, first + 16, s.seed, none);
    bind(list, first + 17, s.seedForScatter, none);
}

}  // namespace Common
