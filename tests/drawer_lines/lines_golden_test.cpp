// Exact pixels of every polygon, cross and line leaf at the three depths, drawn onto a transparent world where the
// shape pixel is written as it is. Shapes are white unless a case lays a white fill over a black stroke.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lines_fixture.h"
#include "support/golden_pixels.h"

namespace {

using namespace GoldenPixels;
using namespace LineTesting;

// One pixel to check: its coordinates in the world and the value expected there.
struct Probe {
    int x, y;
    Expected expected;
};

struct GoldenCase {
    // Shown in the trace of every failing probe, so a failure can be found without knowing the
    // case's index.
    std::string name;
    Shape shape;
    std::vector<Probe> probes;
};

// Sets the draw mode and stroke width on any shape's block, then applies change for the settings
// that belong to the particular case.
template <typename Change>
Shape withMode(Shape shape, int drawMode, double strokeWidth, Change change) {
    // change is captured by reference and called inside with's visit, so it runs once on the block
    // of whichever alternative the shape holds.
    return with(shape, [&](auto& p) {
        p.drawMode = drawMode;
        p.strokeWidth = strokeWidth;
        change(p);
    });
}

Shape stroked(Shape shape, double strokeWidth) {
    // Mode 2 with nothing further; the probes show a band of strokeWidth outside the body, with
    // the body itself left untouched.
    return withMode(shape, 2, strokeWidth, [](auto&) {});
}

Shape overBlackStroke(Shape shape) {
    // Mode 3 with a 2 px stroke at half opacity; its probes expect the kHalfOpacity values for
    // body, edge and stroke pixels.
    return withMode(shape, 3, 2, [](auto& p) {
        p.opacity = 0.5;
        // Stroke colour (1, 0, 0, 0), the black stroke that the white fill is laid over.
        p.strokeColor = Orvane::Color<float>(1, 0, 0, 0);
    });
}

// A diamond of radius 10 about (20, 20): vertex 0 straight up at (20, 10), the middle of its first side at
// (25, 15).
PolygonDrawerParameters diamond() { return polygon({20, 20}, 10, 4); }

// completion 0.5 keeps half a turn with the gap centred on vertex 0 at the top, so the lower half
// is drawn: (20, 25) is full and (22, 19) is untouched.
PolygonDrawerParameters sector(PolygonDrawerParameters p) {
    p.completion = 0.5;  // the lower half: the gap is centred on vertex 0
    p.sweepStart = 0.5;
    return p;
}

std::vector<GoldenCase> polygonCases() {
    PolygonDrawerParameters ring = diamond();
    // Hole radius 0.5 x 10 = 5, so the centre (20, 20) stays untouched while (23, 17), between the
    // hole and the outline, is filled.
    ring.holeRatio = 0.5;
    // A ring 0.1 px thin draws at a fifth of its alpha (2 x (radius - holeRadius) = 0.201); its side's middle,
    // where the outer outline crosses the pixel, is at (20, 20).
    PolygonDrawerParameters thinRing = polygon({-30, 70}, 100, 4);
    // Radius 100 and a hole of 99.9 leave a band about 0.1 px thick, which is why the probe
    // expects a fractional alpha.
    thinRing.holeRatio = 0.999;
    return {
        {"PolygonFillOutlineAndTip",
         diamond(),
         {{20, 20, kFull}, {25, 15, kHalf}, {20, 10, kQuarter}, {20, 9, kUntouched}, {26, 14, kUntouched}}},
        {"PolygonFillLeavesTheHole", ring, {{23, 17, kFull}, {20, 20, kUntouched}}},
        // The middle of side 0 pulled halfway in, to (22.5, 17.5).
        {"StarFillPullsTheSidesIn",
         with(diamond(), [](auto& p) { p.starDepth = 0.5; }),
         {{20, 20, kFull}, {22, 18, kFull}, {24, 16, kUntouched}, {25, 15, kUntouched}, {20, 10, kQuarter}}},
        {"PolygonFillThinRing", thinRing, {{20, 20, {false, 14, 255, 1879, 32768, 0.0573564246f, 1.0f}}}},
        {"PolygonStrokeMitredBandOutside",
         stroked(diamond(), 2),
         {{26, 14, kFull}, {25, 15, kHalf}, {20, 20, kUntouched}, {27, 13, kUntouched}}},
        {"PolygonStrokeInsideTheHole", stroked(ring, 2), {{22, 18, kFull}, {23, 17, kUntouched}, {20, 20, kUntouched}}},
        {"PolygonStrokeThinnerThanHalfAPixel",
         stroked(diamond(), 0.25),
         {{25, 15, {false, 47, 255, 6144, 32768, 0.1875f, 1.0f}}, {26, 14, kUntouched}}},
        {"PolygonFillOverStroke",
         overBlackStroke(diamond()),
         {{20, 20, kHalfOpacityFill}, {25, 15, kHalfOpacityEdge}, {26, 14, kHalfOpacityStroke}}},
        {"PolygonWipingFillKeepsTheLowerHalf",
         sector(diamond()),
         {{20, 25, kFull}, {22, 21, kFull}, {22, 19, kUntouched}}},
        // The right cut line runs from the centre through vertex 1; its cap lies above it, outside the sector.
        {"PolygonWipingStrokeClosesTheCut",
         stroked(sector(diamond()), 2),
         {{20, 31, kFull}, {25, 19, kFull}, {25, 17, kUntouched}, {20, 25, kUntouched}, {20, 15, kUntouched}}},
        {"PolygonWipingFillOverStroke",
         overBlackStroke(sector(diamond())),
         {{20, 25, kHalfOpacityFill},
          {25, 19, kHalfOpacityStroke},
          {20, 31, kHalfOpacityStroke},
          {20, 15, kUntouched}}},
    };
}

// Bars 20 long and 4 thick about (20, 20): L = 10, N = 2.
CrossDrawerParameters plus() { return cross({20, 20}, 20, 4); }

// capStyle 2 makes the ends round: the filled arm then reaches x = 31 in full, where the butt arm
// ends at half coverage on x = 30.
CrossDrawerParameters rounded(CrossDrawerParameters p) {
    p.capStyle = 2;
    return p;
}

// The plus has half-length 10 and half-thickness 2, so arm ends sit at x = 30 and arm edges at y =
// 22, where the probes expect half coverage.
std::vector<GoldenCase> crossCases() {
    return {
        {"CrossFillButt",
         plus(),
         {{20, 20, kFull},
          {29, 20, kFull},
          {30, 20, kHalf},
          {25, 22, kHalf},
          {30, 22, kQuarter},
          {31, 20, kUntouched},
          {25, 23, kUntouched}}},
        {"CrossFillRoundEnds", rounded(plus()), {{31, 20, kFull}, {32, 20, kHalf}, {33, 20, kUntouched}}},
        {"CrossThickerThanLongIsASquare",
         cross({20, 20}, 20, 30),
         {{28, 28, kFull}, {25, 25, kFull}, {30, 25, kHalf}, {30, 30, kQuarter}}},
        {"CrossOnePixelThickAtHalfAlpha", cross({20, 20}, 20, 1), {{20, 20, kHalf}, {25, 20, kHalf}}},
        {"CrossStrokeButtWithSquareInnerCorners",
         stroked(plus(), 2),
         {{25, 23, kFull},
          {25, 22, kHalf},
          {23, 23, kFull},
          {31, 20, kFull},
          {32, 23, kHalf},
          {20, 20, kUntouched},
          {25, 25, kUntouched},
          {33, 24, kUntouched}}},
        {"CrossStrokeRoundEnds",
         stroked(rounded(plus()), 2),
         {{33, 20, kFull}, {34, 20, kHalf}, {31, 20, kUntouched}, {25, 23, kFull}}},
        {"CrossStrokeNarrowerThanAPixel", stroked(plus(), 0.5), {{25, 22, kQuarter}, {20, 20, kUntouched}}},
        {"CrossFillOverStrokeButt",
         overBlackStroke(plus()),
         {{20, 20, kHalfOpacityFill}, {25, 22, kHalfOpacityEdge}, {25, 23, kHalfOpacityStroke}}},
        {"CrossFillOverStrokeRound",
         overBlackStroke(rounded(plus())),
         {{31, 20, kHalfOpacityFill}, {32, 20, kHalfOpacityEdge}, {33, 20, kHalfOpacityStroke}}},
    };
}

// A horizontal line from (5, 20) to (35, 20), 4 px wide.
Polyline bar() { return polyline({Vector(5, 20), {35, 20}}, 4); }

// The bar's round ends reach 2 px past each end point, so (3, 20), 2 px left of (5, 20), is the
// half-covered edge pixel.
std::vector<GoldenCase> polylineCases() {
    return {
        {"PolylineFillWithRoundEnds",
         bar(),
         {{20, 20, kFull}, {20, 22, kHalf}, {3, 20, kHalf}, {36, 21, kFull}, {20, 23, kUntouched}}},
        {"PolylineFillRoundJoin",
         polyline({Vector(5, 10), {20, 10}, {20, 30}}, 4),
         {{20, 10, kFull}, {18, 20, kHalf}, {12, 12, kHalf}, {15, 15, kUntouched}}},
        {"PolylineOnePointIsADot",
         polyline({Vector(20, 20)}, 4),
         {{20, 20, kFull}, {22, 20, kHalf}, {20, 23, kUntouched}}},
        {"PolylineOnePixelWideAtHalfAlpha", polyline({Vector(5, 20), {35, 20}}, 1), {{20, 20, kHalf}}},
        {"PolylineStrokeBandAroundTheBody",
         stroked(bar(), 2),
         {{20, 23, kFull}, {20, 22, kHalf}, {1, 20, kHalf}, {20, 20, kUntouched}, {20, 25, kUntouched}}},
        {"PolylineStrokeNarrowerThanAPixel", stroked(bar(), 0.5), {{20, 22, kQuarter}}},
        {"PolylineFillOverStroke",
         overBlackStroke(bar()),
         {{20, 20, kHalfOpacityFill}, {20, 22, kHalfOpacityEdge}, {20, 23, kHalfOpacityStroke}}},
    };
}

// A circle of radius 10 about (20, 20), drawn 2 px wide: its top at (20, 10).
LineCircle ring10() { return lineCircle({20, 20}, 10, 2); }

// length and alignment are fractions of a turn; arc(0.25, 0) draws from the top clockwise to the
// right, so (27, 13) is covered and (13, 13) is not.
LineCircle arc(double length, double alignment) {
    return with(ring10(), [&](auto& p) {
        p.length = length;
        p.alignment = alignment;
    });
}

std::vector<GoldenCase> lineCircleCases() {
    return {
        {"LineCircleWholeRing", ring10(), {{30, 20, kFull}, {31, 20, kHalf}, {20, 10, kFull}, {20, 20, kUntouched}}},
        {"LineCircleQuarterFromTheTop",
         arc(0.25, 0),
         {{21, 10, kFull}, {27, 13, kFull}, {19, 10, kHalf}, {13, 27, kUntouched}, {13, 13, kUntouched}}},
        {"LineCircleWindowBeforeTheStartDrawsNothing", arc(0.25, -0.5), {{20, 10, kUntouched}, {27, 13, kUntouched}}},
        {"LineCircleWindowCutAtTheStart",
         arc(0.25, -0.1),
         {{27, 13, kFull}, {19, 10, kHalf}, {30, 20, kUntouched}, {13, 13, kUntouched}}},
        {"LineCircleWindowCutOneTurnLater", arc(0.25, 1.1), {{13, 13, kFull}, {19, 10, kFull}, {27, 13, kUntouched}}},
        {"LineCircleLengthZeroIsADotAtTheStart",
         arc(0, 0.5),
         {{20, 30, kFull}, {20, 10, kUntouched}, {30, 20, kUntouched}}},
        {"LineCircleThinBodyKeepsItsAlpha", lineCircle({20, 20}, 10, 1), {{30, 20, kFull}}},
        {"LineCircleStrokeOnBothSides",
         stroked(ring10(), 2),
         {{32, 20, kFull}, {31, 20, kHalf}, {28, 20, kFull}, {27, 20, kHalf}, {30, 20, kUntouched}}},
        {"LineCircleFillOverStroke",
         overBlackStroke(ring10()),
         {{30, 20, kHalfOpacityFill}, {31, 20, kHalfOpacityEdge}, {32, 20, kHalfOpacityStroke}}},
    };
}

// A diamond outline of radius 10 about (20, 20), 2 px wide: vertex 0 at (20, 10), vertex 1 at (30, 20),
// perimeter 4 x 10 sqrt 2.
LinePolygon outline() { return linePolygon({20, 20}, 10, 4, 2); }

// Length and alignment are measured along the perimeter: the geometry test shows (0.3, -0.2) keeps
// only the first 0.1, from (20, 10) to (24, 14).
LinePolygon stretchedLine(double length, double alignment) {
    return with(outline(), [&](auto& p) {
        p.length = length;
        p.alignment = alignment;
    });
}

std::vector<GoldenCase> linePolygonCases() {
    return {
        {"LinePolygonWholeOutline",
         outline(),
         {{25, 15, kFull}, {20, 10, kFull}, {31, 20, kHalf}, {20, 20, kUntouched}}},
        // The first 0.1 of the perimeter, from (20, 10) to (24, 14).
        {"LinePolygonStretchCutAtTheStart",
         stretchedLine(0.3, -0.2),
         {{20, 10, kFull}, {22, 12, kFull}, {26, 16, kUntouched}, {15, 15, kUntouched}}},
        // The last 0.2, from (12, 18) back to (20, 10).
        {"LinePolygonStretchCutAtTheEnd",
         stretchedLine(0.7, 1.5),
         {{15, 15, kFull}, {10, 20, kUntouched}, {25, 15, kUntouched}}},
        {"LinePolygonOnePixelWideAtHalfAlpha", linePolygon({20, 20}, 10, 4, 1), {{25, 15, kHalf}}},
        {"LinePolygonStrokeBand",
         stroked(outline(), 2),
         {{32, 20, kFull}, {31, 20, kHalf}, {33, 20, kHalf}, {25, 15, kUntouched}}},
        {"LinePolygonStrokeNarrowerThanAPixel", stroked(outline(), 0.5), {{31, 20, kQuarter}}},
        {"LinePolygonFillOverStroke",
         overBlackStroke(outline()),
         {{30, 20, kHalfOpacityFill}, {31, 20, kHalfOpacityEdge}, {32, 20, kHalfOpacityStroke}}},
    };
}

// The parameter is a function that builds one family's cases, so each family runs as its own test
// instance under the name familyName gives it.
class LinesGoldenTest : public LineTest, public testing::WithParamInterface<std::vector<GoldenCase> (*)()> {
protected:
    template <typename Pixel>
    void check(const GoldenCase& c) {
        // A fresh 40 x 40 world for each depth and case, so no pixel carries over from an earlier
        // draw.
        Sim::World world(40, 40, DrawerTesting::depthOf<Pixel>());
        // draw needs a mutable shape; copying it keeps the case unchanged for the next depth.
        Shape shape = c.shape;
        // A failing draw is reported but the probes are still checked, which shows what was or was
        // not written.
        EXPECT_EQ(draw(world, shape), PF_Err_NONE);
        for (const Probe& probe : c.probes) {
            // sizeof(Pixel) * 2 gives the bits per channel for these four-channel pixels: 4 bytes
            // gives 8, 8 gives 16 and 16 gives 32.
            SCOPED_TRACE(testing::Message() << c.name << ", " << sizeof(Pixel) * 2 << " bits, pixel (" << probe.x
                                            << ", " << probe.y << ")");
            expectPixel(world.at<Pixel>(probe.x, probe.y), probe.expected);
        }
    }
};

TEST_P(LinesGoldenTest, EveryLeafAtEveryDepth) {
    // Every case runs at all three depths with the same expected values, so the Expected entries
    // must hold for 8-bit, 16-bit and float pixels alike.
    for (const GoldenCase& c : GetParam()()) {
        check<PF_Pixel>(c);
        check<PF_Pixel16>(c);
        check<PF_PixelFloat>(c);
    }
}

std::string familyName(const testing::TestParamInfo<std::vector<GoldenCase> (*)()>& info) {
    // Names are looked up by the instance's index, so this list must stay in the same order and
    // length as the Values list below.
    static const char* const kNames[] = {"Polygon", "Cross", "Polyline", "LineCircle", "LinePolygon"};
    return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(Shapes, LinesGoldenTest,
                         testing::Values(&polygonCases, &crossCases, &polylineCases, &lineCircleCases,
                                         &linePolygonCases),
                         familyName);

}  // namespace
