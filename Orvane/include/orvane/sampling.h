// Area sampling of a layer through the host's sampling suites, one per pixel type.
// The suite is taken from the handler's cache: acquire it on the command thread
// before sampling from host worker threads.
#pragma once

#include "AEGP_SuiteHandler.h"
#include "pf_suites.h"

namespace Orvane {

namespace Detail {

inline const PF_Sampling8Suite1* samplingSuite(AEGP_SuiteHandler& suites, const PF_Pixel*) {
    return suites.Sampling8Suite1();
}
inline const PF_Sampling16Suite1* samplingSuite(AEGP_SuiteHandler& suites, const PF_Pixel16*) {
    return suites.Sampling16Suite1();
}
inline const PF_SamplingFloatSuite1* samplingSuite(AEGP_SuiteHandler& suites, const PF_PixelFloat*) {
    return suites.SamplingFloatSuite1();
}

}  // namespace Detail

// x and y are 16.16 fixed-point source coordinates.
template <typename Pixel>
PF_Err area_sample(PF_InData* in_data, AEGP_SuiteHandler& suites, int x, int y, const PF_SampPB* params,
                   Pixel* dst) {
    return Detail::samplingSuite(suites, dst)->area_sample(in_data->effect_ref, x, y, params, dst);
}

}  // namespace Orvane
