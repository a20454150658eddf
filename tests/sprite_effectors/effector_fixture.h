// Sprite effectors on their real element effects: the shipped plug-in file applies the
// element to a layer of the simulated host (so its parameter list is the one it declares),
// and a command on that instance builds the effector object of the test binary on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "SpriteEffector/SpriteEffectorBase.h"
#include "atom_effects/atom_effect_fixture.h"
#include "sim/command_scope.h"
#include "sim/faults.h"

namespace EffectorTest {

inline constexpr const char* kEffectorName = "OrvaneMoleculeEffector";
inline constexpr const char* kNoiseFieldName = "OrvaneNoiseField";
inline constexpr const char* kTransitionName = "OrvaneMoleculeTransEffector";
inline constexpr const char* kDistortionName = "OrvaneMoleculeDistortion";
inline constexpr const char* kMapName = "OrvaneMoleculeMap";

inline Common::Sprite spriteAt(Orvane::Vector3<double> position, int moleculeIndex = 0) {
    Common::Sprite s;
    s.position = s.birthPosition = position;
    s.moleculeIndex = moleculeIndex;
    return s;
}

class EffectorFixture : public AtomEffectTest::AtomEffectTest {
protected:
    void TearDown() override {
        endCommand();
        AtomEffectTest::TearDown();
    }

    // Applied once, to the target layer.
    Sim::EffectInstance& element(const char* matchName) {
        if (!instance) {
            EXPECT_EQ(driver.applyEffect(*target, type(matchName), &instance), PF_Err_NONE) << matchName;
        }
        return *instance;
    }
    void setParam(int index, std::vector<double> value) { set(*instance, index, std::move(value)); }
    void animate(int index, std::vector<Sim::Keyframe> keys) {
        instance->param(index).value.setKeyframes(std::move(keys));
    }

    // A command on the element at a layer time and the effector built and initialised on it.
    template <typename Effector>
    std::unique_ptr<Effector> build(double time = 0.0, int* initError = nullptr) {
        endCommand();
        Sim::CommandSetup setup;
        setup.effect = instance;
        setup.layer = target;
        setup.time = time;
        setup.timeScale = target->composition().timeScale();
        scope = std::make_unique<Sim::CommandScope>(host, setup);
        suites = std::make_unique<AEGP_SuiteHandler>(scope->inData()->pica_basicP);
        auto handle = std::make_shared<Orvane::EffectHandle>(1, scope->inData(), *suites);
        EXPECT_EQ(handle->init(), PF_Err_NONE);
        auto effector = std::make_unique<Effector>(1, scope->inData(), *suites, handle);
        const int err = effector->init();
        if (initError) {
            *initError = err;
        } else {
            EXPECT_EQ(err, 0);
        }
        return effector;
    }

    void endCommand() {
        suites.reset();
        scope.reset();
    }

    int iterateCalls() { return host.faults().callCount(Sim::Call::IterateGeneric); }

    Sim::Layer* target = &layer;
    Sim::EffectInstance* instance = nullptr;
    std::unique_ptr<Sim::CommandScope> scope;
    std::unique_ptr<AEGP_SuiteHandler> suites;
    Common::StaticParameters sp = [] {
        Common::StaticParameters p;
        p.threadCount = 1;
        return p;
    }();
};

}  // namespace EffectorTest
