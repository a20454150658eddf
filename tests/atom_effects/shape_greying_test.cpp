// The greying by "Fill/Stroke" of the atoms that draw one outline: the fill colour, the
// stroke colour and the stroke width that follow the popup.
#include <gtest/gtest.h>

#include <string>

#include "Atom/CrossAtomParams.h"
#include "Atom/PolygonAtomParams.h"
#include "Atom/QuadrangleAtomParams.h"
#include "Atom/RectangleAtomParams.h"
#include "Atom/TriangleAtomParams.h"
#include "atom_effect_fixture.h"

namespace {

using namespace AtomEffectTest;

struct ShapeEffect {
    const char* matchName;
    int fillStroke;  // the popup's index; the colours and the width follow it
};

constexpr ShapeEffect kOutlineShapes[] = {
    {kRectangle, RectangleAtom::Param::kFillStroke},
    {kQuadrangle, QuadrangleAtom::Param::kFillStroke},
    {kTriangle, TriangleAtom::Param::kFillStroke},
};

class ShapeGreyingTest : public AtomEffectTest::AtomEffectTest {
protected:
    // Greyed states of the fill colour, stroke colour and stroke width.
    static std::string greyedRow(const Sim::EffectInstance& effect, int fillStroke) {
        std::string row;
        for (int index = fillStroke + 1; index <= fillStroke + 3; ++index) row += greyed(effect, index) ? 'G' : '-';
        return row;
    }
};

// A value outside 1..3 changes nothing, so each row depends on the one before it.
TEST_F(ShapeGreyingTest, FillStrokeGreysWhatIsNotDrawn) {
    const struct {
        int fillStroke;
        const char* greyed;
    } steps[] = {{1, "-GG"}, {2, "G--"}, {4, "G--"}, {3, "---"}, {0, "---"}, {1, "-GG"}, {7, "-GG"}};
    for (const ShapeEffect& shape : kOutlineShapes) {
        Sim::EffectInstance* effect = apply(shape.matchName);
        ASSERT_NE(effect, nullptr);
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(shape.matchName) + " fill/stroke " + std::to_string(step.fillStroke));
            set(*effect, shape.fillStroke, {double(step.fillStroke)});
            ASSERT_EQ(updateUi(*effect), PF_Err_NONE);
            EXPECT_EQ(greyedRow(*effect, shape.fillStroke), step.greyed);
            EXPECT_TRUE(lastOutFlags() & PF_OutFlag_REFRESH_UI);
        }
    }
}

// The Cross greys the fill colour for Stroke alone and the stroke pair for Fill alone, and
// shows them for every other value.
TEST_F(ShapeGreyingTest, CrossGreysOnlyWhatFillOrStrokeAloneLeaveOut) {
    const struct {
        int fillStroke;
        const char* greyed;
    } steps[] = {{1, "-GG"}, {2, "G--"}, {4, "---"}, {1, "-GG"}, {0, "---"}, {3, "---"}};
    Sim::EffectInstance* cross = apply(kCross);
    ASSERT_NE(cross, nullptr);
    for (const auto& step : steps) {
        SCOPED_TRACE("fill/stroke " + std::to_string(step.fillStroke));
        set(*cross, CrossAtom::Param::kFillStroke, {double(step.fillStroke)});
        ASSERT_EQ(updateUi(*cross), PF_Err_NONE);
        EXPECT_EQ(greyedRow(*cross, CrossAtom::Param::kFillStroke), step.greyed);
    }
}

// Columns: Starness .. Stroke Width (7 to 17). Every type but Normal is faded; "Inner
// Radius" and "Phase" stay enabled throughout.
TEST_F(ShapeGreyingTest, PolygonGreysByTypeThenFillStroke) {
    const struct {
        int type, fillStroke;
        const char* greyed;
    } steps[] = {
        {1, 1, "-----GG--GG"}, {2, 1, "G-GG---G-GG"}, {1, 2, "-----GG-G--"},
        {3, 3, "G-GG---G-GG"}, {1, 4, "-----GG--GG"}, {1, 3, "-----GG----"},
    };
    Sim::EffectInstance* polygon = apply(kPolygon);
    ASSERT_NE(polygon, nullptr);
    for (const auto& step : steps) {
        SCOPED_TRACE("type " + std::to_string(step.type) + " fill/stroke " + std::to_string(step.fillStroke));
        set(*polygon, PolygonAtom::Param::kType, {double(step.type)});
        set(*polygon, PolygonAtom::Param::kFillStroke, {double(step.fillStroke)});
        ASSERT_EQ(updateUi(*polygon), PF_Err_NONE);
        std::string row;
        for (int index = PolygonAtom::Param::kStarness; index <= PolygonAtom::Param::kStrokeWidth; ++index) {
            row += greyed(*polygon, index) ? 'G' : '-';
        }
        EXPECT_EQ(row, step.greyed);
    }
}

}  // namespace
