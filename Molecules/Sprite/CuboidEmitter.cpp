/*
 * The Cuboid emitter first binds its own streams in initEmitter. generateEmitter then hands
 * placeBirths a lambda that turns each birth index into three fractions, snaps them to the Use
 * Number grid when that is on, maps them into the box, and with Auto Orient picks the outward
 * face.
 */
#include "Sprite/CuboidEmitter.h"

#include "Atom/ParameterUnits.h"
#include "OrvaneHashRandom.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/ShapeCells.h"

namespace Common {

int CuboidEmitter::initEmitter() {
    using namespace EmitterOffset;
    const int b = paramBase_;
    StreamList& own = ownStreams_;
    // Each bind runs only while no earlier one failed. The first error is returned and later
    // members stay unbound.
    int err = addStream<bool>(own, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(own, b + kNumberX, countX_);
    if (!err) err = addStream<double>(own, b + kEvenRowOffset, evenRowOffset_, Units::percent);
    if (!err) err = addStream<int>(own, b + kNumberY, countY_);
    if (!err) err = addStream<int>(own, b + kNumberZ, countZ_);
    if (!err) err = addStream<double>(own, b + kWidth, width_);
    if (!err) err = addStream<double>(own, b + kHeight, height_);
    if (!err) err = addStream<double>(own, b + kDepth, depth_);
    if (!err) err = addStream<bool>(own, b + kAutoOrient, autoOrient_);
    return err;
}

int CuboidEmitter::generateEmitter(double time, long long count, long long first, int seed,
                                   const Orvane::Matrix4<double>& matrix, const StaticParameters& staticParameters,
                                   const E& e, SpriteSeed spriteSeed, const std::vector<SpriteLife>& lives,
                                   std::vector<SpriteSeedWithM>& out) {
    return placeBirths(count, first, seed, matrix, staticParameters, e, spriteSeed, lives, out, time,
                       [&](long long index, Placement& p) {
                           // The draws are hashed from the birth index and the seed rather than
                           // taken from a sequence, so a birth's place does not depend on the
                           // other births. Each axis gets its own salt.
                           double u = hashRandom(double(index), seed);
                           double v = hashRandom(double(index), seed + 0.25);
                           double w = hashRandom(double(index), seed + 0.33);
                           if (useNumber_) {
                               const Orvane::Vector3<double> f =
                                   gridFractions(math_, {u, v, w}, {countX_, countY_, countZ_}, evenRowOffset_);
                               u = f.x;
                               v = f.y;
                               w = f.z;
                           }
                           // Maps each fraction from [0, 1] onto [-size/2, size/2]. For example u
                           // = 0.75 with Width 200 gives x = 50.
                           p.point = {(u - 0.5) * width_, (v - 0.5) * height_, (w - 0.5) * depth_};
                           if (autoOrient_) {
                               // Out through the nearest pair of faces; ties go to the earlier axis.
                               const double du = math_.fabs(u - 0.5), dv = math_.fabs(v - 0.5);
                               const double dw = math_.fabs(w - 0.5);
                               // Example: u = 0.9, v = 0.1, w = 0.5 give du = dv = 0.4 and dw = 0,
                               // so x wins the tie and outward is +e.x.
                               if (du >= dv && du >= dw) {
                                   p.outward = e.x * (u < 0.5 ? -1.0 : 1.0);
                               } else if (dv >= dw) {
                                   p.outward = e.y * (v < 0.5 ? -1.0 : 1.0);
                               } else {
                                   p.outward = e.z * (w < 0.5 ? -1.0 : 1.0);
                               }
                           }
                           // Zero lets placeBirths go on to the next birth. A nonzero result would
                           // stop it with that error.
                           return 0;
                       });
}

}  // namespace Common
