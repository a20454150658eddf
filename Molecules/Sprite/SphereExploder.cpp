#include <algorithm>

#include "Sprite/ExploderParams.h"
#include "Sprite/ExploderShapes.h"

namespace Common {

using namespace ExploderBlock;

namespace {
double half(double v) { return v * 0.5; }
constexpr double kPi = 3.141592653589793;
}  // namespace

SphereExploder::SphereExploder(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                               Orvane::Vector2<double> layerCentre, std::shared_ptr<Orvane::EffectHandle> effect,
                               int base, bool surfaceOnly)
    : Exploder(pluginId, inData, suites, layerCentre, std::move(effect), base), surfaceOnly_(surfaceOnly) {}

int SphereExploder::initExploder() {
    const int b = paramBase_;
    int err = addStream<bool>(ownStreams_, b + kUseNumber, useNumber_);
    if (!err && !surfaceOnly_) err = addStream<int>(ownStreams_, b + kNumberX, shells_);
    if (!err) err = addStream<int>(ownStreams_, b + kNumberY, meridians_);
    if (!err) err = addStream<int>(ownStreams_, b + kNumberZ, bands_);
    if (!err) err = addStream<double>(ownStreams_, b + kWidth, halfAxes_.x, half);
    if (!err) err = addStream<double>(ownStreams_, b + kHeight, halfAxes_.y, half);
    if (!err) err = addStream<double>(ownStreams_, b + kDepth, halfAxes_.z, half);
    if (!err) err = addStream<bool>(ownStreams_, b + kAutoOrient, autoOrient_);
    return err;
}

// The radius fraction's cube root spreads the points evenly over the volume, the uniform
// height evenly over the sphere's directions.
int SphereExploder::generateExploder(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                                     const StaticParameters& statics, E frame, SpriteSeed spriteSeed,
                                     std::vector<SpriteSeedWithM>& out) {
    return runPipeline(n, seed, matrix, statics, frame, spriteSeed, out, t, [&](int i, Placement& p) {
        const double u2 = draw(i, seed, 0.25);
        const double u3 = draw(i, seed, 0.5);
        double q = surfaceOnly_ ? 1.0 : math_.pow(draw(i, seed, 0.0), 0.3333333333333333);
        double azimuth = 2.0 * kPi * u2;
        double height = 2.0 * u3 - 1.0;
        if (useNumber_) {
            if (!surfaceOnly_) q = shells_ == 1 ? 1.0 : double(cellOf(q, shells_)) / (shells_ - 1);
            azimuth = cellOf(u2, meridians_) * 2.0 * kPi / std::max(meridians_, 1);
            // A band is chosen with the share of the sphere's area it covers.
            const int bands = std::max(bands_, 1);
            const double polar = math_.acos(2.0 * u3 - 1.0);
            const double band = std::clamp(math_.floor(bands * polar / kPi), 0.0, bands - 1.0);
            height = math_.cos(spread(band, bands) * kPi);
        }
        const double s = math_.sqrt(1.0 - height * height);
        const Orvane::Vector3<double> g(math_.cos(azimuth) * s * halfAxes_.x, math_.sin(azimuth) * s * halfAxes_.y,
                                        height * halfAxes_.z);
        p.point = g * q;
        if (autoOrient_) p.outward = frame.x * g.x + frame.y * g.y + frame.z * g.z;
        return 0;
    });
}

}  // namespace Common
