#include "Sprite/SphereEmitter.h"

#include <algorithm>
#include <utility>

#include "OrvaneHashRandom.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/ShapeCells.h"

namespace Common {

using namespace EmitterOffset;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

double half(double v) { return v * 0.5; }

}  // namespace

SphereEmitter::SphereEmitter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                             std::shared_ptr<Orvane::EffectHandle> effect, int paramBase, bool surfaceOnly)
    : Emitter(pluginId, inData, suites, std::move(effect), paramBase), surfaceOnly_(surfaceOnly) {}

int SphereEmitter::initEmitter() {
    const int b = paramBase_;
    StreamList& own = ownStreams_;
    int err = addStream<bool>(own, b + kUseNumber, useNumber_);
    if (!err && !surfaceOnly_) err = addStream<int>(own, b + kNumberX, shells_);
    if (!err) err = addStream<int>(own, b + kNumberY, meridians_);
    if (!err) err = addStream<int>(own, b + kNumberZ, parallels_);
    if (!err) err = addStream<double>(own, b + kWidth, halfAxes_.x, half);
    if (!err) err = addStream<double>(own, b + kHeight, halfAxes_.y, half);
    if (!err) err = addStream<double>(own, b + kDepth, halfAxes_.z, half);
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
                           const double b = hashRandom(double(index), seed + 0.25);
                           const double c = hashRandom(double(index), seed + 0.5);
                           double rho = 1.0;
                           if (!surfaceOnly_) rho = math_.pow(hashRandom(double(index), seed), 0.3333333333333333);
                           double phi = b * kTwoPi;
                           double cz = (c - 0.5) + (c - 0.5);
                           if (useNumber_) {
                               if (!surfaceOnly_) {
                                   rho = shells_ <= 1 ? 1.0 : double(cellOf(math_, rho, shells_)) / (shells_ - 1);
                               }
                               phi = cellOf(math_, b, meridians_) * kTwoPi / std::max(meridians_, 1);
                               const int bands = std::max(parallels_, 1);
                               const double polar = math_.acos((c - 0.5) + (c - 0.5));
                               // A draw of 0 gives acos(-1) = pi: the band past the last.
                               const double band = std::clamp(math_.floor(bands * polar / kPi), 0.0, bands - 1.0);
                               cz = math_.cos(spread(band, bands) * kPi);
                           }
                           const double sz = math_.sqrt(1.0 - cz * cz);
                           const Orvane::Vector3<double> s(math_.cos(phi) * sz * halfAxes_.x,
                                                           math_.sin(phi) * sz * halfAxes_.y, cz * halfAxes_.z);
                           p.point = s * rho;
                           if (autoOrient_) p.outward = e.x * s.x + e.y * s.y + e.z * s.z;
                           return 0;
                       });
}

}  // namespace Common
