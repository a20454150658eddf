// A rectangle or a circle filled with two-colour fractal Perlin noise, with anti-aliased outline, optional soft
// edge, wipe and blend. The Noise atom fills a NoiseDrawerParameters block per drawn instance and calls
// NoiseDrawer::execute.
//
// The Noise atom's own names map onto the block: noiseAnchorPoint -> noiseAnchor, noiseOctaves -> octaves,
// noiseContrast -> contrast, noiseBrightness -> brightness, noiseEvolution -> evolution, noiseEvolutionCycle ->
// evolutionCycle, noiseSeed -> seed, startAngle -> phase, power -> fadePower.
#pragma once

#include <cstdint>

#include "Drawer/Drawer.h"
#include "Drawer/NoiseShape.h"
#include "Drawer/NoiseShapeLoops.h"

namespace Drawer {

struct NoiseDrawerParameters {
    std::int32_t threadCount = 1;
    std::int32_t blendIndex = 0;
    Vector noiseAnchor;                // noise-plane point the noise is scaled and rotated about
    Vector noisePosition;              // where the anchor is placed
    bool noiseUniformScaling = true;   // noiseScaleX for both axes
    double noiseScaleX = 1.0;          // factors, 100 % = 1
    double noiseScaleY = 1.0;
    double noiseRotation = 0.0;        // radians
    std::int32_t octaves = 4;
    double contrast = 1.0;
    double brightness = 0.0;
    double evolution = 0.0;            // position along the third noise axis
    double evolutionCycle = 5.0;       // period of the evolution
    std::int32_t seed = 0;
    Vector center;                     // shape centre, output pixels (flat) or plane units (texture)
    std::int32_t shape = 1;            // 1 rectangle, 2 circle; any other value draws nothing
    double width = 0.0;                // rectangle, pixels; include `scale`
    double height = 0.0;
    double radius = 0.0;               // circle, pixels; includes `scale`
    double scale = 1.0;                // pixels per noise-plane unit
    double innerRadius = 1.0;          // normalised distance where the soft edge begins
    double fadePower = 1.0;            // exponent of the soft-edge profile
    double phase = 0.0;                // radians: the rectangle's orientation, flips and rotation folded in
    Orvane::Color<float> highlightColor{1.0f, 1.0f, 1.0f, 1.0f};  // at noise value 1
    double highlightOpacity = 1.0;
    Orvane::Color<float> shadowColor{1.0f, 0.0f, 0.0f, 0.0f};     // at noise value 0
    double shadowOpacity = 1.0;
    double opacity = 1.0;
    Common::WipeParameters wipe;
    double rotation = 0.0;             // radians: the wipe box's axes and the noise's un-rotation
    bool flipX = false;
    bool flipY = false;
};

class NoiseDrawer : public NoiseShapeLoops<NoiseDrawer, DrawerBase<NoiseDrawerParameters>> {
public:
    // Returns 0 or the host error code; a shape other than 1 or 2 draws nothing but still polls abort.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, NoiseDrawerParameters* params);

    NoiseDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                PF_LayerDef* output, NoiseDrawerParameters* params);

    // The noise at an output pixel; the element's flips mirror the pattern about the shape's centre.
    NoiseFunc generateNoiseFunc() const;

private:
    friend class NoiseShapeLoops<NoiseDrawer, DrawerBase<NoiseDrawerParameters>>;

    // Every pixel the shape covers after the wipe is written, also one whose converted alpha is 0.
    template <typename Pixel, typename Coverage>
    void drawBand(const Orvane::Rect<int>& band, Coverage coverage) const;

    NoiseShape shape;
};

}  // namespace Drawer
