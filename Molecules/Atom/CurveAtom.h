// The Curve atom: one cubic Bezier curve stroked thick, optionally dashed, its width
// following the "Scale " profile; flat or on its sprite's plane.
#pragma once

#include <array>
#include <memory>

#include "Atom/CurveAtomParams.h"
#include "Atom/StrokeAtom.h"
#include "Drawer/StrokeParameters.h"

namespace CurveAtom {

using Block = Drawer::CurveDrawerParameters;

using Drawers = Common::StrokeDrawers<Block, Common::FlatDrawerCall<Block>>;

// The curve drawers of the suite.
Drawers standardDrawers();

class Atom : public Common::StrokeAtom<Block, Param, Common::FlatDrawerCall<Block>> {
public:
    Atom(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::shared_ptr<Orvane::EffectHandle> effect,
         Drawers drawers = standardDrawers());

    int init() override;

    std::array<Orvane::Vector2<double>, 4> points{};  // layer pixels: start, two controls, end

protected:
    int drawOn(double t, bool texture, bool faded, const Orvane::Matrix3<double>& m,
               const Common::TransformParameters& tp, const Common::DynamicParameters& dp,
               const Common::StaticParameters& sp) override;
};

}  // namespace CurveAtom
