// A generator element effect of the shipped plug-in file on a 64 x 64 layer of the simulated
// host, and its generator built as the element scan builds it: in a command of the element
// at a layer time, on the layer's first effect, initialised and asked for the sprites of one
// time. Everything the generator holds is released before the command ends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "Common/GeneratedSprites.h"
#include "Common/RenderParameters.h"
#include "Common/Sprite.h"
#include "Sprite/FrameSprites.h"
#include "orvane/effect/effect_handle.h"
#include "sim/command_scope.h"
#include "sim/driver.h"
#include "sim/effect.h"
#include "sim/plugin_file.h"
#include "sim/project.h"
#include "support/sim_support.h"

namespace TestSupport {

struct Generated {
    int initErr = 0;
    int generateErr = 0;
    Common::GeneratedSprites sprites;
    int countErr = 0;
    unsigned long long counted = 0;  // what the generator counted before it generated, when asked to
};

template <typename Generator>
class ElementGeneratorFixture : public HostTest {
protected:
    static constexpr double kCentre = 32.0;

    // Loads the plug-in file and applies the element; every molecule counts as present.
    void applyElement(const char* matchName) {
        std::string error;
        file = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
        ASSERT_TRUE(file) << error;
        Sim::EffectType* type = file->find(matchName);
        ASSERT_NE(type, nullptr);
        ASSERT_EQ(driver.applyEffect(layer, *type, &effect), PF_Err_NONE);
        sp.moleculePresent.fill(true);
    }
    void TearDown() override {
        file.reset();
        HostTest::TearDown();
    }

    void set(int index, std::vector<double> value) { effect->param(index).value.setConstant(std::move(value)); }
    void animate(int index, std::vector<Sim::Keyframe> keys) {
        effect->param(index).value.setKeyframes(std::move(keys));
    }

    // A command at layer time commandTime (t when negative): the generator is built and
    // initialised there, then asked for time t.
    Generated generate(double t, double commandTime = -1.0) { return run(t, commandTime, false); }
    // The same, with the generator asked to count its sprites first.
    Generated countAndGenerate(double t) { return run(t, -1.0, true); }
    // The sprites of time t, expecting no error.
    Common::GeneratedSprites checked(double t) {
        Generated g = generate(t);
        EXPECT_EQ(g.initErr, 0);
        EXPECT_EQ(g.generateErr, 0);
        return std::move(g.sprites);
    }

    Sim::Driver driver{host};
    Sim::Project project;
    Sim::Composition& comp = project.addComposition(64, 64);
    Sim::Layer& layer = comp.addSolidLayer("Layer", Sim::Color{});
    std::unique_ptr<Sim::PluginFile> file;  // unloaded before the host goes
    Sim::EffectInstance* effect = nullptr;
    Common::StaticParameters sp;

private:
    Generated run(double t, double commandTime, bool count) {
        Generated result;
        Sim::CommandSetup setup;
        setup.effect = effect;
        setup.layer = &layer;
        setup.time = commandTime < 0.0 ? t : commandTime;
        setup.timeScale = comp.timeScale();
        Sim::CommandScope scope(host, setup);
        AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
        AEGP_LayerH layerH = nullptr;
        EXPECT_EQ(suites.PFInterfaceSuite1()->AEGP_GetEffectLayer(scope.inData()->effect_ref, &layerH), A_Err_NONE);
        auto handle = std::make_shared<Orvane::EffectHandle>(1, scope.inData(), suites);
        EXPECT_EQ(handle->init(layerH, 0), PF_Err_NONE);
        Generator generator(1, scope.inData(), suites, {kCentre, kCentre}, handle);
        result.initErr = generator.init();
        if (!result.initErr && count) {
            Common::FrameSpriteCount counted;
            result.countErr = generator.countSprites(t, {}, sp, {}, counted);
            result.counted = counted.total();
        }
        if (!result.initErr) result.generateErr = generator.generate(t, {}, sp, {}, result.sprites);
        return result;
    }
};

}  // namespace TestSupport
