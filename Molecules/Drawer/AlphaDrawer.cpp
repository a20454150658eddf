/*
 * Derives a faded stroke's soft-edge profile from its parameters and copies the opacity into the
 * fill alpha used by the pixel loops.
 */
#include "Drawer/AlphaDrawer.h"

#include <algorithm>

namespace Drawer {

SoftEdge alphaProfile(const AlphaDrawerParameters& params, PF_InData* in_data) {
    const double r = params.radius;
    // Example: radius 4 and innerRatio 0.5 give core 2.25 and a fade width of 4.5 - 2.25 = 2.25.
    // The fade is floored at kMinFadeWidth, so it is never zero.
    const double core = params.innerRatio * (r + 0.5);
    return SoftEdge{r, core, std::max(r + 0.5 - core, kMinFadeWidth), params.fadePower, hostPow(in_data)};
}

AlphaDrawer::AlphaDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                         PF_LayerDef* output, AlphaDrawerParameters* params)
    : ProfileLoops(in_data, suites, bpc, input, output, params) {
    params->fillColor.alpha = static_cast<float>(params->opacity);
}

}  // namespace Drawer
