// Molecule Transporter generators built on an element stand-in of the simulated host that
// carries the effect's whole parameter list (added by its own parameter setup), in a 64 x 64
// layer at 30 frames a second. The emitter sits at (16, 32), the collector at (48, 32); both
// shapes are Points, so a sprite's trip runs along y = 32. Motion starts neutral (its position
// constant) and every molecule counts as present.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "Sprite/MoleculeTransporterParams.h"
#include "Sprite/SpriteTransporter.h"
#include "Sprite/TransporterParams.h"
#include "sim/command_scope.h"
#include "sim/project.h"
#include "sim/project_services.h"
#include "support/sim_support.h"

extern "C" PF_Err EntryPointFuncSpriteTransporter(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                  PF_ParamDef* params[], PF_LayerDef* output, void* extra);

namespace TransporterGeneratorTest {

inline constexpr int kPluginId = 1;
inline constexpr double kCentre = 32.0;
inline constexpr double kFrame = 1.0 / 30;

using namespace SpriteTransporter::Param;
namespace Block = Common::TransporterBlock;
namespace Type = Common::TransporterType;
using Field = Common::MoleculeSlotField;
using Vector3 = Orvane::Vector3<double>;
using Sprites = std::deque<Common::Sprite>;

inline const Vector3 kEmitterAt{16.0, 32.0, 0.0};
inline const Vector3 kCollectorAt{48.0, 32.0, 0.0};

inline int slotParam(int slot, Field field) { return kSlots.position(slot, field); }

class TransporterFixture : public TestSupport::HostTest {
protected:
    void SetUp() override {
        Sim::ProjectServices& services = host.projectServices();
        const AEGP_InstalledEffectKey key = services.installStandIn("OrvaneTestMoleculeTransporter", {});
        element = &services.applyStandIn(layer, *services.installed(key));
        {
            Sim::CommandScope setup(host, setupAt(0.0));
            ASSERT_EQ(EntryPointFuncSpriteTransporter(PF_Cmd_PARAMS_SETUP, setup.inData(), setup.outData(), nullptr,
                                                      nullptr, nullptr),
                      PF_Err_NONE);
        }
        set(kEmitterPosition, {kEmitterAt.x, kEmitterAt.y});
        set(kCollectorPosition, {kCollectorAt.x, kCollectorAt.y});
        set(kMotionPosition, {kCentre, kCentre});
        for (int base : {kEmitterBase, kCollectorBase}) {
            set(base + Block::kType, {double(Type::kPoint)});
            set(base + Block::kPathAnchorPoint, {kCentre, kCentre});
            set(base + Block::kPathPosition, {kCentre, kCentre});
        }
        sp.moleculePresent.fill(true);
    }

    void TearDown() override {
        endCommand();
        HostTest::TearDown();
    }

    void set(int index, std::vector<double> value) { element->param(index).value.setConstant(std::move(value)); }
    void animate(int index, std::vector<Sim::Keyframe> keys) {
        element->param(index).value.setKeyframes(std::move(keys));
    }
    // The slots in use, each with the life given, in the mode given.
    void slots(int count, int mode, double life = 1.0) {
        set(kMoleculeNumber, {double(count)});
        set(kMoleculeMode, {double(mode)});
        for (int n = 0; n < count; ++n) set(slotParam(n, Field::kLife), {life});
    }

    // A command of the element at a layer time, with a fresh effect handle.
    void startCommand(double time = 0.0, A_long timeStep = 1, A_u_long timeScale = 30) {
        endCommand();
        Sim::CommandSetup setup = setupAt(time);
        setup.timeStep = timeStep;
        setup.timeScale = timeScale;
        scope = std::make_unique<Sim::CommandScope>(host, setup);
        suites = std::make_unique<AEGP_SuiteHandler>(scope->inData()->pica_basicP);
        AEGP_LayerH layerH = nullptr;
        ASSERT_EQ(suites->PFInterfaceSuite1()->AEGP_GetEffectLayer(scope->inData()->effect_ref, &layerH), A_Err_NONE);
        handle = std::make_shared<Orvane::EffectHandle>(kPluginId, scope->inData(), *suites);
        ASSERT_EQ(handle->init(layerH, 0), PF_Err_NONE);
    }

    // Starts a command and builds the generator; its init result goes to initErr.
    SpriteTransporter::SpriteGenerator& generator(A_long timeStep = 1, A_u_long timeScale = 30) {
        startCommand(0.0, timeStep, timeScale);
        made = std::make_shared<SpriteTransporter::SpriteGenerator>(kPluginId, scope->inData(), *suites,
                                                                     Orvane::Vector2<double>(kCentre, kCentre), handle);
        initErr = made->init();
        return *made;
    }

    // The sprites of a fresh generator at t, in birth order.
    Sprites generate(double t, int* err = nullptr, Common::SpriteSeed seed = {}) {
        SpriteTransporter::SpriteGenerator& g = generator();
        EXPECT_EQ(initErr, 0);
        return generateWith(g, t, err, seed);
    }
    Sprites generateWith(SpriteTransporter::SpriteGenerator& g, double t, int* err = nullptr,
                         Common::SpriteSeed seed = {}) {
        Sprites sprites;
        const int code = g.generate(t, {}, sp, seed, sprites);
        if (err) *err = code;
        else EXPECT_EQ(code, 0);
        std::stable_sort(sprites.begin(), sprites.end(),
                         [](const Common::Sprite& a, const Common::Sprite& b) { return a.birthTime < b.birthTime; });
        return sprites;
    }

    Sim::Project project;
    Sim::Composition& comp = project.addComposition(64, 64);
    Sim::Layer& layer = comp.addSolidLayer("Layer", Sim::Color{});
    Sim::EffectInstance* element = nullptr;

    std::unique_ptr<Sim::CommandScope> scope;
    std::unique_ptr<AEGP_SuiteHandler> suites;
    std::shared_ptr<Orvane::EffectHandle> handle;
    std::shared_ptr<SpriteTransporter::SpriteGenerator> made;
    int initErr = 0;
    Common::StaticParameters sp;

    void endCommand() {
        made.reset();
        handle.reset();
        suites.reset();
        scope.reset();
    }

private:
    Sim::CommandSetup setupAt(double time) {
        Sim::CommandSetup setup;
        setup.effect = element;
        setup.layer = &layer;
        setup.time = time;
        setup.timeScale = layer.composition().timeScale();
        return setup;
    }
};

}  // namespace TransporterGeneratorTest
