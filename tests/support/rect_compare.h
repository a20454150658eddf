// Exact comparison of host rectangles in GoogleTest assertions.
#pragma once

#include "host_types.h"

inline bool operator==(const PF_LRect& a, const PF_LRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
