// Molecule Repeaters built on an element stand-in of the simulated host that carries the group at
// 1 (after its input layer), around a recording test generator. Every point parameter starts at
// the layer centre, so the repeater transform and the transition offsets start neutral.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "Sprite/SpriteRepeater.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "sim/command_scope.h"
#include "sim/project.h"
#include "sim/project_services.h"
#include "support/sim_support.h"
#include "support/test_generator.h"

namespace MoleculeRepeaterTest {

inline constexpr int kPluginId = 1;
inline constexpr double kCentre = 32.0;  // the 64 x 64 layer's centre, both axes

using namespace Common::SpriteRepeaterGroup;

class GeneratorFixture : public TestSupport::HostTest {
protected:
    void SetUp() override {
        Sim::ProjectServices& services = host.projectServices();
        const AEGP_InstalledEffectKey key = services.installStandIn("OrvaneTestMoleculeRepeater", {});
        element = &services.applyStandIn(layer, *services.installed(key));
        Sim::CommandScope setup(host, setupAt(0.0));
        ASSERT_EQ(Common::SpriteRepeaterParamsSetup(setup.inData(), base), PF_Err_NONE);
        centrePoints();
    }

    void TearDown() override {
        endCommand();
        HostTest::TearDown();
    }

    void centrePoints() {
        constexpr int p = Transition::kPosition;
        for (int offset : std::initializer_list<int>{kAnchorPoint, kPosition, kTransition + p, kTransitionX + p, kTransitionY + p,
                           kTransitionZ + p}) {
            set(offset, {kCentre, kCentre});
        }
    }
    void set(int offset, std::vector<double> value) {
        element->param(base + offset).value.setConstant(std::move(value));
    }
    void animate(int offset, std::vector<Sim::Keyframe> keys) {
        element->param(base + offset).value.setKeyframes(std::move(keys));
    }

    // A command of the element at a layer time, with a fresh child and effect handle.
    void startCommand(double time = 1.0) {
        endCommand();
        scope = std::make_unique<Sim::CommandScope>(host, setupAt(time));
        suites = std::make_unique<AEGP_SuiteHandler>(scope->inData()->pica_basicP);
        AEGP_LayerH layerH = nullptr;
        ASSERT_EQ(suites->PFInterfaceSuite1()->AEGP_GetEffectLayer(scope->inData()->effect_ref, &layerH), A_Err_NONE);
        handle = std::make_shared<Orvane::EffectHandle>(kPluginId, scope->inData(), *suites);
        ASSERT_EQ(handle->init(layerH, 0), PF_Err_NONE);
        child = std::make_shared<TestSupport::TestGenerator>(kPluginId, scope->inData(), *suites);
        child->point = point;
    }

    // The stand-alone form around the child.
    Common::SpriteRepeater* standAlone(int* err = nullptr) {
        std::shared_ptr<Common::SpriteGenerator> out;
        const int code = Common::SpriteRepeater::create(kPluginId, scope->inData(), *suites, {kCentre, kCentre},
                                                        handle, child, out);
        if (err) *err = code;
        EXPECT_TRUE(err || code == 0) << code;
        repeater = std::dynamic_pointer_cast<Common::SpriteRepeater>(out);
        return repeater.get();
    }

    // Starts a command at time, builds the repeater and generates once.
    std::deque<Common::Sprite> generate(double time = 1.0) {
        startCommand(time);
        std::deque<Common::Sprite> sprites;
        Common::SpriteRepeater* r = standAlone();
        if (r) {
            EXPECT_EQ(r->generate(time, {}, sp, {}, sprites), 0);
        }
        return sprites;
    }

    // Positions of the sprites, relative to the child's own point.
    std::vector<Orvane::Vector3<double>> offsets(const std::deque<Common::Sprite>& sprites) const {
        std::vector<Orvane::Vector3<double>> result;
        for (const Common::Sprite& s : sprites) result.push_back(s.position - point);
        return result;
    }

    std::vector<double> childTimes() const {
        std::vector<double> times;
        for (const auto& call : child->calls) times.push_back(call.time);
        return times;
    }

    // Layer seconds at which group parameter `offset` was read since the last clearLogs.
    std::vector<double> readTimes(int offset) {
        std::vector<double> times;
        for (const Sim::StreamRead& read : host.projectServices().streamReads()) {
            if (read.owner == element && read.index == base + offset) {
                times.push_back(double(read.time.value) / double(read.time.scale));
            }
        }
        return times;
    }

    Sim::Project project;
    Sim::Composition& comp = project.addComposition(64, 64);
    Sim::Layer& layer = comp.addSolidLayer("Layer", Sim::Color{});
    Sim::EffectInstance* element = nullptr;
    int base = Common::SpriteRepeater::kStandAloneBase;
    Orvane::Vector3<double> point{5.0, 6.0, 7.0};  // where the child puts its sprite, before the parent

    std::unique_ptr<Sim::CommandScope> scope;
    std::unique_ptr<AEGP_SuiteHandler> suites;
    std::shared_ptr<Orvane::EffectHandle> handle;
    std::shared_ptr<TestSupport::TestGenerator> child;
    std::shared_ptr<Common::SpriteRepeater> repeater;
    Common::StaticParameters sp;
    // Of the commands started after they are set.
    Sim::BitDepth depth = Sim::BitDepth::Eight;
    PF_RationalScale downsample{1, 1};

private:
    Sim::CommandSetup setupAt(double time) {
        Sim::CommandSetup setup;
        setup.effect = element;
        setup.layer = &layer;
        setup.time = time;
        setup.timeScale = layer.composition().timeScale();
        setup.depth = depth;
        setup.downsampleX = setup.downsampleY = downsample;
        return setup;
    }

    void endCommand() {
        repeater.reset();
        child.reset();
        handle.reset();
        suites.reset();
        scope.reset();
    }
};

}  // namespace MoleculeRepeaterTest
