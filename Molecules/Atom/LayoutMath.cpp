#include "Atom/LayoutMath.h"

#include <cmath>

namespace Common {

const PF_ANSICallbacks* HostMath::ansi() const {
    return inData_ && inData_->utils ? &inData_->utils->ansi : nullptr;
}

double HostMath::floor(double v) const {
    const PF_ANSICallbacks* a = ansi();
    return a && a->floor ? a->floor(v) : std::floor(v);
}

double HostMath::fmod(double x, double y) const {
    const PF_ANSICallbacks* a = ansi();
    return a && a->fmod ? a->fmod(x, y) : std::fmod(x, y);
}

double HostMath::cos(double v) const {
    const PF_ANSICallbacks* a = ansi();
    return a && a->cos ? a->cos(v) : std::cos(v);
}

double HostMath::sin(double v) const {
    const PF_ANSICallbacks* a = ansi();
    return a && a->sin ? a->sin(v) : std::sin(v);
}

double HostMath::atan2(double y, double x) const {
    const PF_ANSICallbacks* a = ansi();
    return a && a->atan2 ? a->atan2(y, x) : std::atan2(y, x);
}

Turn turnOf(const HostMath& math, double angle) {
    const double c = math.cos(angle), s = math.sin(angle);
    return Turn{{c, s}, {-s, c}};
}

Slide slideOf(const HostMath& math, double count, double offset) {
    const double g = count * offset;
    if (!(std::fabs(g) <= kMaxSlide)) {
        return {};
    }
    return {static_cast<std::int64_t>(math.floor(g)), math.fmod(math.fmod(g, 1.0) + 1.0, 1.0)};
}

}  // namespace Common
