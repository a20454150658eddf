// A point on a layout's outline and the angle a copy placed there may be turned by.
#pragma once

namespace Common {

struct OutlinePosition {
    double x;
    double y;
    double angle;  // radians
};

}  // namespace Common
