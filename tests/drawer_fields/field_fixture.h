// Fields, field makers and stroke drawers on the simulated host: fields built from cell values, makers run as
// iterate pieces, and the curve blocks the stroke tests start from.
#pragma once

#include <cmath>
#include <vector>

#include "Drawer/CurveDrawer.h"
#include "Drawer/FieldMaker.h"
#include "drawer_texture/texture_fixture.h"
#include "orvane/filter/iterate.h"

namespace FieldTesting {

using Drawer::FieldCells;
using Drawer::Vector;

// The cells of a field over the area, row by row.
inline std::vector<double> cellsOf(const FieldCells& field, const Orvane::Rect<int>& area) {
    std::vector<double> cells(static_cast<std::size_t>(Drawer::rowLength(area) * Drawer::rowCount(area)));
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = field[i].load();
    return cells;
}

// A field over the area holding `values` row by row.
inline FieldCells fieldOf(const Orvane::Rect<int>& area, const std::vector<double>& values) {
    FieldCells field;
    EXPECT_EQ(Drawer::makeField(area, field), PF_Err_NONE);
    for (std::size_t i = 0; i < values.size(); ++i) field[i].store(values[i]);
    return field;
}

// A straight stroke from (x0, y) to (x1, y), its control points at thirds; opaque (1, 0.5, 0.25) fill, blue
// stroke band.
inline Drawer::CurveDrawerParameters straightCurve(double x0, double x1, double y, double width) {
    Drawer::CurveDrawerParameters p;
    p.points = {Vector(x0, y), Vector(x0 + (x1 - x0) / 3, y), Vector(x0 + 2 * (x1 - x0) / 3, y), Vector(x1, y)};
    p.width = width;
    p.fillColor = Orvane::Color<float>(1, 1.0f, 0.5f, 0.25f);
    p.strokeColor = Orvane::Color<float>(1, 0.0f, 0.0f, 1.0f);
    return p;
}

// Sampling that no abort stops.
inline PF_Err noAbort() { return PF_Err_NONE; }

// A dashed, curved stroke with a stroke band, a wipe and a rotation: most of what a stroke can be at once.
inline Drawer::CurveDrawerParameters dashedCurve() {
    Drawer::CurveDrawerParameters p = straightCurve(0, 0, 0, 7);
    p.points = {Vector(6.3, 40.2), Vector(20.5, -8.0), Vector(45.0, 70.0), Vector(58.6, 12.4)};
    p.segmentNumber = 5;
    p.segmentLength = 0.7;
    p.offset = 0.35;
    p.length = 0.95;
    p.strokeWidth = 2.5;
    p.drawMode = 3;
    p.innerRatio = 0.3;
    p.fadePower = 1.7;
    p.opacity = 0.8;
    p.rotation = 0.3;
    p.wipe.completion = 0.4;
    p.wipe.type = 1;
    return p;
}

class FieldTest : public TextureTesting::TextureTest {
protected:
    template <typename Maker>
    PF_Err runMaker(Maker maker) {
        return Orvane::iterateOnHostThreads(*suites, inData(), maker);
    }
    Orvane::Bpc bpc(const Sim::World& world) { return DrawerTesting::bpcOf(world.depth()); }
};

}  // namespace FieldTesting
