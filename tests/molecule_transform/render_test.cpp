// The Molecule Transform end to end: the Molecules, Circle atom, Molecule Repeater and Molecule
// Transform effects of the plug-in file and a test generator standing in for the Point element,
// rendered by the simulated host in Sprite mode. The generator puts one red circle of radius 10
// at (120, 40) of a 200 x 100 layer, whose centre is (100, 50).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Atom/CircleAtomParams.h"
#include "Common/MoleculesParams.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "Sprite/SpriteTransformParams.h"
#include "sim/driver.h"
#include "sim/effect.h"
#include "sim/plugin_file.h"
#include "support/sim_support.h"
#include "support/test_generator_params.h"

namespace {

using namespace Common::SpriteTransformParam;

// Alpha of a pixel of the 8-bit output, 0 to 1.
double coverageAt(Sim::World& world, int x, int y) { return world.at<PF_Pixel>(x, y).alpha / 255.0; }

class TransformRenderTest : public TestSupport::HostTest {
protected:
    void SetUp() override {
        auto& services = host.projectServices();
        // Installed before the file, so the Molecules effect finds it at its global setup.
        const AEGP_InstalledEffectKey pointKey =
            services.installStandIn("OrvaneMoleculePoint", TestSupport::testGeneratorParams(1, 120, 40, 0));
        std::string error;
        file = Sim::PluginFile::load(host, ORVANE_STAND_IN_PLUGIN, &error);
        ASSERT_NE(file, nullptr) << error;
        Sim::EffectInstance* atom = apply("OrvaneCircleAtom");
        ASSERT_NE(atom, nullptr);
        atom->param(CircleAtom::Param::kMoleculeId).value.setConstant({1});
        atom->param(CircleAtom::Param::kPosition).value.setConstant({100, 50});
        atom->param(CircleAtom::Param::kSize).value.setConstant({20});
        atom->param(CircleAtom::Param::kFillColor).value.setConstant({1, 1, 0, 0});
        // The stand-in has no entry point: switched off, the host skips it while the Molecules
        // effect, told to take inactive elements too, still reads it.
        services.applyStandIn(layer, *services.installed(pointKey)).active = false;
        Sim::EffectInstance* molecules = apply("OrvaneMolecules");
        ASSERT_NE(molecules, nullptr);
        molecules->param(Molecules::kParamActiveOnly).value.setConstant({0});
        molecules->param(Molecules::kParamMode).value.setConstant({double(Molecules::kModeSprite)});
    }
    void TearDown() override {
        file.reset();
        HostTest::TearDown();
    }

    // Applies the effect at the bottom of the layer's stack.
    Sim::EffectInstance* apply(const char* matchName) {
        const Sim::EffectType* type = file->find(matchName);
        EXPECT_NE(type, nullptr) << matchName;
        Sim::EffectInstance* instance = nullptr;
        if (type) {
            EXPECT_EQ(driver.applyEffect(layer, *type, &instance), PF_Err_NONE);
        }
        return instance;
    }

    // Renders at a time and expects circles exactly at the given centres and nothing at the others.
    void expectCircles(double time, const std::vector<std::pair<int, int>>& at,
                       const std::vector<std::pair<int, int>>& empty) {
        const Sim::RenderResult result = driver.render(layer, time, Sim::BitDepth::Eight);
        ASSERT_EQ(result.err, PF_Err_NONE) << result.message;
        Sim::World& out = *result.output;
        for (const auto& [x, y] : at) EXPECT_EQ(coverageAt(out, x, y), 1.0) << x << ", " << y;
        for (const auto& [x, y] : empty) EXPECT_EQ(coverageAt(out, x, y), 0.0) << x << ", " << y;
    }

