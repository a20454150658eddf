// The 8-bit normal run's blocks in AVX2 lanes, built apart with AVX2 enabled; call only where the processor has
// AVX2 (normalRun8Wide checks).
#pragma once

#include "pf_effect.h"

namespace Drawer::detail {

// Whether this build has the AVX2 blocks (else normalRun8Avx2 does nothing).
bool avx2Built();

// normalBlocks8 sixteen pixels at a time, the rest as one block in part: the pixels done (all of them).
int normalRun8Avx2(PF_Pixel* dst, int count, const PF_Pixel& shape);

}  // namespace Drawer::detail
