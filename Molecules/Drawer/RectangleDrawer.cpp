/*
 * Sets up the rotated rectangle drawers. The constructor builds the width and height axes from the
 * angle and writes the opacity into both colour alphas. From the corners grown by the stroke it
 * also builds the wipe and the drawn area. narrow trims a row's span by the distance along both
 * axes, the two factor methods clamp sizes to a pixel, and execute hands off to the fill, stroke
 * or combined leaf by draw mode.
 */
#include "Drawer/RectangleDrawer.h"

#include <algorithm>
#include <array>

#include "Drawer/CornerExtent.h"
#include "Drawer/CornerShapes.h"
#include "Drawer/RectangleFillDrawer.h"
#include "Drawer/RectangleFillStrokeDrawer.h"
#include "Drawer/RectangleStrokeDrawer.h"

namespace Drawer {

RectangleDrawer::RectangleDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                 PF_LayerDef* input, PF_LayerDef* output, RectangleDrawerParameters* params)
    : DrawerBase(in_data, suites, bpc, input, output, params),
      widthAxis(std::cos(params->angle), std::sin(params->angle)),
      heightAxis(-std::sin(params->angle), std::cos(params->angle)),
      widthSlope(widthAxis.x),
      heightSlope(heightAxis.x),
      halfSize(params->size.x * 0.5, params->size.y * 0.5),
      narrowable(RowSpan::fits(
          {params->center.x, params->center.y, params->size.x, params->size.y, params->strokeWidth})) {
    params->fillColor.alpha = static_cast<float>(params->opacity);
    params->strokeColor.alpha = static_cast<float>(params->opacity);

    // A negative stroke width grows nothing: shrinking the area would cut into the fill.
    const double growth = params->drawMode == kFillMode || params->strokeWidth < 0.0 ? 0.0 : params->strokeWidth;
    const double a = halfSize.x + growth;
    const double b = halfSize.y + growth;
    const Vector& c = params->center;
    // The corners are the centre offset by ±a along the width axis and ±b along the height axis,
    // in outline order.
    const std::array<Vector, 4> corners = {c - a * widthAxis - b * heightAxis, c - a * widthAxis + b * heightAxis,
                                           c + a * widthAxis + b * heightAxis, c + a * widthAxis - b * heightAxis};
    wipeFunc = wipeFor(params->wipe, cornerWipeBox(corners.data(), corners.size(), params->rotation, 0.0, 0.0,
                                                   params->flipX, params->flipY));
    // The drawn area comes from the grown corners, bounded by the output layer.
    area = cornerArea(corners.data(), corners.size(), 0.0, output);
}

void RectangleDrawer::narrow(RowSpan& span, const Row& row, double growth) const {
    // Without narrowable the span is kept whole.
    if (!narrowable) return;
    const double cx = params->center.x;
    // Keeps the columns whose projection onto each axis, measured from the centre, lies within the
    // half size plus growth plus half a pixel. The row's part of the projection is in row.widthDy
    // or row.heightDy, and each column adds x times the axis slope.
    span.requireWithin(row.widthDy - widthAxis.x * cx, widthSlope, halfSize.x + growth + 0.5);
    span.requireWithin(row.heightDy - heightAxis.x * cx, heightSlope, halfSize.y + growth + 0.5);
}

double RectangleDrawer::sizeFactor() const {
    // Clamps the smaller side to 0..1: a 0.4 × 5 rectangle gives 0.4, and sides of 1 or more give
    // 1.
    return std::clamp(std::min(params->size.x, params->size.y), 0.0, 1.0);
}

// A negative stroke width gives 0 and widths of 1 or more give 1.
double RectangleDrawer::strokeFactor() const { return std::clamp(params->strokeWidth, 0.0, 1.0); }

PF_Err RectangleDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                                PF_LayerDef* output, RectangleDrawerParameters* params) {
    return drawInMode<RectangleFillDrawer, RectangleStrokeDrawer, RectangleFillStrokeDrawer>(in_data, suites, bpc,
                                                                                            input, output, params);
}

}  // namespace Drawer
