/*
 * Implements the "Repeater Path Transform" for layouts that follow a path. bind reads anchor,
 * position, scale and rotation in that order. The PathPlacement constructor folds them, the
 * downsample and the centre into an anchor, a turn, a scale and a shift, so place only needs one
 * subtraction, a turn, a scale and two additions. placeOnPath stores a looked-up point and its
 * direction angle on a copy. PathFollowingLayout uses both, with a placement_ its derived layout
 * builds in prepare.
 */
#include "Atom/PathPlacement.h"

#include "Atom/ParameterUnits.h"
#include "Atom/RepeaterParams.h"

namespace Common {

using namespace RepeaterGroup;

// The four rows follow the "Path Transform" topic at +1 … +4. Scale 100 becomes 1, and rotation
// becomes radians.
int PathTransformParameters::bind(int base, LayoutBinder& add) {
    int err = add(base + kPathTransform + 1, anchorPoint, {});
    if (err == 0) err = add(base + kPathTransform + 2, position, {});
    if (err == 0) err = add(base + kPathTransform + 3, scale, Units::percent);
    if (err == 0) err = add(base + kPathTransform + 4, rotation, Units::radians);
    return err;
}

// The position and centre are downsampled, and the already downsampled layer centre is taken off.
// For example, at half resolution with position (960,540), centre (960,540) and layer centre
// (480,270), the shift is (480,270).
PathPlacement::PathPlacement(const HostMath& math, const PathTransformParameters& transform,
                             const Orvane::Vector2<double>& center, const StaticParameters& sp)
    : downsample_(sp.downsample),
      anchor_(Orvane::multiplyComponents(transform.anchorPoint, sp.downsample)),
      turn_(turnOf(math, transform.rotation)),
      scale_(transform.scale),
      shift_(Orvane::multiplyComponents(transform.position, sp.downsample) - sp.downsampledCentre +
             Orvane::multiplyComponents(center, sp.downsample)) {}

Orvane::Vector2<double> PathPlacement::place(const Orvane::Vector2<double>& q,
                                             const Orvane::Vector2<double>& offset) const {
    // The path point is downsampled, moved so the anchor is at the origin, turned, then scaled.
    // The shift and the downsampled offset are added untransformed.
    const Orvane::Vector2<double> transformed = scale_ * turn_(Orvane::multiplyComponents(q, downsample_) - anchor_);
    return transformed + shift_ + Orvane::multiplyComponents(offset, downsample_);
}

void placeOnPath(const HostMath& math, int status, const Orvane::PathPoint& point, LayoutCopy& copy) {
    copy.status = status;
    copy.place = {point.x, point.y};
    // A direction (0,-1) gives atan2(0, 1) = 0, so no turn. A direction (1,0) gives π/2.
    copy.angle = math.atan2(point.dx, -point.dy);
}

double PathFollowingLayout::copyRotation(const LayoutRow&, const LayoutCopy& copy, double scatterRotation) const {
    // With "Auto Rotate" the path transform's own rotation is added, so copies stay aligned with a
    // turned path.
    return autoRotate ? scatterRotation + copy.angle + pathTransform.rotation : scatterRotation;
}

Orvane::Vector2<double> PathFollowingLayout::position(const LayoutRow&, const LayoutCopy& copy,
                                                      const Orvane::Vector2<double>& offset) const {
    // Reads placement_ as the derived layout's prepare last built it.
    return placement_.place(copy.place, offset);
}

}  // namespace Common
