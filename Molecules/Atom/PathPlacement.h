// Placing copies on a path given in layer pixels (a curve, a mask, text outlines) through the
// "Repeater Path Transform" group: T(q) = scale R(rotation) (q - anchor) + position, with every
// point downsampled per axis. The "Repeater Center" moves the whole row of copies by its distance
// from the layer's centre; the copies' scatter and transition offsets are not transformed.
#pragma once

#include "Atom/CopyBasics.h"
#include "Atom/LayoutMath.h"
#include "Atom/ParameterUnits.h"
#include "Atom/RepeaterLayout.h"
#include "Common/RenderParameters.h"
#include "orvane/path_point.h"
#include "orvane/vector.h"

namespace Common {

struct PathTransformParameters {
    Orvane::Vector2<double> anchorPoint;  // layer pixels
    Orvane::Vector2<double> position;     // layer pixels
    double scale = 0.0;                   // factor
    double rotation = 0.0;                // radians

    // "Repeater Path Anchor Point", "Repeater Path Position", "Repeater Path Scale", "Repeater
    // Path Rotation", in this order.
    int bind(int base, LayoutBinder& add);
};

class PathPlacement {
public:
    PathPlacement() = default;
    PathPlacement(const HostMath& math, const PathTransformParameters& transform, const Orvane::Vector2<double>& center,
                  const StaticParameters& sp);

    // P of a copy at path point q (layer pixels) with its folded offset (layer pixels).
    Orvane::Vector2<double> place(const Orvane::Vector2<double>& q, const Orvane::Vector2<double>& offset) const;

private:
    Orvane::Vector2<double> downsample_;
    Orvane::Vector2<double> anchor_;  // output pixels
    Turn turn_;
    double scale_ = 0.0;
    Orvane::Vector2<double> shift_;  // position plus centre minus layer centre, output pixels
};

// A copy's place and auto-rotation turn at a path point with direction (dx, dy): the host's
// atan2(dx, -dy), which turns the copy's upward direction onto the path. status is the look-up.
void placeOnPath(const HostMath& math, int status, const Orvane::PathPoint& point, LayoutCopy& copy);

// The 0-based slot of a "Repeater Path" or "Text Layer" popup value.
inline int slotIndex(int popupValue) { return popupValue - 1; }

// A layout that follows a path: it places copies through the path transform and, with "Auto
// Rotate", turns them to the path plus "Repeater Path Rotation".
class PathFollowingLayout : public RepeaterLayout, public CopyBasics {
public:
    double copyRotation(const LayoutRow& row, const LayoutCopy& copy, double scatterRotation) const final;
    Orvane::Vector2<double> position(const LayoutRow& row, const LayoutCopy& copy,
                                     const Orvane::Vector2<double>& offset) const final;

    PathTransformParameters pathTransform;
    double offsetX = 0.0;  // along the path: fraction of the copy count or of the length
    bool autoRotate = false;

protected:
    explicit PathFollowingLayout(const PF_InData* inData) : math_(inData) {}

    // "Delay(sec)", "Repeater Center" and the source's own parameters, then the path transform,
    // "Number X", "Delay X(sec)", "Offset X" and "Auto Rotate".
    template <typename BindSource>
    int bindAround(int base, LayoutBinder& add, BindSource bindSource) {
        int err = add(base + RepeaterGroup::kDelay, delay, {});
        if (err == 0) err = add(base + RepeaterGroup::kCenter, center, {});
        if (err == 0) err = bindSource();
        if (err == 0) err = pathTransform.bind(base, add);
        if (err == 0) err = add(base + RepeaterGroup::kNumberX, numberX, {});
        if (err == 0) err = add(base + RepeaterGroup::kDelayX, delayX, {});
        if (err == 0) err = add(base + RepeaterGroup::kOffsetX, offsetX, Units::percent);
        if (err == 0) err = add(base + RepeaterGroup::kAutoRotate, autoRotate, {});
        return err;
    }

    HostMath math_;
    PathPlacement placement_;
};

}  // namespace Common
