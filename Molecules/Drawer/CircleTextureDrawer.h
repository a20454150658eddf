// Discs, rings and arcs as flat pictures on their sprite's plane, seen through the camera ("Texture Z" mode). The
// Circle atom fills the same CircleDrawerParameters block as for the flat drawer and calls
// CircleTextureDrawer::execute, which scales the block's `size` and `strokeWidth` in place into the local frame
// (origin at the circle's centre, unit one local pixel), so the caller fills the block again before every call.
#pragma once

#include "Drawer/CircleDrawer.h"
#include "Drawer/TextureDrawer.h"

namespace Drawer {

class CircleTextureDrawer : public TextureDrawerBase<CircleDrawerParameters> {
public:
    // Returns the host error code. Nothing is drawn (and 0 returned) for a draw mode outside 1..3, a record that
    // cannot be drawn, a corner the camera cannot see, or a degenerate projected box.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, CircleDrawerParameters* params, const Common::StaticParameters& statics);

    CircleTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                        PF_LayerDef* output, CircleDrawerParameters* params, const TextureParameters* texture);

protected:
    // A leaf's colour for one band, its alpha the base alpha.
    struct Prepared {
        Color colour;
        float base;
    };
    // `colour` with the base alpha colour alpha x cap (a double product rounded to float).
    static Prepared prepare(const Color& colour, double cap);

    // Whether |v| on one axis leaves the fill's coverage open: it is not strictly between the hole's outer edge
    // and the inner square.
    bool needsExactTest(double v) const { return !(v > ring.holeOuter && v < ring.innerSquare); }

    double radius;
    RingGeometry ring;
};

}  // namespace Drawer
