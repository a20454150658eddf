// The Circle atom: a disc, ring or arc, filled, stroked or both ("Normal"), or a soft-edged
// disc or ring ("Faded"), drawn flat or on its sprite's plane (Texture Z).
#pragma once

#include <memory>

#include "Atom/ShapeAtom.h"
#include "Drawer/CircleDrawer.h"

namespace CircleAtom {

using Block = Drawer::CircleDrawerParameters;

// The drawers a circle hands its block to.
struct Drawers {
    Common::FlatDrawerCall<Block> normal;
    Common::FlatDrawerCall<Block> faded;
    Common::TextureDrawerCall<Block> normalTexture;
    Common::TextureDrawerCall<Block> fadedTexture;

    // The circle drawers of the suite.
    static Drawers standard();
};

class Atom : public Common::ShapeAtom {
public:
    Atom(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::shared_ptr<Orvane::EffectHandle> effect,
         Drawers drawers = Drawers::standard());
    ~Atom() override;

    int init() override;
    // Type 1 draws drawNormal (drawNormalTexture in Texture Z), type 2 drawFaded
    // (drawFadedTexture); any other type nothing.
    int draw(double t, const Orvane::Matrix3<double>& m, Common::TransformParameters tp,
             Common::DynamicParameters dp, const Common::StaticParameters& sp) override;

    int drawNormal(const Orvane::Matrix3<double>& m, Common::TransformParameters tp, Common::DynamicParameters dp,
                   const Common::StaticParameters& sp);
    int drawFaded(const Orvane::Matrix3<double>& m, Common::TransformParameters tp, Common::DynamicParameters dp,
                  const Common::StaticParameters& sp);
    int drawNormalTexture(const Orvane::Matrix3<double>& m, Common::TransformParameters tp,
                          Common::DynamicParameters dp, const Common::StaticParameters& sp);
    int drawFadedTexture(const Orvane::Matrix3<double>& m, Common::TransformParameters tp,
                         Common::DynamicParameters dp, const Common::StaticParameters& sp);

    int type = 0;                       // "Type": 1 Normal, 2 Faded
    Orvane::Vector2<double> position;   // layer pixels
    double size = 0.0;                  // diameter, pixels
    double scale = 0.0;                 // fraction
    double innerRadius = 0.0;           // hole radius over radius
    double centralAngle = 0.0;          // drawn fraction of the turn
    double alignment = 0.0;             // where the arc lies in the part of the turn it leaves free
    double phase = 0.0;                 // radians
    double power = 0.0;                 // fade exponent
    bool invert = false;
    int fillStroke = 0;                 // 1 fill, 2 stroke, 3 fill and stroke
    Orvane::Color<float> fillColor;
    Orvane::Color<float> strokeColor;
    double strokeWidth = 0.0;           // pixels
    double opacity = 0.0;               // fraction
    FillStrokeSettingsParameters settings;
    Common::StreamList streams;
    Block parameters;

private:
    // The flat and the texture forms differ only in where positions and lengths are placed,
    // in the mirroring of the plain path and in the drawer.
    int drawNormalOn(bool texture, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                     const Common::DynamicParameters& dp, const Common::StaticParameters& sp);
    int drawFadedOn(bool texture, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                    const Common::DynamicParameters& dp, const Common::StaticParameters& sp);
    // Threading, the block centre and size on either path; the scale factor k of the lengths.
    double placeCircle(bool texture, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                       const Common::StaticParameters& sp);

    Drawers drawers_;
};

}  // namespace CircleAtom
