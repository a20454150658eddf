/*
 * Places Exploder sprites along a mask or text outline. generateExploder opens one OutlineSource
 * at time t and builds one PathTransform centred on the layer. It then passes runPipeline a
 * callback that sets each sprite's point from a point along the outline, and optionally its turn
 * and outward value from the tangent there.
 */
#include "Atom/ParameterUnits.h"
#include "Sprite/ExploderParams.h"
#include "Sprite/ExploderShapes.h"
#include "Sprite/OutlineSource.h"
#include "Sprite/ShapeCells.h"

namespace Common {

PathExploder::PathExploder(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                           Orvane::Vector2<double> layerCentre, std::shared_ptr<Orvane::EffectHandle> effect, int base,
                           bool textLayer)
    : Exploder(pluginId, inData, suites, layerCentre, std::move(effect), base), textLayer_(textLayer), inData_(inData) {}

int PathExploder::initExploder() {
    using namespace ExploderBlock;
    const int b = paramBase_;
    int err = addStream<bool>(ownStreams_, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(ownStreams_, b + kNumberX, count_);
    // textLayer_ decides whether slot_ follows the Text Layer or the Path popup. The first failing
    // addStream stops the rest, and its error is returned.
    if (!err) err = addStream<int>(ownStreams_, b + (textLayer_ ? kTextLayer : kPath), slot_, popupSlot);
    if (!err) err = addStream<Orvane::Vector2<double>>(ownStreams_, b + kPathAnchorPoint, anchor_);
    if (!err) err = addStream<Orvane::Vector2<double>>(ownStreams_, b + kPathPosition, position_);
    if (!err) err = addStream<double>(ownStreams_, b + kPathScale, scale_, Units::percent);
    if (!err) err = addStream<double>(ownStreams_, b + kPathRotation, angle_, Units::radians);
    if (!err) err = addStream<bool>(ownStreams_, b + kAutoRotate, autoRotate_);
    if (!err) err = addStream<bool>(ownStreams_, b + kAutoOrient, autoOrient_);
    return err;
}

int PathExploder::generateExploder(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                                   const StaticParameters& statics, E frame, SpriteSeed spriteSeed,
                                   std::vector<SpriteSeedWithM>& out) {
    OutlineSource outline;
    bool found = false;
    if (const int err = outline.open(statics, slot_, textLayer_, t, &found)) return err;
    // With nothing to place on, the output is emptied and no error is reported.
    if (!found) {
        out.clear();
        return 0;
    }
    const PathTransform transform(anchor_, position_, scale_, angle_, {inData_->width / 2.0, inData_->height / 2.0});
    return runPipeline(n, seed, matrix, statics, frame, spriteSeed, out, t, [&](int i, Placement& p) {
        // draw for index i with salt 0 is passed to outlineFraction along with the Use Number
        // count and whether the outline is open. The result times the length is the distance read,
        // which wraps past the end; a failed read returns its error.
        const double u = outlineFraction(math_, draw(i, seed, 0.0), useNumber_, count_, outline.isOpen());
        Orvane::PathPoint point{};
        if (const int err = outline.pointAt(u * outline.length(), &point)) return err;
        const Orvane::Vector2<double> q = transform.point(point);
        const Orvane::Vector2<double> v = transform.tangent(point);
        p.point = {q.x, q.y, 0.0};
        // The tangent's heading clockwise from up in the y-down pixel space.
        if (autoRotate_) p.turn = math_.atan2(v.x, -v.y) + axes_.z;
        // Example: a tangent of (0, -1), pointing up the screen, gives outward = -frame.y.
        if (autoOrient_) p.outward = frame.x * v.x + frame.y * v.y;
        return 0;
    });
}

}  // namespace Common
