// The faded curve and path strokes, drawn from a normalised distance field (AlphaMaker) through the soft-edge
// profile: a solid core fading out to the rim, or (inverted) a clear core rising to a solid rim. Every disc's rim
// reads the nominal radius, so tapered parts of a stroke keep the profile across their width.
#pragma once

#include <cstdint>

#include "Drawer/FadeProfile.h"
#include "Drawer/FieldDrawer.h"

namespace Drawer {

struct AlphaDrawerParameters {
    std::int32_t threadCount = 1;
    std::int32_t blendIndex = 0;
    Orvane::Color<float> fillColor;
    double opacity = 1.0;  // written into the fill alpha by the drawers
    const Common::WipeParameters* wipe = nullptr;
    const FieldCells* field = nullptr;
    WipeBox wipeBox{};
    double radius = 0.0;      // nominal radius r: half the stroke's width
    double innerRatio = 0.0;  // the solid core's share of r + 0.5
    double fadePower = 1.0;
    bool invert = false;
    Orvane::Rect<int> area;  // the field's area: output pixels, or local units in perspective
};

// The profile of a block: rim at r, core at innerRatio x (r + 0.5), fading over the rest (at least 1e-6).
SoftEdge alphaProfile(const AlphaDrawerParameters& params, PF_InData* in_data);

// The normal and inverted pixel loops of a faded stroke drawer; the leaf draws a band through
// `drawProfile<Pixel, inverted>(band)`, reading each field value's coverage from `coverage<inverted>`.
template <typename Leaf, typename Base>
class ProfileLoops : public PixelLoops<Leaf, Base> {
public:
    using PixelLoops<Leaf, Base>::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand) {
        return this->params->invert ? filterInvert<Pixel>(band, firstBand) : filterNormal<Pixel>(band, firstBand);
    }
    template <typename Pixel>
    PF_Err filterNormal(const Orvane::Rect<int>& band, bool) {
        static_cast<Leaf*>(this)->template drawProfile<Pixel, false>(band);
        return PF_Err_NONE;
    }
    template <typename Pixel>
    PF_Err filterInvert(const Orvane::Rect<int>& band, bool) {
        static_cast<Leaf*>(this)->template drawProfile<Pixel, true>(band);
        return PF_Err_NONE;
    }

protected:
    template <bool inverted>
    double coverage(double v) const {
        if constexpr (inverted) {
            return edge.inverted(v);
        } else {
            return edge.normal(v);
        }
    }

    SoftEdge edge = alphaProfile(*this->params, this->in_data);
};

class AlphaDrawer final : public ProfileLoops<AlphaDrawer, FieldDrawerBase<AlphaDrawerParameters>> {
public:
    AlphaDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                PF_LayerDef* output, AlphaDrawerParameters* params);

    template <typename Pixel, bool inverted>
    void drawProfile(const Orvane::Rect<int>& band);
};

// Cells at or beyond the rim, those no disc reached included, draw nothing in either profile.
template <typename Pixel, bool inverted>
void AlphaDrawer::drawProfile(const Orvane::Rect<int>& band) {
    const Pixel colour = sourcePixel<Pixel>(params->fillColor);
    const double rim = edge.R + 0.5;
    shadeCells<Pixel>(band, [&](const auto& painter, Pixel& dst, int x, int y, double v) {
        if (!(v < rim)) return;
        painter.paint(dst, x, y, colour, DepthOf<Pixel>::toAlpha(coverage<inverted>(v) * colour.alpha));
    });
}

}  // namespace Drawer
