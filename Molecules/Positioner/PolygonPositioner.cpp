/*
 * Maps a fraction of the way round to a point on a regular polygon by interpolating linearly
 * between neighbouring vertices, and gives each point its edge's mid-angle.
 */
#include "Positioner/PolygonPositioner.h"

#include <cmath>

namespace Common {

PolygonPositioner::PolygonPositioner(PF_InData* in_data, int sides, double radius, double offset)
    : in_data_(in_data),
      sides_(sides),
      radius_(radius),
      offset_(offset),
      step_(sides > 0 ? 6.283185307179586 / sides : 0),
      halfStep_(sides > 0 ? 3.141592653589793 / sides : 0) {}

OutlinePosition PolygonPositioner::operator()(double parameter) const {
    if (sides_ <= 0) {
        return startPoint();
    }
    const double n = sides_;
    // fmod keeps the dividend's sign, so negative results are shifted up by n; with n = 4 and 0.6
    // in all, s = 2.4 lies 40% of the way from vertex 2 to vertex 3, at angle 2.5 pi/2.
    double s = std::fmod((parameter + offset_) * n, n);
    if (s < 0) {
        s += n;
    }
    if (!std::isfinite(s)) {
        return startPoint();
    }
    const double k = floor(s);
    const double t = s - k;
    const double x0 = radius_ * std::cos(k * step_), y0 = radius_ * std::sin(k * step_);
    const double x1 = radius_ * std::cos((k + 1) * step_), y1 = radius_ * std::sin((k + 1) * step_);
    return OutlinePosition{x0 + t * (x1 - x0), y0 + t * (y1 - y0), (k + 0.5) * step_};
}

OutlinePosition PolygonPositioner::startPoint() const {
    return OutlinePosition{radius_, 0, halfStep_};
}

// The host's floor is used when in_data supplies one, otherwise std::floor.
double PolygonPositioner::floor(double v) const {
    const bool hostFloor = in_data_ && in_data_->utils && in_data_->utils->ansi.floor;
    return hostFloor ? in_data_->utils->ansi.floor(v) : std::floor(v);
}

}  // namespace Common
