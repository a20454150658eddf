/*
 * Places the Curve layout's instances along a cubic Bezier. initRepeater binds the four control
 * points, the path transform and the layout values. walkInstances first makes the curve of the
 * current control points current through useCurve. It then lets walkOneAxis visit each instance:
 * the index is mapped to a wrapped curve fraction, the curve gives the point and tangent there,
 * and that point is turned, scaled and moved into layer-centred coordinates. useCurve keeps the
 * current curve plus up to kKeptCurves older ones in a map keyed by control points, and counts
 * every build.
 */
#include "Sprite/SpriteCurveRepeater.h"

#include <cmath>

#include "Atom/CacheKeyHash.h"
#include "Atom/ParameterUnits.h"
#include "Sprite/SpriteRepeaterParams.h"

namespace Common {

bool SpriteCurveRepeater::CurveKey::operator==(const CurveKey& other) const {
    for (int i = 0; i < 4; ++i) {
        // Compared with ==, so a NaN coordinate makes a key unequal even to itself.
        if (!(points[i].x == other.points[i].x && points[i].y == other.points[i].y)) return false;
    }
    return true;
}

std::size_t hash_value(const SpriteCurveRepeater::CurveKey& key) {
    const auto& p = key.points;
    return hashFields(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
}

int SpriteCurveRepeater::initRepeater() {
    using namespace SpriteRepeaterGroup;
    const int b = paramBase_;
    int err = 0;
    for (int i = 0; i < 4 && !err; ++i) {
        err = addStream<Orvane::Vector2<double>>(ownStreams_, b + kPoint1 + i, points_.points[i], {});
    }
    if (!err) err = addStream<Orvane::Vector2<double>>(ownStreams_, b + kPathAnchorPoint, pathAnchor_, {});
    if (!err) err = addStream<Orvane::Vector2<double>>(ownStreams_, b + kPathPosition, pathPosition_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kPathScale, pathScale_, Units::percent);
    if (!err) err = addStream<double>(ownStreams_, b + kPathRotation, pathRotation_, Units::radians);
    if (!err) err = addStream<int>(ownStreams_, b + kNumberX, count_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kCentralAngle, share_, Units::turns);
    if (!err) err = addStream<double>(ownStreams_, b + kDepth, depth_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kAlignmentZ, alignmentZ_, Units::percent);
    if (!err) err = addStream<double>(ownStreams_, b + kOffsetX, offset_, Units::percent);
    if (!err) err = addStream<bool>(ownStreams_, b + kAutoRotate, autoRotate_, {});
    if (!err && !hasChild()) err = addStream<bool>(ownStreams_, b + kAutoOrient, autoOrient_, {});
    return err;
}

// A curve whose key holds a NaN could never be found again, so it is not kept; a full store is
// emptied rather than grown.
void SpriteCurveRepeater::useCurve(const CurveKey& key) {
    if (curve_ && key == curveKey_) return;
    const auto kept = keptCurves_.find(key);
    if (kept != keptCurves_.end()) {
        curve_ = kept->second;
        curveKey_ = key;
        return;
    }
    const bool findable = curveKey_ == curveKey_;  // false when the key holds a NaN
    if (curve_ && findable) {
        // Clearing at the bound means the map never holds more than kKeptCurves entries after the
        // insert.
        if (keptCurves_.size() >= kKeptCurves) keptCurves_.clear();
        // insert_or_assign overwrites the entry when the current curve was earlier fetched from
        // the map under the same key.
        keptCurves_.insert_or_assign(curveKey_, curve_);
    }
    curve_ = std::make_shared<const Curve>(key.points);
    curveKey_ = key;
    ++curvesBuilt_;
}

int SpriteCurveRepeater::walkInstances(Walk& walk) {
    // The curve is looked up before the count, so a hidden curve is ready when it shows.
    useCurve(points_);
    const int n = count_;
    if (n < 1) return 0;
    const double c = std::cos(pathRotation_), s = std::sin(pathRotation_);
    const auto turnAndScale = [&](double x, double y) {
        return Orvane::Vector2<double>(pathScale_ * (x * c - y * s), pathScale_ * (x * s + y * c));
    };
    const bool orients = walk.handsBackSeeds() && autoOrient_;
    int err = 0;
    const int walked = walkOneAxis(walk, n, [&](Instance& instance) {
        const int i = instance.index;
        // With Central Angle 360 (share 1), 4 instances and Offset X 50%, instance 3 gets 0.75 +
        // 0.5 = 1.25, wrapped to 0.25. fmod keeps the sign, so an offset of -30% at instance 0
        // gives -0.3, lifted to 0.7.
        double u = std::fmod(share_ * i / n + offset_, 1.0);
        if (u < 0) u += 1.0;
        Orvane::PathPoint p{};
        // After the first failure no further point is asked for. Later instances get the zero
        // point, and the error is returned in place of walkOneAxis's result.
        if (!err) err = curve_->getPathPoint(u, &p);
        // The point is first made relative to the path anchor, so scale and rotation pivot on the
        // anchor.
        const Orvane::Vector2<double> q =
            turnAndScale(p.x - pathAnchor_.x, p.y - pathAnchor_.y) + pathPosition_ - layerCentre;
        instance.point = {q.x, q.y, spread(i, n, depth_, alignmentZ_)};
        // 0 for a tangent towards -y, a quarter turn for one towards +x.
        if (autoRotate_) instance.turn = arcTangent(p.dx, -p.dy) + pathRotation_ + axes_.z;
        if (orients) {
            const Orvane::Vector2<double> w = turnAndScale(p.dx, p.dy);
            instance.facing = walk.frame().x * w.x + walk.frame().y * w.y;
        }
    });
    return err ? err : walked;
}

}  // namespace Common
