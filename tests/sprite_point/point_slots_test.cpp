// Molecule slots of the point generator: compounding weights, the choice per instance in the
// mode the tables were built for, slots whose molecule is absent, and the slot's fold.
#include "Common/SeedFolding.h"
#include "sprite_point/point_fixture.h"

namespace {

using namespace PointTest;
using Field = Common::MoleculeSlotField;

class PointSlotsTest : public PointFixture {
protected:
    void useSlots(int count, int mode) {
        set(kMoleculeNumber, {double(count)});
        set(kMoleculeMode, {double(mode)});
    }
};

// Times 1, 1, 1 compound to 1, 2, 4: a cycle of 4 over the slots 1, 2, 3, 3.
TEST_F(PointSlotsTest, SequentialTimesCompound) {
    useSlots(3, 1);
    setLine(6);
    EXPECT_EQ(molecules(0.0), (std::vector<int>{0, 1, 2, 2, 0, 1}));
}

// Probabilities 1, 1, 1 store 0.25, 0.5 and 1.000001: the third slot takes about half.
TEST_F(PointSlotsTest, RandomProbabilitiesCompound) {
    useSlots(3, 2);
    setLine(400);
    std::vector<int> counts(3, 0);
    for (int id : molecules(0.0)) ++counts.at(std::size_t(id));
    EXPECT_NEAR(counts[0], 100, 30);
    EXPECT_NEAR(counts[1], 100, 30);
    EXPECT_NEAR(counts[2], 200, 30);
}

// The mode is read again per frame; the tables keep the kind they were built as.
TEST_F(PointSlotsTest, AnimatedMoleculeModeChoosesByTheTablesItWasBuiltFor) {
    useSlots(3, 1);
    setLine(6);
    animate(kMoleculeMode, {{0.0, {1}, Sim::Interpolation::Hold}, {1.0, {2}, Sim::Interpolation::Hold}});
    const Generated g = generate(2.0, 0.0);
    ASSERT_EQ(g.initErr, 0);
    ASSERT_EQ(g.generateErr, 0);
    std::vector<int> ids;
    for (const Common::Sprite& s : g.sprites) ids.push_back(s.moleculeIndex);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 2, 0, 1}));
}

TEST_F(PointSlotsTest, AnAbsentMoleculeKeepsTheOthersIndices) {
    useSlots(3, 1);
    setLine(6);
    sp.moleculePresent[1] = false;
    EXPECT_EQ(molecules(0.0), (std::vector<int>{0, 2, 2, 0}));
}

TEST_F(PointSlotsTest, SlotAndSettingsFoldIntoTheSprite) {
    setLine(1);
    set(kOpacity, {50});
    set(kColor, {1, 1, 0, 0});
    set(kColorOpacity, {100});
    set(kHue, {10});
    set(kSeed, {3});
    set(slotParam(1, Field::kOpacity), {50});
    set(slotParam(1, Field::kHue), {5});
    set(slotParam(1, Field::kRotation), {90});
    set(slotParam(1, Field::kColor), {1, 0, 0, 1});
    set(slotParam(1, Field::kColorOpacity), {50});
    const Common::GeneratedSprites sprites = checked(0.0);
    ASSERT_EQ(sprites.size(), 1u);
    const Common::Sprite& s = sprites[0];
    EXPECT_DOUBLE_EQ(s.opacity, 0.25);
    EXPECT_FLOAT_EQ(s.hls.red, 15.0f);
    EXPECT_NEAR(s.rotation, 1.5707963267948966, 1e-12);
    EXPECT_EQ(s.seed, 3);
    EXPECT_EQ(s.birthTime, -1000.0);
    // Half-opaque blue over opaque red.
    EXPECT_FLOAT_EQ(s.color.alpha, 1.0f);
    EXPECT_FLOAT_EQ(s.color.red, 0.5f);
    EXPECT_FLOAT_EQ(s.color.blue, 0.5f);
}

}  // namespace
