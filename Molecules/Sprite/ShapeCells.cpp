#include "Sprite/ShapeCells.h"

#include <algorithm>

namespace Common {

int cellOf(const HostMath& math, double u, int count) {
    const int n = std::max(count, 1);
    const double cell = math.floor(u * n);
    return cell >= n - 1 ? n - 1 : cell <= 0.0 ? 0 : int(cell);
}

Orvane::Vector3<double> nearestEdge(const HostMath& math, double fx, double fy, const E& frame) {
    if (math.fabs(fx - 0.5) >= math.fabs(fy - 0.5)) return frame.x * (fx < 0.5 ? -1.0 : 1.0);
    return frame.y * (fy < 0.5 ? -1.0 : 1.0);
}

}  // namespace Common
