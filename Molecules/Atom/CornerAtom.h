// The atoms drawn through N free corners (Triangle 3, Quadrangle 4), filled, stroked or
// both, flat or on their sprite's plane (Texture Z). The corners are placed as they are and
// spread about their mean by the instance's graphic scale and "Scale".
#pragma once

#include <array>
#include <memory>

#include "Atom/ShapeAtom.h"

namespace Common {

template <int N, typename Block>
class CornerAtom : public ShapeAtom {
public:
    // The drawers a corner atom hands its block to.
    struct Drawers {
        FlatDrawerCall<Block> flat;
        TextureDrawerCall<Block> texture;
    };

    CornerAtom(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::shared_ptr<Orvane::EffectHandle> effect,
               Drawers drawers);
    ~CornerAtom() override;

    int init() override;
    int draw(double t, const Orvane::Matrix3<double>& m, TransformParameters tp, DynamicParameters dp,
             const StaticParameters& sp) override;
    // The Texture Z form of draw.
    int drawTexture(const Orvane::Matrix3<double>& m, TransformParameters tp, DynamicParameters dp,
                    const StaticParameters& sp);

    std::array<Orvane::Vector2<double>, N> points;  // layer pixels
    double scale = 0.0;                             // fraction
    int fillStroke = 0;                             // 1 fill, 2 stroke, 3 fill and stroke
    Orvane::Color<float> fillColor;
    Orvane::Color<float> strokeColor;
    double strokeWidth = 0.0;  // pixels
    double opacity = 0.0;      // fraction
    FillStrokeSettingsParameters settings;
    StreamList streams;
    Block parameters;

private:
    int drawOn(bool texture, const Orvane::Matrix3<double>& m, const TransformParameters& tp,
               const DynamicParameters& dp, const StaticParameters& sp);
    // Spreads the placed corners about their mean by k.
    void spreadCorners(double k);
    double largestCornerDistance() const;

    Drawers drawers_;
};

}  // namespace Common