    Sim::Project project;
    Sim::Composition& comp = project.addComposition(200, 100);
    Sim::Layer& layer = comp.addSolidLayer("Solid", Sim::Color{1.0, 0.0, 0.0, 1.0});
    Sim::Driver driver{host};
    std::unique_ptr<Sim::PluginFile> file;
};

// Two copies from the First to the Last Transform: the first where the generator put its
// circle, the last moved by the Last Position's offset from the layer centre.
TEST_F(TransformRenderTest, FirstAndLastCopies) {
    Sim::EffectInstance* transform = apply("OrvaneMoleculeTransform");
    ASSERT_NE(transform, nullptr);
    transform->param(kTransformMode).value.setConstant({double(kFirstAndLast)});
    transform->param(kNumber).value.setConstant({2});
    transform->param(kPosition + kLastShift).value.setConstant({40, 80});
    expectCircles(0.0, {{120, 40}, {60, 70}}, {{90, 55}, {100, 50}});
}

// The First Transform follows the frame time: its keyframed position moves the circle.
TEST_F(TransformRenderTest, AnimatedFirstPositionMovesTheCircle) {
    Sim::EffectInstance* transform = apply("OrvaneMoleculeTransform");
    ASSERT_NE(transform, nullptr);
    transform->param(kTransformMode).value.setConstant({double(kFirstAndLast)});
    transform->param(kPosition + kFirstShift).value.setKeyframes({{0.0, {100, 50}}, {1.0, {60, 50}}});
    expectCircles(0.0, {{120, 40}}, {{80, 40}});
    expectCircles(1.0, {{80, 40}}, {{120, 40}});
}

// A Transform below a Molecule Repeater wraps it: the Line of three copies 40 pixels wide moves
// down by 30 pixels, and a quarter turn about Z stands it upright about the anchor.
TEST_F(TransformRenderTest, ATransformWrapsARepeater) {
    namespace Group = Common::SpriteRepeaterGroup;
    Sim::EffectInstance* repeater = apply("OrvaneMoleculeRepeater");
    ASSERT_NE(repeater, nullptr);
    constexpr int b = 1;
    repeater->param(b + Group::kType).value.setConstant({double(Common::SpriteRepeaterType::kLine)});
    repeater->param(b + Group::kNumberX).value.setConstant({3});
    repeater->param(b + Group::kWidth).value.setConstant({40});
    repeater->param(b + Group::kHeight).value.setConstant({0});
    repeater->param(b + Group::kDepth).value.setConstant({0});
    Sim::EffectInstance* transform = apply("OrvaneMoleculeTransform");
    ASSERT_NE(transform, nullptr);
    transform->param(kPosition).value.setConstant({100, 80});
    expectCircles(0.0, {{100, 70}, {120, 70}, {140, 70}}, {{120, 40}, {100, 40}});

    // Anchored at the middle circle, the row turns onto the column x = 120.
    transform->param(kAnchorPoint).value.setConstant({120, 40});
    transform->param(kPosition).value.setConstant({120, 50});
    transform->param(kZRotation).value.setConstant({90});
    expectCircles(0.0, {{120, 30}, {120, 50}, {120, 70}}, {{100, 50}, {140, 50}});
}

// Two Transforms in a row: the second wraps the first, so their moves add up.
TEST_F(TransformRenderTest, TwoTransformsInARowCompose) {
    Sim::EffectInstance* first = apply("OrvaneMoleculeTransform");
    Sim::EffectInstance* second = apply("OrvaneMoleculeTransform");
    ASSERT_TRUE(first && second);
    first->param(kPosition).value.setConstant({80, 50});
    second->param(kPosition).value.setConstant({100, 80});
    expectCircles(0.0, {{100, 70}}, {{120, 40}, {100, 40}, {120, 70}});
}

// Above every generator a Transform has nothing to wrap and is skipped.
TEST_F(TransformRenderTest, ATransformAboveTheGeneratorIsSkipped) {
    Sim::EffectInstance* transform = apply("OrvaneMoleculeTransform");
    ASSERT_NE(transform, nullptr);
    transform->param(kPosition).value.setConstant({0, 0});
    auto& stack = layer.effects();
    std::rotate(stack.begin(), stack.end() - 1, stack.end());  // to the top
    expectCircles(0.0, {{120, 40}}, {});
}

}  // namespace
