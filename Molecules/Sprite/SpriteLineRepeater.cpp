/*
 * Binds the Line layout's own inputs and places its instances. walkInstances computes one step
 * vector from the three extents and an alignment shift, then lets the one-axis walk set each
 * instance's point. orientation turns handed-back seeds along the segment when the childless Auto
 * Orient input is on.
 */
#include "Sprite/SpriteLineRepeater.h"

#include "Atom/ParameterUnits.h"
#include "Sprite/SpriteRepeaterParams.h"

namespace Common {

int SpriteLineRepeater::initRepeater() {
    using namespace SpriteRepeaterGroup;
    constexpr auto pct = Units::percent;
    const int b = paramBase_;
    // Each input is added only while no earlier one failed, so the first error is the one
    // returned.
    int err = addStream<int>(ownStreams_, b + kNumberX, count_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kWidth, width_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kAlignmentX, alignmentX_, pct);
    if (!err) err = addStream<double>(ownStreams_, b + kHeight, height_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kAlignmentY, alignmentY_, pct);
    if (!err) err = addStream<double>(ownStreams_, b + kDepth, depth_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kAlignmentZ, alignmentZ_, pct);
    // Auto Orient exists only without a child, the same condition orientation checks before
    // reading autoOrient_.
    if (!err && !hasChild()) err = addStream<bool>(ownStreams_, b + kAutoOrient, autoOrient_, {});
    return err;
}

int SpriteLineRepeater::walkInstances(Walk& walk) {
    const int n = count_;
    // One instance sits at the origin whatever the sizes say.
    const double steps = n > 1 ? double(n - 1) : 0.0;
    const Orvane::Vector3<double> step =
        n > 1 ? Orvane::Vector3<double>(width_, height_, depth_) / steps : Orvane::Vector3<double>();
    // Example: n = 5, width 100, alignment X 0.5 gives steps 4, step.x 25 and shift.x 2, so
    // instances sit at x = -50, -25, 0, 25, 50.
    const Orvane::Vector3<double> shift(steps * alignmentX_, steps * alignmentY_, steps * alignmentZ_);
    return walkOneAxis(walk, n, [&](Instance& instance) {
        const int i = instance.index;
        instance.point = {(i - shift.x) * step.x, (i - shift.y) * step.y, (i - shift.z) * step.z};
    });
}

// The local Z axis onto the segment's direction.
Orvane::Matrix4<double> SpriteLineRepeater::orientation(const E& frame) const {
    if (hasChild() || !autoOrient_) return SpriteLayoutRepeater::orientation(frame);
    // The direction is the whole segment, the frame's axes weighted by the same extents the steps
    // divide.
    return orientationAlong(frame.x * width_ + frame.y * height_ + frame.z * depth_);
}

}  // namespace Common
