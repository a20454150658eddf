// The Noise Field: inside its zone it moves and changes the sprites of the chosen molecules
// by a smooth 4-D noise whose fourth coordinate is an evolution that loops over a cycle.
// Each of twelve properties reads its own slice of the same noise.
#pragma once

#include "SpriteEffector/SpriteEffectorBase.h"
#include "orvane/color.h"
#include "orvane/matrix.h"

namespace NoiseField {

const char* getPluginName();

// Parameter indices; an identifier is its index.
namespace Param {
enum Index : int {
    kNoiseDetails = 14,
    kNoiseTransform,
    kAnchorPoint,
    kAnchorPointZ,
    kPosition,
    kPositionZ,
    kUniformScaling,
    kScaleX,
    kScaleY,
    kScaleZ,
    kRotationX,
    kRotationY,
    kRotationZ,
    kEvolution = 28,
    kEvolutionCycle,
    kEvolutionOverlap,
    kSeed,
    kZone = 33,
    kZoneFirst,
    kAxes = 48,
    kAxisX,
    kAxisY,
    kAxisZ,
    kTimeDirection = 53,  // each property: direction, amount, evolution
    kXDirection = 56,
    kYDirection = 59,
    kZDirection = 62,
    kRDirection = 65,
    kRDetails = 68,
    kUseZoneCenter,
    kRCenter,
    kRCenterZ,
    kScaleDirection = 73,
    kGraphicScalingOnly = 76,
    kRotationDirection,
    kOpacityDirection = 80,
    kColor = 83,
    kColorOpacity,
    kColorEvolution,
    kHueDirection,
    kLightnessDirection = 89,
    kSaturationDirection = 92,
    kOn = 95,
    kGuide,
    kGuideFirst,
    kParamCount = 101
};
}  // namespace Param

}  // namespace NoiseField

namespace Common {

class NoiseField : public SpriteEffectorBase {
public:
    using SpriteEffectorBase::SpriteEffectorBase;

    // The noise properties in the order they change a sprite.
    enum Property { kTime, kR, kX, kY, kZ, kScale, kRotation, kOpacity, kColor, kHue, kLightness, kSaturation, kCount };

    int init() override;
    int effect(double time, const StaticParameters& sp, std::vector<Sprite>& sprites) override;
    // Places the noise in the layer: anchor off, scale, rotate about z, y, x, then position.
    Orvane::Matrix4<double> generateM() const;

private:
    struct Amount {
        int direction = 2;  // 1 one direction, 2 both
        double amount = 0.0;
        double evolution = 0.0;
    };
    struct Call;
    int bindAmount(Property property, int directionIndex, double (*convert)(double));
    void change(Sprite& sprite, double w, const Call& call) const;

    StreamList streams;
    SpriteSelection selection;
    Orvane::Vector2<double> anchorPoint;
    double anchorPointZ = 0.0;
    Orvane::Vector2<double> position;
    double positionZ = 0.0;
    bool uniformScaling = true;
    Orvane::Vector3<double> noiseScale{1.0, 1.0, 1.0};
    Orvane::Vector3<double> noiseRotation;
    double evolution = 0.0;
    double evolutionCycle = 10.0;
    double evolutionOverlap = 0.2;
    int seed = 0;
    Zone zone;
    Orvane::Vector3<double> axes;
    Amount amounts[kCount];
    bool useZoneCenter = true;
    Orvane::Vector2<double> rCenter;
    double rCenterZ = 0.0;
    bool graphicScalingOnly = false;
    Orvane::Color<float> color;
    float colorOpacity = 0.0f;
    bool on = true;
};

}  // namespace Common
