// The atoms drawn as one shape of two lengths around a position, turned by a phase and
// mirrored with the instance (Rectangle: width and height; Cross: length and thickness),
// filled, stroked or both, flat or on their sprite's plane (Texture Z).
#pragma once

#include <array>
#include <memory>

#include "Atom/ShapeAtom.h"

namespace Common {

// Where a turned atom's parameters lie: from "Position" on, all follow in the same order.
struct TurnedLayout {
    int position;  // then the two lengths, "Scale", "Phase", "Fill/Stroke", the colours,
                   // "Stroke Width", "Opacity", the wipe topic and the wipe group
    int settings;  // the "Settings" topic
    int repeaterBase;
    int on;
};

// Block names the drawer block; the two lengths land in the fields extentsOf names.
template <typename Block>
class TurnedAtom : public ShapeAtom {
public:
    struct Drawers {
        FlatDrawerCall<Block> flat;
        TextureDrawerCall<Block> texture;
    };

    TurnedAtom(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::shared_ptr<Orvane::EffectHandle> effect,
               TurnedLayout layout, Drawers drawers);
    ~TurnedAtom() override;

    int init() override;
    int draw(double t, const Orvane::Matrix3<double>& m, TransformParameters tp, DynamicParameters dp,
             const StaticParameters& sp) override;
    // The Texture Z form of draw.
    int drawTexture(const Orvane::Matrix3<double>& m, TransformParameters tp, DynamicParameters dp,
                    const StaticParameters& sp);

    Orvane::Vector2<double> position;  // layer pixels
    std::array<double, 2> lengths{};   // pixels: width and height, or length and thickness
    double scale = 0.0;                // fraction
    double phase = 0.0;                // radians
    int fillStroke = 0;                // 1 fill, 2 stroke, 3 fill and stroke
    Orvane::Color<float> fillColor;
    Orvane::Color<float> strokeColor;
    double strokeWidth = 0.0;  // pixels
    double opacity = 0.0;      // fraction
    FillStrokeSettingsParameters settings;
    StreamList streams;
    Block parameters;

protected:
    // Binds the parameters before "Position"; none by default.
    virtual int bindLeading() { return A_Err_NONE; }
    // Writes what only this shape's block holds, before its sizes are tested.
    virtual void startShape() {}

private:
    // The flat and the texture forms differ only in where positions and lengths are placed,
    // in the mirroring of the phase and in the drawer.
    int drawOn(bool texture, const Orvane::Matrix3<double>& m, const TransformParameters& tp,
               const DynamicParameters& dp, const StaticParameters& sp);

    TurnedLayout layout_;
    Drawers drawers_;
};

}  // namespace Common
