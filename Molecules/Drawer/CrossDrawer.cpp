#include "Drawer/CrossDrawer.h"

#include <array>

#include "Drawer/CornerExtent.h"
#include "Drawer/CornerShapes.h"
#include "Drawer/CrossFillDrawer.h"
#include "Drawer/CrossFillStrokeDrawer.h"
#include "Drawer/CrossStrokeDrawer.h"
#include "Drawer/ShapeLimits.h"

namespace Drawer {

namespace {

constexpr std::int32_t kButtCaps = 1;

}  // namespace

CrossDrawer::CrossDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                         PF_LayerDef* output, CrossDrawerParameters* params)
    : DrawerBase(in_data, suites, bpc, input, output, params),
      halfLength(params->length * 0.5),
      halfThickness(std::min(halfLength, params->thickness * 0.5)),
      strokeWidth(params->strokeWidth),
      axisU(std::cos(params->angle), std::sin(params->angle)),
      axisV(-std::sin(params->angle), std::cos(params->angle)) {
    params->fillColor.alpha = static_cast<float>(params->opacity);
    params->strokeColor.alpha = static_cast<float>(params->opacity);

    const double stroke = params->drawMode == kFillMode ? 0.0 : strokeWidth;
    if (!drawableMagnitudes({params->center.x, params->center.y, params->length, stroke})) return;

    // The square that holds both bars, their ends and the stroke.
    double t = halfLength;
    if (params->capStyle != kButtCaps) t += halfThickness;
    if (params->drawMode != kFillMode) t += strokeWidth;
    const Vector& c = params->center;
    const std::array<Vector, 4> corners = {c - t * axisU - t * axisV, c + t * axisU - t * axisV,
                                           c + t * axisU + t * axisV, c - t * axisU + t * axisV};
    area = cornerArea(corners.data(), corners.size(), 0.0, output);
    if (area.isEmpty()) return;
    wipeFunc = wipeFor(params->wipe, cornerWipeBox(corners.data(), corners.size(), params->rotation, 0.0, 0.0,
                                                   params->flipX, params->flipY));
}

PF_Err CrossDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                            PF_LayerDef* output, CrossDrawerParameters* params) {
    return drawInMode<CrossFillDrawer, CrossStrokeDrawer, CrossFillStrokeDrawer>(in_data, suites, bpc, input, output,
                                                                                 params);
}

}  // namespace Drawer
