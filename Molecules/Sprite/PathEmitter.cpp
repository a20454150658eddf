/*
 * Places Emitter births along a mask or text outline. Each generateEmitter call opens one
 * OutlineSource at its time and builds one PathTransform. It then gives placeBirths a callback
 * that holds the outline and the transform by reference, so both stay alive as locals until
 * placeBirths returns.
 */
#include "Sprite/PathEmitter.h"

#include <utility>

#include "Atom/ParameterUnits.h"
#include "OrvaneHashRandom.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/OutlineSource.h"
#include "Sprite/ShapeCells.h"

namespace Common {

PathEmitter::PathEmitter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                         std::shared_ptr<Orvane::EffectHandle> effect, int paramBase, bool textLayer)
    : Emitter(pluginId, inData, suites, std::move(effect), paramBase), textLayer_(textLayer) {}

// Inputs are added in order, and each is added only while none before it failed. textLayer_ picks
// whether slot_ follows the Text Layer or the Path popup.
int PathEmitter::initEmitter() {
    using namespace EmitterOffset;
    const int b = paramBase_;
    StreamList& own = ownStreams_;
    int err = addStream<bool>(own, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(own, b + kNumberX, countX_);
    if (!err) err = addStream<int>(own, b + (textLayer_ ? kTextLayer : kPath), slot_, popupSlot);
    if (!err) err = addStream<Orvane::Vector2<double>>(own, b + kPathAnchorPoint, anchor_);
    if (!err) err = addStream<Orvane::Vector2<double>>(own, b + kPathPosition, position_);
    if (!err) err = addStream<double>(own, b + kPathScale, scale_, Units::percent);
    if (!err) err = addStream<double>(own, b + kPathRotation, angle_, Units::radians);
    if (!err) err = addStream<bool>(own, b + kAutoRotate, autoRotate_);
    if (!err) err = addStream<bool>(own, b + kAutoOrient, autoOrient_);
    return err;
}

int PathEmitter::generateEmitter(double time, long long count, long long first, int seed,
                                 const Orvane::Matrix4<double>& matrix, const StaticParameters& staticParameters,
                                 const E& e, SpriteSeed spriteSeed, const std::vector<SpriteLife>& lives,
                                 std::vector<SpriteSeedWithM>& out) {
    OutlineSource outline;
    bool found = false;
    if (const int err = outline.open(staticParameters, slot_, textLayer_, time, &found)) return err;
    // An empty slot, a mask without a segment or a text layer without outlines gives no births and
    // no error.
    if (!found) {
        out.clear();
        return 0;
    }
    // Example: a 1920x1080 layer centres on (960, 540). With anchor and position both there, scale
    // 1 and angle 0, an outline point at (1060, 540) lands at (100, 0).
    const PathTransform transform(anchor_, position_, scale_, angle_, {inData_->width / 2.0, inData_->height / 2.0});
    const Place place = [&](long long index, Placement& p) {
        // The fraction times the length is the distance read, so 0.25 of a 400-pixel outline reads
        // the point 100 pixels along it. A failing read ends this birth with its error.
        const double f = outlineFraction(math_, hashRandom(double(index), seed), useNumber_, countX_, outline.isOpen());
        Orvane::PathPoint point{};
        if (const int err = outline.pointAt(f * outline.length(), &point)) return err;
        const Orvane::Vector2<double> q = transform.point(point);
        const Orvane::Vector2<double> tangent = transform.tangent(point);
        p.point = {q.x, q.y, 0.0};
        // The tangent's heading clockwise from up in the y-down pixel space.
        if (autoRotate_) p.turn = math_.atan2(tangent.x, -tangent.y) + axes().z;
        // A tangent of (1, 0) gives outward = e.x, and a tangent of (0, 1) gives e.y.
        if (autoOrient_) p.outward = e.x * tangent.x + e.y * tangent.y;
        return 0;
    };
    return placeBirths(count, first, seed, matrix, staticParameters, e, spriteSeed, lives, out, time, place, {},
                       OnColorError::kStopAtNextBirth);
}

}  // namespace Common
