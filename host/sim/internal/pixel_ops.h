// The pixel work behind the copy, fill and transfer-rect callbacks.
#pragma once

#include "pf_effect.h"

namespace Sim {

// Copies src_r of src into dst_r of dst (null: whole world). Both rectangles are
// clipped to their worlds; after clipping they must be the same size (no scaling)
// and the worlds of one depth, else PF_Err_BAD_CALLBACK_PARAM.
PF_Err copyRect(const PF_EffectWorld& src, PF_EffectWorld& dst, const PF_Rect* srcRect, const PF_Rect* dstRect);

// Fills the rectangle (null: whole world; clipped) with the 8-bit colour converted
// to the world's depth (16 bit: (v * 32768 + 127) / 255; float: v / 255.0f).
PF_Err fillRect(PF_EffectWorld& world, const PF_Pixel& color, const PF_Rect* rect);

// Composites srcRect of src at (destX, destY) of dst. Implemented modes:
//   PF_Xfer_COPY      replaces the destination pixels (opacity ignored);
//   PF_Xfer_IN_FRONT  straight-alpha "over": with as = source alpha x opacity and
//                     ad = destination alpha, out alpha = as + ad (1 - as) and each
//                     colour = (cs as + cd ad (1 - as)) / out alpha (0 when out alpha is 0);
//   PF_Xfer_BEHIND    the same with source and destination swapped in the formula.
// Opacity: the 8-bit byte / 255 for 8-bit worlds, opacitySu / 32768 for 16-bit and
// float worlds, clamped to 0..1. Arithmetic in double on channels normalised to
// 0..1; integer results rounded half up. rgb_only keeps the destination alpha.
// Every other mode, and any mask world, returns PF_Err_BAD_CALLBACK_PARAM without
// touching the destination (later work adds them).
PF_Err transferRect(const PF_EffectWorld& src, PF_EffectWorld& dst, const PF_Rect* srcRect,
                    const PF_CompositeMode& mode, const PF_MaskWorld* mask, A_long destX, A_long destY);

}  // namespace Sim
