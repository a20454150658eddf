#include "Sprite/PathEmitter.h"

#include <cmath>
#include <utility>

#include "Atom/ParameterUnits.h"
#include "OrvaneHashRandom.h"
#include "OrvaneMask.h"
#include "OrvaneTextLayer.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/ShapeCells.h"

namespace Common {

using namespace EmitterOffset;

namespace {
int zeroBased(int popup) { return popup - 1; }
}  // namespace

PathEmitter::PathEmitter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                         std::shared_ptr<Orvane::EffectHandle> effect, int paramBase, bool textLayer)
    : Emitter(pluginId, inData, suites, std::move(effect), paramBase), textLayer_(textLayer) {}

int PathEmitter::initEmitter() {
    const int b = paramBase_;
    StreamList& own = ownStreams_;
    int err = addStream<bool>(own, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(own, b + kNumberX, countX_);
    if (!err) err = addStream<int>(own, b + (textLayer_ ? kTextLayer : kPath), slot_, zeroBased);
    if (!err) err = addStream<Orvane::Vector2<double>>(own, b + kPathAnchorPoint, anchor_);
    if (!err) err = addStream<Orvane::Vector2<double>>(own, b + kPathPosition, position_);
    if (!err) err = addStream<double>(own, b + kPathScale, scale_, Units::percent);
    if (!err) err = addStream<double>(own, b + kPathRotation, angle_, Units::radians);
    if (!err) err = addStream<bool>(own, b + kAutoRotate, autoRotate_);
    if (!err) err = addStream<bool>(own, b + kAutoOrient, autoOrient_);
    return err;
}

// Outline points in the Molecules layer's pixels: q' = S rot(q - A) + Q - c, with c the
// layer's centre.
int PathEmitter::generateEmitter(double time, long long count, long long first, int seed,
                                 const Orvane::Matrix4<double>& matrix, const StaticParameters& staticParameters,
                                 const E& e, SpriteSeed spriteSeed, const std::vector<SpriteLife>& lives,
                                 std::vector<SpriteSeedWithM>& out) {
    const bool inRange = slot_ >= 0 && slot_ < int(staticParameters.paths.size());
    Mask* mask = inRange && !textLayer_ ? staticParameters.paths[std::size_t(slot_)].get() : nullptr;
    TextLayer* text = inRange && textLayer_ ? staticParameters.textLayers[std::size_t(slot_)].get() : nullptr;
    if (!mask && !(text && text->isValid())) {
        out.clear();
        return 0;
    }
    double length = 0.0;
    bool open = false;  // text outlines are closed
    int err = mask ? mask->update(time) : 0;
    if (!err) err = mask ? mask->getTotalLength(&length) : text->getTotalLength(&length);
    if (!err && mask) err = mask->isOpen(&open);
    if (err) return err;

    const double c = std::cos(angle_), s = std::sin(angle_);
    const auto turn = [&](double x, double y) { return Orvane::Vector2<double>(x * c - y * s, x * s + y * c); };
    const Orvane::Vector2<double> centre(inData_->width / 2.0, inData_->height / 2.0);
    return placeBirths(
        count, first, seed, matrix, staticParameters, e, spriteSeed, lives, out, time,
        [&](long long index, Placement& p) {
            double f = hashRandom(double(index), seed);
            // An open path takes both its ends; a closed one would repeat its start.
            if (useNumber_) f = countX_ <= 1 ? 0.0 : double(cellOf(math_, f, countX_)) / (open ? countX_ - 1 : countX_);
            Orvane::PathPoint point{};
            const int pointErr =
                mask ? mask->getPathPoint(f * length, true, &point) : text->getPathPoint(f * length, true, &point);
            if (pointErr) return pointErr;
            const Orvane::Vector2<double> q =
                turn(point.x - anchor_.x, point.y - anchor_.y) * scale_ + position_ - centre;
            const Orvane::Vector2<double> tangent = turn(point.dx, point.dy) * scale_;
            p.point = {q.x, q.y, 0.0};
            // The tangent's heading clockwise from up in the y-down pixel space.
            if (autoRotate_) p.turn = math_.atan2(tangent.x, -tangent.y) + axes().z;
            if (autoOrient_) p.outward = e.x * tangent.x + e.y * tangent.y;
            return 0;
        },
        {}, OnColorError::kStopAtNextBirth);
}

}  // namespace Common
