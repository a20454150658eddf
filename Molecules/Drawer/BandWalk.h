// The walk over a band's pixels shared by the polygon, cross and line drawers.
#pragma once

#include <cstdint>

#include "Drawer/Drawer.h"

namespace Drawer {

// The blend lookup once per band, `rowTerms(y)` once per row, and for each pixel whose destination is not left by
// the skip-opaque test, `paint(painter, dst, x, y, terms)` with the band's painter and that row's terms.
template <typename Pixel, typename RowTerms, typename Paint>
void walkPixels(const PF_LayerDef& output, const Orvane::Rect<int>& band, std::int32_t blendIndex, bool skipOpaque,
                const WipeFunc& wipe, const RowTerms& rowTerms, const Paint& paint) {
    withBlend<Pixel>(blendIndex, [&](auto blend) {
        const Painter<Pixel, decltype(blend)> painter(blend, wipe);
        for (int y = band.top; y < band.bottom; ++y) {
            Pixel* row = rowOf<Pixel>(output, y);
            const auto terms = rowTerms(y);
            for (int x = band.left; x < band.right; ++x) {
                Pixel& dst = row[x];
                if (skipOpaque && DepthOf<Pixel>::isOpaque(dst)) continue;
                paint(painter, dst, x, y, terms);
            }
        }
    });
}

// The wipe over the square of half side `reach` about the block's centre, turned and flipped with the instance.
template <typename P>
WipeFunc squareWipe(const P& params, double reach) {
    return wipeFor(params.wipe, placeWipeBox({Vector(-reach, -reach), Vector(reach, -reach), Vector(reach, reach),
                                              Vector(-reach, reach)},
                                             params.rotation, params.center, params.flipX, params.flipY));
}

}  // namespace Drawer
