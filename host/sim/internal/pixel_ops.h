// The pixel work behind the copy, fill and transfer-rect callbacks.
#pragma once

#include "pf_effect.h"
#include "sim/world.h"

namespace Sim {

class ThreadPool;

// Copies src_r of src into dst_r of dst (null: whole world). Both rectangles are
// clipped to their worlds; after clipping they must be the same size (no scaling)
// and the worlds of one depth, else PF_Err_BAD_CALLBACK_PARAM.
PF_Err copyRect(const PF_EffectWorld& src, PF_EffectWorld& dst, const PF_Rect* srcRect, const PF_Rect* dstRect,
                ThreadPool* pool = nullptr, const World::StopCheck& stopped = nullptr);

// Fills the rectangle (null: whole world; clipped) with the 8-bit colour converted
// to the world's depth (16 bit: (v * 32768 + 127) / 255; float: v / 255.0f).
PF_Err fillRect(PF_EffectWorld& world, const PF_Pixel& color, const PF_Rect* rect, ThreadPool* pool = nullptr,
                const World::StopCheck& stopped = nullptr);

// Composites srcRect of src at (destX, destY) of dst. PF_Xfer_COPY replaces the destination
// pixels (opacity ignored); the modes that compositesMode accepts are composited pixel by pixel
// as sim/transfer_modes.h documents. Every other mode, and any mask world, returns
// PF_Err_BAD_CALLBACK_PARAM without touching the destination. With a pool, the rows of large areas (here and in
// copy and fill) are spread over its threads. With a stop check, large areas (here and in copy and fill) go in
// pieces of a few megabytes with the stop heard between them: PF_Interrupt_CANCEL when it came first, the
// destination then partly written.
PF_Err transferRect(const PF_EffectWorld& src, PF_EffectWorld& dst, const PF_Rect* srcRect,
                    const PF_CompositeMode& mode, const PF_MaskWorld* mask, A_long destX, A_long destY,
                    ThreadPool* pool = nullptr, const World::StopCheck& stopped = nullptr);

}  // namespace Sim
