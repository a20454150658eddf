// The Effector: inside its zone it offsets, scales, rotates, turns, fades and tints the
// sprites of the chosen molecules, shifts their local time and colour, and may give them
// another molecule, each change scaled by the sprite's zone weight.
#pragma once

#include "SpriteEffector/SpriteChanges.h"
#include "SpriteEffector/SpriteEffectorBase.h"

namespace SpriteEffector {

const char* getPluginName();

// Parameter indices; an identifier is its index.
namespace Param {
enum Index : int {
    kZone = 14,  // group start; the zone group's members follow
    kZoneFirst,
    kAxes = 29,
    kAxisX,
    kAxisY,
    kAxisZ,
    kOverrideMoleculeId = 34,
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
    kScale = 46,
    kGraphicScalingOnly,
    kRotation,
    kOrientations,
    kOrientationX,
    kOrientationY,
    kOrientationZ,
    kOpacity = 54,
    kColor,
    kColorOpacity,
    kHue,
    kLightness,
    kSaturation,
    kOn,
    kGuide,
    kGuideFirst,
    kParamCount = 66
};
}  // namespace Param

}  // namespace SpriteEffector

namespace Common {

class SpriteEffector : public SpriteEffectorBase {
public:
    using SpriteEffectorBase::SpriteEffectorBase;

    int init() override;
    int effect(double time, const StaticParameters& sp, std::vector<Sprite>& sprites) override;

private:
    StreamList streams;
    SpriteSelection selection;
    Zone zone;
    Orvane::Vector3<double> axes;
    bool overrideMoleculeId = false;
    bool useZoneCenter = true;
    Orvane::Vector2<double> rCenter;
    double rCenterZ = 0.0;
    SpriteChanges amounts;  // the amounts as bound; each call decides which apply
    bool on = true;
};

}  // namespace Common
