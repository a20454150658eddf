// The fill and fill-and-stroke leaves of rectangles, quadrangles and triangles paint each row's fully covered run
// as one span; every pixel must still be the one the per-pixel formulas give. Compared here, on random shapes at
// every depth, blend mode and opacity, against reference leaves that walk every pixel of the same geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <random>
#include <string>

#include "Drawer/CornerShapes.h"
#include "polygon_fixture.h"

namespace {

using namespace PolygonTesting;
using Drawer::FillOverStroke;
using Drawer::ramp;
using Drawer::RowSpan;

// Each reference leaf shades every pixel of the row: the shape's coverage and the fill-over-stroke pixel.
template <typename Leaf, typename Base>
class Reference : public Drawer::PixelLoops<Leaf, Base> {
public:
    using Drawer::PixelLoops<Leaf, Base>::PixelLoops;

protected:
    // Walks every pixel of the band with no run. Coverage times the colour's alpha becomes the
    // paint alpha at that depth, and the RowSpan argument is left unused.
    template <typename Pixel, typename Fill>
    void fillEveryPixel(const Orvane::Rect<int>& band, const Fill& fillAt) {
        using Depth = Drawer::DepthOf<Pixel>;
        const Pixel colour = Drawer::sourcePixel<Pixel>(this->params->fillColor);
        Drawer::walkBand<Pixel>(*this->output, band, this->params->blendIndex, this->skipOpaque, this->wipeFunc,
                                [&](int y, RowSpan&) {
                                    return [&, y](Pixel& dst, int x, const auto& painter) {
                                        painter.paint(dst, x, y, colour, Depth::toAlpha(fillAt(x, y) * colour.alpha));
                                    };
                                });
    }

    // coverages(x, y) gives the pair F, S.
    template <typename Pixel, typename Coverages>
    void fillStrokeEveryPixel(const Orvane::Rect<int>& band, const Coverages& coverages) {
        // Passes the fill colour's alpha as the third argument, and the combined pixel then
        // carries its own alpha into the paint.
        const FillOverStroke<Pixel> fillOverStroke(this->params->fillColor, this->params->strokeColor,
                                                   this->params->fillColor.alpha);
        Drawer::walkBand<Pixel>(*this->output, band, this->params->blendIndex, this->skipOpaque, this->wipeFunc,
                                [&](int y, RowSpan&) {
                                    return [&, y](Pixel& dst, int x, const auto& painter) {
                                        const auto [F, S] = coverages(x, y);
                                        // Pixels with neither fill nor stroke coverage are left as
                                        // they are.
                                        if (F == 0.0 && S == 0.0) return;
                                        const Pixel combined = fillOverStroke(F, S);
                                        painter.paint(dst, x, y, combined, combined.alpha);
                                    };
                                });
    }
};

class RectangleFill : public Reference<RectangleFill, Drawer::RectangleDrawer> {
public:
    using Reference::Reference;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool) {
        fillEveryPixel<Pixel>(band, [&](int x, int y) {
            const Local p = localAt(rowAt(y), x);
            // Coverage is the product of the ramps of the distances to the two pairs of sides in
            // local coordinates, scaled by sizeFactor.
            return ramp(halfSize.x - p.u) * sizeFactor() * ramp(halfSize.y - p.v);
        });
        return PF_Err_NONE;
    }
};

class RectangleFillStroke : public Reference<RectangleFillStroke, Drawer::RectangleDrawer> {
public:
    using Reference::Reference;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool) {
        fillStrokeEveryPixel<Pixel>(band, [&](int x, int y) {
            const Local p = localAt(rowAt(y), x);
            return std::make_pair(box(p, halfSize, 0.0) * sizeFactor(),
                                  box(p, halfSize, params->strokeWidth) * strokeFactor());
        });
        return PF_Err_NONE;
    }
};

class QuadrangleFill : public Reference<QuadrangleFill, Drawer::QuadrangleDrawer> {
public:
    using Reference::Reference;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool) {
        // A negative signed distance means the pixel centre lies inside, so its negation feeds the
        // ramp.
        fillEveryPixel<Pixel>(band, [&](int x, int y) { return ramp(-signedDistance<false>(rowAt(y), x)); });
        return PF_Err_NONE;
    }
};

class QuadrangleFillStroke : public Reference<QuadrangleFillStroke, Drawer::QuadrangleDrawer> {
public:
    using Reference::Reference;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool) {
        fillStrokeEveryPixel<Pixel>(band, [&](int x, int y) {
            const double d = signedDistance<true>(rowAt(y), x);
            // The stroke reaches strokeWidth beyond the outline, so its coverage ramps on
            // strokeWidth - d, while the fill uses -d.
            return std::make_pair(ramp(-d), ramp(strokeWidth - d));
        });
        return PF_Err_NONE;
    }
};

