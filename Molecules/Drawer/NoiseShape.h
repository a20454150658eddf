// What the flat and the texture noise drawers share, in the drawer's own coordinates (output pixels, or local plane
// units in perspective): the rectangle's or circle's coverage with its outline ramps and soft edge, its corners and
// wipe box, and the colour the noise mixes.
#pragma once

#include <array>

#include "Drawer/Drawer.h"
#include "Drawer/NoiseFunction.h"

namespace Drawer {

struct NoiseDrawerParameters;

class NoiseShape {
public:
    // The colours' alphas become their opacities times the block's opacity.
    NoiseShape(const NoiseDrawerParameters& params, NoiseFunc noiseFunc);

    // Coverage before the wipe; 0 where the shape leaves the point. A rectangle thinner than a pixel covers that
    // fraction; a circle of radius 0 or less covers nothing.
    double rectangle(double x, double y) const;
    double circle(double x, double y) const;

    // The coverage times the wipe, 0 where either leaves 1e-6 or less: the noise is evaluated only beyond it.
    template <typename Coverage>
    double wiped(Coverage coverage, const WipeFunc& wipe, double x, double y) const {
        double k = coverage(x, y);
        if (!(k > kMinCoverage)) return 0.0;
        if (wipe) k *= wipe(x, y);
        return k > kMinCoverage ? k : 0.0;
    }

    // The highlight and shadow colours mixed by the noise at (x, y); the alpha times the coverage k.
    Orvane::Color<float> colourAt(double k, double x, double y) const;

    // Rectangle: centre -+ half width along its x axis -+ half height along its y axis; circle: the axis-aligned
    // square about the centre; other shapes: four times (0, 0).
    std::array<Vector, 4> corners() const;
    // Along the element's rotation axes: the box of the rectangle's corners, or the square of half side
    // radius + 0.5 about the circle's centre; reordered by the flips.
    WipeBox wipeBox(bool flipX, bool flipY) const;

private:
    static constexpr double kMinCoverage = 1e-6;

    // The soft edge on the normalised distance t, when there is a fade width.
    double softEdge(double k, double t) const;

    int kind;
    Vector center;
    Vector localAxisX;
    Vector localAxisY;
    Vector halfSize;
    double radius;
    double sizeFactor;  // min(width, height) within [0, 1]: thin rectangles draw fainter
    double fadeWidth;
    double fadePower;
    double rotation;
    Orvane::Color<float> highlightColor;
    Orvane::Color<float> shadowColor;
    NoiseFunc noiseFunc;
};

}  // namespace Drawer
