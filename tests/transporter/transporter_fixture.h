// Molecule Transporter generators built on an element stand-in of the simulated host that
// carries the effect's whole parameter list (added by its own parameter setup), in a 64 x 64
// layer at 30 frames a second. The emitter sits at (16, 32), the collector at (48, 32); both
// shapes are Points, so a sprite's trip runs along y = 32. Motion starts neutral (its position
// constant) and every molecule counts as present.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Sprite/MoleculeTransporterParams.h"
#include "Sprite/SpriteTransporter.h"
#include "Sprite/TransporterParams.h"
#include "support/element_fixture.h"

extern "C" PF_Err EntryPointFuncSpriteTransporter(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                  PF_ParamDef* params[], PF_LayerDef* output, void* extra);

namespace TransporterGeneratorTest {

inline constexpr double kCentre = TestSupport::ElementFixture::kCentre;
inline constexpr double kFrame = 1.0 / 30;

using namespace SpriteTransporter::Param;
namespace Block = Common::TransporterBlock;
namespace Type = Common::TransporterType;
using Field = Common::MoleculeSlotField;
using Vector3 = Orvane::Vector3<double>;
using Sprites = std::vector<Common::Sprite>;

inline const Vector3 kEmitterAt{16.0, 32.0, 0.0};
inline const Vector3 kCollectorAt{48.0, 32.0, 0.0};

inline int slotParam(int slot, Field field) { return kSlots.position(slot, field); }

class TransporterFixture : public TestSupport::ElementFixture {
protected:
    void SetUp() override {
        applyElement("OrvaneTestMoleculeTransporter", [](PF_InData* in) {
            PF_OutData out{};
            return EntryPointFuncSpriteTransporter(PF_Cmd_PARAMS_SETUP, in, &out, nullptr, nullptr, nullptr);
        });
        setParam(kEmitterPosition, {kEmitterAt.x, kEmitterAt.y});
        setParam(kCollectorPosition, {kCollectorAt.x, kCollectorAt.y});
        setParam(kMotionPosition, {kCentre, kCentre});
        for (int base : {kEmitterBase, kCollectorBase}) {
            setParam(base + Block::kType, {double(Type::kPoint)});
            setParam(base + Block::kPathAnchorPoint, {kCentre, kCentre});
            setParam(base + Block::kPathPosition, {kCentre, kCentre});
        }
        sp.moleculePresent.fill(true);
    }

    // The slots in use, each with the life given, in the mode given.
    void slots(int count, int mode, double life = 1.0) {
        setParam(kMoleculeNumber, {double(count)});
        setParam(kMoleculeMode, {double(mode)});
        for (int n = 0; n < count; ++n) setParam(slotParam(n, Field::kLife), {life});
    }

    // Starts a command and builds the generator (its init result goes to initErr); the
    // generator then sees the frame duration timeStep / timeScale.
    SpriteTransporter::SpriteGenerator& generator(A_long timeStep = 1, A_u_long timeScale = 30) {
        startCommand(0.0);
        made = std::make_shared<SpriteTransporter::SpriteGenerator>(kPluginId, scope->inData(), *suites,
                                                                     Orvane::Vector2<double>(kCentre, kCentre), handle);
        initErr = made->init();
        scope->inData()->time_step = timeStep;
        scope->inData()->time_scale = timeScale;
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
        Common::GeneratedSprites generated;
        const int code = g.generate(t, {}, sp, seed, generated);
        if (err) *err = code;
        else EXPECT_EQ(code, 0);
        Sprites sprites(generated.begin(), generated.end());
        std::stable_sort(sprites.begin(), sprites.end(),
                         [](const Common::Sprite& a, const Common::Sprite& b) { return a.birthTime < b.birthTime; });
        return sprites;
    }

    void endCommand() override {
        made.reset();
        ElementFixture::endCommand();
    }

    std::shared_ptr<SpriteTransporter::SpriteGenerator> made;
    int initErr = 0;
    Common::StaticParameters sp;
};

}  // namespace TransporterGeneratorTest
