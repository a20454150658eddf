// Point conversions between layer, composition and window coordinates through the
// event callbacks of a custom-UI event, so guides land on the right window pixels.
#pragma once

#include "pf_effect.h"
#include "pf_extras.h"

namespace Orvane {

// Layer source to window (through the composition only in the composition window);
// in place; the error of the last callback.
PF_Err Source2FramePoint(PF_InData* in_data, PF_EventExtra* extra, PF_FixedPoint* point);
// The inverse of Source2FramePoint.
PF_Err Frame2SourcePoint(PF_InData* in_data, PF_EventExtra* extra, PF_FixedPoint* point);

// Integer points; scratch holds the fixed-point value between the callbacks.
void Layer2CompFrame(PF_InData* in_data, PF_EventExtra* extra, const PF_Point* in, PF_Point* out,
                     PF_FixedPoint* scratch);
void LayerFrame2Layer(PF_InData* in_data, PF_EventExtra* extra, const PF_Point* in, PF_Point* out,
                      PF_FixedPoint* scratch);
void Layer2LayerFrame(PF_InData* in_data, PF_EventExtra* extra, const PF_Point* in, PF_Point* out,
                      PF_FixedPoint* scratch);
void CompFrame2Layer(PF_InData* in_data, PF_EventExtra* extra, const PF_Point* in, PF_Point* out,
                     PF_FixedPoint* scratch);

}  // namespace Orvane
