// Atoms made from element effects the way the render scan makes them: the shipped Circle atom
// effect applied by the simulated host, turned into its repeater-wrapped atom and drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Atom/CircleAtom.h"
#include "Atom/Repeater.h"
#include "Atom/RepeaterParams.h"
#include "circle_fixture.h"
#include "sim/driver.h"
#include "sim/faults.h"
#include "sim/plugin_file.h"
#include "support/pixel_compare.h"

namespace {

using namespace AtomTesting;

constexpr int kCircleKind = 7;
namespace Group = Common::RepeaterGroup;
constexpr int kNumberX = kRepeaterBase + Group::kNumberX;
// The Repeater group's points: its centre and the position of each transition group.
constexpr int kRepeaterPoints[] = {kRepeaterBase + Group::kCenter,
                                   kRepeaterBase + Group::kTransition + Group::Transition::kPosition,
                                   kRepeaterBase + Group::kTransitionX + Group::Transition::kPosition,
                                   kRepeaterBase + Group::kTransitionY + Group::Transition::kPosition};

class AtomCreateTest : public AtomTest {
protected:
    void SetUp() override {
        AtomTest::SetUp();
        std::string error;
        file = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
        ASSERT_TRUE(file) << error;
    }
    void TearDown() override {
        handle.reset();
        suites.ReleaseAllSuites();
        scope.reset();
        file.reset();
        AtomTest::TearDown();
    }

    // The shipped Circle atom effect on the layer, with the parameters its setup added.
    Sim::EffectInstance& applyShippedCircle() {
        Sim::EffectInstance* circle = nullptr;
        EXPECT_EQ(driver.applyEffect(layer, *file->find("OrvaneCircleAtom"), &circle), PF_Err_NONE);
        return *circle;
    }
    int create(int kind, std::shared_ptr<Common::Atom>& out) {
        return Common::Atom::create(kPluginId, inData(), suites, {50.0, 40.0}, handle, kind, out);
    }

    std::unique_ptr<Sim::PluginFile> file;
    Sim::Driver driver{host};
};

TEST_F(AtomCreateTest, KindsWithoutAShapeAtomGiveNoAtom) {
    Sim::EffectInstance& circle = applyShippedCircle();
    handleFor(circle);
    for (const int kind : {11, -1, 12, 13, 29}) {
        std::shared_ptr<Common::Atom> out;
        EXPECT_EQ(create(kind, out), PF_Err_NONE) << kind;
        EXPECT_FALSE(out) << kind;
    }
}

TEST_F(AtomCreateTest, CircleComesWrappedInItsRepeater) {
    Sim::EffectInstance& circle = applyShippedCircle();
    ASSERT_EQ(circle.params().size(), 153u);
    set(circle, kMoleculeId, {5});
    set(circle, kNewGroup, {1});
    set(circle, kRepeaterBase + Group::kType, {1});
    set(circle, kNumberX, {1});
    for (const int point : kRepeaterPoints) set(circle, point, {50, 40});  // at the layer centre: no offset
    set(circle, kPosition, {30, 20});
    set(circle, kSize, {10});
    handleFor(circle);

    std::shared_ptr<Common::Atom> out;
    ASSERT_EQ(create(kCircleKind, out), PF_Err_NONE);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->moleculeIndex, 4);
    EXPECT_EQ(out->repeaterType, 0);
    EXPECT_TRUE(out->newGroup);
    const auto repeater = std::dynamic_pointer_cast<Common::Repeater>(out);
    ASSERT_TRUE(repeater);
    EXPECT_EQ(repeater->base, kRepeaterBase);
    EXPECT_FALSE(repeater->isPure());
    ASSERT_EQ(repeater->children.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<CircleAtom::Atom>(repeater->children[0]));

    // One copy in place: the circle lands where its "Position" says.
    Sim::World world(100, 80, Sim::BitDepth::Eight);
    Common::StaticParameters sp;
    plainRender(sp, world.def());
    ASSERT_EQ(out->draw(0.0, {}, unitTransform(), neutralColours(), sp), PF_Err_NONE);
    EXPECT_EQ(world.at<PF_Pixel>(30, 20), (PF_Pixel{255, 255, 0, 0}));
    EXPECT_EQ(world.at<PF_Pixel>(35, 20), (PF_Pixel{127, 255, 0, 0}));
    EXPECT_EQ(world.at<PF_Pixel>(36, 20), (PF_Pixel{0, 0, 0, 0}));
}

TEST_F(AtomCreateTest, FailingInitGivesItsCodeAndNoAtom) {
    Sim::EffectInstance& circle = applyShippedCircle();
    handleFor(circle);
    for (const int failingRead : {1, 10, 40}) {  // the atom's own reads, then the repeater's
        host.faults().failCall(Sim::Call::GetNewStreamValue, failingRead, PF_Err_OUT_OF_MEMORY);
        std::shared_ptr<Common::Atom> out;
        EXPECT_EQ(create(kCircleKind, out), PF_Err_OUT_OF_MEMORY) << failingRead;
        EXPECT_FALSE(out) << failingRead;
        host.faults().clearCallFaults(Sim::Call::GetNewStreamValue);
    }
}

}  // namespace
