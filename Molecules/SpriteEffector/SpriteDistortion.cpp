/*
 * Binds the Distortion's parameters and, for each sample, moves the selected sprites inside the
 * zone by a twist, a bend, a wave or three coordinate expressions. init binds the streams once;
 * effect refreshes them for the sample time and dispatches on distortionType. Each mode builds the
 * zone frame with frameOf. distort then gives runInZone a lambda that receives the sprite's zone
 * weight and its position in frame coordinates, changes those coordinates and maps them back with
 * Frame::placed. With Auto Orient, the twist, bend and wave also turn the sprite's frame by the
 * angle they applied.
 */
#include "SpriteEffector/SpriteDistortion.h"

#include <cmath>
#include <string>

#include "Atom/ParameterUnits.h"
#include "CustomData/CoordinateExpressionData.h"

namespace Common {

namespace {

using Units::radians;
namespace Type = ::SpriteDistortion;

// A phase (twist, bend) or wave height smaller than this in magnitude ends the mode before any
// zone run.
constexpr double kMinDistortionAmount = 1e-6;
constexpr double kMinTangentLength = 2.220446049250313e-16;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kQuarterTurn = 1.5707963267948966;
// The expression variables take consecutive parameter indices starting at kA.
constexpr int kVariableCount = 8;

}  // namespace

int SpriteDistortion::init() {
    using namespace ::SpriteDistortion::Param;
    int err = addSelectionStreams(streams, selection);
    if (!err) err = addZoneStrems(streams, kZoneFirst, zone);
    if (!err) err = addStream<double>(streams, kAxisX, axes.x, radians);
    if (!err) err = addStream<double>(streams, kAxisY, axes.y, radians);
    if (!err) err = addStream<double>(streams, kAxisZ, axes.z, radians);
    if (!err) err = addStream(streams, kDistortionType, distortionType);
    // "Distortion Type" cannot be animated: only its mode's parameters are bound.
    if (!err && distortionType == Type::kExpression) {
        // An error stops the loop at the variable that failed and keeps that error.
        for (int k = 0; !err && k < kVariableCount; ++k) err = addStream(streams, kA + k, variables[k]);
    } else if (!err && distortionType >= Type::kTwist && distortionType <= Type::kWave) {
        if (distortionType == Type::kWave) {
            err = addStream(streams, kWaveType, waveType);
            if (!err) err = addStream(streams, kWaveHeight, waveHeight);
        }
        if (!err) err = addStream<double>(streams, kDistortionPhase, distortionPhase, radians);
        if (!err) err = addStream(streams, kReferenceLength, referenceLength);
        if (!err) err = addStream(streams, kAutoOrient, autoOrient);
    }
    if (!err) err = addStream(streams, kOn, on);
    return err;
}

int SpriteDistortion::effect(double time, const StaticParameters& sp, std::vector<Sprite>& sprites) {
    // The streams are refreshed before "On" is tested, so an animated "On" takes effect at this
    // sample.
    if (const int err = updateStreams(streams, time)) return err;
    if (!on) return 0;
    switch (distortionType) {
        case Type::kTwist: return effectTwist(sp, sprites);
        case Type::kBend: return effectBend(sp, sprites);
        case Type::kWave: return effectWave(sp, sprites);
        case Type::kExpression: return effectExpression(time, sp, sprites);
        // An unknown type leaves the sprites as they are and is not an error.
        default: return 0;
    }
}

// Passes change each sprite's position converted to frame coordinates, so every mode works along
// the frame's x, y and z.
template <typename Change>
int SpriteDistortion::distort(const StaticParameters& sp, std::vector<Sprite>& sprites, const Frame& frame,
                              Change change) {
    // The weight may come from the birth position; the distortion moves the current one.
    return runInZone(sp, sprites, selection, zone,
                     [&](Sprite& sprite, double w) { change(sprite, w, frame.local(sprite.position)); });
}

// Builds a rotation of angle about axis from the identity matrix and hands it to frame.rotate.
E SpriteDistortion::turned(const E& frame, double angle, const Vector3& axis) {
    return frame.rotate(Orvane::rotate(Orvane::Matrix4<double>(), angle, axis, true));
}

// Rotates each point about the frame's x axis by an angle that grows with l.x. For example, with
// phase π/2, referenceLength 500, w 1 and l = (500, 10, 0), theta is π/2 and the point goes to
// (500, 0, 10).
int SpriteDistortion::effectTwist(const StaticParameters& sp, std::vector<Sprite>& sprites) {
    if (std::fabs(distortionPhase) < kMinDistortionAmount) return 0;
    const Frame f = frameOf();
    const auto& ansi = inData->utils->ansi;
    return distort(sp, sprites, f, [&](Sprite& s, double w, const Vector3& l) {
        const double theta = w * distortionPhase * l.x / referenceLength;
        const double c = ansi.cos(theta), si = ansi.sin(theta);
        s.position = f.placed({l.x, l.y * c - l.z * si, l.y * si + l.z * c});
        // The sprite's frame turns by the same theta about the world direction of the frame's x
        // axis, so it follows the twist.
        if (autoOrient) s.frame = turned(s.frame, theta, f.a.x);
    });
}

// Curls the x axis toward z: x becomes l.x·cos θ and z gains l.x·sin θ. With phase π/2, ref 500, w
// 1 and l.x 500, the point ends at x 0 with z raised by 500; y is untouched.
int SpriteDistortion::effectBend(const StaticParameters& sp, std::vector<Sprite>& sprites) {
    if (std::fabs(distortionPhase) < kMinDistortionAmount) return 0;
    const Frame f = frameOf();
    const auto& ansi = inData->utils->ansi;
    return distort(sp, sprites, f, [&](Sprite& s, double w, const Vector3& l) {
        const double theta = w * distortionPhase * l.x / referenceLength;
        s.position = f.placed({l.x * ansi.cos(theta), l.y, l.z + l.x * ansi.sin(theta)});
        // The turn is about the frame's y axis, the one axis the bend leaves fixed.
        if (autoOrient) s.frame = turned(s.frame, -theta, f.a.y);
    });
}

int SpriteDistortion::effectWave(const StaticParameters& sp, std::vector<Sprite>& sprites) {
    // Only the height scales the displacement, so a near-zero height changes nothing whatever the
    // phase.
    if (std::fabs(waveHeight) < kMinDistortionAmount) return 0;
    if (waveType != Type::kLinear && waveType != Type::kRadial) return 0;
    const Frame f = frameOf();
    const auto& ansi = inData->utils->ansi;
    const bool radial = waveType == Type::kRadial;
    // Computed once outside the lambda; it turns a radial direction in the x-y plane into its
    // tangent.
    const Orvane::Matrix4<double> quarterTurn = Orvane::rotate(Orvane::Matrix4<double>(), kQuarterTurn, f.a.z, true);
    return distort(sp, sprites, f, [&](Sprite& s, double w, const Vector3& l) {
        const double along = radial ? ansi.sqrt(l.x * l.x + l.y * l.y) : l.x;
        // One full cycle per referenceLength. With ref 500, along 125 and phase 0, phi is π/2, so
        // z rises by the full w·waveHeight.
        const double phi = along * kTwoPi / referenceLength + distortionPhase;
        s.position = f.placed({l.x, l.y, l.z + (w * waveHeight) * ansi.sin(phi)});
        if (!autoOrient) return;
        // The tilt follows cos(phi): zero at crests and troughs, and atan(±1) where the wave
        // crosses zero.
        const double tilt = ansi.atan(ansi.cos(phi));
        if (!radial) {
            s.frame = turned(s.frame, -tilt, f.a.y);
            return;
        }
        // Radially the sprite tilts about the tangent of its circle; on the axis it keeps its frame.
        Vector3 u = f.a.x * l.x + f.a.y * l.y;
        const double length = ansi.sqrt(u.dot(u));
        // Written as a negated test so that a NaN length also leaves the frame unchanged.
        if (!(length > kMinTangentLength)) return;
        u = u * (1.0 / length);
        s.frame = turned(s.frame, -tilt, Orvane::transformDirection(quarterTurn, u));
    });
}

// Reads the X, Y and Z expression texts at kXExpression + k. A read error is returned; a text that
// fails to parse leaves every sprite unchanged and returns 0.
int SpriteDistortion::effectExpression(double time, const StaticParameters& sp, std::vector<Sprite>& sprites) {
    using namespace ::SpriteDistortion::Param;
    CoordinateExpressionData::Expression expressions[3];
    for (int k = 0; k < 3; ++k) {
        CoordinateExpressionData::Data data{};
        if (const int err = CoordinateExpressionData::GetData(pluginId, inData, suites, effectHandle->get(),
                                                              kXExpression + k, &data)) {
            return err;
        }
        if (!CoordinateExpressionData::parseExpression(std::string(data.text), expressions[k])) return 0;
    }
    const Frame f = frameOf();
    return distort(sp, sprites, f, [&](Sprite& s, double w, const Vector3& l) {
        const auto at = [&](const CoordinateExpressionData::Expression& e) {
            // Each expression sees the local coordinates, the sample time and the eight bound
            // variables.
            return e.evaluate(l.x, l.y, l.z, time, variables);
        };
        // Blends the result with the local point by the weight. With l.x 100, a result of 300 and
        // w 0.5, x becomes 200.
        const Vector3 moved(at(expressions[0]) * w + (1.0 - w) * l.x, at(expressions[1]) * w + (1.0 - w) * l.y,
                            at(expressions[2]) * w + (1.0 - w) * l.z);
        // A result that is no number would reach the projection and the drawers: leave the sprite.
        if (!std::isfinite(moved.x) || !std::isfinite(moved.y) || !std::isfinite(moved.z)) return;
        s.position = f.placed(moved);
    });
}

}  // namespace Common
