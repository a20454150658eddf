/*
 * Places the Exploder's Sphere and Sphere(Surface) points. initExploder binds the block's settings
 * through ownStreams_, and generateExploder gives runPipeline a callback that maps point i to a
 * direction, a shell and, with Auto Orient, an outward vector. The three draws per point differ
 * only in their offsets: 0 for the shell, 0.25 for the azimuth and 0.5 for the height.
 */
#include "Sprite/ExploderParams.h"
#include "Sprite/ExploderShapes.h"
#include "Sprite/ShapeCells.h"

namespace Common {

SphereExploder::SphereExploder(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                               Orvane::Vector2<double> layerCentre, std::shared_ptr<Orvane::EffectHandle> effect,
                               int base, bool surfaceOnly)
    : Exploder(pluginId, inData, suites, layerCentre, std::move(effect), base), surfaceOnly_(surfaceOnly) {}

int SphereExploder::initExploder() {
    using namespace ExploderBlock;
    const int b = paramBase_;
    int err = addStream<bool>(ownStreams_, b + kUseNumber, useNumber_);
    // Sphere(Surface) leaves shells_ unbound, since q is fixed at 1.
    if (!err && !surfaceOnly_) err = addStream<int>(ownStreams_, b + kNumberX, shells_);
    if (!err) err = addStream<int>(ownStreams_, b + kNumberY, meridians_);
    // bands_ counts the polar bands that sphereDirection snaps the height to.
    if (!err) err = addStream<int>(ownStreams_, b + kNumberZ, bands_);
    if (!err) err = addStream<double>(ownStreams_, b + kWidth, halfAxes_.x, halved);
    if (!err) err = addStream<double>(ownStreams_, b + kHeight, halfAxes_.y, halved);
    if (!err) err = addStream<double>(ownStreams_, b + kDepth, halfAxes_.z, halved);
    if (!err) err = addStream<bool>(ownStreams_, b + kAutoOrient, autoOrient_);
    return err;
}

// The radius fraction's cube root spreads the points evenly over the volume, the uniform
// height evenly over the sphere's directions.
int SphereExploder::generateExploder(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                                     const StaticParameters& statics, E frame, SpriteSeed spriteSeed,
                                     std::vector<SpriteSeedWithM>& out) {
    return runPipeline(n, seed, matrix, statics, frame, spriteSeed, out, t, [&](int i, Placement& p) {
        const double q = surfaceOnly_ ? 1.0 : sphereShell(math_, draw(i, seed, 0.0), useNumber_, shells_);
        const SphereDirection d =
            sphereDirection(math_, draw(i, seed, 0.25), draw(i, seed, 0.5), useNumber_, meridians_, bands_);
        // s is the sine of the polar angle; g, the unit direction stretched by the half-axes, lies
        // on the ellipsoid, and q moves it inward.
        const double s = math_.sqrt(1.0 - d.height * d.height);
        const Orvane::Vector3<double> g(math_.cos(d.azimuth) * s * halfAxes_.x,
                                        math_.sin(d.azimuth) * s * halfAxes_.y, d.height * halfAxes_.z);
        p.point = g * q;
        // outward is g expressed in the frame's axes, not normalised.
        if (autoOrient_) p.outward = frame.x * g.x + frame.y * g.y + frame.z * g.z;
        return 0;
    });
}

}  // namespace Common
