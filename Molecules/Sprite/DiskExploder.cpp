/*
 * One exploder serves both Disk and Ring, chosen by outlineOnly_ when it is constructed. The
 * outline form binds fewer streams and sets the radius fraction to 1. Each sprite's angle comes
 * from hashed draws and is mapped onto the half-axis ellipse.
 */
#include "Atom/ParameterUnits.h"
#include "Sprite/ExploderParams.h"
#include "Sprite/ExploderShapes.h"
#include "Sprite/ShapeCells.h"

namespace Common {

DiskExploder::DiskExploder(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                           Orvane::Vector2<double> layerCentre, std::shared_ptr<Orvane::EffectHandle> effect, int base,
                           bool outlineOnly)
    : Exploder(pluginId, inData, suites, layerCentre, std::move(effect), base), outlineOnly_(outlineOnly) {}

int DiskExploder::initExploder() {
    using namespace ExploderBlock;
    const int b = paramBase_;
    int err = addStream<bool>(ownStreams_, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(ownStreams_, b + kNumberX, countX_);
    // The outline form leaves Even Row Offset and Number Y unbound, so those members are never
    // read from the effect.
    if (!err && !outlineOnly_) err = addStream<double>(ownStreams_, b + kEvenRowOffset, offset_, Units::percent);
    if (!err && !outlineOnly_) err = addStream<int>(ownStreams_, b + kNumberY, countY_);
    if (!err) err = addStream<double>(ownStreams_, b + kWidth, halfWidth_, halved);
    if (!err) err = addStream<double>(ownStreams_, b + kHeight, halfHeight_, halved);
    if (!err) err = addStream<bool>(ownStreams_, b + kAutoRotate, autoRotate_);
    if (!err) err = addStream<bool>(ownStreams_, b + kAutoOrient, autoOrient_);
    return err;
}

int DiskExploder::generateExploder(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                                   const StaticParameters& statics, E frame, SpriteSeed spriteSeed,
                                   std::vector<SpriteSeedWithM>& out) {
    return runPipeline(n, seed, matrix, statics, frame, spriteSeed, out, t, [&](int i, Placement& p) {
        const double u1 = draw(i, seed, 0.0);
        const PolarFractions f =
            outlineOnly_ ? PolarFractions{1.0, ringTurn(math_, u1, useNumber_, countX_)}
                         : diskFractions(math_, u1, draw(i, seed, 0.25), useNumber_, countX_, countY_, offset_);
        const double angle = kRadiansPerTurn * f.turn;
        const Orvane::Vector3<double> g(math_.cos(angle) * halfWidth_, math_.sin(angle) * halfHeight_, 0.0);
        // The rim point g scaled by the radius fraction; g itself gives the outward vector below.
        p.point = g * f.radius;
        if (autoRotate_) p.turn = angle + axes_.z;
        if (autoOrient_) p.outward = frame.x * g.x + frame.y * g.y;
        return 0;
    });
}

}  // namespace Common
