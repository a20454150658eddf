// Emitter shapes built on an element stand-in of the simulated host that carries the Molecule
// Emitter's whole parameter list (added by its own parameter setup). The emitter and path
// transforms start neutral (anchors and positions at the layer centre), so a record's matrix
// places the origin at the shape's point plus its scatter offset.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "Sprite/Emitter.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/MoleculeEmitterParams.h"
#include "support/element_fixture.h"

extern "C" PF_Err EntryPointFuncSpriteEmitter(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                              PF_ParamDef* params[], PF_LayerDef* output, void* extra);

namespace EmitterShapesTest {

inline constexpr int kPluginId = TestSupport::ElementFixture::kPluginId;
inline constexpr double kCentre = TestSupport::ElementFixture::kCentre;
inline constexpr int kBase = SpriteEmitter::Param::kBlock;

namespace Offset = Common::EmitterOffset;
namespace Type = Common::EmitterType;
using Vector3 = Orvane::Vector3<double>;
using Records = std::vector<Common::SpriteSeedWithM>;

class EmitterFixture : public TestSupport::ElementFixture {
protected:
    void SetUp() override {
        applyElement("OrvaneTestMoleculeEmitter", EntryPointFuncSpriteEmitter);
        if (HasFatalFailure()) return;
        for (int offset : std::initializer_list<int>{Offset::kAnchorPoint, Offset::kPosition, Offset::kPathAnchorPoint, Offset::kPathPosition}) {
            setBlock(offset, {kCentre, kCentre});
        }
    }

    void set(int index, std::vector<double> value) { setParam(index, std::move(value)); }
    void setBlock(int offset, std::vector<double> value) { set(kBase + offset, std::move(value)); }
    void animateBlock(int offset, std::vector<Sim::Keyframe> keys) { animateParam(kBase + offset, std::move(keys)); }
    void numbered(int type, int nx, int ny, int nz) {
        setBlock(Offset::kType, {double(type)});
        setBlock(Offset::kUseNumber, {1.0});
        setBlock(Offset::kNumberX, {double(nx)});
        setBlock(Offset::kNumberY, {double(ny)});
        setBlock(Offset::kNumberZ, {double(nz)});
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

    // What the fixture built goes before the command.
    void endCommand() override {
        shape.reset();
        ElementFixture::endCommand();
    }

    std::unique_ptr<Common::Emitter> shape;
    Common::StaticParameters sp;
};

}  // namespace EmitterShapesTest