class TriangleFill : public Reference<TriangleFill, Drawer::TriangleDrawer> {
public:
    using Reference::Reference;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool) {
        fillEveryPixel<Pixel>(band, [&](int x, int y) { return inner(rowAt(y), x); });
        return PF_Err_NONE;
    }
};

class TriangleFillStroke : public Reference<TriangleFillStroke, Drawer::TriangleDrawer> {
public:
    using Reference::Reference;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool) {
        fillStrokeEveryPixel<Pixel>(band, [&](int x, int y) {
            const auto row = rowAt(y);
            // The triangle's inner shape gives the fill coverage, and its outer shape, scaled by
            // strokeFactor, gives the stroke.
            return std::make_pair(inner(row, x), outer(row, x) * strokeFactor());
        });
        return PF_Err_NONE;
    }
};

constexpr int kWidth = 56, kHeight = 44;

// The tests are run once for each bit depth.
class PolygonRunsTest : public PolygonTest, public testing::WithParamInterface<Sim::BitDepth> {
protected:
    // Draws the shape both ways on the same background and expects the same pixels.
    template <typename FillLeaf, typename FillStrokeLeaf, typename P>
    void compare(P params, unsigned seed) {
        // The pattern background is seeded per shape, so a failure can be reproduced from the seed
        // it reports.
        Sim::World drawn = TestSupport::patternWorld(kWidth, kHeight, GetParam(), seed);
        // kHeight / 3 is 14 rows. Clearing them makes every shape also blend over transparent
        // pixels.
        for (int y = 0; y < kHeight / 3; ++y) {  // a clear part, where the destination's alpha is 0
            for (int x = 0; x < kWidth; ++x) clear(drawn, x, y);
        }
        Sim::World expected = drawn;
        // The reference gets a copy taken before drawing, because draw writes back into the
        // parameters. Both sides therefore start from the same block.
        P reference = params;
        ASSERT_EQ(draw(drawn, params), PF_Err_NONE);
        const Orvane::Bpc bpc = DrawerTesting::bpcOf(GetParam());
        // styled only ever sets kFillMode or kFillStrokeMode, so these two leaves cover every
        // case.
        const PF_Err err =
            reference.drawMode == Drawer::kFillMode
                ? Drawer::drawShape<FillLeaf>(inData(), *suites, bpc, nullptr, expected.def(), &reference)
                : Drawer::drawShape<FillStrokeLeaf>(inData(), *suites, bpc, nullptr, expected.def(), &reference);
        ASSERT_EQ(err, PF_Err_NONE);
        ASSERT_TRUE(TestSupport::samePixels(*expected.def(), *drawn.def()))
            << "seed " << seed << ", blend " << params.blendIndex << ", mode " << params.drawMode << ", opacity "
            << params.opacity;
    }

    static void clear(Sim::World& world, int x, int y) {
        switch (world.depth()) {
            case Sim::BitDepth::Eight: world.at<PF_Pixel8>(x, y) = {}; break;
            case Sim::BitDepth::Sixteen: world.at<PF_Pixel16>(x, y) = {}; break;
            case Sim::BitDepth::Float: world.at<PF_PixelFloat>(x, y) = {}; break;
        }
    }

    // Random style: fill or fill and stroke, any blend, full, half or random opacity, sometimes wiped.
    template <typename P>
    static P styled(P p, int blendIndex, std::mt19937& random) {
        std::uniform_real_distribution<float> channel(0.0f, 1.0f);
        // kind chooses full, half or random opacity with equal odds.
        const unsigned kind = random() % 3;
        p.blendIndex = blendIndex;
        p.drawMode = random() % 2 ? Drawer::kFillMode : Drawer::kFillStrokeMode;
        // The range includes negative stroke widths.
        p.strokeWidth = std::uniform_real_distribution<double>(-0.5, 4.0)(random);
        p.opacity = kind == 0 ? 1.0 : kind == 1 ? 0.5 : channel(random);
        p.fillColor = Orvane::Color<float>(1, channel(random), channel(random), channel(random));
        p.strokeColor = Orvane::Color<float>(1, channel(random), channel(random), channel(random));
        if (random() % 4 == 0) {
            // The wipe type is 1, 2 or 3.
            p.wipe.type = 1 + random() % 3;
            p.wipe.completion = 0.5;
            p.wipe.direction = 40.0;
        }
        return p;
    }

