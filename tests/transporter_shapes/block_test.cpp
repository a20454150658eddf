// The transporter block's parameters: both blocks in one list, identifiers equal to positions,
// names formed from the prefix, kinds, flags and defaults; and the setup's stop at a refused one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Common/ParamRows.h"
#include "sim/faults.h"
#include "transporter_fixture.h"

namespace {

using namespace TransporterTest;

// The parameter definitions of the element under test, looked up by their index in its parameter
// list.
class BlockTest : public TransporterFixture {
protected:
    const PF_ParamDef& def(int index) { return element->param(index).def; }
};

TEST_F(BlockTest, BothBlocksAndTheGuideInOneList) {
    // The element's parameter list must be exactly kParamCount long.
    ASSERT_EQ(element->params().size(), std::size_t(kParamCount));
    // Index 0 is skipped. From 1 on, each parameter's id must equal its position, so blocks and
    // guide share one numbering.
    for (int index = 1; index < kParamCount; ++index) EXPECT_EQ(def(index).uu.id, index);
    EXPECT_STREQ(def(kEmitter).name, "Emitter Type");
    EXPECT_STREQ(def(kEmitter + Block::kSeed).name, "Emitter Seed");
    EXPECT_STREQ(def(kCollector).name, "Collector Type");
    EXPECT_STREQ(def(kCollector + Block::kSeed).name, "Collector Seed");
    EXPECT_STREQ(def(kGuide).name, "Color");
}

// Expected facts for one block row. Offset is relative to the block's base, and the suffix is
// appended to the prefix. A null suffix marks a group end, whose name must be empty.
struct RowFacts {
    int offset;
    const char* suffix;
    PF_ParamType type;
    PF_ParamFlags flags;
};

// Every row but the group ends and " Use Number" starts collapsed; " Type" cannot vary.
constexpr RowFacts kRows[] = {
    {Block::kType, " Type", PF_Param_POPUP, 0x22},
    {Block::kAxes, " Axes", PF_Param_GROUP_START, 0x20},
    {Block::kXAxis, " X Axis", PF_Param_ANGLE, 0x20},
    {Block::kYAxis, " Y Axis", PF_Param_ANGLE, 0x20},
    {Block::kZAxis, " Z Axis", PF_Param_ANGLE, 0x20},
    {Block::kAxesEnd, nullptr, PF_Param_GROUP_END, 0},
    {Block::kPath, " Path", PF_Param_POPUP, 0x20},
    {Block::kTextLayer, " Text Layer", PF_Param_POPUP, 0x20},
    {Block::kPathTransform, " Path Transform", PF_Param_GROUP_START, 0x20},
    {Block::kPathAnchorPoint, " Path Anchor Point", PF_Param_POINT, 0x20},
    {Block::kPathPosition, " Path Position", PF_Param_POINT, 0x20},
    {Block::kPathScale, " Path Scale", PF_Param_FLOAT_SLIDER, 0x20},
    {Block::kPathRotation, " Path Rotation", PF_Param_ANGLE, 0x20},
    {Block::kPathTransformEnd, nullptr, PF_Param_GROUP_END, 0},
    {Block::kUseNumber, " Use Number", PF_Param_CHECKBOX, 0},
    {Block::kNumberX, " Number X", PF_Param_SLIDER, 0x20},
    {Block::kWidth, " Width", PF_Param_FLOAT_SLIDER, 0x20},
    {Block::kAlignmentX, " Alignment X", PF_Param_FLOAT_SLIDER, 0x20},
    {Block::kEvenRowOffset, " Even Row Offset", PF_Param_FLOAT_SLIDER, 0x20},
    {Block::kNumberY, " Number Y", PF_Param_SLIDER, 0x20},
    {Block::kHeight, " Height", PF_Param_FLOAT_SLIDER, 0x20},
    {Block::kAlignmentY, " Alignment Y", PF_Param_FLOAT_SLIDER, 0x20},
    {Block::kNumberZ, " Number Z", PF_Param_SLIDER, 0x20},
    {Block::kDepth, " Depth", PF_Param_FLOAT_SLIDER, 0x20},
    {Block::kAlignmentZ, " Alignment Z", PF_Param_FLOAT_SLIDER, 0x20},
    {Block::kSeed, " Seed", PF_Param_SLIDER, 0x20},
};
// Ties the table to Block::kCount, so adding a block parameter fails to compile until its row is
// added here.
static_assert(sizeof kRows / sizeof kRows[0] == Block::kCount, "one row per parameter");

// Each row is checked under both bases, the emitter and the collector. ui_flags must be 0 on every
// row.
TEST_F(BlockTest, NamesKindsAndFlagsOfEveryRow) {
    for (const auto& [base, prefix] : {std::pair{kEmitter, "Emitter"}, std::pair{kCollector, "Collector"}}) {
        for (const RowFacts& row : kRows) {
            SCOPED_TRACE(std::string(prefix) + (row.suffix ? row.suffix : " (group end)"));
            const PF_ParamDef& d = def(base + row.offset);
            EXPECT_EQ(std::string(d.name), row.suffix ? std::string(prefix) + row.suffix : std::string());
            EXPECT_EQ(d.param_type, row.type);
            EXPECT_EQ(d.flags, row.flags);
            EXPECT_EQ(d.ui_flags, 0);
        }
    }
}

TEST_F(BlockTest, DefaultsAndRanges) {
    const PF_ParamDef& type = def(kEmitter + Block::kType);
    // The 13 choices count the "(-" separators as items: three of them in the 13-entry list below.
    EXPECT_EQ(type.u.pd.num_choices, 13);
    EXPECT_EQ(type.u.pd.dephault, Type::kCuboid);
    EXPECT_EQ(element->param(kEmitter + Block::kType).itemText,
              "Point|(-|Line|Path|Text Layer|(-|Plane|Disk|Ring|(-|Cuboid|Sphere|Sphere(Surface)");
    // The Path and Text Layer popups each offer 10 choices.
    EXPECT_EQ(def(kEmitter + Block::kPath).u.pd.num_choices, 10);
    EXPECT_EQ(def(kEmitter + Block::kTextLayer).u.pd.num_choices, 10);

    const PF_SliderDef& numberZ = def(kEmitter + Block::kNumberZ).u.sd;
    EXPECT_EQ(numberZ.dephault, 1);
    EXPECT_EQ(numberZ.valid_min, 1);
    // Number Z accepts 1 … 10000000 and defaults to 1. Seed may go as low as −1000000 while its
    // slider stops at 10.
    EXPECT_EQ(numberZ.valid_max, 10000000);
    const PF_SliderDef& seed = def(kEmitter + Block::kSeed).u.sd;
    EXPECT_EQ(seed.valid_min, -1000000);
    EXPECT_EQ(seed.slider_max, 10);

    const PF_FloatSliderDef& offset = def(kEmitter + Block::kEvenRowOffset).u.fs_d;
    EXPECT_EQ(offset.valid_min, -1000000.0f);
    EXPECT_EQ(offset.display_flags, PF_ValueDisplayFlag_PERCENT);
    EXPECT_EQ(offset.precision, 1);
    EXPECT_EQ(offset.curve_tolerance, 0.05f);
    const PF_FloatSliderDef& width = def(kEmitter + Block::kWidth).u.fs_d;
    // Width defaults to 500, and Path Scale shows two decimals.
    EXPECT_EQ(width.value, 500.0);
    EXPECT_EQ(width.display_flags, PF_ValueDisplayFlag_NONE);
    EXPECT_EQ(def(kEmitter + Block::kPathScale).u.fs_d.precision, 2);
    // The layer centre, in 16.16 percent.
    EXPECT_EQ(def(kEmitter + Block::kPathPosition).u.td.x_dephault, 50 << 16);
}

// The longest suffix leaves 13 characters: one more is cut by the host's name field.
TEST_F(BlockTest, PrefixOfThirteenFitsWithTheLongestSuffix) {
    // " Path Anchor Point" is 18 characters. With the 13-character prefix the name is 13 + 18 = 31
    // characters and is kept whole. With 14 characters it would be 32, so substr(0, 31) drops the
    // final "t".
    for (const char* prefix : {"Thirteen Char", "Fourteen Chars"}) {
        // Each prefix gets its own command scope. The block is appended after the parameters
        // already there, starting at that count.
        Sim::CommandScope setup(host);
        const int base = int(setup.effect().params().size());
        ASSERT_EQ(Common::TransporterParamsSetup(setup.inData(), base, prefix), PF_Err_NONE);
        const std::string name = setup.effect().param(base + Block::kPathAnchorPoint).def.name;
        EXPECT_EQ(name, (std::string(prefix) + " Path Anchor Point").substr(0, 31));
    }
}

TEST_F(BlockTest, SetupStopsAtTheFirstRefusedParameter) {
    Sim::CommandScope setup(host);
    const std::size_t before = setup.effect().params().size();
    // Armed with 5, this fault makes AddParam refuse with out-of-memory. Setup must pass that
    // error on.
    host.faults().failCall(Sim::Call::AddParam, 5, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(Common::TransporterParamsSetup(setup.inData(), int(before), "Emitter"), PF_Err_OUT_OF_MEMORY);
    // Four parameters are left added: those made before the refused one stay, and nothing after it
    // is added.
    EXPECT_EQ(setup.effect().params().size(), before + 4);
}

}  // namespace
