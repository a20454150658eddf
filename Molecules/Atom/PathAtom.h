// The Path atom: one mask path of the layer, chosen among the Molecules effect's "Path"
// slots, moved, scaled and turned by the atom's own path transform and stroked like the
// Curve atom's Bezier; flat or on its sprite's plane.
#pragma once

#include <memory>

#include "Atom/PathAtomParams.h"
#include "Atom/StrokeAtom.h"
#include "Drawer/StrokeParameters.h"

namespace PathAtom {

using Block = Drawer::PathDrawerParameters;

// Every path drawer also reads the render's records.
using Drawers = Common::StrokeDrawers<Block, Common::TextureDrawerCall<Block>>;

// The path drawers of the suite.
Drawers standardDrawers();

class Atom : public Common::StrokeAtom<Block, Param, Common::TextureDrawerCall<Block>> {
public:
    Atom(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::shared_ptr<Orvane::EffectHandle> effect,
         Drawers drawers = standardDrawers());

    int init() override;

    int pathIndex = 0;                    // 0..9, the render's mask slot
    Orvane::Vector2<double> anchorPoint;  // layer pixels
    Orvane::Vector2<double> position;     // layer pixels
    double pathScale = 0.0;               // fraction
    double pathRotation = 0.0;            // radians

protected:
    // The mask is checked out at t.
    int drawOn(double t, bool texture, bool faded, const Orvane::Matrix3<double>& m,
               const Common::TransformParameters& tp, const Common::DynamicParameters& dp,
               const Common::StaticParameters& sp) override;

private:
    // The path transform (anchor to position, scaled, turned clockwise), then m.
    Orvane::Matrix3<double> pathTransform(const Orvane::Matrix3<double>& m, const Common::StaticParameters& sp) const;
};

}  // namespace PathAtom
