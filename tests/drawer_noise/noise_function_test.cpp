// The noise value: evolution regimes and their seamless loop, the noise transform, flips, and the constants that
// stand in for octave-less, contrast-less and degenerate settings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Drawer/NoiseDrawer.h"
#include "Drawer/PerlinNoise.h"
#include "support/test_numbers.h"

namespace {

using Drawer::generateNoiseFunc;
using Drawer::NoiseDrawerParameters;
using Drawer::NoiseFlips;

// One octave about the origin with unit scales, contrast 1 and brightness 0: the value at (x, y) and phase z is
// 0.5 perlin(x / 100, y / 100, z) + 0.5.
NoiseDrawerParameters plainNoise(double evolution, double cycle) {
    // Sets only the evolution, cycle and seed. Every other setting keeps its default, which the
    // header comment takes as one origin-centred octave at unit scale.
    NoiseDrawerParameters p;
    p.octaves = 1;
    p.evolution = evolution;
    p.evolutionCycle = cycle;
    p.seed = 4;
    return p;
}

// Computes the expected value straight from the Perlin field. Its seed 4 must match plainNoise's
// seed, or every expectation would come from a different lattice.
double field(double x, double y, double z) { return 0.5 * Common::PerlinNoise(4).noise(x / 100, y / 100, z) + 0.5; }

TEST(NoiseFunctionTest, EvolutionRegimes) {
    struct Case {
        std::string name;
        double evolution, cycle;
        double w1, z1, z2;  // w1 = 1: a single field at z1
    };
    // The loop wraps evolution modulo the cycle: 10 wraps to 0, and −0.25 wraps to 4.75. In the
    // last third of the loop the weight runs from 1 at 5 − 1/3 toward 0.5 at 5. So −0.25, a
    // quarter short of the end, gets 0.5 + 0.5 × 0.25 / (1/3) = 0.875 on z = 4.75, with the rest
    // on the field one cycle earlier at z = −0.25. Evolution 2 lies outside the blend and reads
    // one field.
    const Case cases[] = {
        {"StartBlendAtZero", 0.0, 5.0, 0.5, 0.0, 5.0},
        {"StartBlendAtCycle", 10.0, 5.0, 0.5, 0.0, 5.0},
        {"EndBlendBelowZero", -0.25, 5.0, 0.875, 4.75, -0.25},
        {"SingleField", 2.0, 5.0, 1.0, 2.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own function, since evolution and cycle are fixed when the function
        // is generated.
        const auto noise = generateNoiseFunc(plainNoise(c.evolution, c.cycle), NoiseFlips::Mirror);
        for (const double x : {13.0, 151.5, -77.25}) {
            // Picks points that include a negative x and a half-pixel x, so the check is not tied
            // to one lattice cell.
            const double y = 0.5 * x + 20.0;
            const double expected = c.w1 * field(x, y, c.z1) + (1.0 - c.w1) * field(x, y, c.z2);
            EXPECT_NEAR(noise(x, y), expected, 1e-12) << x;
        }
    }
}

TEST(NoiseFunctionTest, EvolutionIsContinuousAcrossItsLoopAndRegimes) {
    // Steps 1e-9 either side of each regime boundary (1/3 and 5 − 1/3) and each wrap point (0, 5
    // and 10). The value must not jump at any of them.
    const double third = 0.3333333333333333;
    for (const double at : {0.0, third, 5.0 - third, 5.0, 10.0}) {
        const auto before = generateNoiseFunc(plainNoise(at - 1e-9, 5.0), NoiseFlips::Mirror);
        const auto after = generateNoiseFunc(plainNoise(at + 1e-9, 5.0), NoiseFlips::Mirror);
        for (const double x : {13.0, 151.5, -77.25}) EXPECT_NEAR(before(x, 40.0), after(x, 40.0), 1e-7) << at;
    }
    // Evolution 1.7 and 11.7 differ by exactly two cycles of 5, so the noise must repeat to 1e-12.
    const auto first = generateNoiseFunc(plainNoise(1.7, 5.0), NoiseFlips::Mirror);
    const auto later = generateNoiseFunc(plainNoise(11.7, 5.0), NoiseFlips::Mirror);
    EXPECT_NEAR(first(31.0, 8.0), later(31.0, 8.0), 1e-12);
}

using TestSupport::kNaN;

TEST(NoiseFunctionTest, ConstantsStandInForNoiseThatCannotShow) {
    struct Case {
        std::string name;
        void (*change)(NoiseDrawerParameters&);
        double expected;
    };
    // When the noise cannot show, the constant is 0.5 plus the brightness, clamped to [0, 1]. For
    // example, 0.2 gives 0.7, −0.3 gives 0.2, and 0.9 with zero scale gives 1.4, clamped to 1.0. A
    // NaN centre or evolution instead yields 0, not 0.5.
    const Case cases[] = {
        {"NoOctaves", [](NoiseDrawerParameters& p) { p.octaves = 0; }, 0.5},
        {"NegativeOctaves", [](NoiseDrawerParameters& p) { p.octaves = -3; }, 0.5},
        {"NoOctavesBrightened", [](NoiseDrawerParameters& p) { p.octaves = 0; p.brightness = 0.2; }, 0.7},
        {"NoContrast", [](NoiseDrawerParameters& p) { p.contrast = 0; p.brightness = -0.1; }, 0.4},
        {"NoContrastHighlight", [](NoiseDrawerParameters& p) { p.contrast = 0; p.brightness = 0.5; }, 1.0},
        {"NoContrastShadow", [](NoiseDrawerParameters& p) { p.contrast = 0; p.brightness = -0.5; }, 0.0},
        {"ZeroNoiseScale", [](NoiseDrawerParameters& p) { p.noiseScaleX = 0; p.brightness = 0.1; }, 0.6},
        {"ZeroNoiseScaleY", [](NoiseDrawerParameters& p) { p.noiseUniformScaling = false; p.noiseScaleY = 0; }, 0.5},
        {"ZeroScale", [](NoiseDrawerParameters& p) { p.scale = 0; p.brightness = 0.9; }, 1.0},
        {"ZeroCycle", [](NoiseDrawerParameters& p) { p.evolutionCycle = 0; }, 0.5},
        {"NegativeCycle", [](NoiseDrawerParameters& p) { p.evolutionCycle = -2; p.brightness = -0.3; }, 0.2},
        {"NaNCentre", [](NoiseDrawerParameters& p) { p.center.x = kNaN; }, 0.0},
        {"NaNEvolution", [](NoiseDrawerParameters& p) { p.evolution = kNaN; }, 0.0},
    };
    // Starts from six octaves and a mid-loop evolution, so a constant cannot arise from the base
    // settings by accident.
    for (const Case& c : cases) {
        NoiseDrawerParameters p = plainNoise(1.3, 5.0);
        p.octaves = 6;
        c.change(p);
        const auto noise = generateNoiseFunc(p, NoiseFlips::Mirror);
        // A tolerance of 1e-15 at three scattered points, one of them the origin, requires the
        // very same constant everywhere.
        for (const double x : {0.0, 37.5, -210.0}) EXPECT_NEAR(noise(x, x * 0.3), c.expected, 1e-15) << c.name;
    }
}

TEST(NoiseFunctionTest, ContrastAndBrightnessAreClamped) {
    NoiseDrawerParameters p = plainNoise(2.0, 5.0);
    p.contrast = 50.0;
    const auto noise = generateNoiseFunc(p, NoiseFlips::Mirror);
    // Contrast 50 pushes most values past both ends. The test requires that at least one of the 58
    // samples lands exactly on 0 and at least one exactly on 1, which shows the result is clamped
    // rather than merely scaled.
    bool sawZero = false, sawOne = false;
    for (int x = 0; x < 400; x += 7) {
        const double v = noise(x, 3.0 * x);
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 1.0);
        sawZero = sawZero || v == 0.0;
        sawOne = sawOne || v == 1.0;
    }
    EXPECT_TRUE(sawZero && sawOne);
}

// Settings that must not change the pattern: (reference, changed).
TEST(NoiseFunctionTest, SettingsWithoutEffect) {
    NoiseDrawerParameters reference = plainNoise(2.0, 5.0);
    reference.octaves = 3;
    reference.noiseScaleX = 1.5;
    reference.center = Drawer::Vector(10, 20);

    NoiseDrawerParameters tinyRotation = reference;
    // A rotation of 5e-7 rad must give bit-identical values, since EXPECT_EQ is used. Rotations
    // this small count as none.
    tinyRotation.noiseRotation = 5e-7;
    NoiseDrawerParameters uniformY = reference;
    // Uniform scaling is on here (the ZeroNoiseScaleY case above has to turn it off), so
    // noiseScaleY must be ignored.
    uniformY.noiseScaleY = 3.0;
    NoiseDrawerParameters flippedForTexture = reference;
    flippedForTexture.flipX = true;
    flippedForTexture.flipY = true;

    const auto expected = generateNoiseFunc(reference, NoiseFlips::Mirror);
    const auto rotated = generateNoiseFunc(tinyRotation, NoiseFlips::Mirror);
    const auto uniform = generateNoiseFunc(uniformY, NoiseFlips::Mirror);
    // With NoiseFlips::Ignore, the flip flags set on this copy must leave the pattern as if they
    // were off.
    const auto texture = generateNoiseFunc(flippedForTexture, NoiseFlips::Ignore);
    for (const double x : {3.0, 77.0, -45.5}) {
        EXPECT_EQ(rotated(x, 11.0), expected(x, 11.0));
        EXPECT_EQ(uniform(x, 11.0), expected(x, 11.0));
        EXPECT_EQ(texture(x, 11.0), expected(x, 11.0));
    }
}

TEST(NoiseFunctionTest, FlipsMirrorTheFlatPatternAboutTheCentre) {
    NoiseDrawerParameters p = plainNoise(0.1, 5.0);
    p.octaves = 4;
    p.center = Drawer::Vector(10, 20);
    NoiseDrawerParameters flipped = p;
    flipped.flipX = true;
    const auto noise = generateNoiseFunc(p, NoiseFlips::Mirror);
    const auto mirrored = generateNoiseFunc(flipped, NoiseFlips::Mirror);
    for (const double d : {1.0, 17.0, 63.0}) {
        EXPECT_EQ(mirrored(10 + d, 27.0), noise(10 - d, 27.0));
        // Checks that the field is not already symmetric at these points, which would make the
        // mirror check pass without any flip.
        EXPECT_NE(mirrored(10 + d, 27.0), noise(10 + d, 27.0));
    }
}

TEST(NoiseFunctionTest, TransformPlacesScalesAndTurnsTheNoisePlane) {
    NoiseDrawerParameters p = plainNoise(2.0, 5.0);
    p.noiseAnchor = Drawer::Vector(30, 40);
    p.noisePosition = Drawer::Vector(-20, 10);
    p.noiseUniformScaling = false;
    p.noiseScaleX = 2.0;
    p.noiseScaleY = 0.5;
    p.noiseRotation = 1.5707963267948966;
    p.scale = 4.0;
    const auto noise = generateNoiseFunc(p, NoiseFlips::Mirror);
    // The division by the element scale follows the whole inverse map: (x, y) = (-20, 10) + R diag(2, 0.5)
    // (4 q - (30, 40)) shows q; R turns (a, b) into (-b, a).
    for (const double qx : {31.0, 45.0}) {
        const double qy = 52.0;
        // For qx = 31 and qy = 52: sx = 2 × (124 − 30) = 188 and sy = 0.5 × (208 − 40) = 84. The
        // turn then gives x = −20 − 84 = −104 and y = 10 + 188 = 198. The noise there must equal
        // the field at (31, 52) and phase 2.
        const double sx = 2.0 * (4.0 * qx - 30.0), sy = 0.5 * (4.0 * qy - 40.0);
        const double x = -20.0 - sy, y = 10.0 + sx;
        EXPECT_NEAR(noise(x, y), field(qx, qy, 2.0), 1e-12) << qx;
    }
}

}  // namespace
