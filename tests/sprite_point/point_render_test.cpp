// The Molecule Point end to end: the Molecules, Circle atom and Molecule Point effects of
// the shipped plug-in file rendered by the simulated host in the sprite modes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Atom/CircleAtomParams.h"
#include "Common/MoleculesParams.h"
#include "Sprite/MoleculePointParams.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "orvane/utility/abort_budget.h"
#include "sim/driver.h"
#include "sim/effect.h"
#include "sim/plugin_file.h"
#include "support/sim_support.h"

namespace {

namespace Group = Common::SpriteRepeaterGroup;
namespace Point = SpritePoint::Param;

class PointRenderTest : public TestSupport::HostTest {
protected:
    void SetUp() override {
        std::string error;
        file = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
        ASSERT_NE(file, nullptr) << error;
        Sim::EffectInstance* atom = nullptr;
        ASSERT_EQ(driver.applyEffect(layer, *file->find("OrvaneCircleAtom"), &atom), PF_Err_NONE);
        atom->param(CircleAtom::Param::kMoleculeId).value.setConstant({1});
        atom->param(CircleAtom::Param::kPosition).value.setConstant({100, 50});
        atom->param(CircleAtom::Param::kSize).value.setConstant({20});
        atom->param(CircleAtom::Param::kFillColor).value.setConstant({1, 1, 0, 0});
        ASSERT_EQ(driver.applyEffect(layer, *file->find("OrvaneMoleculePoint"), &point), PF_Err_NONE);
        for (int index : std::initializer_list<int>{Point::kPosition, Point::kRepeaterBase + Group::kAnchorPoint,
                          Point::kRepeaterBase + Group::kPosition}) {
            point->param(index).value.setConstant({100, 50});
        }
        ASSERT_EQ(driver.applyEffect(layer, *file->find("OrvaneMolecules"), &molecules), PF_Err_NONE);
        molecules->param(Molecules::kParamMode).value.setConstant({double(Molecules::kModeSprite)});
    }
    void TearDown() override {
        file.reset();
        HostTest::TearDown();
    }
    void setGroup(int offset, double value) { point->param(Point::kRepeaterBase + offset).value.setConstant({value}); }
    void setPoint(int index, double value) { point->param(index).value.setConstant({value}); }
    // Dynamic mode without "Eternal Life", slot 1 living `life` seconds.
    void makeDynamic(double life) {
        setPoint(Point::kMode, Point::kModeDynamic);
        setPoint(Point::kSlots.position(0, Common::MoleculeSlotField::kLife), life);
    }
    void makeLine(int count) {
        setGroup(0, Common::SpriteRepeaterType::kLine);
        setGroup(Group::kNumberX, count);
        setGroup(Group::kWidth, 80);
        setGroup(Group::kHeight, 0);
        setGroup(Group::kDepth, 0);
    }
    double redAt(Sim::World& world, int x, int y) { return world.at<PF_Pixel>(x, y).alpha / 255.0; }

    Sim::Project project;
    Sim::Composition& comp = project.addComposition(200, 100);
    Sim::Layer& layer = comp.addSolidLayer("Solid", Sim::Color{1.0, 0.0, 0.0, 1.0});
    Sim::Driver driver{host};
    std::unique_ptr<Sim::PluginFile> file;
    Sim::EffectInstance* point = nullptr;
    Sim::EffectInstance* molecules = nullptr;
};

// A Line of three instances 80 pixels wide: circles at 60, 100 and 140.
TEST_F(PointRenderTest, ALineOfCircles) {
    makeLine(3);
    const Sim::RenderResult result = driver.render(layer, 0.0, Sim::BitDepth::Eight);
    ASSERT_EQ(result.err, PF_Err_NONE) << result.message;
    Sim::World& out = *result.output;
    for (int x : {60, 100, 140}) EXPECT_EQ(redAt(out, x, 50), 1.0) << x;
    for (int x : {80, 120, 170}) EXPECT_EQ(redAt(out, x, 50), 0.0) << x;
}

// Dynamic, instances born a second apart living a second each: at 2.5 s the first two have died and the third is
// half-way through its life.
TEST_F(PointRenderTest, DynamicDrawsOnlyTheLivingInstances) {
    makeLine(3);
    makeDynamic(1.0);
    setPoint(Point::kDelay, 1.0);
    const Sim::RenderResult result = driver.render(layer, 2.5, Sim::BitDepth::Eight);
    ASSERT_EQ(result.err, PF_Err_NONE) << result.message;
    Sim::World& out = *result.output;
    EXPECT_EQ(redAt(out, 60, 50), 0.0);
    EXPECT_EQ(redAt(out, 100, 50), 0.0);
    EXPECT_EQ(redAt(out, 140, 50), 1.0);
}

// 65,536 instances that all die unborn: the pass over the listed instances asks the host as the listing does,
// though it makes no sprite.
TEST_F(PointRenderTest, InstancesThatGiveNoSpriteStillHearTheAbort) {
    setGroup(0, Common::SpriteRepeaterType::kGrid);
    setGroup(Group::kNumberX, 256);
    setGroup(Group::kNumberY, 256);
    makeDynamic(0.0);
    const int before = host.faults().abortPolls();
    const Sim::RenderResult result = driver.render(layer, 1.0, Sim::BitDepth::Eight);
    ASSERT_EQ(result.err, PF_Err_NONE) << result.message;
    EXPECT_GE(host.faults().abortPolls() - before, 2 * 65536 / Orvane::AbortBudget::kUnitsPerPoll);
}

TEST_F(PointRenderTest, OffDrawsNothing) {
    point->param(Point::kOn).value.setConstant({0});
    const Sim::RenderResult result = driver.render(layer, 0.0, Sim::BitDepth::Eight);
    ASSERT_EQ(result.err, PF_Err_NONE) << result.message;
    EXPECT_EQ(redAt(*result.output, 100, 50), 0.0);
}

class PointTypeRenderTest : public PointRenderTest, public ::testing::WithParamInterface<int> {};

// Every "Repeater Type", separators included, renders in every sprite mode.
TEST_P(PointTypeRenderTest, EveryRepeaterTypeRenders) {
    setGroup(0, GetParam());
    for (int mode : {Molecules::kModeSprite, Molecules::kModeSpriteZ, Molecules::kModeTextureZ}) {
        molecules->param(Molecules::kParamMode).value.setConstant({double(mode)});
        const Sim::RenderResult result = driver.render(layer, 0.5, Sim::BitDepth::Eight);
        EXPECT_EQ(result.err, PF_Err_NONE) << mode << " " << result.message;
    }
}

INSTANTIATE_TEST_SUITE_P(Types, PointTypeRenderTest, ::testing::Range(1, Common::SpriteRepeaterType::kCount + 1),
                         [](const auto& info) { return "Type" + std::to_string(info.param); });

}  // namespace
