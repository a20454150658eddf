/*
 * Binds the Line emitter's own parameters and places each birth on the segment spanned by the
 * emitter frame's Width, Height and Depth vectors. The streams bound in initEmitter write into the
 * fields that generateEmitter reads. generateEmitter hands placeBirths a per-birth callback. The
 * callback draws a hash-random fraction from the birth index and seed, snaps it to one of countX_
 * points under Use Number, and shifts it back by the alignments. One fraction drives all three
 * axes, so every birth stays on one straight line.
 */
#include "Sprite/LineEmitter.h"

#include "Atom/ParameterUnits.h"
#include "OrvaneHashRandom.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/ShapeCells.h"

namespace Common {

int LineEmitter::initEmitter() {
    using namespace EmitterOffset;
    const int b = paramBase_;
    StreamList& own = ownStreams_;
    // The chain stops at the first failing stream and returns its error; alignments are read as
    // percent, so they hold fractions of each size.
    int err = addStream<bool>(own, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(own, b + kNumberX, countX_);
    if (!err) err = addStream<double>(own, b + kWidth, size_.x);
    if (!err) err = addStream<double>(own, b + kAlignmentX, alignment_.x, Units::percent);
    if (!err) err = addStream<double>(own, b + kHeight, size_.y);
    if (!err) err = addStream<double>(own, b + kAlignmentY, alignment_.y, Units::percent);
    if (!err) err = addStream<double>(own, b + kDepth, size_.z);
    if (!err) err = addStream<double>(own, b + kAlignmentZ, alignment_.z, Units::percent);
    if (!err) err = addStream<bool>(own, b + kAutoOrient, autoOrient_);
    return err;
}

int LineEmitter::generateEmitter(double time, long long count, long long first, int seed,
                                 const Orvane::Matrix4<double>& matrix, const StaticParameters& staticParameters,
                                 const E& e, SpriteSeed spriteSeed, const std::vector<SpriteLife>& lives,
                                 std::vector<SpriteSeedWithM>& out) {
    // Auto Orient faces every birth along the whole segment.
    const Orvane::Vector3<double> segment = e.x * size_.x + e.y * size_.y + e.z * size_.z;
    return placeBirths(count, first, seed, matrix, staticParameters, e, spriteSeed, lives, out, time,
                       [&](long long index, Placement& p) {
                           // One fraction serves x, y and z alike, which is what keeps the point
                           // on the segment rather than in a box.
                           double f = hashRandom(double(index), seed);
                           // Under Use Number the draw picks a cell of countX_ and spread turns it
                           // back into a position, so births land on a fixed set of points.
                           if (useNumber_) f = spread(cellOf(math_, f, countX_), countX_);
                           // Example: Width 200, Alignment X 50% and f 0.25 give x = 50 - 100 =
                           // -50; half the segment lies before the origin.
                           p.point = {size_.x * f - size_.x * alignment_.x, size_.y * f - size_.y * alignment_.y,
                                      size_.z * f - size_.z * alignment_.z};
                           // The outward direction is the unnormalised segment itself, identical
                           // for all births; without Auto Orient useDefaultR reports true instead.
                           if (autoOrient_) p.outward = segment;
                           return 0;
                       });
}

}  // namespace Common
