/*
 * Places Exploder sprites for the Plane shape through runPipeline, with one callback per sprite
 * index.
 */
#include "Atom/ParameterUnits.h"
#include "Sprite/ExploderParams.h"
#include "Sprite/ExploderShapes.h"

namespace Common {

int PlaneExploder::initExploder() {
    using namespace ExploderBlock;
    const int b = paramBase_;
    int err = addStream<bool>(ownStreams_, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(ownStreams_, b + kNumberX, countX_);
    if (!err) err = addStream<double>(ownStreams_, b + kEvenRowOffset, offset_, Units::percent);
    if (!err) err = addStream<int>(ownStreams_, b + kNumberY, countY_);
    if (!err) err = addStream<double>(ownStreams_, b + kWidth, width_);
    if (!err) err = addStream<double>(ownStreams_, b + kHeight, height_);
    if (!err) err = addStream<bool>(ownStreams_, b + kAutoOrient, autoOrient_);
    return err;
}

int PlaneExploder::generateExploder(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                                    const StaticParameters& statics, E frame, SpriteSeed spriteSeed,
                                    std::vector<SpriteSeedWithM>& out) {
    return runPipeline(n, seed, matrix, statics, frame, spriteSeed, out, t, [&](int i, Placement& p) {
        const double u1 = draw(i, seed, 0.0);
        // The y draw uses the same index and seed as the x draw and differs only by the 0.25 salt
        // passed to draw.
        const double u2 = draw(i, seed, 0.25);
        double fx = u1, fy = u2;
        // Use Number snaps both fractions through gridFractions with a depth count of 1, and its z
        // is dropped.
        if (useNumber_) {
            const Orvane::Vector3<double> f = gridFractions(math_, {u1, u2, 0.0}, {countX_, countY_, 1}, offset_);
            fx = f.x;
            fy = f.y;
        }
        // Example: with Height 100 and fy = 0.2, y is 100 * (0.2 - 0.5) = -30.
        p.point = {width_ * (fx - 0.5), height_ * (fy - 0.5), 0.0};
        if (autoOrient_) p.outward = nearestEdge(fx, fy, frame);
        return 0;
    });
}

}  // namespace Common
