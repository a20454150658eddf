#include "orvane/transition.h"

#include <cmath>
#include <numeric>

#include "orvane/shuffle.h"
#include "orvane/xorshift.h"

namespace Orvane {
namespace {

double normalizeCompletion(Transition::Mode mode, double c) {
    switch (mode) {
    case Transition::Loop:
        c = std::fmod(c, 1.0);
        return c < 0.0 ? c + 1.0 : c;
    case Transition::PingPong:
        c = std::fmod(c, 2.0);
        if (c < 0.0) {
            c += 2.0;
        }
        return c > 1.0 ? 2.0 - c : c;
    default:
        return c < 0.0 ? 0.0 : (c > 1.0 ? 1.0 : c);
    }
}

// Clamped into [0, 1]; NaN (from non-finite input) gives 0.
double unitClamp(double v) {
    if (!(v > 0.0)) {
        return 0.0;
    }
    return v > 1.0 ? 1.0 : v;
}

}  // namespace

Transition::Transition(Mode mode, double completion, double delay, int count)
    : mode_(mode), completion_(normalizeCompletion(mode, completion)), delay_(delay), count_(count) {
    // count is widened before subtracting so that no int can overflow.
    const double e = 1.0 / ((static_cast<double>(count) - 1.0) * delay + 1.0);
    slope_ = -(delay * e) / e;
    intercept_ = completion_ / e;
}

double Transition::progressAt(double position) const {
    if (invert_) {
        position = (static_cast<double>(count_) - 1.0) - position;
    }
    return unitClamp(position * slope_ + intercept_);
}

double Transition::get(double i) const {
    return progressAt(i);
}

RandomOredrTransition::RandomOredrTransition(Mode mode, double completion, double delay, int count, int seed)
    : Transition(mode, completion, delay, count), order_(count > 0 ? count : 0) {
    std::iota(order_.begin(), order_.end(), 0);
    Xorshift random(seed);
    shuffle(order_.data(), static_cast<int>(order_.size()), random);
}

double RandomOredrTransition::get(double i) const {
    // Checked in double before truncating: a negative, NaN or too large i has no table entry.
    if (!(i >= 0.0) || !(i < static_cast<double>(order_.size()))) {
        return Transition::get(i);
    }
    return progressAt(order_[static_cast<std::size_t>(i)]);
}

}  // namespace Orvane
