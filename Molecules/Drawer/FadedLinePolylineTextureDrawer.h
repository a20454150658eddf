#pragma once

#include <array>

#include "Drawer/FadedLineInk.h"

namespace Drawer {

// The soft polyline on its sprite's plane, seen through the camera ("Texture Z" mode).
class FadedLinePolylineTextureDrawer
    : public FadedLineInk<FadedLinePolylineTextureDrawer, TextureDrawerBase<LineDrawerParameters>> {
public:
    // Scales the block's points and `width` into the local frame in place once the line is known to be drawn,
    // then draws; returns the host error code. Nothing is drawn (and 0 returned) for a record that cannot be
    // drawn, no points, a corner the camera cannot see or a degenerate projected box.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, LineDrawerParameters* params, const Common::StaticParameters& statics);

    FadedLinePolylineTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                   PF_LayerDef* input, PF_LayerDef* output, LineDrawerParameters* params,
                                   const TextureParameters* texture);

    double distance(double u, double v) const { return polylineDistance(vertices.data(), pointCount, u, v); }

private:
    int pointCount;
    std::array<LineDrawerParameters::Point, LineDrawerParameters::kMaxPoints> vertices;
};

}  // namespace Drawer
