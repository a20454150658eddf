// The Polygon atom: a regular polygon or star around a position, with a hole and turned by
// a phase; hard-edged, filled, stroked or both, and cut to a sector ("Normal"), or one
// colour fading outwards from its core ("Faded"), drawn flat or on its sprite's plane.
#pragma once

#include <memory>

#include "Atom/ShapeAtom.h"
#include "Drawer/PolygonDrawer.h"
#include "Drawer/PolygonTextureDrawer.h"

namespace PolygonAtom {

using Block = Drawer::PolygonDrawerParameters;

// The drawers a polygon hands its block to.
struct Drawers {
    Common::FlatDrawerCall<Block> normal;
    Common::FlatDrawerCall<Block> faded;
    Common::TextureDrawerCall<Block> normalTexture;
    Common::TextureDrawerCall<Block> fadedTexture;

    // The polygon drawers of the suite.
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
    int draw(double t, const Orvane::Matrix3<double>& m, Common::TransformParameters tp, Common::DynamicParameters dp,
             const Common::StaticParameters& sp) override;

    int drawNormal(const Orvane::Matrix3<double>& m, Common::TransformParameters tp, Common::DynamicParameters dp,
                   const Common::StaticParameters& sp);
    int drawFaded(const Orvane::Matrix3<double>& m, Common::TransformParameters tp, Common::DynamicParameters dp,
                  const Common::StaticParameters& sp);
    int drawNormalTexture(const Orvane::Matrix3<double>& m, Common::TransformParameters tp,
                          Common::DynamicParameters dp, const Common::StaticParameters& sp);
    int drawFadedTexture(const Orvane::Matrix3<double>& m, Common::TransformParameters tp, Common::DynamicParameters dp,
                         const Common::StaticParameters& sp);

    int type = 0;                      // "Type": 1 Normal, 2 Faded
    Orvane::Vector2<double> position;  // layer pixels
    double size = 0.0;                 // diameter of the circumscribed circle, pixels
    double scale = 0.0;                // fraction
    int sides = 0;                     // corners
    double starness = 0.0;             // fraction
    double innerRadius = 0.0;          // hole over outline
    double centralAngle = 0.0;         // drawn fraction of the turn
    double alignment = 0.0;            // where the sector lies in the part of the turn it leaves free
    double power = 0.0;                // fade exponent
    bool invert = false;
    int fillStroke = 0;  // 1 fill, 2 stroke, 3 fill and stroke
    Orvane::Color<float> fillColor;
    Orvane::Color<float> strokeColor;
    double strokeWidth = 0.0;  // pixels
    double phase = 0.0;        // radians
    double opacity = 0.0;      // fraction
    FillStrokeSettingsParameters settings;
    Common::StreamList streams;
    Block parameters;

private:
    int drawNormalOn(bool texture, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                     const Common::DynamicParameters& dp, const Common::StaticParameters& sp);
    int drawFadedOn(bool texture, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                    const Common::DynamicParameters& dp, const Common::StaticParameters& sp);
    // Threading, centre, size and corner count on either path; false when the polygon has no
    // extent or too few corners. k is the scale factor of the lengths.
    bool placePolygon(bool texture, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                      const Common::StaticParameters& sp, double& k);

    Drawers drawers_;
};

}  // namespace PolygonAtom
