// The Map: every selected sprite reads the colour of a map layer of the Molecules effect
// where it stands, the map placed in the sprites' space by a transform of its own, and that
// colour sets or offsets up to thirteen of its properties. The Map has no zone.
#pragma once

#include "SpriteEffector/SpriteEffectorBase.h"
#include "orvane/matrix.h"

namespace SpriteMap {

const char* getPluginName();

// Parameter indices (positions); an identifier is its position but for "Scale", whose
// group start at 67 carries the identifier 49.
namespace Param {
enum Index : int {
    kMap = 14,
    kFreezeFrame,
    kStretch,
    kMapTimeOffset,
    kMapTime,
    kMapDetails,
    kMapTransform,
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
    kDepth = 33,
    kInfiniteDepth,
    kWrap,
    kMoleculeIdGroup = 37,
    kTimeGroup = 43,
    kXGroup = 49,
    kYGroup = 55,
    kZGroup = 61,
    kScaleGroup = 67,
    kRotationGroup = 75,
    kOrientationGroup = 80,
    kOpacityGroup = 87,
    kColorGroup = 94,
    kHueGroup = 98,
    kLightnessGroup = 103,
    kSaturationGroup = 110,
    kOn = 117,
    kGuide,
    kGuideFirst,
    kParamCount = 123
};
constexpr int kScaleGroupId = 49;  // kept as saved projects hold it
}  // namespace Param

enum Mode : int { kRelative = 1, kAbsolute = 2 };

}  // namespace SpriteMap

namespace Common {

class SpriteMap : public SpriteEffectorBase {
public:
    struct Parameters {
        template <typename T>
        struct ValueWithOffset {
            bool on = false;
            int channel = 1;
            T value{};
            T offset{};
        };
        template <typename T>
        struct ValueWithModeAndOffset {
            bool on = false;
            int channel = 1;
            int mode = ::SpriteMap::kRelative;
            T value{};
            T offset{};
        };

        SpriteSelection selection;
        int map = 0;
        bool freezeFrame = false;
        double stretch = 1.0;
        double mapTimeOffset = 0.0;
        double mapTime = 0.0;
        Orvane::Vector2<double> anchorPoint;
        double anchorPointZ = 0.0;
        Orvane::Vector2<double> position;
        double positionZ = 0.0;
        bool uniformScaling = true;
        Orvane::Vector3<double> scale;
        Orvane::Vector3<double> rotation;
        double depth = 0.0;
        bool infiniteDepth = true;
        int wrap = 1;
        struct {
            bool on = false;
            int channel = 1;
            int molecule = 0;
            double threshold = 0.5;
        } moleculeId;
        ValueWithOffset<double> time, x, y, z;
        struct : ValueWithModeAndOffset<double> {
            bool graphicScalingOnly = false;
        } scaleProperty;
        struct {
            bool on = false;
            int channel = 1;
            double value = 0.0;
        } rotationProperty, hue;
        struct {
            bool on = false;
            int channel = 1;
            Orvane::Vector3<double> angles;
        } orientation;
        ValueWithModeAndOffset<double> opacity;
        struct {
            bool on = false;
            float opacity = 0.0f;
        } color;
        ValueWithModeAndOffset<double> lightness, saturation;
        bool on = true;
    };

    using SpriteEffectorBase::SpriteEffectorBase;

    int init() override;
    int effect(double time, const StaticParameters& sp, std::vector<Sprite>& sprites) override;
    Orvane::Matrix4<double> generateM() const;

    // Sprites per host thread below which the Map works on the calling thread.
    static constexpr std::size_t kSpritesPerThread = 100;

private:
    struct Call;
    int bindValueWithOffset(int base, Parameters::ValueWithOffset<double>& v);
    int bindValueWithModeAndOffset(int base, Parameters::ValueWithModeAndOffset<double>& v);
    // The map time in host units of the Molecules layer; false: no map this sample.
    bool mapTimeOf(double time, const StaticParameters::Layer& layer, double& compSeconds) const;
    void change(Sprite& sprite, const Orvane::Color<float>& sample, const Call& call) const;

    StreamList streams;
    Parameters p;
};

// The Map's guide: a box of the map's size under the map transform, as deep as the map
// samples (0.9 x the layer width with "Infinite Depth"), for draw events in the composition and
// layer windows.
PF_Err SpriteMapHandleEvent(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef** params,
                            PF_LayerDef* output, PF_EventExtra* extra);

}  // namespace Common
