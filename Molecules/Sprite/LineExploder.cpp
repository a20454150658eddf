/*
 * Binds the Line exploder's parameters into its fields and lays each of the n pieces at a fraction
 * u along the line spanned by the frame's Width, Height and Depth vectors. The alignments move
 * that share of the line before the origin. runPipeline calls the placement callback per index.
 * Use Number snaps u to count_ evenly spaced points, and Auto Orient points every piece along the
 * line.
 */
#include "Atom/ParameterUnits.h"
#include "Sprite/ExploderParams.h"
#include "Sprite/ExploderShapes.h"

namespace Common {

int LineExploder::initExploder() {
    using namespace ExploderBlock;
    const int b = paramBase_;
    // Same order as the Line emitter's binding; the first failing stream ends the chain and its
    // error is returned.
    int err = addStream<bool>(ownStreams_, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(ownStreams_, b + kNumberX, count_);
    if (!err) err = addStream<double>(ownStreams_, b + kWidth, size_.x);
    if (!err) err = addStream<double>(ownStreams_, b + kAlignmentX, alignment_.x, Units::percent);
    if (!err) err = addStream<double>(ownStreams_, b + kHeight, size_.y);
    if (!err) err = addStream<double>(ownStreams_, b + kAlignmentY, alignment_.y, Units::percent);
    if (!err) err = addStream<double>(ownStreams_, b + kDepth, size_.z);
    if (!err) err = addStream<double>(ownStreams_, b + kAlignmentZ, alignment_.z, Units::percent);
    if (!err) err = addStream<bool>(ownStreams_, b + kAutoOrient, autoOrient_);
    return err;
}

// u = 0 is the line's start, 1 its end; with "Use Number" one of N evenly spaced points.
int LineExploder::generateExploder(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                                   const StaticParameters& statics, E frame, SpriteSeed spriteSeed,
                                   std::vector<SpriteSeedWithM>& out) {
    const Orvane::Vector3<double> line = frame.x * size_.x + frame.y * size_.y + frame.z * size_.z;
    return runPipeline(n, seed, matrix, statics, frame, spriteSeed, out, t, [&](int i, Placement& p) {
        // A single u feeds all three axes, so pieces stay on the straight line.
        double u = draw(i, seed, 0.0);
        if (useNumber_) u = spread(cellOf(u, count_), count_);
        // Example: Depth 100 with Alignment Z 0% and u 0.5 gives z = 50; with Alignment Z 100% it
        // is -50, the whole line before the origin.
        p.point = {u * size_.x - alignment_.x * size_.x, u * size_.y - alignment_.y * size_.y,
                   u * size_.z - alignment_.z * size_.z};
        // Every piece gets the same unnormalised line vector as its outward direction.
        if (autoOrient_) p.outward = line;
        return 0;
    });
}

}  // namespace Common
