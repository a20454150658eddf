// Molecule Emitters built on an element stand-in of the simulated host that carries the
// emitter effect's whole parameter list (added by its own parameter setup). Every point
// parameter starts at the layer centre and the source is a Point, so a sprite's position minus
// the centre is its flight. "Auto Orient" is off, every molecule counts as present, and the
// composition runs at 25 frames per second.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/MoleculeEmitterParams.h"
#include "Sprite/SpriteEmitter.h"
#include "sim/command_scope.h"
#include "sim/project.h"
#include "sim/project_services.h"
#include "support/sim_support.h"

extern "C" PF_Err EntryPointFuncSpriteEmitter(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                              PF_ParamDef* params[], PF_LayerDef* output, void* extra);

namespace EmitterTest {

inline constexpr int kPluginId = 1;
inline constexpr double kCentre = 32.0;  // the 64 x 64 layer's centre, both axes
inline constexpr int kBase = SpriteEmitter::Param::kBlock;
inline constexpr double kFrameRate = 25.0;

using namespace SpriteEmitter::Param;
namespace Offset = Common::EmitterOffset;
using Vector3 = Orvane::Vector3<double>;
using Field = Common::MoleculeSlotField;

// Position of a field of slot n (0-based).
inline int slotParam(int n, Field field) { return kSlots.position(n, field); }

class EmitterFixture : public TestSupport::HostTest {
protected:
    void SetUp() override {
        Sim::ProjectServices& services = host.projectServices();
        const AEGP_InstalledEffectKey key = services.installStandIn("OrvaneTestMoleculeEmitter", {});
        element = &services.applyStandIn(layer, *services.installed(key));
        {
            Sim::CommandScope setup(host, setupAt(0.0));
            ASSERT_EQ(EntryPointFuncSpriteEmitter(PF_Cmd_PARAMS_SETUP, setup.inData(), setup.outData(), nullptr,
                                                  nullptr, nullptr),
                      PF_Err_NONE);
        }
        for (int index : {int(kPosition), int(kMotionPosition), kBase + Offset::kAnchorPoint,
                          kBase + Offset::kPosition, kBase + Offset::kPathAnchorPoint, kBase + Offset::kPathPosition}) {
            set(index, {kCentre, kCentre});
        }
        setBlock(Offset::kType, {double(Common::EmitterType::kPoint)});
        set(kAutoOrient, {0.0});
        sp.moleculePresent.fill(true);
    }

    void TearDown() override {
        endCommand();
        HostTest::TearDown();
    }

    void set(int index, std::vector<double> value) { element->param(index).value.setConstant(std::move(value)); }
    void setBlock(int offset, std::vector<double> value) { set(kBase + offset, std::move(value)); }
    void setSlot(int n, Field field, double value) { set(slotParam(n, field), {value}); }
    void animate(int index, std::vector<Sim::Keyframe> keys) {
        element->param(index).value.setKeyframes(std::move(keys));
    }

    // A command of the element at a layer time with the frame duration timeStep / timeScale
    // (one frame of the composition by default), with a fresh effect handle.
    void startCommand(double time = 0.0, std::optional<A_long> timeStep = {}, std::optional<A_u_long> timeScale = {}) {
        endCommand();
        Sim::CommandSetup setup = setupAt(time);
        if (timeStep) setup.timeStep = *timeStep;
        if (timeScale) setup.timeScale = *timeScale;
        scope = std::make_unique<Sim::CommandScope>(host, setup);
        suites = std::make_unique<AEGP_SuiteHandler>(scope->inData()->pica_basicP);
        AEGP_LayerH layerH = nullptr;
        ASSERT_EQ(suites->PFInterfaceSuite1()->AEGP_GetEffectLayer(scope->inData()->effect_ref, &layerH), A_Err_NONE);
        handle = std::make_shared<Orvane::EffectHandle>(kPluginId, scope->inData(), *suites);
        ASSERT_EQ(handle->init(layerH, 0), PF_Err_NONE);
    }

    // Starts a command and builds the generator; its init result goes to initErr.
    SpriteEmitter::SpriteGenerator& generator(std::optional<A_long> timeStep = {},
                                              std::optional<A_u_long> timeScale = {}) {
        startCommand(0.0, timeStep, timeScale);
        made = std::make_shared<SpriteEmitter::SpriteGenerator>(kPluginId, scope->inData(), *suites,
                                                                 Orvane::Vector2<double>(kCentre, kCentre), handle);
        initErr = made->init();
        return *made;
    }

    // The sprites of a new generator at t; its error goes to err, else it must be 0.
    std::deque<Common::Sprite> generate(double t, int* err = nullptr) {
        SpriteEmitter::SpriteGenerator& g = generator();
        EXPECT_EQ(initErr, 0);
        return run(g, t, err);
    }
    std::deque<Common::Sprite> run(SpriteEmitter::SpriteGenerator& g, double t, int* err = nullptr) {
        std::deque<Common::Sprite> sprites;
        const int code = g.generate(t, {}, sp, {}, sprites);
        if (err) *err = code;
        else EXPECT_EQ(code, 0);
        return sprites;
    }

    static std::vector<double> birthTimes(const std::deque<Common::Sprite>& sprites) {
        std::vector<double> times;
        for (const auto& s : sprites) times.push_back(s.birthTime);
        return times;
    }
    Vector3 offset(const Common::Sprite& s) const { return s.position - Vector3(kCentre, kCentre, 0.0); }

    Sim::Project project;
    Sim::Composition& comp = project.addComposition(64, 64, A_long(kFrameRate));
    Sim::Layer& layer = comp.addSolidLayer("Layer", Sim::Color{});
    Sim::EffectInstance* element = nullptr;

    std::unique_ptr<Sim::CommandScope> scope;
    std::unique_ptr<AEGP_SuiteHandler> suites;
    std::shared_ptr<Orvane::EffectHandle> handle;
    std::shared_ptr<SpriteEmitter::SpriteGenerator> made;
    int initErr = 0;
    Common::StaticParameters sp;

private:
    Sim::CommandSetup setupAt(double time) {
        Sim::CommandSetup setup;
        setup.effect = element;
        setup.layer = &layer;
        setup.time = time;
        setup.timeScale = layer.composition().timeScale();
        return setup;
    }

    void endCommand() {
        made.reset();
        handle.reset();
        suites.reset();
        scope.reset();
    }
};

}  // namespace EmitterTest
