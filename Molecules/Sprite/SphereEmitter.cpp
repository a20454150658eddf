/*
 * Places the Emitter's Sphere and Sphere(Surface) births. initEmitter binds the settings to
 * members through ownStreams_, and generateEmitter hands placeBirths a callback that turns each
 * birth index into a point on or inside the ellipsoid and, with Auto Orient, an outward vector.
 * Each index reads three hashRandom draws for the shell, azimuth and height, set apart by the seed
 * offsets 0, 0.25 and 0.5.
 */
#include "Sprite/SphereEmitter.h"

#include <utility>

#include "OrvaneHashRandom.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/ShapeCells.h"

namespace Common {

SphereEmitter::SphereEmitter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                             std::shared_ptr<Orvane::EffectHandle> effect, int paramBase, bool surfaceOnly)
    : Emitter(pluginId, inData, suites, std::move(effect), paramBase), surfaceOnly_(surfaceOnly) {}

int SphereEmitter::initEmitter() {
    using namespace EmitterOffset;
    const int b = paramBase_;
    StreamList& own = ownStreams_;
    int err = addStream<bool>(own, b + kUseNumber, useNumber_);
    // The surface binds no "Number X", so shells_ stays 0; it is not read then, since rho is fixed
    // at 1.
    if (!err && !surfaceOnly_) err = addStream<int>(own, b + kNumberX, shells_);
    if (!err) err = addStream<int>(own, b + kNumberY, meridians_);
    if (!err) err = addStream<int>(own, b + kNumberZ, parallels_);
    // halved stores half of Width, Height and Depth, so halfAxes_ holds the semi-axes.
    if (!err) err = addStream<double>(own, b + kWidth, halfAxes_.x, halved);
    if (!err) err = addStream<double>(own, b + kHeight, halfAxes_.y, halved);
    if (!err) err = addStream<double>(own, b + kDepth, halfAxes_.z, halved);
    if (!err) err = addStream<bool>(own, b + kAutoOrient, autoOrient_);
    return err;
}

// The radius's cube root spreads births evenly over the volume, the uniform polar cosine
// evenly over the surface; a "Use Number" parallel takes the share of the zone it stands for.
int SphereEmitter::generateEmitter(double time, long long count, long long first, int seed,
                                   const Orvane::Matrix4<double>& matrix, const StaticParameters& staticParameters,
                                   const E& e, SpriteSeed spriteSeed, const std::vector<SpriteLife>& lives,
                                   std::vector<SpriteSeedWithM>& out) {
    return placeBirths(count, first, seed, matrix, staticParameters, e, spriteSeed, lives, out, time,
                       [&](long long index, Placement& p) {
                           // 2c - 1 is exactly (c - 0.5) + (c - 0.5): both round the same value once.
                           const SphereDirection d = sphereDirection(math_, hashRandom(double(index), seed + 0.25),
                                                                     hashRandom(double(index), seed + 0.5), useNumber_,
                                                                     meridians_, parallels_);
                           const double rho =
                               surfaceOnly_ ? 1.0
                                            : sphereShell(math_, hashRandom(double(index), seed), useNumber_, shells_);
                           const double cz = d.height;
                           // sz is the sine of the polar angle whose cosine is d.height.
                           const double sz = math_.sqrt(1.0 - cz * cz);
                           const Orvane::Vector3<double> s(math_.cos(d.azimuth) * sz * halfAxes_.x,
                                                           math_.sin(d.azimuth) * sz * halfAxes_.y, cz * halfAxes_.z);
                           // s lies on the ellipsoid's surface; rho pulls it toward the centre, so
                           // Sphere(Surface) keeps s itself.
                           p.point = s * rho;
                           // outward is s written in e's axes, left unnormalised; without Auto
                           // Orient it is not set, and useDefaultR reports true.
                           if (autoOrient_) p.outward = e.x * s.x + e.y * s.y + e.z * s.z;
                           return 0;
                       });
}

}  // namespace Common
