#include "Atom/SpiralPoints.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Common {

namespace {

constexpr int kBisections = 100;

// The radius gained per radian and the radius at angle 0, radii held at 0.01 and above.
struct Spiral {
    double gain;
    double start;
    double radiusAt(double angle) const { return gain * angle + start; }
};

class Walk {
public:
    Walk(const Spiral& spiral, int steps, const std::function<int()>& pollAbort)
        : spiral_(spiral), steps_(steps), pollAbort_(pollAbort) {}

    // The angle after all steps of length s; the first abort code stops it.
    int end(double s, double& angle) const {
        if (const int err = pollAbort_ ? pollAbort_() : 0) {
            return err;
        }
        angle = 0.0;
        for (int j = 0; j < steps_; ++j) angle = next(angle, s);
        return 0;
    }
    double next(double angle, double s) const { return angle + s / std::max(100.0, spiral_.radiusAt(angle)); }

private:
    const Spiral& spiral_;
    int steps_;
    const std::function<int()>& pollAbort_;
};

// The step whose walk reaches target; the bisection keeps the last midpoint it tried.
int findStep(const Walk& walk, double target, double stepNear, double stepFar, double& step) {
    double aNear = 0.0, aFar = 0.0;
    int err = walk.end(stepNear, aNear);
    if (err == 0) err = walk.end(stepFar, aFar);
    double low = aNear <= aFar ? stepNear : stepFar;
    double high = aNear <= aFar ? stepFar : stepNear;
    for (int i = 0; err == 0 && i < kBisections; ++i) {
        step = (low + high) / 2;
        double a = 0.0;
        if ((err = walk.end(step, a))) break;
        if (a >= target) high = step;
        if (std::fabs(a - target) < 1e-6) break;
        if (a < target) low = step;
    }
    return err;
}

int spiralWalkPoints(const SpiralKey& key, double u, bool shifted, const std::function<int()>& pollAbort,
                     std::vector<SpiralValue>& out) {
    const int n = key.count;
    const double span = key.centralAngle * (n - 1) / n;  // the last of n points lies a step short
    const double start = std::max(key.radius, 0.01);
    const double end = std::max(key.radius2, 0.01);
    const Spiral spiral{(end - start) / span, start};
    const Walk walk(spiral, n - 1, pollAbort);
    double step = 0.0;
    if (const int err = findStep(walk, span, start * span / (n - 1), end * span / (n - 1), step)) {
        return err;
    }
    std::vector<double> angles(static_cast<std::size_t>(n));
    for (std::size_t j = 1; j < angles.size(); ++j) angles[j] = walk.next(angles[j - 1], step);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double a = shifted ? angles[i] * (1 - u) + angles[i + 1] * u : angles[i];
        out[i] = SpiralValue{a, spiral.radiusAt(a)};
    }
    return 0;
}

}  // namespace

int spiralPoints(const SpiralKey& key, const HostMath& math, const std::function<int()>& pollAbort,
                 std::vector<SpiralValue>& out) {
    const int count = key.count;
    const double u = slideOf(math, count, key.offset).fraction;
    const bool shifted = count > 1 && u >= 1e-6;
    const int n = shifted ? count - 1 : count;
    try {
        out.assign(static_cast<std::size_t>(std::max(n, 0)), SpiralValue{});
        if (n == 1) {
            out[0] = SpiralValue{0.0, key.radius + (key.radius2 - key.radius) * u};
            return 0;
        }
        if (std::fabs(key.centralAngle) < 1e-6) {
            // A radial line; shifted, its n points are spaced by n - 1 and run u steps beyond.
            for (int i = 0; i < n; ++i) {
                out[std::size_t(i)] = SpiralValue{0.0, key.radius + (key.radius2 - key.radius) * (i + u) / (n - 1)};
            }
            return 0;
        }
        return n < 1 ? 0 : spiralWalkPoints(key, u, shifted, pollAbort, out);
    } catch (const std::bad_alloc&) {
        return PF_Err_OUT_OF_MEMORY;
    }
}

}  // namespace Common
