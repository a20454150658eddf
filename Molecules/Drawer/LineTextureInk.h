// What the perspective polyline, line circle and line polygon drawers share: a line body of half width h around
// the line and a stroke band of width s beyond it, sampled from each local point's distance D to the line, and
// the execute of the two drawn about a centre.
#pragma once

#include <algorithm>
#include <cstdint>

#include "Drawer/CornerShapes.h"
#include "Drawer/CornerTexture.h"
#include "Drawer/LineDrawerParameters.h"
#include "Drawer/ShapeLimits.h"
#include "Drawer/TextureDrawer.h"

namespace Drawer {

class LineTextureInk : public TextureDrawerBase<LineDrawerParameters> {
public:
    LineTextureInk(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                   PF_LayerDef* output, LineDrawerParameters* params, const TextureParameters* texture)
        : TextureDrawerBase(in_data, suites, bpc, input, output, params, texture), halfWidth(params->width * 0.5) {
        params->fillColor.alpha = static_cast<float>(params->opacity);
        params->strokeColor.alpha = static_cast<float>(params->opacity);
    }

    // How far beyond the line the block draws: the body, and the stroke band unless only the body is drawn.
    static double extentOf(const LineDrawerParameters& p) {
        return p.width * 0.5 + (p.drawMode == kFillMode ? 0.0 : p.strokeWidth);
    }

protected:
    // Whether a body thinner than two pixels draws fainter.
    enum class ThinBody { Fade, Keep };
    // Where the depth colour is read: at the sample's local point or at its output position.
    enum class DepthAt { Local, Output };

    bool drawableWidths() const { return drawableMagnitudes({params->width, extentOf(*params)}); }

    // Samples the band in draw mode `mode` (1 body, 2 stroke band, 3 the body over the line widened by the stroke,
    // then scaled by the opacity; any other nothing); `distance(lx, ly)` gives a local point's distance to the
    // line, the largest double for one the line cannot reach.
    template <typename Pixel, typename Distance>
    void drawLine(const Orvane::Rect<int>& band, std::int32_t mode, ThinBody thinBody, DepthAt depthAt,
                  const Distance& distance) const {
        const double h = halfWidth;
        const double s = params->strokeWidth;
        const double thinFill = std::clamp(h, 0.0, 1.0);
        const double thinStroke = std::clamp(s, 0.0, 1.0);
        const double bodyFade = thinBody == ThinBody::Fade ? thinFill : 1.0;
        const Color fill = params->fillColor;
        const Color stroke = params->strokeColor;
        const auto drawInk = [&](const auto& ink) {
            drawSamples<Pixel>(band, [&](double lx, double ly, double sx, double sy) {
                const double D = distance(lx, ly);
                const auto [colour, a] = ink(D);
                if (!(a > 0.0f)) return Color();
                return finishSample<WipeProduct::Double>(colour, a, lx, ly,
                                                         depthAt == DepthAt::Output ? Vector(sx, sy) : Vector(lx, ly));
            });
        };
        switch (mode) {
            case kFillMode:
                return drawInk([&](double D) {
                    return std::make_pair(fill, static_cast<float>(fill.alpha * bodyFade * ramp(h - D)));
                });
            case kStrokeMode:
                return drawInk([&](double D) {
                    return std::make_pair(stroke,
                                          static_cast<float>(stroke.alpha * thinStroke * ramp(h + s - D) * ramp(D - h)));
                });
            case kFillStrokeMode:
                return drawInk([&](double D) {
                    const Color combined = fillOverStrokeSample(fill, stroke, static_cast<float>(thinFill * ramp(h - D)),
                                                                static_cast<float>(thinStroke * ramp(h + s - D)));
                    return std::make_pair(combined, fill.alpha * combined.alpha);
                });
            default:
                return;
        }
    }

    double halfWidth;
};

// The body of the line circle's and line polygon's execute: the square about the block's centre that holds the
// line (`radius` plus the extent), with `radius`, `width` and `strokeWidth` scaled in place into local pixels
// before it is projected; the local frame has the centre at its origin. Any draw mode builds the leaf.
template <typename Leaf>
PF_Err drawSquareLineTexture(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                             PF_LayerDef* output, LineDrawerParameters* params,
                             const Common::StaticParameters& statics) {
    const std::optional<Perspective> perspective = perspectiveOf(statics);
    if (!perspective) return PF_Err_NONE;
    const double planeHalf = (params->radius + LineTextureInk::extentOf(*params)) * perspective->ratio;

    const double pixelScale = perspective->pixelScale(statics);
    params->radius *= pixelScale;
    params->width *= pixelScale;
    params->strokeWidth *= pixelScale;

    TextureParameters texture;
    texture.localQuad = squareAbout(Vector(), params->radius + LineTextureInk::extentOf(*params));
    if (!prepareTexture(squareAbout(params->center * perspective->ratio, planeHalf), statics, texture)) {
        return PF_Err_NONE;
    }
    return drawTextureShape<Leaf>(in_data, suites, bpc, input, output, params, &texture);
}

}  // namespace Drawer
