// What the rectangle, quadrangle and triangle drawers share beyond the framework: the leaf choice by draw mode,
// the walk over a band's pixels and the fill-over-stroke pixel.
#pragma once

#include <cstdint>
#include <type_traits>

#include "Drawer/Drawer.h"
#include "Drawer/RowSpan.h"

namespace Drawer {

inline constexpr std::int32_t kFillMode = 1;
inline constexpr std::int32_t kStrokeMode = 2;
inline constexpr std::int32_t kFillStrokeMode = 3;

// The body of `execute`: the leaf of the block's draw mode; any other mode draws nothing and polls nothing.
template <typename FillLeaf, typename StrokeLeaf, typename FillStrokeLeaf, typename P>
PF_Err drawInMode(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                  PF_LayerDef* output, P* params) {
    switch (params->drawMode) {
        case kFillMode:
            return drawShape<FillLeaf>(in_data, suites, bpc, input, output, params);
        case kStrokeMode:
            return drawShape<StrokeLeaf>(in_data, suites, bpc, input, output, params);
        case kFillStrokeMode:
            return drawShape<FillStrokeLeaf>(in_data, suites, bpc, input, output, params);
        default:
            return PF_Err_NONE;
    }
}

// Walks a band: the blend lookup once, the leaf's row terms once per row (`rowShader`(y, span) may narrow the
// row's span and returns its shade(Pixel& dst, int x, const Painter& painter)), and per pixel the skip-opaque test
// before any coverage work.
template <typename Pixel, typename RowShader>
void walkBand(const PF_LayerDef& output, const Orvane::Rect<int>& band, std::int32_t blendIndex, bool skipOpaque,
              const WipeFunc& wipe, RowShader rowShader) {
    withBlend<Pixel>(blendIndex, [&](auto blend) {
        const Painter<Pixel, decltype(blend)> painter(blend, wipe);
        for (int y = band.top; y < band.bottom; ++y) {
            Pixel* row = rowOf<Pixel>(output, y);
            RowSpan span(band.left, band.right);
            const auto shade = rowShader(y, span);
            for (int x = span.left; x < span.right; ++x) {
                Pixel& dst = row[x];
                if (skipOpaque && DepthOf<Pixel>::isOpaque(dst)) continue;
                shade(dst, x, painter);
            }
        }
    });
}

// The fill-and-stroke pixel of fill coverage F and stroke coverage S (`combineFillStroke`). Where the fill covers
// the pixel fully its integer pixel is opaque, and normal returns it unchanged whatever the stroke: only the
// opacity scales it, once per band. (Float normal could turn a -0 channel into +0 there, so float always combines.)
template <typename Pixel>
class FillOverStroke {
public:
    FillOverStroke(const Orvane::Color<float>& fillColour, const Orvane::Color<float>& strokeColour, float opacity)
        : fill(sourcePixel<Pixel>(fillColour)),
          stroke(sourcePixel<Pixel>(strokeColour)),
          opacity(opacity),
          inside(withAlpha(fill, DepthOf<Pixel>::toAlpha(static_cast<float>(DepthOf<Pixel>::kFull) * opacity))) {}

    Pixel operator()(double F, double S) const {
        if constexpr (!std::is_same_v<Pixel, PF_PixelFloat>) {
            if (F == 1.0) return inside;
        }
        return combineFillStroke(fill, stroke, F, S, opacity);
    }

private:
    Pixel fill;
    Pixel stroke;
    float opacity;
    Pixel inside;
};

}  // namespace Drawer
