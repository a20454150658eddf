// The Circle atom's own greying by "Type" and "Fill/Stroke", its wipe group's greying
// by "Wipe Type", and the interface refresh every update asks for.
#include <gtest/gtest.h>

#include "Atom/CircleAtomParams.h"
#include "atom_effect_fixture.h"

namespace {

using namespace AtomEffectTest;

namespace Circle = CircleAtom::Param;

constexpr int kWipeType = Circle::kWipeFirst + Common::kWipeType;
constexpr int kWipeDirection = Circle::kWipeFirst + Common::kWipeDirection;
constexpr int kWipeCenterX = Circle::kWipeFirst + Common::kWipeCenterX;
constexpr int kWipeCenterY = Circle::kWipeFirst + Common::kWipeCenterY;

class CircleGreyingTest : public AtomEffectTest::AtomEffectTest {
protected:
    void SetUp() override {
        AtomEffectTest::SetUp();
        circle = apply(kCircle);
        ASSERT_NE(circle, nullptr);
    }

    // Greyed states of parameters 7 (Central Angle) to 15 (Stroke Width).
    std::string greyedRow() const {
        std::string row;
        for (int index = Circle::kCentralAngle; index <= Circle::kStrokeWidth; ++index)
            row += greyed(*circle, index) ? 'G' : '-';
        return row;
    }

    Sim::EffectInstance* circle = nullptr;
};

TEST_F(CircleGreyingTest, TypeAndFillStrokeGreyWhatTheCircleDoesNotUse) {
    // Columns: Central Angle, Alignment, Phase, Power, Invert, Fill/Stroke, Fill Color,
    // Stroke Color, Stroke Width. A Fill/Stroke value outside 1..3 leaves the last three.
    const struct {
        int type, fillStroke;
        const char* greyed;
    } cases[] = {
        {1, 1, "---GG--GG"}, {1, 2, "---GG-G--"}, {1, 3, "---GG----"}, {2, 1, "GGG--G-GG"},
        {1, 2, "---GG-G--"}, {1, 4, "---GG-G--"}, {2, 3, "GGG--G-GG"}, {1, 0, "---GG--GG"},
        {7, 3, "GGG--G-GG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " fill/stroke " + std::to_string(c.fillStroke));
        set(*circle, Circle::kType, {double(c.type)});
        set(*circle, Circle::kFillStroke, {double(c.fillStroke)});
        ASSERT_EQ(updateUi(*circle), PF_Err_NONE);
        EXPECT_EQ(greyedRow(), c.greyed);
        EXPECT_TRUE(lastOutFlags() & PF_OutFlag_REFRESH_UI);
    }
}

TEST_F(CircleGreyingTest, TheWipeTypeGreysDirectionOrCentre) {
    const struct {
        int wipeType;
        bool direction, centre;  // greyed
    } cases[] = {{2, true, false}, {1, false, true}, {3, false, false}, {2, true, false}, {9, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("wipe type " + std::to_string(c.wipeType));
        set(*circle, kWipeType, {double(c.wipeType)});
        ASSERT_EQ(updateUi(*circle), PF_Err_NONE);
        EXPECT_EQ(greyed(*circle, kWipeDirection), c.direction);
        EXPECT_EQ(greyed(*circle, kWipeCenterX), c.centre);
        EXPECT_EQ(greyed(*circle, kWipeCenterY), c.centre);
    }
}

// A failed greying of the atom's own parameters stops the update before the wipe and
// Repeater groups; the interface is refreshed all the same.
TEST_F(CircleGreyingTest, AFailedGreyingStopsTheUpdate) {
    set(*circle, kWipeType, {2.0});
    host.faults().failCall(Sim::Call::UpdateParamUI, 3, A_Err_GENERIC);
    EXPECT_EQ(updateUi(*circle), A_Err_GENERIC);
    EXPECT_TRUE(lastOutFlags() & PF_OutFlag_REFRESH_UI);
    EXPECT_EQ(host.records().paramUiUpdates.size(), 2u);
    EXPECT_FALSE(greyed(*circle, kWipeDirection));
    EXPECT_EQ(host.faults().callCount(Sim::Call::GetNewEffectForEffect), 0);
}

TEST_F(CircleGreyingTest, TheTransformAtomOnlyRefreshesItsInterface) {
    Sim::EffectInstance* transform = apply(kTransform);
    ASSERT_NE(transform, nullptr);
    host.records().clear();
    ASSERT_EQ(updateUi(*transform), PF_Err_NONE);
    EXPECT_EQ(lastOutFlags(), PF_OutFlag_REFRESH_UI);
    EXPECT_TRUE(host.records().paramUiUpdates.empty());
    EXPECT_EQ(host.faults().callCount(Sim::Call::GetNewEffectForEffect), 0);
}

}  // namespace
