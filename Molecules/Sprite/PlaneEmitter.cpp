/*
 * Places Emitter births for the Plane shape. placeBirths calls back once per birth index, and the
 * callback turns two hashed draws into fractions across Width and Height, optionally snapped to
 * the Use Number grid.
 */
#include "Sprite/PlaneEmitter.h"

#include "Atom/ParameterUnits.h"
#include "OrvaneHashRandom.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/ShapeCells.h"

namespace Common {

int PlaneEmitter::initEmitter() {
    using namespace EmitterOffset;
    const int b = paramBase_;
    StreamList& own = ownStreams_;
    int err = addStream<bool>(own, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(own, b + kNumberX, countX_);
    if (!err) err = addStream<double>(own, b + kEvenRowOffset, evenRowOffset_, Units::percent);
    if (!err) err = addStream<int>(own, b + kNumberY, countY_);
    if (!err) err = addStream<double>(own, b + kWidth, width_);
    if (!err) err = addStream<double>(own, b + kHeight, height_);
    if (!err) err = addStream<bool>(own, b + kAutoOrient, autoOrient_);
    return err;
}

int PlaneEmitter::generateEmitter(double time, long long count, long long first, int seed,
                                  const Orvane::Matrix4<double>& matrix, const StaticParameters& staticParameters,
                                  const E& e, SpriteSeed spriteSeed, const std::vector<SpriteLife>& lives,
                                  std::vector<SpriteSeedWithM>& out) {
    return placeBirths(count, first, seed, matrix, staticParameters, e, spriteSeed, lives, out, time,
                       [&](long long index, Placement& p) {
                           // The second draw salts the index, not the seed.
                           double u = hashRandom(double(index), seed);
                           double v = hashRandom(double(index) + 0.25, seed);
                           // With Use Number on, gridFractions gets both draws, the X and Y
                           // counts, a depth count of 1 and the row offset. Only its x and y are
                           // kept.
                           if (useNumber_) {
                               const Orvane::Vector3<double> f =
                                   gridFractions(math_, {u, v, 0.0}, {countX_, countY_, 1}, evenRowOffset_);
                               u = f.x;
                               v = f.y;
                           }
                           // Fractions centre on the origin: with Width 200, u = 0.75 gives x =
                           // 50, u = 0 gives -100 and u = 0.5 gives 0.
                           p.point = {width_ * (u - 0.5), height_ * (v - 0.5), 0.0};
                           // nearestEdge sees the fractions after any grid snapping, so it matches
                           // the point just placed.
                           if (autoOrient_) p.outward = nearestEdge(u, v, e);
                           return 0;
                       });
}

}  // namespace Common
