// Drawing rectangles, quadrangles and triangles into test worlds through the simulated host.
#pragma once

#include <gtest/gtest.h>

#include <array>

#include "Drawer/QuadrangleDrawer.h"
#include "Drawer/RectangleDrawer.h"
#include "Drawer/TriangleDrawer.h"
#include "drawer/drawer_fixture.h"

namespace PolygonTesting {

using Drawer::QuadrangleDrawerParameters;
using Drawer::RectangleDrawerParameters;
using Drawer::TriangleDrawerParameters;
using Drawer::Vector;

// Opaque white fills, the blocks the tests start from.
inline RectangleDrawerParameters rectangle(Vector center, Vector size, double angle = 0.0) {
    RectangleDrawerParameters p;
    p.center = center;
    p.size = size;
    p.angle = angle;
    p.fillColor = p.strokeColor = Orvane::Color<float>(1, 1, 1, 1);
    return p;
}

inline QuadrangleDrawerParameters quadrangle(std::array<Vector, 4> points) {
    QuadrangleDrawerParameters p;
    p.points = points;
    p.fillColor = p.strokeColor = Orvane::Color<float>(1, 1, 1, 1);
    return p;
}

inline TriangleDrawerParameters triangle(std::array<Vector, 3> points) {
    TriangleDrawerParameters p;
    p.points = points;
    p.fillColor = p.strokeColor = Orvane::Color<float>(1, 1, 1, 1);
    return p;
}

// The axis-aligned square (10, 10) to (20, 20), corners taken clockwise on screen.
inline QuadrangleDrawerParameters square() { return quadrangle({Vector(10, 10), {20, 10}, {20, 20}, {10, 20}}); }

class PolygonTest : public DrawerTesting::DrawerTest {
protected:
    PF_Err draw(Sim::World& world, RectangleDrawerParameters& params) {
        return Drawer::RectangleDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(), &params);
    }
    PF_Err draw(Sim::World& world, QuadrangleDrawerParameters& params) {
        return Drawer::QuadrangleDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(), &params);
    }
    PF_Err draw(Sim::World& world, TriangleDrawerParameters& params) {
        return Drawer::TriangleDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(), &params);
    }

    // The area a leaf of that type would draw into the world.
    template <typename Leaf, typename Params>
    Orvane::Rect<int> areaOf(Sim::World& world, Params params) {
        const Leaf leaf(inData(), *suites, bpc(world), nullptr, world.def(), &params);
        return leaf.drawArea();
    }

private:
    static Orvane::Bpc bpc(const Sim::World& world) { return DrawerTesting::bpcOf(world.depth()); }
};

// p after change(p): a variant of a parameter set in one expression.
template <typename P, typename Change>
P with(P p, Change change) {
    change(p);
    return p;
}

}  // namespace PolygonTesting
