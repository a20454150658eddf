/*
 * Places the Circle layout's instances. initRepeater binds each parameter stream to its member,
 * and walkInstances turns the bound values into one Instance per slot of each ring, handed to the
 * walk. Before placing anything, walkInstances refuses totals above INT_MAX, lets the walk admit
 * the count and the order tables, and builds the main, X and Y order functions. Their ranks set
 * each instance's transition fractions and delay. Radius, depth and ring offset are stepped by
 * ring index, and the angle by slot index.
 */
#include "Sprite/SpriteCircleRepeater.h"

#include <climits>

#include "Atom/ParameterUnits.h"
#include "Sprite/SpriteRepeaterParams.h"

namespace Common {

int SpriteCircleRepeater::initRepeater() {
    using namespace SpriteRepeaterGroup;
    constexpr auto pct = Units::percent;
    constexpr auto rad = Units::radians;
    const int b = paramBase_;
    int err = addStream<int>(ownStreams_, b + kNumberX, countPerRing_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kCentralAngle, centralAngle_, rad);
    if (!err) err = addStream<double>(ownStreams_, b + kRadius, radius_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kRadius2, radius2_, {});
    if (!err) err = addStream<int>(ownStreams_, b + kNumberY, ringCount_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kDepth, depth_, {});
    if (!err) err = addStream<double>(ownStreams_, b + kAlignmentZ, alignmentZ_, pct);
    if (!err) err = addStream<double>(ownStreams_, b + kOffsetX, angleOffset_, rad);
    if (!err) err = addStream<double>(ownStreams_, b + kOffsetY, ringAngleOffset_, rad);
    if (!err) err = addStream<bool>(ownStreams_, b + kAutoRotate, autoRotate_, {});
    if (!err && !hasChild()) err = addStream<bool>(ownStreams_, b + kAutoOrient, autoOrient_, {});
    return err;
}

std::int64_t SpriteCircleRepeater::instanceCount() const {
    // A count below 1 on either axis gives no instances, whatever the other count is.
    if (countPerRing_ < 1 || ringCount_ < 1) return 0;
    return std::int64_t(countPerRing_) * ringCount_;
}

unsigned long long SpriteCircleRepeater::orderTableEntries() const {
    return randomTableEntries({{int(instanceCount()), order_}, {countPerRing_, orderX_}, {ringCount_, orderY_}});
}

int SpriteCircleRepeater::walkInstances(Walk& walk) {
    const std::int64_t total = instanceCount();
    if (total == 0) return 0;
    if (total > INT_MAX) return refuseInstances("Number X times Number Y");
    const int n = int(total), nX = countPerRing_, nY = ringCount_;
    const StaticParameters& sp = walk.staticParameters();
    std::function<int(int)> mainOrder, xOrder, yOrder;
    // Any failure in admitting the count or building the orders returns before a single instance
    // is placed.
    int ordersErr = walk.admit(n, orderTableEntries());
    if (!ordersErr) ordersErr = getOrderFunc(n, order_, sp, mainOrder);
    if (!ordersErr) ordersErr = getOrderFunc(nX, orderX_, sp, xOrder);
    if (!ordersErr) ordersErr = getOrderFunc(nY, orderY_, sp, yOrder);
    if (ordersErr) return ordersErr;
    // One ring uses "Radius" alone: no spread, depth or ring offset.
    const double rings = nY > 1 ? double(nY - 1) : 0.0;
    const double radiusStep = nY > 1 ? (radius2_ - radius_) / rings : 0.0;
    const double ringTurn = nY > 1 ? ringAngleOffset_ / rings : 0.0;
    const double sZ = nY > 1 ? depth_ / rings : 0.0;
    // aZ is the ring index placed at z 0. With 5 rings, Alignment Z 50% and Depth 8, rings = 4, aZ
    // = 2 and sZ = 2, so the rings sit at z -4, -2, 0, 2 and 4.
    const double aZ = rings * alignmentZ_;
    // The seeds of the childless form turn with the axis; a child's instances with the repeater.
    const double frameTurn = walk.handsBackSeeds() ? axes_.z : rotation_.z;
    const bool orients = walk.handsBackSeeds() && autoOrient_;
    for (int j = 0; j < nY; ++j) {
        const int oY = yOrder(j);
        if (const int err = updateTransitionY(double(oY) / nY)) return err;
        const double r = radius_ + j * radiusStep;
        const double z = (j - aZ) * sZ;
        const double ringOffset = angleOffset_ + j * ringTurn;
        for (int i = 0; i < nX; ++i) {
            // k numbers instances ring by ring, so with 6 slots per ring, ring 1 starts at k 6.
            const int k = j * nX + i;
            const int o = mainOrder(k);
            const int oX = xOrder(i);
            int err = updateTransition(double(o) / n);
            if (!err) err = updateTransitionX(double(oX) / nX);
            if (err) return err;
            // Divided by nX: a full turn closes without a double at its end.
            const double theta = i * centralAngle_ / nX + ringOffset;
            const double c = cosine(theta), s = sine(theta);
            // The delay adds each order's rank times that order's own delay, so an instance late
            // in all three orders starts latest.
            Instance instance{k, n, i, j, 0, {r * c, r * s, z}, o * delay_ + oX * delayX_ + oY * delayY_};
            if (autoRotate_) instance.turn = theta + frameTurn;
            // (-s, c) is the ring's tangent at theta, expressed along the frame's X and Y axes.
            if (orients) instance.facing = walk.frame().x * -s + walk.frame().y * c;
            if (const int placeErr = walk.place(instance)) return placeErr;
        }
    }
    return 0;
}

}  // namespace Common
