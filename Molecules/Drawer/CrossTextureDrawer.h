// Crosses as flat pictures on their sprite's plane, seen through the camera ("Texture Z" mode). The Cross atom
// fills the same CrossDrawerParameters block as for the flat drawer (`center`, `length`, `thickness` and
// `strokeWidth` on the sprite plane) and calls CrossTextureDrawer::execute, which scales `length`, `thickness` and
// `strokeWidth` in place into local pixels once the cross is known to be drawn, so the caller fills the block
// again before every call. In the local frame the cross keeps its centre; the flips are not read here.
#pragma once

#include "Drawer/CrossDrawer.h"
#include "Drawer/CrossShape.h"
#include "Drawer/TextureDrawer.h"

namespace Drawer {

class CrossTextureDrawer : public TextureDrawerBase<CrossDrawerParameters>, protected CrossShape {
public:
    // Returns the host error code. Nothing is drawn (and 0 returned) for a record that cannot be drawn, a corner
    // the camera cannot see or a degenerate projected box (the block stays as filled), or a draw mode outside
    // 1..3 (the block is scaled, no colour alpha written). The depth colour follows the cross's turned box.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, CrossDrawerParameters* params,
                          const Common::StaticParameters& statics);

    CrossTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                       PF_LayerDef* output, CrossDrawerParameters* params, const TextureParameters* texture);

protected:
    // The local point in the cross's frame.
    Local crossAt(double lx, double ly) const { return localAt(lx - params->center.x, ly - params->center.y); }

    // Calls body(roundCaps) with the block's cap style as a compile-time choice.
    template <typename Body>
    void withCaps(Body&& body) const {
        CrossShape::withCaps(params->capStyle, std::forward<Body>(body));
    }

    // Crosses thinner than a pixel, and strokes narrower than one, draw fainter.
    double thinFill() const { return std::clamp(std::min(halfLength, halfThickness), 0.0, 1.0); }
    double thinStroke() const { return std::clamp(strokeWidth, 0.0, 1.0); }
};

}  // namespace Drawer
