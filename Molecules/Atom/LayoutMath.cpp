/*
 * Implements HostMath by calling the host's ANSI table when in_data carries one with the entry
 * set, and the C library otherwise. On top of it, turnOf builds the rotation and slideOf the
 * wrap-around slide that the repeater layouts use.
 */
#include "Atom/LayoutMath.h"

#include <cmath>

namespace Common {

// Without in_data or its utils there is no table, so every call falls back.
const PF_ANSICallbacks* HostMath::ansi() const {
    return inData_ && inData_->utils ? &inData_->utils->ansi : nullptr;
}

// The host's entry when it has one, else the C library's.
template <typename Entry, typename... Args>
double HostMath::call(Entry PF_ANSICallbacks::*entry, double (*fallback)(Args...), Args... args) const {
    const PF_ANSICallbacks* a = ansi();
    // Each entry is checked on its own, so a host lacking one function still serves the rest.
    return a && a->*entry ? (a->*entry)(args...) : fallback(args...);
}

// The unary + turns each captureless lambda into a plain function pointer, which the fallback
// parameter needs.
double HostMath::floor(double v) const { return call(&PF_ANSICallbacks::floor, +[](double x) { return std::floor(x); }, v); }
double HostMath::fmod(double x, double y) const {
    return call(&PF_ANSICallbacks::fmod, +[](double a, double b) { return std::fmod(a, b); }, x, y);
}
double HostMath::cos(double v) const { return call(&PF_ANSICallbacks::cos, +[](double x) { return std::cos(x); }, v); }
double HostMath::sin(double v) const { return call(&PF_ANSICallbacks::sin, +[](double x) { return std::sin(x); }, v); }
double HostMath::atan2(double y, double x) const {
    return call(&PF_ANSICallbacks::atan2, +[](double a, double b) { return std::atan2(a, b); }, y, x);
}
double HostMath::sqrt(double v) const { return call(&PF_ANSICallbacks::sqrt, +[](double x) { return std::sqrt(x); }, v); }
double HostMath::pow(double x, double y) const {
    return call(&PF_ANSICallbacks::pow, +[](double a, double b) { return std::pow(a, b); }, x, y);
}
double HostMath::acos(double v) const { return call(&PF_ANSICallbacks::acos, +[](double x) { return std::acos(x); }, v); }
double HostMath::fabs(double v) const { return call(&PF_ANSICallbacks::fabs, +[](double x) { return std::fabs(x); }, v); }
double HostMath::exp(double v) const { return call(&PF_ANSICallbacks::exp, +[](double x) { return std::exp(x); }, v); }

Turn turnOf(const HostMath& math, double angle) {
    // u is the turned x axis (c, s) and v the turned y axis (-s, c).
    const double c = math.cos(angle), s = math.sin(angle);
    return Turn{{c, s}, {-s, c}};
}

Slide slideOf(const HostMath& math, double count, double offset) {
    const double g = count * offset;
    // NaN or infinite g fails the test and slides nothing.
    if (!(std::fabs(g) <= kMaxSlide)) {
        return {};
    }
    // fmod keeps the sign of g, so adding 1 and wrapping again keeps the fraction in [0, 1): count
    // 10 and offset -0.25 give g -2.5, whole -3 and fraction 0.5.
    return {static_cast<std::int64_t>(math.floor(g)), math.fmod(math.fmod(g, 1.0) + 1.0, 1.0)};
}

}  // namespace Common
