// Drawing polygons, stars, crosses, polylines, line circles and line polygons into test worlds through the
// simulated host.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <variant>

#include "Drawer/CrossDrawer.h"
#include "Drawer/LineCircleDrawer.h"
#include "Drawer/LineDrawer.h"
#include "Drawer/LinePolygonDrawer.h"
#include "Drawer/PolygonDrawer.h"
#include "drawer/drawer_fixture.h"

namespace LineTesting {

using Drawer::CrossDrawerParameters;
using Drawer::LineDrawerParameters;
using Drawer::PolygonDrawerParameters;
using Drawer::Vector;

// Pi to double precision; the geometry tests build angles from it, such as kPi / 5 for the 36
// degrees between a pentagon's vertex and the middle of a neighbouring side.
constexpr double kPi = 3.141592653589793;

// The three line drawers share one block; these say which of them draws it.
struct LineShape {
    // The block that gets drawn; LineTest::draw picks the drawer by the wrapper type alone, so the
    // same settings can go to any of the three line drawers.
    LineDrawerParameters params;
};
struct Polyline : LineShape {};
struct LineCircle : LineShape {};
struct LinePolygon : LineShape {};

using Shape = std::variant<PolygonDrawerParameters, CrossDrawerParameters, Polyline, LineCircle, LinePolygon>;

// All four components are 1, so every shape the builders below make is opaque white unless a case
// overrides a colour.
inline const Orvane::Color<float> kWhite(1, 1, 1, 1);

// Opaque white fills, the blocks the tests start from.
inline PolygonDrawerParameters polygon(Vector center, double radius, int vertexCount) {
    // The block takes a diameter, so radius 10 becomes size 20.
    PolygonDrawerParameters p;
    p.center = center;
    p.size = 2.0 * radius;
    p.vertexCount = vertexCount;
    // Fill and stroke both start white, so whichever band a draw mode paints comes out white;
    // overBlackStroke replaces the stroke colour afterwards.
    p.fillColor = p.strokeColor = kWhite;
    return p;
}

inline CrossDrawerParameters cross(Vector center, double length, double thickness) {
    CrossDrawerParameters p;
    p.center = center;
    p.length = length;
    p.thickness = thickness;
    p.fillColor = p.strokeColor = kWhite;
    return p;
}

inline Polyline polyline(std::initializer_list<Vector> points, double width) {
    Polyline line;
    LineDrawerParameters& p = line.params;
    // Appends each point in order at pointCount and advances it, so the count ends at the list
    // length when the block starts at zero.
    for (const Vector& point : points) p.points[p.pointCount++] = point;
    p.width = width;
    p.fillColor = p.strokeColor = kWhite;
    return line;
}

// Length and alignment keep the block's defaults; arc in the golden test sets them to cut a window
// out of the ring.
inline LineCircle lineCircle(Vector center, double radius, double width) {
    LineCircle circle;
    LineDrawerParameters& p = circle.params;
    p.center = center;
    p.radius = radius;
    p.width = width;
    p.fillColor = p.strokeColor = kWhite;
    return circle;
}

inline LinePolygon linePolygon(Vector center, double radius, int sides, double width) {
    LinePolygon outline;
    LineDrawerParameters& p = outline.params;
    p.center = center;
    p.radius = radius;
    p.sides = sides;
    p.width = width;
    p.fillColor = p.strokeColor = kWhite;
    return outline;
}

// These overloads reach the parameter block of any shape, so one generic lambda can change
// polygon, cross and line shapes alike; line shapes hand out their inner params.
inline PolygonDrawerParameters& blockOf(PolygonDrawerParameters& p) { return p; }
inline CrossDrawerParameters& blockOf(CrossDrawerParameters& p) { return p; }
inline LineDrawerParameters& blockOf(LineShape& s) { return s.params; }

// The shape with its block changed.
template <typename S, typename Change>
S with(S shape, Change change) {
    // The change acts on the by-value copy, so the caller's shape is left as it was.
    change(blockOf(shape));
    return shape;
}

// Any shape, for the settings every drawer's block has.
template <typename Change>
Shape with(Shape shape, Change change) {
    // The lambda is instantiated for every alternative, so a change given here may only touch
    // fields that all five blocks have.
    std::visit([&](auto& s) { change(blockOf(s)); }, shape);
    return shape;
}

class LineTest : public DrawerTesting::DrawerTest {
protected:
    // Draws the shape into the world's own layer at the bit depth that matches the world's pixels,
    // and returns the drawer's error code unchanged.
    PF_Err draw(Sim::World& world, Shape& shape) {
        const Orvane::Bpc bpc = DrawerTesting::bpcOf(world.depth());
        PF_LayerDef* out = world.def();
        return std::visit(
            [&](auto& s) -> PF_Err {
                using S = std::decay_t<decltype(s)>;
                // Because this is if constexpr, only the branch for the held type is compiled, so
                // each drawer receives exactly its own parameter type; the final else covers
                // LinePolygon.
                if constexpr (std::is_same_v<S, PolygonDrawerParameters>) {
                    return Drawer::PolygonDrawer::execute(inData(), *suites, bpc, nullptr, out, &s);
                } else if constexpr (std::is_same_v<S, CrossDrawerParameters>) {
                    return Drawer::CrossDrawer::execute(inData(), *suites, bpc, nullptr, out, &s);
                } else if constexpr (std::is_same_v<S, Polyline>) {
                    return Drawer::LineDrawer::execute(inData(), *suites, bpc, nullptr, out, &s.params);
                } else if constexpr (std::is_same_v<S, LineCircle>) {
                    return Drawer::LineCircleDrawer::execute(inData(), *suites, bpc, nullptr, out, &s.params);
                } else {
                    return Drawer::LinePolygonDrawer::execute(inData(), *suites, bpc, nullptr, out, &s.params);
                }
            },
            shape);
    }

    // The area a leaf of that type would draw into the world.
    template <typename Leaf, typename Params>
    Orvane::Rect<int> areaOf(Sim::World& world, Params params) {
        // Builds the leaf with the same arguments draw would pass but never draws; it only asks
        // for the area. The leaf points at this function's copy of params, so it must not outlive
        // the call.
        const Leaf leaf(inData(), *suites, DrawerTesting::bpcOf(world.depth()), nullptr, world.def(), &params);
        return leaf.drawArea();
    }
};

}  // namespace LineTesting
