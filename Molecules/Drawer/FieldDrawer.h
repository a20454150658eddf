// What the field drawers share: they read a field the makers wrote (Field.h) and composite the stroke it
// describes. The flat ones visit the field's own area, one cell per output pixel; the perspective ones visit the
// projected quad, reading the field at each sample's local point.
#pragma once

#include <atomic>

#include "Drawer/Drawer.h"
#include "Drawer/Field.h"
#include "Drawer/TextureDrawer.h"

namespace Drawer {

// Flat: the area and the wipe come from the block (its `area`, `field`, `wipe` and `wipeBox`).
template <typename P>
class FieldDrawerBase : public DrawerBase<P> {
public:
    FieldDrawerBase(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                    PF_LayerDef* output, P* params)
        : DrawerBase<P>(in_data, suites, bpc, input, output, params) {
        this->area = params->area;
        if (params->wipe) this->wipeFunc = wipeFor(*params->wipe, params->wipeBox);
    }

protected:
    // Calls shade(painter, dst, x, y, value) for each pixel of the band that is not skipped, with its cell's value.
    template <typename Pixel, typename Shade>
    void shadeCells(const Orvane::Rect<int>& band, Shade&& shade) const {
        const std::atomic<double>* cells = this->params->field->get();
        withBlend<Pixel>(this->params->blendIndex, [&](auto blend) {
            const Painter<Pixel, decltype(blend)> painter(blend, this->wipeFunc);
            for (int y = band.top; y < band.bottom; ++y) {
                Pixel* row = rowOf<Pixel>(*this->output, y);
                const std::atomic<double>* cellRow = cells + cellIndex(this->area, band.left, y);
                for (int x = band.left; x < band.right; ++x) {
                    Pixel& dst = row[x];
                    if (this->skipped(dst)) continue;
                    shade(painter, dst, x, y, cellRow[x - band.left].load(std::memory_order_relaxed));
                }
            }
        });
    }
};

// Perspective: the block's `area`, `field` and `wipeBox` are in the shape's local units; the pixels visited are
// those within 1.5 pixels of the projected quad.
template <typename P>
class FieldTextureDrawerBase : public TextureDrawerBase<P> {
public:
    FieldTextureDrawerBase(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                           PF_LayerDef* output, P* params, const TextureParameters* texture)
        : TextureDrawerBase<P>(in_data, suites, bpc, input, output, params, texture) {
        this->area = texturePixelArea(texture->screenQuad, output, kFieldMargin);
        if (params->wipe) this->wipeFunc = wipeFor(*params->wipe, params->wipeBox);
    }

protected:
    static constexpr double kFieldMargin = 1.5;

    // Cell (row, column) of the field; both must lie in the field's area.
    double cellAt(std::int64_t row, std::int64_t column) const {
        const P& p = *this->params;
        return (*p.field)[row * rowLength(p.area) + column].load(std::memory_order_relaxed);
    }
};

}  // namespace Drawer
