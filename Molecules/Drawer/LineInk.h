// What the polyline, line circle and line polygon drawers share: a line body of half width h around the line and
// a stroke band of width s beyond it, painted from each pixel's distance D to the line.
#pragma once

#include <algorithm>
#include <cstdint>

#include "Drawer/BandWalk.h"
#include "Drawer/CornerShapes.h"
#include "Drawer/Drawer.h"
#include "Drawer/LineDrawerParameters.h"
#include "Drawer/ShapeLimits.h"

namespace Drawer {

// How a body thinner than two pixels fades: the polyline scales its coverage by min(h, 1), the line polygon the
// colour's alpha by it first, the line circle not at all.
enum class ThinBody { ScaleCoverage, ScaleColour, Keep };

class LineInkDrawer : public DrawerBase<LineDrawerParameters> {
public:
    LineInkDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                  PF_LayerDef* output, LineDrawerParameters* params)
        : DrawerBase(in_data, suites, bpc, input, output, params), halfWidth(params->width * 0.5) {
        params->fillColor.alpha = static_cast<float>(params->opacity);
        params->strokeColor.alpha = static_cast<float>(params->opacity);
    }

protected:
    // How far beyond the line a drawn pixel can lie: the body, and the stroke band unless only the body is drawn.
    double extent() const { return halfWidth + (params->drawMode == kFillMode ? 0.0 : params->strokeWidth); }

    // Whether the widths are drawable at all.
    bool drawableWidths() const { return drawableMagnitudes({params->width, extent()}); }

    // Paints the band in draw mode `mode` (1 body, 2 stroke band, 3 the body over the line widened by the stroke);
    // `distance(x, y)` gives a pixel's distance to the line, the largest double for one the line cannot reach.
    template <typename Pixel, typename Distance>
    void paintLine(const Orvane::Rect<int>& band, std::int32_t mode, ThinBody thinBody,
                   const Distance& distance) const {
        using Depth = DepthOf<Pixel>;
        const double h = halfWidth;
        const double s = params->strokeWidth;
        const double thinFill = std::clamp(h, 0.0, 1.0);
        const double thinStroke = std::clamp(s, 0.0, 1.0);
        const Pixel fill = sourcePixel<Pixel>(params->fillColor);
        const Pixel stroke = sourcePixel<Pixel>(params->strokeColor);
        // The body's alpha is coverage x fillBase x fillAfter, in that order.
        const double fillBase = thinBody == ThinBody::ScaleColour ? fill.alpha * thinFill : double(fill.alpha);
        const double fillAfter = thinBody == ThinBody::ScaleCoverage ? thinFill : 1.0;
        const FillOverStroke<Pixel> fillOverStroke(params->fillColor, params->strokeColor, params->fillColor.alpha);
        walkPixels<Pixel>(
            *output, band, params->blendIndex, skipOpaque, wipeFunc, [](int y) { return y; },
            [&](const auto& painter, Pixel& dst, int x, int y, int) {
                const double D = distance(x, y);
                switch (mode) {
                    case kFillMode:
                        painter.paint(dst, x, y, fill, Depth::toAlpha(ramp(h - D) * fillBase * fillAfter));
                        break;
                    case kStrokeMode:
                        painter.paint(dst, x, y, stroke,
                                      Depth::toAlpha(ramp(h + s - D) * thinStroke * ramp(D - h) * stroke.alpha));
                        break;
                    default: {
                        const double F = ramp(h - D) * thinFill;
                        const double S = ramp(h + s - D) * thinStroke;
                        if (F == 0.0 && S == 0.0) break;
                        const Pixel combined = fillOverStroke(F, S);
                        painter.paint(dst, x, y, combined, combined.alpha);
                    }
                }
            });
    }

    double halfWidth;
};

}  // namespace Drawer
