#pragma once

#include "Drawer/FadedLineInk.h"

namespace Drawer {

// The soft line polygon on its sprite's plane, seen through the camera ("Texture Z" mode): the outline is laid out
// about the local origin into the block's `visiblePolyline`.
class FadedLinePolygonTextureDrawer
    : public FadedLineInk<FadedLinePolygonTextureDrawer, TextureDrawerBase<LineDrawerParameters>> {
public:
    // Scales the block's `radius` and `width` into the local frame in place, then draws; returns the host error
    // code. Nothing is drawn (and 0 returned) for a record that cannot be drawn, a corner the camera cannot see
    // or a degenerate projected square.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, LineDrawerParameters* params, const Common::StaticParameters& statics);

    FadedLinePolygonTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                                  PF_LayerDef* output, LineDrawerParameters* params, const TextureParameters* texture);

    double distance(double u, double v) const {
        return polylineDistance(params->visiblePolyline.data(), pointCount, u, v);
    }
    std::int64_t pixelWork() const {
        return polylinePixelWork(FadedLineInk::pixelWork(), kSamplesPerPixel, pointCount);
    }

private:
    int pointCount;
};

}  // namespace Drawer
