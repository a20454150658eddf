// Molecule Emitters built on an element stand-in of the simulated host that carries the
// emitter effect's whole parameter list (added by its own parameter setup). Every point
// parameter starts at the layer centre and the source is a Point, so a sprite's position minus
// the centre is its flight. "Auto Orient" is off, every molecule counts as present, and the
// composition runs at 25 frames per second.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "Sprite/EmitterBlock.h"
#include "Sprite/MoleculeEmitterParams.h"
#include "Sprite/SpriteEmitter.h"
#include "support/element_fixture.h"

extern "C" PF_Err EntryPointFuncSpriteEmitter(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                              PF_ParamDef* params[], PF_LayerDef* output, void* extra);

namespace EmitterTest {

inline constexpr int kPluginId = TestSupport::ElementFixture::kPluginId;
inline constexpr double kCentre = TestSupport::ElementFixture::kCentre;
inline constexpr int kBase = SpriteEmitter::Param::kBlock;
inline constexpr double kFrameRate = 25.0;

using namespace SpriteEmitter::Param;
namespace Offset = Common::EmitterOffset;
using Vector3 = Orvane::Vector3<double>;
using Field = Common::MoleculeSlotField;

// Position of a field of slot n (0-based).
inline int slotParam(int n, Field field) { return kSlots.position(n, field); }

class EmitterFixture : public TestSupport::ElementFixture {
protected:
    EmitterFixture() : ElementFixture(A_long(kFrameRate)) {}

    void SetUp() override {
        applyElement("OrvaneTestMoleculeEmitter", EntryPointFuncSpriteEmitter);
        if (HasFatalFailure()) return;
        for (int index : {int(kPosition), int(kMotionPosition), kBase + Offset::kAnchorPoint,
                          kBase + Offset::kPosition, kBase + Offset::kPathAnchorPoint, kBase + Offset::kPathPosition}) {
            set(index, {kCentre, kCentre});
        }
        setBlock(Offset::kType, {double(Common::EmitterType::kPoint)});
        set(kAutoOrient, {0.0});
        sp.moleculePresent.fill(true);
    }

    void set(int index, std::vector<double> value) { setParam(index, std::move(value)); }
    void setBlock(int offset, std::vector<double> value) { set(kBase + offset, std::move(value)); }
    void setSlot(int n, Field field, double value) { set(slotParam(n, field), {value}); }
    void animate(int index, std::vector<Sim::Keyframe> keys) { animateParam(index, std::move(keys)); }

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
    Common::GeneratedSprites generate(double t, int* err = nullptr) {
        SpriteEmitter::SpriteGenerator& g = generator();
        EXPECT_EQ(initErr, 0);
        return run(g, t, err);
    }
    Common::GeneratedSprites run(SpriteEmitter::SpriteGenerator& g, double t, int* err = nullptr) {
        Common::GeneratedSprites sprites;
        const int code = g.generate(t, {}, sp, {}, sprites);
        if (err) *err = code;
        else EXPECT_EQ(code, 0);
        return sprites;
    }

    static std::vector<double> birthTimes(const Common::GeneratedSprites& sprites) {
        std::vector<double> times;
        for (const auto& s : sprites) times.push_back(s.birthTime);
        return times;
    }
    Vector3 offset(const Common::Sprite& s) const { return s.position - Vector3(kCentre, kCentre, 0.0); }

    // What the fixture built goes before the command.
    void endCommand() override {
        made.reset();
        ElementFixture::endCommand();
    }

    std::shared_ptr<SpriteEmitter::SpriteGenerator> made;
    int initErr = 0;
    Common::StaticParameters sp;
};

}  // namespace EmitterTest
