// The Transition Effector: the Effector's changes with values that follow where a sprite
// stands in its zone. The zone gives each point a phase (0 at the centre, 1 from the edge
// on) and a weight; the animated values are read at In Point + phase x Duration.
#pragma once

#include <functional>

#include "SpriteEffector/SpriteChanges.h"
#include "SpriteEffector/SpriteEffectorBase.h"
#include "orvane/color.h"

namespace SpriteTransitionEffector {

const char* getPluginName();

// Parameter indices; an identifier is its index.
namespace Param {
enum Index : int {
    kZone = 14,
    kZoneMode,
    kZoneCenter,
    kZoneCenterZ,
    kZoneRadius,
    kZoneWidth,
    kZoneHeight,
    kZoneDepth,
    kZoneFalloff,
    kZonePower,
    kZoneRotationX,
    kZoneRotationY,
    kZoneRotationZ,
    kAxes = 28,
    kAxisX,
    kAxisY,
    kAxisZ,
    kInPoint = 33,
    kDuration,
    kOverrideMoleculeId,
    kMoleculeId,
    kTime,
    kX,
    kY,
    kZ,
    kR,
    kRDetails,
    kUseZoneCenter,
    kRCenter,
    kRCenterZ,
    kScale = 47,
    kGraphicScalingOnly,
    kRotation,
    kOrientations,
    kOrientationX,
    kOrientationY,
    kOrientationZ,
    kOpacity = 55,
    kColor,
    kColorOpacity,
    kHue,
    kLightness,
    kSaturation,
    kOn,
    kGuide,
    kGuideFirst,
    kParamCount = 67
};
}  // namespace Param

// "Zone Mode" values.
enum ZoneMode : int { kLine = 1, kSphere = 2, kCuboid = 3 };

}  // namespace SpriteTransitionEffector

namespace Common {

class SpriteTransitionEffector : public SpriteEffectorBase {
public:
    struct ZoneRate {
        double phase;   // 0 at the centre, 1 at the edge and beyond
        double weight;  // 1 inside, the power ramp in the falloff band, 0 outside
    };
    using TransitionZoneFunc = std::function<ZoneRate(const Orvane::Vector3<double>&)>;

    // The values read at a sprite's phase.
    struct Transition {
        SpriteChanges changes;
        bool useZoneCenter = true;
        Orvane::Vector2<double> rCenter;
        double rCenterZ = 0.0;
    };

    using SpriteEffectorBase::SpriteEffectorBase;

    int init() override;
    int effect(double time, const StaticParameters& sp, std::vector<Sprite>& sprites) override;
    TransitionZoneFunc generateTransitionZoneFunc() const;
    // Reads the animated transition values at In Point + phase x Duration.
    int updateTransition(double phase);

private:
    // The changes of values read at one time, with what applies decided.
    SpriteChanges changesOf(const Transition& t, const Axes& unitAxes) const;

    SpriteSelection selection;
    int zoneMode = ::SpriteTransitionEffector::kSphere;
    Orvane::Vector2<double> zoneCenter;
    double zoneCenterZ = 0.0;
    double zoneRadius = 0.0, zoneWidth = 0.0, zoneHeight = 0.0, zoneDepth = 0.0;
    double zoneFalloff = 0.0;
    double zonePower = 1.0;
    Orvane::Vector3<double> zoneRotation;
    Orvane::Vector3<double> axes;
    double transitionInPoint = 0.0;
    double transitionDuration = 1.0;
    bool overrideMoleculeId = false;
    Transition values;
    bool on = true;
    StreamList streams;
    StreamList transitionStreams;
};

}  // namespace Common
