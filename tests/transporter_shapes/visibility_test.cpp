// What the parameter-UI update shows, hides and greys in a transporter block by " Type" and
// " Use Number".
#include <gtest/gtest.h>

#include <string>

#include "sim/faults.h"
#include "transporter_fixture.h"

namespace {

using namespace TransporterTest;

// The controlled rows in the order of the cells below.
constexpr int kControlled[] = {Block::kPath,      Block::kTextLayer,     Block::kPathTransform, Block::kNumberX,
                               Block::kWidth,     Block::kAlignmentX,    Block::kEvenRowOffset, Block::kNumberY,
                               Block::kHeight,    Block::kAlignmentY,    Block::kNumberZ,       Block::kDepth,
                               Block::kAlignmentZ};

// S shown, H hidden, g shown and greyed while " Use Number" is off.
struct VisibilityCase {
    const char* name;
    int type;
    const char* cells;
};

const VisibilityCase kVisibilityCases[] = {
    {"Point", Type::kPoint, "HHHHHHHHHHHHH"},
    {"SeparatorAfterPoint", 2, "HHHgSSHHSSHSS"},
    {"Line", Type::kLine, "HHHgSSHHSSHSS"},
    {"Path", Type::kPath, "SHSgHHHHHHHHH"},
    {"TextLayer", Type::kTextLayer, "HSSgHHHHHHHHH"},
    {"SeparatorAfterTextLayer", 6, "HHHgSHggSHHHH"},
    {"Plane", Type::kPlane, "HHHgSHggSHHHH"},
    {"Disk", Type::kDisk, "HHHgSHggSHHHH"},
    {"Ring", Type::kRing, "HHHgSHHHSHHHH"},
    {"SeparatorAfterRing", 10, "HHHgSHggSHgSH"},
    {"Cuboid", Type::kCuboid, "HHHgSHggSHgSH"},
    {"Sphere", Type::kSphere, "HHHgSHHgSHgSH"},
    {"SphereSurface", Type::kSphereSurface, "HHHHSHHgSHgSH"},
};

class VisibilityTest : public TransporterFixture, public ::testing::WithParamInterface<VisibilityCase> {
protected:
    // The parameter-UI update of both blocks, as the effect sends it.
    PF_Err update() {
        startCommand(0.0);
        PF_ParamDef** params = scope->params();
        const PF_Err err = Common::TransporterUpdateParams(kPluginId, scope->inData(), *suites, params, kEmitter);
        return err ? err : Common::TransporterUpdateParams(kPluginId, scope->inData(), *suites, params, kCollector);
    }
    bool hidden(int index) const {
        return (element->param(index).stream.dynamicFlags & AEGP_DynStreamFlag_HIDDEN) != 0;
    }
    bool greyed(int index) const { return (element->param(index).def.ui_flags & PF_PUI_DISABLED) != 0; }
    // The cells of a block as the host keeps them, with " Use Number" greyed or not.
    std::string cells(int base) const {
        std::string result;
        for (int offset : kControlled) {
            const int index = base + offset;
            result += hidden(index) ? 'H' : greyed(index) ? 'g' : 'S';
        }
        return result;
    }
};

TEST_P(VisibilityTest, ShownHiddenAndGreyedByType) {
    const VisibilityCase& c = GetParam();
    setBlock(Block::kType, {double(c.type)});
    ASSERT_EQ(update(), PF_Err_NONE);
    EXPECT_EQ(cells(kEmitter), c.cells);
    EXPECT_EQ(greyed(kEmitter + Block::kUseNumber), c.type == Type::kPoint);
    for (int offset : {Block::kType, Block::kAxes, Block::kUseNumber, Block::kSeed}) {
        EXPECT_FALSE(hidden(kEmitter + offset)) << offset;
    }

    // Numbers on: the same rows shown, none greyed.
    setBlock(Block::kUseNumber, {1.0});
    ASSERT_EQ(update(), PF_Err_NONE);
    std::string enabled = c.cells;
    for (char& cell : enabled) cell = cell == 'g' ? 'S' : cell;
    EXPECT_EQ(cells(kEmitter), enabled);
}

INSTANTIATE_TEST_SUITE_P(Types, VisibilityTest, ::testing::ValuesIn(kVisibilityCases),
                         [](const auto& info) { return std::string(info.param.name); });

class BlockVisibilityTest : public VisibilityTest {};

TEST_F(BlockVisibilityTest, EachBlockFollowsItsOwnType) {
    setBlock(Block::kType, {double(Type::kPath)});
    set(kCollector + Block::kType, {double(Type::kSphere)});
    ASSERT_EQ(update(), PF_Err_NONE);
    EXPECT_EQ(cells(kEmitter), "SHSgHHHHHHHHH");
    EXPECT_EQ(cells(kCollector), "HHHgSHHgSHgSH");
}

TEST_F(BlockVisibilityTest, TypeOutsideTheItemsChangesNothing) {
    setBlock(Block::kType, {double(Type::kRing)});
    ASSERT_EQ(update(), PF_Err_NONE);
    for (double type : {0.0, 14.0}) {
        setBlock(Block::kType, {type});
        setBlock(Block::kUseNumber, {1.0});
        ASSERT_EQ(update(), PF_Err_NONE);
        EXPECT_EQ(cells(kEmitter), "HHHgSHHHSHHHH") << type;
    }
}

// Every stream is taken before anything changes: a failed lookup leaves the block as it was.
TEST_F(BlockVisibilityTest, FailedStreamLookupChangesNothing) {
    setBlock(Block::kType, {double(Type::kPoint)});
    host.faults().failCall(Sim::Call::GetNewEffectStreamByIndex, 13, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(update(), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(cells(kEmitter), "SSSSSSSSSSSSS");
    EXPECT_FALSE(greyed(kEmitter + Block::kUseNumber));
}

}  // namespace