    void compareRandomShapes(int blendIndex) {
        // The generator is seeded from the depth and the blend index, so every combination repeats
        // exactly from run to run.
        std::mt19937 random(1000u * static_cast<unsigned>(GetParam()) + static_cast<unsigned>(blendIndex));
        // Points reach 8 px beyond every side of the world, so shapes are often clipped.
        std::uniform_real_distribution<double> x(-8.0, kWidth + 8.0), y(-8.0, kHeight + 8.0), size(0.3, 40.0);
        std::uniform_real_distribution<double> turn(0.0, 6.283185307179586);
        const auto point = [&] { return Vector(x(random), y(random)); };
        for (int n = 0; n < 4; ++n) {
            // Draws the background seed before the shape's own values.
            const unsigned seed = random();
            // Every fourth rectangle axis-aligned, where whole rows and columns sit on the edges.
            const double angle = n % 4 == 0 ? 1.5707963267948966 * (random() % 4) : turn(random);
            compare<RectangleFill, RectangleFillStroke>(
                styled(rectangle(point(), {size(random), size(random)}, angle), blendIndex, random), seed);
            compare<QuadrangleFill, QuadrangleFillStroke>(
                styled(quadrangle({point(), point(), point(), point()}), blendIndex, random), seed);
            compare<TriangleFill, TriangleFillStroke>(
                styled(triangle({point(), point(), point()}), blendIndex, random), seed);
        }
    }
};

// Shapes where the row bounds meet their limits: edges on pixel centres and half-way between them, slopes too
// shallow to bound a row, a corner too far off to narrow rows by, concave and crossing outlines.
TEST_P(PolygonRunsTest, EdgeCasesGiveThePerPixelResult) {
    const std::array<Vector, 4> quadrangles[] = {
        {Vector(10, 10), {30, 10}, {30, 30}, {10, 30}},                // edges through pixel centres
        {Vector(10.5, 10.5), {30.5, 10.5}, {30.5, 30.5}, {10.5, 30.5}},  // edges between them
        {Vector(5, 10), {50, 10.004}, {50.003, 30}, {5, 30}},          // slopes below the bounding limit
        {Vector(10, 10), {40, 12}, {2e15, 3e15}, {8, 35}},               // a corner far off
        {Vector(4, 4), {50, 20}, {20, 22}, {6, 40}},                   // concave
        {Vector(4, 4), {50, 40}, {50, 4}, {4, 40}},                    // crossing
    };
    const std::array<Vector, 3> triangles[] = {
        {Vector(10, 10), {40, 10}, {10, 35}},
        {Vector(10.5, 10.5), {40.5, 10.5}, {10.5, 35.5}},
        {Vector(5, 10), {50, 10.004}, {20, 40}},
        {Vector(10, 10), {40, 12}, {-3e15, 2e15}},
    };
    const std::pair<Vector, double> rectangles[] = {
        {Vector(20, 20), 0.0}, {Vector(20.5, 20.5), 0.0}, {Vector(20, 20), 1e-5}, {Vector(20.25, 19.5), 1.5707963267948966},
    };
    std::mt19937 random(77u + static_cast<unsigned>(GetParam()));
    // Blend 0 and two other blend modes are run for each edge case.
    for (int blendIndex : {0, 1, 3}) {
        for (const auto& points : quadrangles) {
            compare<QuadrangleFill, QuadrangleFillStroke>(styled(quadrangle(points), blendIndex, random), random());
        }
        for (const auto& points : triangles) {
            compare<TriangleFill, TriangleFillStroke>(styled(triangle(points), blendIndex, random), random());
        }
        for (const auto& [center, angle] : rectangles) {
            compare<RectangleFill, RectangleFillStroke>(styled(rectangle(center, {21, 13}, angle), blendIndex, random),
                                                        random());
        }
    }
}

TEST_P(PolygonRunsTest, FullRunsGiveThePerPixelResultInEveryBlendMode) {
    // Runs all 17 blend indices from 0 to 16.
    for (int blendIndex = 0; blendIndex <= 16; ++blendIndex) compareRandomShapes(blendIndex);
}

INSTANTIATE_TEST_SUITE_P(Depths, PolygonRunsTest,
                         testing::Values(Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float),
                         [](const testing::TestParamInfo<Sim::BitDepth>& info) {
                             // Names each instance "Bits" followed by the integer value of its
                             // BitDepth.
                             return "Bits" + std::to_string(static_cast<int>(info.param));
                         });

}  // namespace
