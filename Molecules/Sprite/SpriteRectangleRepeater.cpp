#include "Sprite/SpriteRectangleRepeater.h"

#include "Atom/ParameterUnits.h"
#include "Positioner/RectanglePositioner.h"
#include "Sprite/SpriteRepeaterParams.h"

namespace Common {

namespace {

using namespace SpriteRepeaterGroup;

constexpr auto pct = Units::percent;

}  // namespace

int SpriteRectangleRepeater::initRepeater() {
    const int b = paramBase_;
    int err = addStream<int>(ownStreams_, b + kNumberX, count_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kBorderRadius, borderRadius_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kWidth, width_, Units::nonNegative);
    if (!err) err = addStream<double>(ownStreams_, b + kHeight, height_, Units::nonNegative);
    if (!err) err = addStream<double>(ownStreams_, b + kCentralAngle, outlineShare_, Units::turns);
    if (!err) err = addStream<double>(ownStreams_, b + kDepth, depth_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kAlignmentZ, alignmentZ_, pct);
    if (!err) err = addStream<double>(ownStreams_, b + kOffsetX, outlineOffset_, pct);
    if (!err) err = addStream<bool>(ownStreams_, b + kAutoRotate, autoRotate_, {});
    if (!err && !hasChild()) err = addStream<bool>(ownStreams_, b + kAutoOrient, autoOrient_, {});
    return err;
}

// A rectangle without perimeter puts every instance on its start point, (0, 0) with direction 0.
int SpriteRectangleRepeater::walkInstances(Walk& walk) {
    const int n = count_;
    if (n < 1) return 0;
    const RectanglePositioner outline(width_, height_, borderRadius_, outlineOffset_);
    const double steps = n > 1 ? double(n - 1) : 0.0;
    const double sZ = n > 1 ? depth_ / steps : 0.0;
    const double aZ = steps * alignmentZ_;
    const bool orients = walk.handsBackSeeds() && autoOrient_;
    return walkOneAxis(walk, n, [&](Instance& instance) {
        const int i = instance.index;
        // Divided by n: a whole outline closes without a double at its end.
        const OutlinePosition p = outline(i * outlineShare_ / n);
        instance.point = {p.x, p.y, (i - aZ) * sZ};
        if (autoRotate_) instance.turn = p.angle + axes_.z;
        // Across the outline, into the rectangle, in its own plane: the frame does not turn it.
        if (orients) instance.facing = Orvane::Vector3<double>(-sine(p.angle), cosine(p.angle), 0.0);
    });
}

}  // namespace Common
