/*
 * Binds the Grid layout's parameters and walks its lattice. initRepeater ties each axis's count,
 * size and alignment, plus the even-row offset, to streams at offsets from paramBase_.
 * walkInstances admits the order tables and builds the main and per-axis order functions. It then
 * visits the points with Z outermost, Y in the middle and X innermost. Before placing each point
 * through the walk, it updates each axis transition with that axis's order.
 */
#include "Sprite/SpriteGridRepeater.h"

#include <climits>

#include "Atom/ParameterUnits.h"
#include "Sprite/SpriteRepeaterParams.h"

namespace Common {

int SpriteGridRepeater::initRepeater() {
    using namespace SpriteRepeaterGroup;
    constexpr auto pct = Units::percent;
    const int b = paramBase_;
    // Each bind runs only if all the earlier ones succeeded, so the first error is returned.
    int err = addStream<int>(ownStreams_, b + kNumberX, x_.count, {});
    if (!err) err = addStream<double>(ownStreams_, b + kWidth, x_.size, {});
    if (!err) err = addStream<double>(ownStreams_, b + kAlignmentX, x_.alignment, pct);
    if (!err) err = addStream<int>(ownStreams_, b + kNumberY, y_.count, {});
    if (!err) err = addStream<double>(ownStreams_, b + kHeight, y_.size, {});
    if (!err) err = addStream<double>(ownStreams_, b + kAlignmentY, y_.alignment, pct);
    if (!err) err = addStream<int>(ownStreams_, b + kNumberZ, z_.count, {});
    if (!err) err = addStream<double>(ownStreams_, b + kDepth, z_.size, {});
    if (!err) err = addStream<double>(ownStreams_, b + kAlignmentZ, z_.alignment, pct);
    if (!err) err = addStream<double>(ownStreams_, b + kEvenRowOffset, evenRowOffset_, pct);
    return err;
}

std::int64_t SpriteGridRepeater::instanceCount() const {
    // Any axis with fewer than one point empties the whole lattice.
    if (x_.count < 1 || y_.count < 1 || z_.count < 1) return 0;
    // Two int factors always fit; past INT_MAX the third cannot bring the total back.
    const std::int64_t rows = std::int64_t(x_.count) * y_.count;
    return rows > INT_MAX ? rows : rows * z_.count;
}

unsigned long long SpriteGridRepeater::orderTableEntries() const {
    return randomTableEntries(
        {{int(instanceCount()), order_}, {x_.count, orderX_}, {y_.count, orderY_}, {z_.count, orderZ_}});
}

int SpriteGridRepeater::walkInstances(Walk& walk) {
    const std::int64_t total = instanceCount();
    if (total == 0) return 0;
    // This is checked before admit and before any table is built.
    if (total > INT_MAX) return refuseInstances("Number X times Number Y times Number Z");
    const int n = int(total);
    const StaticParameters& sp = walk.staticParameters();
    std::function<int(int)> mainOrder, xOrder, yOrder, zOrder;
    // The walk must admit the lattice and its tables before the order functions are built.
    int ordersErr = walk.admit(n, orderTableEntries());
    if (!ordersErr) ordersErr = getOrderFunc(n, order_, sp, mainOrder);
    if (!ordersErr) ordersErr = getOrderFunc(x_.count, orderX_, sp, xOrder);
    if (!ordersErr) ordersErr = getOrderFunc(y_.count, orderY_, sp, yOrder);
    if (!ordersErr) ordersErr = getOrderFunc(z_.count, orderZ_, sp, zOrder);
    if (ordersErr) return ordersErr;
    // Example: count 5, size 100 and alignment 0.5 give a step of 25 and a shift of 2, so the
    // points sit at -50, -25, 0, 25 and 50.
    const double sX = x_.step(), sY = y_.step(), sZ = z_.step();
    const double aX = x_.shift(), aY = y_.shift(), aZ = z_.shift();
    for (int i = 0; i < z_.count; ++i) {
        const int oZ = zOrder(i);
        if (const int err = updateTransitionZ(double(oZ) / z_.count)) return err;
        const double z = (i - aZ) * sZ;
        for (int j = 0; j < y_.count; ++j) {
            const int oY = yOrder(j);
            if (const int err = updateTransitionY(double(oY) / y_.count)) return err;
            // Rows with odd j, the second, fourth and so on, move right by evenRowOffset_ column
            // steps, because the offset is added to k before it is multiplied by sX.
            const double rowOffset = j % 2 == 1 ? evenRowOffset_ : 0.0;
            const double y = (j - aY) * sY;
            // An instance's time shift is o·delay_ + oX·delayX_ + oY·delayY_ + oZ·delayZ_.
            const double axisShift = oY * delayY_ + oZ * delayZ_;
            for (int k = 0; k < x_.count; ++k) {
                // l is the linear index in walk order. Example: X count 4 and Y count 3, with
                // layer 1, row 2, column 1, give (1·3+2)·4+1 = 21.
                const int l = (i * y_.count + j) * x_.count + k;
                const int o = mainOrder(l);
                const int oX = xOrder(k);
                int err = updateTransition(double(o) / n);
                if (!err) err = updateTransitionX(double(oX) / x_.count);
                const Orvane::Vector3<double> point((k + rowOffset - aX) * sX, y, z);
                // The instance carries the column as i, the row as j and the layer as k.
                if (!err) err = walk.place({l, n, k, j, i, point, o * delay_ + oX * delayX_ + axisShift});
                if (err) return err;
            }
        }
    }
    return 0;
}

}  // namespace Common
