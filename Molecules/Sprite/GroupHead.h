// The head that the Molecule Repeater group and the exploder and emitter blocks share: the
// type popup, the axes and the transform, at the same offsets from the group's first parameter.
#pragma once

namespace Common::GroupHead {

enum Offset : int {
    kType = 0,
    kAxes = 1,  // group
    kXAxis = 2,
    kYAxis = 3,
    kZAxis = 4,
    kAxisAutoOrient = 5,
    kAxesEnd = 6,
    kTransform = 7,  // group
    kAnchorPoint = 8,
    kAnchorPointZ = 9,
    kPosition = 10,
    kPositionZ = 11,
    kScale = 12,
    kXRotation = 13,
    kYRotation = 14,
    kZRotation = 15,
};

}  // namespace Common::GroupHead
