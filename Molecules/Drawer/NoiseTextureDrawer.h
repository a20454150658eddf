// The noise rectangle or circle on its sprite's plane, seen through the camera ("Texture Z" mode). Coverage, soft
// edge, wipe, noise and colours are the flat drawer's, taken in the local plane, except that the flips change
// neither the noise nor the wipe; every output pixel averages four sub-samples. execute multiplies the block's
// `width`, `height`, `radius` and `scale` in place by the local pixel scale once the shape is visible, so the
// caller fills the block again before every call.
#pragma once

#include "Drawer/NoiseDrawer.h"
#include "Drawer/TextureDrawer.h"

namespace Drawer {

class NoiseTextureDrawer : public NoiseShapeLoops<NoiseTextureDrawer, TextureDrawerBase<NoiseDrawerParameters>> {
public:
    // Returns 0 or the host error code. Nothing is drawn (and 0 returned, the block left as it is) for a record that
    // cannot be drawn, a corner the camera cannot see, a degenerate projected box or a shape other than 1 or 2.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, NoiseDrawerParameters* params, const Common::StaticParameters& statics);

    NoiseTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                       PF_LayerDef* output, NoiseDrawerParameters* params, const TextureParameters* texture);

    // The noise at a local point; the flips are ignored.
    NoiseFunc generateNoiseFunc() const;

private:
    friend class NoiseShapeLoops<NoiseTextureDrawer, TextureDrawerBase<NoiseDrawerParameters>>;

    // Each sub-sample: coverage, wipe and noise at its local point; with "Z Depth" the depth colour at its output
    // position.
    template <typename Pixel, typename Coverage>
    void drawBand(const Orvane::Rect<int>& band, Coverage coverage) const;

    NoiseShape shape;
};

}  // namespace Drawer
