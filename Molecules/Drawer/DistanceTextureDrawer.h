// The hard-edged curve and path strokes in perspective: the distance field was made in the shape's local units,
// and each output sample reads the cell nearest to its local point.
#pragma once

#include <optional>

#include "Drawer/DistanceDrawer.h"

namespace Drawer {

class DistanceTextureDrawer : public FieldTextureDrawerBase<DistanceDrawerParameters> {
public:
    // Returns the host error code; a draw mode outside 1..3 draws and polls nothing.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, DistanceDrawerParameters* params, const TextureParameters* texture);

    DistanceTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, DistanceDrawerParameters* params, const TextureParameters* texture);

protected:
    // The cell whose centre is nearest to the local point; empty outside the field.
    std::optional<double> nearestCell(double lx, double ly) const;
    // Draws the band with samples whose colour and alpha (before the wipe) `shade(D)` gives for the value of
    // their cell, or nothing.
    template <typename Pixel, typename Shade>
    void drawShaded(const Orvane::Rect<int>& band, const Shade& shade) const;
};

class DistanceFillTextureDrawer final : public PixelLoops<DistanceFillTextureDrawer, DistanceTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

class DistanceStrokeTextureDrawer final : public PixelLoops<DistanceStrokeTextureDrawer, DistanceTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

class DistanceFillStrokeTextureDrawer final
    : public PixelLoops<DistanceFillStrokeTextureDrawer, DistanceTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
