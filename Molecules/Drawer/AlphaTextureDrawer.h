// The faded curve and path strokes in perspective: the normalised distance field was made in the shape's local
// units, and each output sample interpolates the cells around its local point that belong to the stroke.
#pragma once

#include <optional>

#include "Drawer/AlphaDrawer.h"

namespace Drawer {

class AlphaTextureDrawer final
    : public ProfileLoops<AlphaTextureDrawer, FieldTextureDrawerBase<AlphaDrawerParameters>> {
public:
    AlphaTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                       PF_LayerDef* output, AlphaDrawerParameters* params, const TextureParameters* texture);

    template <typename Pixel, bool inverted>
    void drawProfile(const Orvane::Rect<int>& band);

    // The field at the local point, interpolated between the cells below the rim around it; empty outside the
    // field or where none of them is below the rim.
    std::optional<double> interpolatedCell(double lx, double ly) const;
};

// The depth colour, when on, is read at the sample's output position.
template <typename Pixel, bool inverted>
void AlphaTextureDrawer::drawProfile(const Orvane::Rect<int>& band) {
    const Color fill = params->fillColor;
    drawSamples<Pixel>(band, [&](double lx, double ly, double sx, double sy) {
        const std::optional<double> v = interpolatedCell(lx, ly);
        if (!v) return Color();
        const float alpha = static_cast<float>(fill.alpha * coverage<inverted>(*v));
        if (!(alpha > 0.0f)) return Color();
        return finishSample<WipeProduct::Float>(fill, alpha, lx, ly, Vector(sx, sy));
    });
}

}  // namespace Drawer
