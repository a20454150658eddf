// The polyline's leaves, which differ only in what they paint: the body (bodies thinner than two pixels draw
// fainter), the stroke band around the untouched body, or the body over the line widened by the stroke, the pair
// then scaled by the opacity.
#pragma once

#include <cstdint>

#include "Drawer/LineDrawer.h"

namespace Drawer {

template <std::int32_t Mode>
class LineModeDrawer : public PixelLoops<LineModeDrawer<Mode>, LineDrawer> {
public:
    using PixelLoops<LineModeDrawer<Mode>, LineDrawer>::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool) {
        this->template paintPolyline<Pixel>(band, Mode);
        return PF_Err_NONE;
    }
};

using LineFillDrawer = LineModeDrawer<kFillMode>;
using LineStrokeDrawer = LineModeDrawer<kStrokeMode>;
using LineFillStrokeDrawer = LineModeDrawer<kFillStrokeMode>;

}  // namespace Drawer
