// A test effect that carries two transporter blocks as the Molecule Transporter does (an emitter
// block, then a collector block, then the guide style group), answering the parameter-UI update
// and draw events with the blocks' own functions; and a fixture that applies it to a layer of a
// 64 x 64 composition and builds the blocks' shapes inside a command of the effect.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "OrvaneGui.h"
#include "Sprite/TransporterParams.h"
#include "Sprite/TransporterShapes.h"
#include "sim/command_scope.h"
#include "sim/driver.h"
#include "sim/project.h"
#include "sim/project_services.h"
#include "support/sim_support.h"

namespace TransporterTest {

inline constexpr int kPluginId = 1;
inline constexpr int kEmitter = 1;  // after the input layer
inline constexpr int kCollector = kEmitter + Common::TransporterBlock::kCount;
inline constexpr int kGuide = kCollector + Common::TransporterBlock::kCount;
inline constexpr int kParamCount = kGuide + Common::kGuiParamCount;
inline constexpr double kCentre = 32.0;  // the 64 x 64 layer's centre, both axes
// Where the blocks' guides are centred.
inline const Orvane::Vector3<double> kEmitterCentre{16.0, 32.0, 0.0};
inline const Orvane::Vector3<double> kCollectorCentre{48.0, 32.0, 0.0};

namespace Block = Common::TransporterBlock;
namespace Type = Common::TransporterType;
using Vector3 = Orvane::Vector3<double>;

inline PF_Err blocksEntry(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef* params[], PF_LayerDef* output,
                          void* extra) {
    switch (cmd) {
        case PF_Cmd_PARAMS_SETUP: {
            out->num_params = kParamCount;
            PF_Err err = Common::TransporterParamsSetup(in, kEmitter, "Emitter");
            if (!err) err = Common::TransporterParamsSetup(in, kCollector, "Collector");
            return err ? err : Common::GuiParamsSetup(in, kGuide);
        }
        case PF_Cmd_UPDATE_PARAMS_UI: {
            AEGP_SuiteHandler suites(in->pica_basicP);
            const PF_Err err = Common::TransporterUpdateParams(kPluginId, in, suites, params, kEmitter);
            return err ? err : Common::TransporterUpdateParams(kPluginId, in, suites, params, kCollector);
        }
        case PF_Cmd_EVENT: {
            auto* event = static_cast<PF_EventExtra*>(extra);
            const PF_Err err =
                Common::TransporterHandleEvent(in, out, params, output, event, kEmitter, kGuide, kEmitterCentre);
            return err ? err
                       : Common::TransporterHandleEvent(in, out, params, output, event, kCollector, kGuide,
                                                        kCollectorCentre);
        }
        default: return PF_Err_NONE;
    }
}

class TransporterFixture : public TestSupport::HostTest {
protected:
    void SetUp() override {
        type.matchName = "TestTransporterBlocks";
        type.entry = blocksEntry;
        ASSERT_EQ(driver.applyEffect(layer, type, &effect), PF_Err_NONE);
        for (int base : {kEmitter, kCollector}) {
            for (int offset : {Block::kPathAnchorPoint, Block::kPathPosition}) set(base + offset, {kCentre, kCentre});
        }
    }

    void TearDown() override {
        endCommand();
        HostTest::TearDown();
    }

    void set(int index, std::vector<double> value) { effect->param(index).value.setConstant(std::move(value)); }
    // A parameter of the emitter block.
    void setBlock(int offset, std::vector<double> value) { set(kEmitter + offset, std::move(value)); }
    void animate(int index, std::vector<Sim::Keyframe> keys) { effect->param(index).value.setKeyframes(std::move(keys)); }

    // A command of the effect at a layer time, with a fresh handle of the effect.
    void startCommand(double time = 0.0) {
        endCommand();
        Sim::CommandSetup setup;
        setup.effect = effect;
        setup.layer = &layer;
        setup.time = time;
        setup.timeScale = comp.timeScale();
        scope = std::make_unique<Sim::CommandScope>(host, setup);
        suites = std::make_unique<AEGP_SuiteHandler>(scope->inData()->pica_basicP);
        AEGP_LayerH layerH = nullptr;
        ASSERT_EQ(suites->PFInterfaceSuite1()->AEGP_GetEffectLayer(scope->inData()->effect_ref, &layerH), A_Err_NONE);
        handle = std::make_shared<Orvane::EffectHandle>(kPluginId, scope->inData(), *suites);
        ASSERT_EQ(handle->init(layerH, 0), PF_Err_NONE);
    }

    // The shape of a block in a new command, created and brought to time t.
    Common::Transporter& transporter(int base = kEmitter, double t = 0.0) {
        startCommand();
        EXPECT_EQ(Common::Transporter::create(kPluginId, scope->inData(), *suites, handle, base, shape), 0);
        EXPECT_EQ(shape->update(t, sp), 0);
        return *shape;
    }

    // Points 0 .. n-1 of the emitter block's shape, for one seed.
    std::vector<Vector3> points(long long n, int seed = 0) {
        Common::Transporter& t = transporter();
        std::vector<Vector3> result;
        for (long long i = 0; i < n; ++i) {
            Vector3 p;
            EXPECT_EQ(t.generate(i, seed, p), 0);
            result.push_back(p);
        }
        return result;
    }

    // The sources hold host paths of the command: they are released before it.
    void endCommand() {
        for (auto& path : sp.paths) path.reset();
        for (auto& text : sp.textLayers) text.reset();
        shape.reset();
        handle.reset();
        suites.reset();
        scope.reset();
    }

    Sim::EffectType type;
    Sim::Driver driver{host};
    Sim::Project project;
    Sim::Composition& comp = project.addComposition(64, 64);
    Sim::Layer& layer = comp.addSolidLayer("Layer", Sim::Color{});
    Sim::EffectInstance* effect = nullptr;

    std::unique_ptr<Sim::CommandScope> scope;
    std::unique_ptr<AEGP_SuiteHandler> suites;
    std::shared_ptr<Orvane::EffectHandle> handle;
    std::unique_ptr<Common::Transporter> shape;
    Common::StaticParameters sp;
};

}  // namespace TransporterTest
