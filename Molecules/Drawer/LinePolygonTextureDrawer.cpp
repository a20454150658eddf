/*
 * Draws a textured regular polygon outline as a line in the shape's local frame. The constructor
 * writes the outline around the origin into the block and sets a wipe square, turned by the
 * rotation, that spans the whole outline. filterMain gives drawLine the distance from local
 * coordinates to the visible stretch. execute passes the drawer type and the static parameters to
 * drawSquareLineTexture.
 */
#include "Drawer/LinePolygonTextureDrawer.h"

#include "Drawer/LinePolygonPoints.h"

namespace Drawer {

LinePolygonTextureDrawer::LinePolygonTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                                   PF_LayerDef* input, PF_LayerDef* output,
                                                   LineDrawerParameters* params, const TextureParameters* texture)
    : PixelLoops(in_data, suites, bpc, input, output, params, texture), pointCount(0) {
    // The centre is the origin, so the outline lies in the same local frame as the (lx, ly) that
    // the distance lambda receives.
    generatePolygonPoints(in_data, Vector(), *params);
    // Undrawable widths set the count to 0, so polylineDistance returns the largest double for
    // every pixel.
    pointCount = drawableWidths() ? static_cast<int>(params->visiblePolyline.size()) : 0;
    // The wipe box spans the whole outline in the local frame, turned by the rotation; flips never reorder it here.
    wipeFunc = wipeFor(params->wipe, placeWipeBox(squareAbout(Vector(), params->radius + extentOf(*params) + 0.5),
                                                  params->rotation, Vector(), false, false));
}

// Bodies thinner than two pixels draw fainter.
template <typename Pixel>
PF_Err LinePolygonTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const LineDrawerParameters::Point* points = params->visiblePolyline.data();
    // The draw mode goes through unchecked, and points with pointCount both describe the stretch
    // written by the constructor.
    drawLine<Pixel>(band, params->drawMode, ThinBody::Fade, DepthAt::Local,
                    [&](double lx, double ly) { return polylineDistance(points, pointCount, lx, ly); });
    return PF_Err_NONE;
}

template PF_Err LinePolygonTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err LinePolygonTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err LinePolygonTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

PF_Err LinePolygonTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                         PF_LayerDef* input, PF_LayerDef* output, LineDrawerParameters* params,
                                         const Common::StaticParameters& statics) {
    // Returns whatever drawSquareLineTexture returns for this drawer.
    return drawSquareLineTexture<LinePolygonTextureDrawer>(in_data, suites, bpc, input, output, params, statics);
}

}  // namespace Drawer
