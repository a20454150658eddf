#include "Drawer/NoiseFunction.h"

#include <algorithm>
#include <cmath>

#include "Drawer/NoiseDrawer.h"
#include "Drawer/PerlinNoise.h"
#include "orvane/matrix.h"

namespace Drawer {

namespace {

// The evolution blends with the next cycle within a third of a unit of either end of the cycle.
constexpr double kThird = 0.3333333333333333;
// Below this the noise rotation is no rotation.
constexpr double kMinNoiseRotation = 1e-6;
constexpr int kMaxOctaves = 64;
// One lattice cell of the noise spans 100 noise-plane units.
constexpr double kLatticeScale = 0.01;

// The value mixed by contrast and brightness, clamped to [0, 1]; not a number gives 0.
double finish(double v, double contrast, double brightness) {
    const double out = (v - 0.5) * contrast + 0.5 + brightness;
    if (!(out > 0.0)) return 0.0;
    return std::min(out, 1.0);
}

// A drawn point in noise space: about the shape's centre, flipped, un-rotated by the element's rotation, through
// the inverse noise transform, divided by the element's scale, in lattice cells.
struct NoisePlane {
    Vector center;
    Vector flip;  // +1 or -1 per axis
    double cosine, sine;
    double i00, i01, i02, i10, i11, i12;  // the inverse noise transform's top rows
    double scale;

    Vector operator()(double x, double y) const {
        const double dx = (x - center.x) * flip.x;
        const double dy = (y - center.y) * flip.y;
        const double ex = dx * cosine + dy * -sine;
        const double ey = dx * sine + dy * cosine;
        const double qx = (i00 * ex + i01 * ey + i02) / scale;
        const double qy = (i10 * ex + i11 * ey + i12) / scale;
        return Vector(kLatticeScale * qx, kLatticeScale * qy);
    }
};

// The evolution within [0, cycle), for a cycle above 0.
double phaseOf(double evolution, double cycle) {
    const double phase = std::fmod(evolution, cycle);
    return phase < 0.0 ? phase + cycle : phase;
}

// Whether the noise at the phase mixes two cycles' fields.
bool blendsCycles(double phase, double cycle) { return phase < kThird || phase > cycle - kThird; }

// Octaves of Perlin noise at one evolution phase, mapped to 0..1 (0.5 without octaves).
struct Fractal {
    Common::PerlinNoise perlin;
    int octaves;

    double operator()(const Vector& p, double phase) const {
        double sum = 0.0;
        double amplitude = 1.0;
        double u = p.x;
        double v = p.y;
        double w = phase;
        for (int i = 0; i < octaves; ++i) {
            sum += amplitude * perlin.noise(u, v, w);
            u *= 2.0;
            v *= 2.0;
            w *= 2.0;
            amplitude *= 0.5;
        }
        return 0.5 * sum + 0.5;
    }
};

// The noise transform: noise-plane point p -> noisePosition + R diag(kx, ky) (p - noiseAnchor).
Orvane::Matrix3<double> noiseTransform(const NoiseDrawerParameters& params) {
    const double kx = params.noiseScaleX;
    const double ky = params.noiseUniformScaling ? kx : params.noiseScaleY;
    Orvane::Matrix3<double> m = Orvane::translation(-params.noiseAnchor) * Orvane::scaling(Vector(kx, ky));
    if (std::fabs(params.noiseRotation) > kMinNoiseRotation) m = m * Orvane::rotation(params.noiseRotation);
    return m * Orvane::translation(params.noisePosition);
}

}  // namespace

NoiseFunc generateNoiseFunc(const NoiseDrawerParameters& params, NoiseFlips flips) {
    const double contrast = params.contrast;
    const double brightness = params.brightness;
    const double cycle = params.evolutionCycle;

    const Orvane::Matrix3<double> m = noiseTransform(params);
    const double m00 = m.m[0][0], m01 = m.m[1][0], t0 = m.m[2][0];
    const double m10 = m.m[0][1], m11 = m.m[1][1], t1 = m.m[2][1];
    const double det = m00 * m11 - m01 * m10;
    if (det == 0.0 || !std::isfinite(det) || params.scale == 0.0 || !(cycle > 0.0)) {
        const double constant = finish(0.5, 0.0, brightness);
        return [constant](double, double) { return constant; };
    }

    const double r = -params.rotation;
    const bool mirror = flips == NoiseFlips::Mirror;
    const NoisePlane plane{params.center,
                           Vector(mirror && params.flipX ? -1.0 : 1.0, mirror && params.flipY ? -1.0 : 1.0),
                           std::cos(r),
                           std::sin(r),
                           m11 / det,
                           -m01 / det,
                           (m01 * t1 - m11 * t0) / det,
                           -m10 / det,
                           m00 / det,
                           (m10 * t0 - m00 * t1) / det,
                           params.scale};
    const Fractal fractal{Common::PerlinNoise(params.seed), std::clamp(params.octaves, 0, kMaxOctaves)};

    const double phase = phaseOf(params.evolution, cycle);
    double w1 = 0.0;
    double nextPhase = 0.0;
    if (!blendsCycles(phase, cycle)) {
        return [plane, fractal, phase, contrast, brightness](double x, double y) {
            return finish(fractal(plane(x, y), phase), contrast, brightness);
        };
    }
    if (phase < kThird) {
        w1 = phase * 0.5 / kThird + 0.5;
        nextPhase = cycle + phase;
    } else {
        w1 = (cycle - phase) * 0.5 / kThird + 0.5;
        nextPhase = phase - cycle;
    }
    const double w2 = 1.0 - w1;
    return [plane, fractal, phase, nextPhase, w1, w2, contrast, brightness](double x, double y) {
        const Vector p = plane(x, y);
        return finish(w1 * fractal(p, phase) + w2 * fractal(p, nextPhase), contrast, brightness);
    };
}

int octavesPerPoint(const NoiseDrawerParameters& params) {
    const int octaves = std::clamp(params.octaves, 0, kMaxOctaves);
    const double cycle = params.evolutionCycle;
    return cycle > 0.0 && blendsCycles(phaseOf(params.evolution, cycle), cycle) ? 2 * octaves : octaves;
}

}  // namespace Drawer
