// Emitter shapes built on an element stand-in of the simulated host that carries the Molecule
// Emitter's whole parameter list (added by its own parameter setup). The emitter and path
// transforms start neutral (anchors and positions at the layer centre), so a record's matrix
// places the origin at the shape's point plus its scatter offset.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "Sprite/Emitter.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/MoleculeEmitterParams.h"
#include "sim/command_scope.h"
#include "sim/project.h"
#include "sim/project_services.h"
#include "support/sim_support.h"

extern "C" PF_Err EntryPointFuncSpriteEmitter(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                              PF_ParamDef* params[], PF_LayerDef* output, void* extra);

namespace EmitterShapesTest {

inline constexpr int kPluginId = 1;
inline constexpr double kCentre = 32.0;  // the 64 x 64 layer's centre, both axes
inline constexpr int kBase = SpriteEmitter::Param::kBlock;

namespace Offset = Common::EmitterOffset;
namespace Type = Common::EmitterType;
using Vector3 = Orvane::Vector3<double>;
using Records = std::vector<Common::SpriteSeedWithM>;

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
        for (int offset : {Offset::kAnchorPoint, Offset::kPosition, Offset::kPathAnchorPoint, Offset::kPathPosition}) {
            setBlock(offset, {kCentre, kCentre});
        }
    }

    void TearDown() override {
        endCommand();
        HostTest::TearDown();
    }

    void set(int index, std::vector<double> value) { element->param(index).value.setConstant(std::move(value)); }
    void setBlock(int offset, std::vector<double> value) { set(kBase + offset, std::move(value)); }
    void animateBlock(int offset, std::vector<Sim::Keyframe> keys) {
        element->param(kBase + offset).value.setKeyframes(std::move(keys));
    }
    void numbered(int type, int nx, int ny, int nz) {
        setBlock(Offset::kType, {double(type)});
        setBlock(Offset::kUseNumber, {1.0});
        setBlock(Offset::kNumberX, {double(nx)});
        setBlock(Offset::kNumberY, {double(ny)});
        setBlock(Offset::kNumberZ, {double(nz)});
    }

    // A command of the element at a layer time, with a fresh effect handle.
    void startCommand(double time = 0.0) {
        endCommand();
        scope = std::make_unique<Sim::CommandScope>(host, setupAt(time));
        suites = std::make_unique<AEGP_SuiteHandler>(scope->inData()->pica_basicP);
        AEGP_LayerH layerH = nullptr;
        ASSERT_EQ(suites->PFInterfaceSuite1()->AEGP_GetEffectLayer(scope->inData()->effect_ref, &layerH), A_Err_NONE);
        handle = std::make_shared<Orvane::EffectHandle>(kPluginId, scope->inData(), *suites);
        ASSERT_EQ(handle->init(layerH, 0), PF_Err_NONE);
    }

    // The shape of the block in a new command, initialised.
    Common::Emitter& emitter() {
        startCommand();
        return shapeOfCommand();
    }
    // The shape of the block in the command already started (its sources stay).
    Common::Emitter& shapeOfCommand() {
        EXPECT_EQ(Common::Emitter::create(kPluginId, scope->inData(), *suites, handle, kBase, shape), 0);
        return *shape;
    }

    // One step at time of n births from first, every one alive unless alive says otherwise.
    Records step(Common::Emitter& e, long long n, long long first = 0, int seed = 0, double time = 0.0,
                 std::vector<bool> alive = {}, int expected = 0) {
        std::vector<Common::SpriteLife> lives(static_cast<std::size_t>(n));
        EXPECT_EQ(e.prepare(time, n, first, seed, lives), 0);
        for (std::size_t k = 0; k < lives.size(); ++k) lives[k].alive = alive.empty() || alive[k];
        Records out(static_cast<std::size_t>(n));
        EXPECT_EQ(e.generate(time, n, first, seed, {}, sp, {}, {}, lives, out), expected);
        return out;
    }
    // Where a new shape puts n births (the emitter's own transform is neutral).
    std::vector<Vector3> placements(long long n, long long first = 0, int seed = 0) {
        std::vector<Vector3> points;
        for (const auto& o : step(emitter(), n, first, seed)) points.push_back(at(o));
        return points;
    }
    static Vector3 at(const Common::SpriteSeedWithM& record) {
        return Orvane::transformPoint(record.matrix, Vector3());
    }

    Sim::Project project;
    Sim::Composition& comp = project.addComposition(64, 64);
    Sim::Layer& layer = comp.addSolidLayer("Layer", Sim::Color{});
    Sim::EffectInstance* element = nullptr;

    std::unique_ptr<Sim::CommandScope> scope;
    std::unique_ptr<AEGP_SuiteHandler> suites;
    std::shared_ptr<Orvane::EffectHandle> handle;
    std::unique_ptr<Common::Emitter> shape;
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
        shape.reset();
        handle.reset();
        suites.reset();
        scope.reset();
    }
};

}  // namespace EmitterShapesTest
