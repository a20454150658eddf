// The Distortion: bends the space the sprites of the chosen molecules sit in, inside its
// zone, by a twist, a bend, a wave or three coordinate expressions, in a frame centred on the
// zone with the "Axes" as its axes; "Auto Orient" turns the sprites with the distortion.
#pragma once

#include "CustomData/CoordinateExpressionTree.h"
#include "SpriteEffector/SpriteEffectorBase.h"

namespace SpriteDistortion {

const char* getPluginName();

// Parameter indices; an identifier is its index.
namespace Param {
enum Index : int {
    kZone = 14,
    kZoneFirst,
    kAxes = 29,
    kAxisX,
    kAxisY,
    kAxisZ,
    kDistortionType = 34,
    kWaveType,
    kWaveHeight,
    kDistortionPhase,
    kReferenceLength,
    kXExpression,
    kYExpression,
    kZExpression,
    kVariables,
    kA,
    kAutoOrient = 52,
    kOn,
    kGuide,
    kGuideFirst,
    kParamCount = 59
};
}  // namespace Param

enum DistortionType : int { kTwist = 1, kBend, kWave, kExpression };
enum WaveType : int { kLinear = 1, kRadial };

}  // namespace SpriteDistortion

namespace Common {

class SpriteDistortion : public SpriteEffectorBase {
public:
    using SpriteEffectorBase::SpriteEffectorBase;

    int init() override;
    int effect(double time, const StaticParameters& sp, std::vector<Sprite>& sprites) override;

private:
    // The zone frame: a sprite's local coordinates and back.
    struct Frame {
        Vector3 c;
        Axes a;
        Vector3 local(const Vector3& p) const {
            const Vector3 d = p - c;
            return {d.dot(a.x), d.dot(a.y), d.dot(a.z)};
        }
        Vector3 placed(const Vector3& l) const { return c + a.x * l.x + a.y * l.y + a.z * l.z; }
    };

    int effectTwist(const StaticParameters& sp, std::vector<Sprite>& sprites);
    int effectBend(const StaticParameters& sp, std::vector<Sprite>& sprites);
    int effectWave(const StaticParameters& sp, std::vector<Sprite>& sprites);
    int effectExpression(double time, const StaticParameters& sp, std::vector<Sprite>& sprites);
    // Runs change(sprite, w, local coordinates) over the selected sprites inside the zone.
    template <typename Change>
    int distort(const StaticParameters& sp, std::vector<Sprite>& sprites, const Frame& frame, Change change);
    Frame frameOf() const { return {centreOf(zone), unitAxesOf(axes)}; }
    // The frame turned by angle about axis.
    static E turned(const E& frame, double angle, const Vector3& axis);

    StreamList streams;
    SpriteSelection selection;
    Zone zone;
    Orvane::Vector3<double> axes;
    int distortionType = ::SpriteDistortion::kTwist;
    int waveType = ::SpriteDistortion::kLinear;
    double waveHeight = 0.0;
    double distortionPhase = 0.0;
    double referenceLength = 500.0;
    CoordinateExpressionData::Variables variables{};
    bool autoOrient = true;
    bool on = true;
};

}  // namespace Common
