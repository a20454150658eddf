// The element scan builds the emitter for its kind in the sprite modes: its sprites reach the
// effectors of the render, sample by sample.
#include <gtest/gtest.h>

#include "Sprite/EmitterBlock.h"
#include "Sprite/MoleculeEmitterParams.h"
#include "sim/command_scope.h"
#include "sprite_modes/sprite_modes_support.h"

extern "C" PF_Err EntryPointFuncSpriteEmitter(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                              PF_ParamDef* params[], PF_LayerDef* output, void* extra);

namespace {

using namespace SpriteModesTest;
namespace Param = SpriteEmitter::Param;

class EmitterScanTest : public SpriteModesFixture {
protected:
    void SetUp() override {
        SpriteModesFixture::SetUp();
        addElement(layer, kCircle, 1, 1);
        // The emitter's own parameter list on an element of the Emitter kind.
        auto& services = host.projectServices();
        global.installedKeys[kEmitter] = services.installStandIn("OrvaneTestMoleculeEmitter", {});
        emitter = &services.applyStandIn(layer, *services.installed(global.installedKeys[kEmitter]));
        Sim::CommandSetup setup;
        setup.effect = emitter;
        setup.layer = &layer;
        Sim::CommandScope scope(host, setup);
        ASSERT_EQ(EntryPointFuncSpriteEmitter(PF_Cmd_PARAMS_SETUP, scope.inData(), scope.outData(), nullptr, nullptr,
                                              nullptr),
                  PF_Err_NONE);
        emitter->param(Param::kBlock + Common::EmitterOffset::kType).value.setConstant({1.0});  // Point
        emitter->param(Param::kNumber).value.setConstant({10.0});
    }

    Sim::EffectInstance* emitter = nullptr;
};

// 10 per second at 30 frames: births at 0, 0.1, 0.2, 0.3 and 0.4 live at 0.5.
TEST_F(EmitterScanTest, TheSpriteModeEmits) {
    auto app = probeAt<Common::SpriteApp>(Molecules::kModeSprite, 0.5);
    addEffector(*app, "count");
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    ASSERT_EQ(effectorLog->size(), 1u);
    EXPECT_EQ(effectorLog->front().sprites, 5u);
    EXPECT_EQ(app->log->size(), 5u) << "each draws the circle";
}

TEST_F(EmitterScanTest, PreviewBuildsNoEmitter) {
    auto app = probeAt<Common::NormalApp>(Molecules::kModePreview, 0.5);
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    EXPECT_TRUE(app->generators_.empty());
}

}  // namespace
