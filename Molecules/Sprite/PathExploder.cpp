#include <cmath>

#include "Atom/ParameterUnits.h"
#include "OrvaneMask.h"
#include "OrvaneTextLayer.h"
#include "Sprite/ExploderParams.h"
#include "Sprite/ExploderShapes.h"

namespace Common {

using namespace ExploderBlock;

namespace {
int zeroBased(int popup) { return popup - 1; }
}  // namespace

PathExploder::PathExploder(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                           Orvane::Vector2<double> layerCentre, std::shared_ptr<Orvane::EffectHandle> effect, int base,
                           bool textLayer)
    : Exploder(pluginId, inData, suites, layerCentre, std::move(effect), base), textLayer_(textLayer), inData_(inData) {}

int PathExploder::initExploder() {
    const int b = paramBase_;
    int err = addStream<bool>(ownStreams_, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(ownStreams_, b + kNumberX, count_);
    if (!err) err = addStream<int>(ownStreams_, b + (textLayer_ ? kTextLayer : kPath), slot_, zeroBased);
    if (!err) err = addStream<Orvane::Vector2<double>>(ownStreams_, b + kPathAnchorPoint, anchor_);
    if (!err) err = addStream<Orvane::Vector2<double>>(ownStreams_, b + kPathPosition, position_);
    if (!err) err = addStream<double>(ownStreams_, b + kPathScale, scale_, Units::percent);
    if (!err) err = addStream<double>(ownStreams_, b + kPathRotation, angle_, Units::radians);
    if (!err) err = addStream<bool>(ownStreams_, b + kAutoRotate, autoRotate_);
    if (!err) err = addStream<bool>(ownStreams_, b + kAutoOrient, autoOrient_);
    return err;
}

// Outline points in the Molecules layer's pixels are moved by the path transform and
// centred on the exploder: q' = S rot(q - A) + Q - c.
int PathExploder::generateExploder(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                                   const StaticParameters& statics, E frame, SpriteSeed spriteSeed,
                                   std::vector<SpriteSeedWithM>& out) {
    const bool inRange = slot_ >= 0 && slot_ < int(statics.paths.size());
    Mask* mask = inRange && !textLayer_ ? statics.paths[std::size_t(slot_)].get() : nullptr;
    TextLayer* text = inRange && textLayer_ ? statics.textLayers[std::size_t(slot_)].get() : nullptr;
    if (!mask && !(text && text->isValid())) {
        out.clear();
        return 0;
    }
    double length = 0.0;
    bool open = false;  // outlines of text are closed
    int err = mask ? mask->update(t) : 0;
    if (!err) err = mask ? mask->getTotalLength(&length) : text->getTotalLength(&length);
    if (!err && mask) err = mask->isOpen(&open);
    if (err) return err;

    const double c = std::cos(angle_), s = std::sin(angle_);
    const auto turn = [&](double x, double y) { return Orvane::Vector2<double>(x * c - y * s, x * s + y * c); };
    const Orvane::Vector2<double> centre(inData_->width / 2.0, inData_->height / 2.0);
    return runPipeline(n, seed, matrix, statics, frame, spriteSeed, out, t, [&](int i, Placement& p) {
        const double u = outlineFraction(math_, draw(i, seed, 0.0), useNumber_, count_, open);
        Orvane::PathPoint point{};
        const int pointErr = mask ? mask->getPathPoint(u * length, true, &point)
                                  : text->getPathPoint(u * length, true, &point);
        if (pointErr) return pointErr;
        const Orvane::Vector2<double> q = turn(point.x - anchor_.x, point.y - anchor_.y) * scale_ + position_ - centre;
        const Orvane::Vector2<double> v = turn(point.dx, point.dy) * scale_;
        p.point = {q.x, q.y, 0.0};
        // The tangent's heading clockwise from up in the y-down pixel space.
        if (autoRotate_) p.turn = math_.atan2(v.x, -v.y) + axes_.z;
        if (autoOrient_) p.outward = frame.x * v.x + frame.y * v.y;
        return 0;
    });
}

}  // namespace Common
