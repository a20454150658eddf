/*
 * Answers whether the per-pixel compositor serves a transfer mode, and composites one pixel by
 * handing the mode to the compositor as a compile-time constant.
 */
#include "sim/transfer_modes.h"

#include "sim/internal/composite_pixel.h"

namespace Sim {

// True for exactly the eighteen modes listed; every other mode, copy included, falls to false.
bool compositesMode(PF_TransferMode mode) {
    switch (mode) {
        case PF_Xfer_IN_FRONT:
        case PF_Xfer_BEHIND:
        case PF_Xfer_DISSOLVE:
        case PF_Xfer_ADD:
        case PF_Xfer_MULTIPLY:
        case PF_Xfer_SCREEN:
        case PF_Xfer_OVERLAY:
        case PF_Xfer_SOFT_LIGHT:
        case PF_Xfer_HARD_LIGHT:
        case PF_Xfer_COLOR_DODGE2:
        case PF_Xfer_COLOR_BURN2:
        case PF_Xfer_DARKEN:
        case PF_Xfer_LIGHTEN:
        case PF_Xfer_DIFFERENCE2:
        case PF_Xfer_EXCLUSION:
        case PF_Xfer_HUE:
        case PF_Xfer_SATURATION:
        case PF_Xfer_LUMINOSITY: return true;
        default: return false;
    }
}

Normalised compositePixel(const PF_CompositeMode& mode, double opacity, const Normalised& src,
                          const Normalised& dst, const PixelSite& site) {
    // The lambda gets an object whose type carries the mode as a constant `value`, so compositeAs
    // is instantiated once for each mode.
    return Composite::withMode(mode.xfer, [&](auto m) {
        return Composite::compositeAs<decltype(m)::value>(mode, opacity, src, dst, site);
    });
}

}  // namespace Sim
