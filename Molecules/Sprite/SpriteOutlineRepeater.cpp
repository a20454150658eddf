/*
 * Binds the inputs shared by the layouts that follow a path, and walks their instances along
 * whichever path a subclass opens. initRepeater binds the subclass's own source inputs first, then
 * the Path Transform, count and share, and finishes with the rest of the outline settings.
 * walkInstances asks openSource for the path at the walk's time, then, for each index, asks
 * pointAt for the point at an arc length and passes it through the transform to set the instance's
 * point, turn and facing.
 */
#include "Sprite/SpriteOutlineRepeater.h"

#include "Atom/ParameterUnits.h"
#include "Sprite/SpriteRepeaterParams.h"

namespace Common {

int SpriteOutlineRepeater::initRepeater() {
    using namespace SpriteRepeaterGroup;
    const int b = paramBase_;
    int err = bindSource();
    if (!err) err = addStream<Orvane::Vector2<double>>(ownStreams_, b + kPathAnchorPoint, pathAnchor_, {});
    if (!err) err = addStream<Orvane::Vector2<double>>(ownStreams_, b + kPathPosition, pathPosition_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kPathScale, pathScale_, Units::percent);
    if (!err) err = addStream<double>(ownStreams_, b + kPathRotation, pathRotation_, Units::radians);
    if (!err) err = addStream<int>(ownStreams_, b + kNumberX, outline_.count, {});
    if (!err) err = addStream<double>(ownStreams_, b + kCentralAngle, outline_.share, Units::turns);
    return err ? err : bindOutlineTail(outline_);
}

int SpriteOutlineRepeater::walkInstances(Walk& walk) {
    const int n = outline_.count;
    if (n < 1) return 0;
    bool found = false;
    double length = 0.0;
    if (const int err = openSource(walk.time(), walk.staticParameters(), &found, &length)) return err;
    if (!found) return 0;
    // Cosine and sine are taken once per walk; turnAndScale rotates by Path Rotation and then
    // scales, and it serves both points and directions, so directions get no anchor or position
    // offset.
    const double c = cosine(pathRotation_), s = sine(pathRotation_);
    const auto turnAndScale = [&](double x, double y) {
        return Orvane::Vector2<double>(pathScale_ * (x * c - y * s), pathScale_ * (x * s + y * c));
    };
    // Facing is computed only when the walk hands back seeds and Auto Orient is on.
    const bool orients = walk.handsBackSeeds() && outline_.autoOrient;
    return walkOneAxisChecked(walk, n, [&](Instance& instance) {
        const int i = instance.index;
        // Example: share 1, n 4, offset 0 and length 100 give lengths 0, 25, 50 and 75.
        Orvane::PathPoint p{};
        // Divided by n on open paths too: the last instance stops one step short of the end.
        if (const int err = pointAt((outline_.share * i / n + outline_.offset) * length, &p)) return err;
        const Orvane::Vector2<double> q =
            turnAndScale(p.x - pathAnchor_.x, p.y - pathAnchor_.y) + pathPosition_ - layerCentre;
        instance.point = {q.x, q.y, spread(i, n, outline_.depth, outline_.alignmentZ)};
        // 0 for a direction towards -y, a quarter turn for one towards +x.
        if (outline_.autoRotate) instance.turn = arcTangent(p.dx, -p.dy) + pathRotation_ + axes_.z;
        if (orients) {
            const Orvane::Vector2<double> w = turnAndScale(p.dx, p.dy);
            instance.facing = walk.frame().x * w.x + walk.frame().y * w.y;
        }
        return 0;
    });
}

}  // namespace Common
