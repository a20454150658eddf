/*
 * Builds the soft polygon's fixed values. It uses the host's atan2, cos and pow where the host
 * utility table provides them, and standard functions otherwise.
 */
#include "Drawer/SoftPolygon.h"

#include "Drawer/Angles.h"

namespace Drawer {

namespace {

double standardCos(double x) { return std::cos(x); }

// Falls back to the standard function when in_data, its utils or the host entry is null.
Atan2Func hostAtan2(PF_InData* in_data) {
    if (in_data && in_data->utils && in_data->utils->ansi.atan2) return in_data->utils->ansi.atan2;
    return &standardAtan2;
}

CosFunc hostCos(PF_InData* in_data) {
    if (in_data && in_data->utils && in_data->utils->ansi.cos) return in_data->utils->ansi.cos;
    return &standardCos;
}

}  // namespace

SoftPolygon::SoftPolygon(PF_InData* in_data, double radius, std::int32_t vertexCount, double startAngle,
                         double innerRatio, double power)
    : radius_(radius),
      startAngle_(startAngle),
      sectorAngle_(vertexCount > 0 ? kTwoPi / vertexCount : 0.0),
      halfSector_(sectorAngle_ * 0.5),
      outerRadiusSquared((radius + 0.5) * (radius + 0.5)),
      innerRatio_(innerRatio),
      power_(power),
      atan2_(hostAtan2(in_data)),
      cos_(hostCos(in_data)),
      pow_(hostPow(in_data)) {
    // The apothem is the radius times the cosine of half a sector. Example: 4 vertices at radius
    // 10 give 10 cos(pi/4) ≈ 7.07. A vertex count of 0 or less gives a sector of 0 and an apothem
    // equal to the radius.
    apothem_ = radius * cos_(halfSector_);
}

}  // namespace Drawer
