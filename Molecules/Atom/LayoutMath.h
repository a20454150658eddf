// Arithmetic the repeater layouts share: the host's maths table (with the C library's where a
// host lacks an entry), wrap-around slides of copies along a layout and the non-negative wrap
// of an identity into a count. Slides are whole numbers of copies up to 10^7 x 10^4, so they
// are 64-bit; a slide that is not finite (or beyond any count) slides nothing.
#pragma once

#include <cstdint>

#include "orvane/vector.h"
#include "pf_effect.h"

namespace Common {

class HostMath {
public:
    explicit HostMath(const PF_InData* inData) : inData_(inData) {}

    double floor(double v) const;
    double fmod(double a, double b) const;
    double cos(double v) const;
    double sin(double v) const;
    double atan2(double y, double x) const;
    double sqrt(double v) const;
    double pow(double x, double y) const;
    double acos(double v) const;
    double fabs(double v) const;
    double exp(double v) const;

private:
    const PF_ANSICallbacks* ansi() const;
    template <typename Entry, typename... Args>
    double call(Entry PF_ANSICallbacks::*entry, double (*fallback)(Args...), Args... args) const;

    const PF_InData* inData_;
};

// A rotation by an angle, from the host's cos and sin: u is where the x axis goes, v the y axis.
struct Turn {
    Orvane::Vector2<double> u{1.0, 0.0};
    Orvane::Vector2<double> v{0.0, 1.0};
    Orvane::Vector2<double> operator()(const Orvane::Vector2<double>& p) const { return p.x * u + p.y * v; }
};

Turn turnOf(const HostMath& math, double angle);

// g = count x offset split into its floor F and its fraction phi in [0, 1).
struct Slide {
    std::int64_t whole = 0;
    double fraction = 0.0;
    // phi worth drawing one copy less for (the copy beyond the end is not drawn)
    bool fractional() const { return fraction >= 1e-6; }
};

Slide slideOf(const HostMath& math, double count, double offset);

// The largest whole value a slide keeps; beyond it a slide is taken as none.
constexpr double kMaxSlide = 4.0e15;

// i mod n in 0..n-1, for n >= 1.
inline int wrapIndex(std::int64_t i, std::int64_t n) {
    const std::int64_t r = i % n;
    return static_cast<int>(r < 0 ? r + n : r);
}

// t minus the delay indices times their delays (Delay(sec), Delay X(sec), Delay Y(sec)).
inline double delayedTime(double t, std::int64_t index, double delay, std::int64_t indexX, double delayX) {
    return t - double(index) * delay - double(indexX) * delayX;
}

}  // namespace Common
