// With the identity record (the sprite plane is the output world) every polygon, cross and line texture leaf draws
// what its flat twin draws: pixels whose four quarter-pixel samples the flat coverage covers alike are equal, and
// edge pixels differ by at most the four-sample anti-aliasing plus one 8-bit step. Where two partial ramps meet
// (outline corners, the crossings of a sector's cut lines with the outlines, the sector's centre) the average of a
// product is not the product of averages; those pixels are left out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Drawer/PolygonShape.h"
#include "shape_texture_fixture.h"

namespace {

using namespace ShapeTextureTesting;
using TextureTesting::Exclusion;

const Orvane::Color<float> kMatchFill(1, 1.0f, 0.5f, 0.25f);
const Orvane::Color<float> kStroke(1, 0.25f, 0.75f, 1.0f);
constexpr double kStrokeWidth = 2.5;

struct MatchCase {
    std::string name;
    Shape shape;
    std::vector<Exclusion> excluded;
};

Shape coloured(Shape shape, int mode) {
    return with(shape, [mode](auto& p) {
        p.drawMode = mode;
        p.strokeWidth = kStrokeWidth;
        p.fillColor = kMatchFill;
        p.strokeColor = kStroke;
    });
}

std::string modeName(int mode) { return mode == 1 ? "Fill" : mode == 2 ? "Stroke" : "FillStroke"; }

Vector along(double angle, double distance) { return distance * Vector(std::sin(angle), -std::cos(angle)); }

// The corners of a polygon's outline and hole outline: the vertices, with a reach that covers a mitred stroke,
// and a star's inner corners.
std::vector<Exclusion> polygonCorners(const PolygonDrawerParameters& p) {
    std::vector<Exclusion> out;
    const double stroke = p.drawMode == 1 ? 0 : kStrokeWidth;
    const double mitre = Drawer::PolygonShape::boundRadius(p) - p.size / 2;
    const double step = 2 * kPi / p.vertexCount;
    for (double r : {p.size / 2, p.size / 2 * p.holeRatio}) {
        for (int i = 0; i < p.vertexCount; ++i) {
            const double t = p.startAngle + i * step;
            out.push_back({p.center + along(t, r), mitre + 1.5});
            if (p.starDepth > 0) {
                const Vector middle = (1 - p.starDepth) * std::cos(step / 2) * along(t + step / 2, r);
                out.push_back({p.center + middle, stroke + 1.5});
            }
        }
    }
    return out;
}

// A sector's centre and the two cut lines: where they meet the ring they cross ramps, and the stroke leaves close
// them with bands whose ends meet the outline's bands.
std::vector<Exclusion> sectorCuts(const PolygonDrawerParameters& p) {
    std::vector<Exclusion> out = polygonCorners(p);
    const double gap = 2 * kPi * (1 - p.completion);
    const double r = p.size / 2;
    out.push_back({p.center, 3.5});
    for (double a : {-gap * p.sweepStart, gap * (1 - p.sweepStart)}) {
        for (double d = 0; d <= r + kStrokeWidth + 2; d += 1.0) {
            if (d >= r * p.holeRatio - kStrokeWidth - 2.5 && d <= r * p.holeRatio + kStrokeWidth + 2.5) {
                out.push_back({p.center + along(p.startAngle + a, d), 2.5});
            }
            if (d >= r * std::cos(kPi / p.vertexCount) - kStrokeWidth - 2.5) {
                out.push_back({p.center + along(p.startAngle + a, d), kStrokeWidth + 2.5});
            }
        }
    }
    return out;
}

// The corners of a cross and of its stroke's outline.
std::vector<Exclusion> crossCorners(const CrossDrawerParameters& p) {
    std::vector<Exclusion> out;
    const double L = p.length / 2, N = p.thickness / 2, w = p.drawMode == 1 ? 0 : kStrokeWidth;
    const Vector u(std::cos(p.angle), std::sin(p.angle)), v(-std::sin(p.angle), std::cos(p.angle));
    for (double a : {L, N, L + w, N + w}) {
        for (double b : {N, N + w, L + w}) {
            for (double su : {-1.0, 1.0}) {
                for (double sv : {-1.0, 1.0}) {
                    out.push_back({p.center + su * a * u + sv * b * v, 2.0});
                    out.push_back({p.center + su * b * u + sv * a * v, 2.0});
                }
            }
        }
    }
    return out;
}

// The inner corner of the polyline's join at point 1, where the line's two sides (and the stroke's) meet.
std::vector<Exclusion> polylineJoin(const LineDrawerParameters& p) {
    const Vector a = p.points[0] - p.points[1], b = p.points[2] - p.points[1];
    const double half = std::acos((a.x * b.x + a.y * b.y) / (std::hypot(a.x, a.y) * std::hypot(b.x, b.y))) / 2;
    const double reach = p.width / 2 + (p.drawMode == 1 ? 0 : kStrokeWidth);
    return {{p.points[1], reach / std::sin(half) + 2.5}};
}

// The round ends of a line circle's arc.
std::vector<Exclusion> arcEnds(const LineDrawerParameters& p) {
    const double start = p.startAngle + p.alignment * 2 * kPi * (1 - p.length);
    const double reach = p.width / 2 + (p.drawMode == 1 ? 0 : kStrokeWidth) + 2;
    return {{p.center + along(start, p.radius), reach}, {p.center + along(start + 2 * kPi * p.length, p.radius), reach}};
}

std::vector<MatchCase> matchCases() {
    std::vector<MatchCase> cases;
    for (int mode : {1, 2, 3}) {
        PolygonDrawerParameters hexagon = polygon({30.3, 29.6}, 20, 6);
        hexagon.startAngle = 0.2;
        PolygonDrawerParameters star = polygon({29.8, 30.4}, 22, 5);
        star.starDepth = 0.4;
        star.holeRatio = 0.35;
        PolygonDrawerParameters sector = hexagon;
        sector.holeRatio = 0.3;
        sector.completion = 0.6;
        sector.sweepStart = 0.3;
        for (const auto& [name, p, cut] : {std::make_tuple("Hexagon", hexagon, false),
                                           std::make_tuple("StarWithHole", star, false),
                                           std::make_tuple("Sector", sector, true)}) {
            PolygonDrawerParameters block = std::get<PolygonDrawerParameters>(coloured(p, mode));
            cases.push_back({std::string("Polygon") + name + modeName(mode), block,
                             cut ? sectorCuts(block) : polygonCorners(block)});
        }
        for (int caps : {1, 2}) {
            CrossDrawerParameters c = cross({30.2, 29.7}, 36, 10);
            c.angle = 0.3;
            c.capStyle = caps;
            CrossDrawerParameters block = std::get<CrossDrawerParameters>(coloured(c, mode));
            cases.push_back({std::string("Cross") + (caps == 2 ? "Round" : "Butt") + modeName(mode), block,
                             crossCorners(block)});
        }
        const Shape line = coloured(polyline({Vector(10.3, 12.1), {45.2, 20.4}, {20.7, 48.3}}, 6), mode);
        cases.push_back({"Polyline" + modeName(mode), line, polylineJoin(std::get<Polyline>(line).params)});
        LineCircle arc = lineCircle({30.3, 29.6}, 18, 4);
        arc.params.length = 0.7;
        arc.params.alignment = 0.2;
        const Shape ring = coloured(arc, mode);
        cases.push_back({"LineCircle" + modeName(mode), ring, arcEnds(std::get<LineCircle>(ring).params)});
        LinePolygon outline = linePolygon({29.6, 30.2}, 18, 5, 4);
        outline.params.length = 0.8;
        outline.params.alignment = 0.1;
        cases.push_back({"LinePolygon" + modeName(mode), coloured(outline, mode), {}});
    }
    return cases;
}

template <typename Pixel>
class ShapeTextureMatchTest : public ShapeTextureTest {
protected:
    static constexpr Sim::BitDepth kDepth = DrawerTesting::depthOf<Pixel>();

    Sim::World flat(const Shape& shape, Vector shift) {
        Sim::World world(60, 60, kDepth);
        Shape moved = shifted(shape, shift);
        EXPECT_EQ(draw(world, moved), PF_Err_NONE);
        return world;
    }
};

using PixelTypes = ::testing::Types<PF_Pixel, PF_Pixel16, PF_PixelFloat>;
TYPED_TEST_SUITE(ShapeTextureMatchTest, PixelTypes);

TYPED_TEST(ShapeTextureMatchTest, EveryLeafMatchesItsFlatTwin) {
    for (const MatchCase& c : matchCases()) {
        SCOPED_TRACE(c.name);
        Sim::World texture(60, 60, this->kDepth);
        Shape block = c.shape;
        ASSERT_EQ(this->drawTexture(texture, block, TextureTesting::identityStatics()), PF_Err_NONE);
        TextureTesting::expectMatchesFlatTwin<TypeParam>(
            texture, [&](Vector shift) { return this->flat(c.shape, shift); }, c.excluded,
            TextureTesting::Excluding::AllPixels);
    }
}

}  // namespace
