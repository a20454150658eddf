/*
 * The Disk and Ring emitters both bind Width and Height halved, so the members hold half-axes.
 * Each then places births through placeBirths by turning hashed fractions into an angle on the
 * ellipse. Disk also takes a radius fraction; Ring stays on the rim.
 */
#include "Sprite/DiskEmitter.h"

#include "Atom/ParameterUnits.h"
#include "OrvaneHashRandom.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/ShapeCells.h"

namespace Common {

int DiskEmitter::initEmitter() {
    using namespace EmitterOffset;
    const int b = paramBase_;
    StreamList& own = ownStreams_;
    int err = addStream<bool>(own, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(own, b + kNumberX, countX_);
    if (!err) err = addStream<double>(own, b + kEvenRowOffset, evenRowOffset_, Units::percent);
    if (!err) err = addStream<int>(own, b + kNumberY, countY_);
    // The halved conversion stores half the setting, so Width 400 leaves halfWidth_ = 200.
    if (!err) err = addStream<double>(own, b + kWidth, halfWidth_, halved);
    if (!err) err = addStream<double>(own, b + kHeight, halfHeight_, halved);
    if (!err) err = addStream<bool>(own, b + kAutoRotate, autoRotate_);
    if (!err) err = addStream<bool>(own, b + kAutoOrient, autoOrient_);
    return err;
}

int DiskEmitter::generateEmitter(double time, long long count, long long first, int seed,
                                 const Orvane::Matrix4<double>& matrix, const StaticParameters& staticParameters,
                                 const E& e, SpriteSeed spriteSeed, const std::vector<SpriteLife>& lives,
                                 std::vector<SpriteSeedWithM>& out) {
    return placeBirths(count, first, seed, matrix, staticParameters, e, spriteSeed, lives, out, time,
                       [&](long long index, Placement& p) {
                           // Two hashed draws per birth index give a radius fraction and a turn
                           // fraction, or their Use Number ring-and-spoke values.
                           const PolarFractions f = diskFractions(math_, hashRandom(double(index), seed),
                                                                  hashRandom(double(index), seed + 0.25), useNumber_,
                                                                  countX_, countY_, evenRowOffset_);
                           const double rho = f.radius;
                           // A fraction of a whole turn, converted to radians.
                           const double phi = f.turn * kRadiansPerTurn;
                           const double x = math_.cos(phi) * halfWidth_;
                           const double y = math_.sin(phi) * halfHeight_;
                           // The rim point at angle phi is scaled toward the centre by the radius
                           // fraction. For example phi = 0, halfWidth_ = 200 and rho = 0.5 give
                           // (100, 0, 0).
                           p.point = {rho * x, rho * y, 0.0};
                           // p.turn is later added to the sprite's rotation, so each sprite turns
                           // with its angle plus the emitter's z axis rotation.
                           if (autoRotate_) p.turn = phi + axes().z;
                           // The rim point of the same angle: a birth at the centre still faces along it.
                           if (autoOrient_) p.outward = e.x * x + e.y * y;
                           return 0;
                       });
}

int RingEmitter::initEmitter() {
    using namespace EmitterOffset;
    const int b = paramBase_;
    StreamList& own = ownStreams_;
    // Ring binds neither Even Row Offset nor Number Y; it uses one angular count.
    int err = addStream<bool>(own, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(own, b + kNumberX, countX_);
    if (!err) err = addStream<double>(own, b + kWidth, halfWidth_, halved);
    if (!err) err = addStream<double>(own, b + kHeight, halfHeight_, halved);
    if (!err) err = addStream<bool>(own, b + kAutoRotate, autoRotate_);
    if (!err) err = addStream<bool>(own, b + kAutoOrient, autoOrient_);
    return err;
}

int RingEmitter::generateEmitter(double time, long long count, long long first, int seed,
                                 const Orvane::Matrix4<double>& matrix, const StaticParameters& staticParameters,
                                 const E& e, SpriteSeed spriteSeed, const std::vector<SpriteLife>& lives,
                                 std::vector<SpriteSeedWithM>& out) {
    return placeBirths(count, first, seed, matrix, staticParameters, e, spriteSeed, lives, out, time,
                       [&](long long index, Placement& p) {
                           // One draw per birth; with Use Number it snaps to one of Number X
                           // steps.
                           const double phi =
                               ringTurn(math_, hashRandom(double(index), seed), useNumber_, countX_) * kRadiansPerTurn;
                           const double x = math_.cos(phi) * halfWidth_;
                           const double y = math_.sin(phi) * halfHeight_;
                           // No radius fraction, so every birth lies on the rim.
                           p.point = {x, y, 0.0};
                           if (autoRotate_) p.turn = phi + axes().z;
                           if (autoOrient_) p.outward = e.x * x + e.y * y;
                           return 0;
                       });
}

}  // namespace Common
