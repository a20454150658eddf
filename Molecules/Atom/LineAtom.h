// The Line atom: an open line through two to five points, a circle or a regular polygon's
// outline, drawn as a line of a given thickness of which only a part ("Length", slid by
// "Alignment") may show; hard-edged ("Normal") or fading outwards from its core ("Faded"),
// flat or on its sprite's plane.
#pragma once

#include <memory>

#include "Atom/PolylineTrim.h"
#include "Atom/ShapeAtom.h"
#include "Drawer/LineDrawerParameters.h"

namespace LineAtom {

using Block = Drawer::LineDrawerParameters;

// The drawers a line hands its block to: one per shape and type, flat and in perspective.
// Shape 1..3 and a faded flag pick the entry.
struct Drawers {
    struct Pair {
        Common::FlatDrawerCall<Block> flat;
        Common::TextureDrawerCall<Block> texture;
    };
    Pair polyline, fadedPolyline, circle, fadedCircle, polygon, fadedPolygon;

    // The line drawers of the suite.
    static Drawers standard();
    const Pair& of(int shape, bool faded) const;
};

class Atom : public Common::ShapeAtom {
public:
    Atom(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::shared_ptr<Orvane::EffectHandle> effect,
         Drawers drawers = Drawers::standard());
    ~Atom() override;

    // "Shape" and "Point Number" cannot vary over time: they decide once which parameters
    // are bound.
    int init() override;
    // Trims a polyline first (both paths draw the trimmed points), then draws the shape's
    // Normal form for "Type" 1 and its Faded form for any other type, flat or in Texture Z.
    int draw(double t, const Orvane::Matrix3<double>& m, Common::TransformParameters tp, Common::DynamicParameters dp,
             const Common::StaticParameters& sp) override;

    int shape = 0;       // "Shape": 1 Polyline, 2 Circle, 3 Polygon
    int type = 0;        // 1 Normal, any other value Faded
    int pointCount = 0;  // bound polyline points, 2..5
    PolylinePoints points{};
    Orvane::Vector2<double> center;
    double radius = 0.0;
    int sides = 0;
    double phase = 0.0;      // radians
    double length = 0.0;     // fraction of the line drawn
    double alignment = 0.0;  // where that part sits, -1..2
    double thickness = 0.0;
    double innerThickness = 0.0;
    double power = 0.0;
    bool invert = false;
    int fillStroke = 0;
    Orvane::Color<float> fillColor;
    Orvane::Color<float> strokeColor;
    double strokeWidth = 0.0;
    double opacity = 0.0;
    FillStrokeSettingsParameters settings;
    Common::StreamList streams;
    Block parameters;

private:
    int bindShape();
    // Every form: the trimmed polyline or the circle's centre and start angle placed, the
    // sizes, colours and opacity, then the drawer.
    int drawForm(bool texture, bool faded, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                 const Common::DynamicParameters& dp, const Common::StaticParameters& sp);
    void placePolyline(bool texture, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                       const Common::StaticParameters& sp);
    // false: the radius is too small to draw.
    bool placeRound(bool texture, double f, const Orvane::Matrix3<double>& m, const Common::StaticParameters& sp);

    Drawers drawers_;
};

}  // namespace LineAtom
