// Integer rectangle helpers of the pre-render commands. Right and bottom are exclusive
// except for IsEdgePixel, which counts them as part of the border.
#pragma once

#include "host_types.h"

// True when left >= right or top >= bottom (or no rectangle is given).
bool IsEmptyRect(const PF_LRect* rect);

// Grows dst to hold src. An empty dst becomes a copy of src, even an empty one.
void UnionLRect(const PF_LRect* src, PF_LRect* dst);

bool IsEdgePixel(const PF_LRect* rect, A_long x, A_long y);
