// The Noise atom: a rectangle or circle around a position filled with animated fractal noise
// between a shadow and a highlight colour, with a soft edge; flat or on its sprite's plane.
// The noise values go from the streams straight into the drawer block.
#pragma once

#include <memory>

#include "Atom/ShapeAtom.h"
#include "Drawer/NoiseDrawer.h"

namespace NoiseAtom {

using Block = Drawer::NoiseDrawerParameters;

struct Drawers {
    Common::FlatDrawerCall<Block> flat;
    Common::TextureDrawerCall<Block> texture;

    // The noise drawers of the suite.
    static Drawers standard();
};

class Atom : public Common::ShapeAtom {
public:
    Atom(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::shared_ptr<Orvane::EffectHandle> effect,
         Drawers drawers = Drawers::standard());
    ~Atom() override;

    int init() override;
    int draw(double t, const Orvane::Matrix3<double>& m, Common::TransformParameters tp, Common::DynamicParameters dp,
             const Common::StaticParameters& sp) override;

    Orvane::Vector2<double> position;  // layer pixels
    int shape = 0;                     // 1 rectangle, 2 circle
    double width = 0.0;
    double height = 0.0;
    double phase = 0.0;  // radians
    double radius = 0.0;
    double scale = 0.0;  // fraction
    double innerRadius = 0.0;
    double power = 0.0;
    Orvane::Color<float> highlightColor;
    double highlightOpacity = 0.0;
    Orvane::Color<float> shadowColor;
    double shadowOpacity = 0.0;
    double opacity = 0.0;
    FillStrokeSettingsParameters settings;  // highlight in the fill places, shadow in the stroke places
    Common::StreamList streams;
    Block parameters;

private:
    // Both paths: they differ in where the centre lands, the render scale, the mirroring and
    // the drawer.
    int drawOn(bool texture, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
               const Common::DynamicParameters& dp, const Common::StaticParameters& sp);

    Drawers drawers_;
};

}  // namespace NoiseAtom
