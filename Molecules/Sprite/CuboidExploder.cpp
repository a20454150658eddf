/*
 * The Cuboid exploder places sprites as the Cuboid emitter does, but through runPipeline with
 * draw(i, seed, salt) keyed by sprite number. It binds its streams first, then maps three
 * fractions per sprite into the Width x Height x Depth box, on the grid when Use Number is on.
 */
#include <cmath>

#include "Atom/ParameterUnits.h"
#include "Sprite/ExploderParams.h"
#include "Sprite/ExploderShapes.h"

namespace Common {

int CuboidExploder::initExploder() {
    using namespace ExploderBlock;
    const int b = paramBase_;
    // The chain stops at the first failed bind and returns that error.
    int err = addStream<bool>(ownStreams_, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(ownStreams_, b + kNumberX, countX_);
    if (!err) err = addStream<double>(ownStreams_, b + kEvenRowOffset, offset_, Units::percent);
    if (!err) err = addStream<int>(ownStreams_, b + kNumberY, countY_);
    if (!err) err = addStream<int>(ownStreams_, b + kNumberZ, countZ_);
    // The three extents go straight into the components of size_.
    if (!err) err = addStream<double>(ownStreams_, b + kWidth, size_.x);
    if (!err) err = addStream<double>(ownStreams_, b + kHeight, size_.y);
    if (!err) err = addStream<double>(ownStreams_, b + kDepth, size_.z);
    if (!err) err = addStream<bool>(ownStreams_, b + kAutoOrient, autoOrient_);
    return err;
}

int CuboidExploder::generateExploder(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                                     const StaticParameters& statics, E frame, SpriteSeed spriteSeed,
                                     std::vector<SpriteSeedWithM>& out) {
    return runPipeline(n, seed, matrix, statics, frame, spriteSeed, out, t, [&](int i, Placement& p) {
        // The salts 0.0, 0.25 and 0.33 give each axis its own independent draw for the same
        // sprite.
        const double u1 = draw(i, seed, 0.0);
        const double u2 = draw(i, seed, 0.25);
        const double u3 = draw(i, seed, 0.33);
        Orvane::Vector3<double> f(u1, u2, u3);
        if (useNumber_) f = gridFractions(math_, f, {countX_, countY_, countZ_}, offset_);
        p.point = {(f.x - 0.5) * size_.x, (f.y - 0.5) * size_.y, (f.z - 0.5) * size_.z};
        if (autoOrient_) {
            // The face of the axis farthest from the middle; ties to the earlier axis.
            const double dx = math_.fabs(f.x - 0.5), dy = math_.fabs(f.y - 0.5), dz = math_.fabs(f.z - 0.5);
            // Strict comparisons keep ties on the earlier axis. For example dx = dy = dz = 0.3
            // leaves axis 0, so the sprite faces out along ±x.
            int axis = dy > dx ? 1 : 0;
            if (dz > (axis == 1 ? dy : dx)) axis = 2;
            const double fractions[] = {f.x, f.y, f.z};
            const Orvane::Vector3<double> axes[] = {frame.x, frame.y, frame.z};
            // The sign follows the half of the chosen axis: a fraction below 0.5 faces the
            // negative face.
            p.outward = axes[axis] * (fractions[axis] < 0.5 ? -1.0 : 1.0);
        }
        return 0;
    });
}

}  // namespace Common
