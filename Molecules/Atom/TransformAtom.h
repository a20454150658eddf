// The Transform atom: moves, turns and scales a group of atoms about an anchor point, shifts
// their time, fades them, tints them and shifts their hue, lightness, saturation and seed. It
// draws nothing itself; the molecule model places it by its "Target" and gives it children.
#pragma once

#include <memory>

#include "Atom/Atom.h"

namespace TransformAtom {

class Atom : public Common::Effector {
public:
    Atom(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::shared_ptr<Orvane::EffectHandle> effect);
    ~Atom() override;

    // Reads "Molecule ID" and "Target" once and binds the transform's parameters.
    int init() override;
    // Draws the children at the transformed time with the transform applied before m.
    int draw(double t, const Orvane::Matrix3<double>& m, Common::TransformParameters tp,
             Common::DynamicParameters dp, const Common::StaticParameters& sp) override;
    // Plain atoms are never appended to a transform.
    bool isPure() const override { return false; }

    int timeMode = 0;                      // 1 relative, 2 absolute
    double time = 0.0;                     // seconds
    Orvane::Vector2<double> anchorPoint;   // layer pixels
    Orvane::Vector2<double> position;      // layer pixels
    double scale = 0.0;                    // fraction
    bool graphicScalingOnly = false;       // scale sizes and widths, not the geometry
    double rotation = 0.0;                 // radians
    double opacity = 0.0;                  // fraction
    Orvane::Color<float> color;            // tint; its alpha is not used
    float colorOpacity = 0.0f;             // weight of the tint under the instance colour
    float hue = 0.0f;                      // degrees
    float lightness = 0.0f;                // factor
    float saturation = 0.0f;               // factor
    int seed = 0;
    Common::StreamList streams;

private:
    double childTime(double t) const;
    // Anchor to the origin, rotation, scaling, then to the position; folds the rotation and
    // the graphic scale into tp.
    Orvane::Matrix3<double> localMatrix(const Common::StaticParameters& sp, Common::TransformParameters& tp) const;
    void tint(Common::DynamicParameters& dp) const;
};

}  // namespace TransformAtom
