// Molecule Exploders built on an element stand-in of the simulated host that carries the
// exploder effect's whole parameter list (added by its own parameter setup). Every point
// parameter starts at the layer centre, so the transforms and transition offsets start
// neutral and a sprite's position minus the centre is its placement plus its flight. Every
// molecule counts as present.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Sprite/ExploderParams.h"
#include "Sprite/ExploderShapes.h"
#include "Sprite/MoleculeExploderParams.h"
#include "Sprite/SpriteExploder.h"
#include "support/element_fixture.h"

extern "C" PF_Err EntryPointFuncSpriteExploder(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                               PF_ParamDef* params[], PF_LayerDef* output, void* extra);

namespace ExploderTest {

inline constexpr int kPluginId = TestSupport::ElementFixture::kPluginId;
inline constexpr double kCentre = TestSupport::ElementFixture::kCentre;
inline constexpr int kBase = SpriteExploder::Param::kBlock;

using namespace SpriteExploder::Param;
namespace Block = Common::ExploderBlock;
using Vector3 = Orvane::Vector3<double>;

class ExploderFixture : public TestSupport::ElementFixture {
protected:
    void SetUp() override {
        applyElement("OrvaneTestMoleculeExploder", EntryPointFuncSpriteExploder);
        if (HasFatalFailure()) return;
        for (int index : std::initializer_list<int>{kPosition, kMotionPosition, kBase + Block::kAnchorPoint, kBase + Block::kPosition,
                          kBase + Block::kTransition + 3, kBase + Block::kTransition2 + 3,
                          kBase + Block::kPathAnchorPoint, kBase + Block::kPathPosition}) {
            set(index, {kCentre, kCentre});
        }
        sp.moleculePresent.fill(true);
    }

    void set(int index, std::vector<double> value) { setParam(index, std::move(value)); }
    void setBlock(int offset, std::vector<double> value) { set(kBase + offset, std::move(value)); }
    void animate(int index, std::vector<Sim::Keyframe> keys) { animateParam(index, std::move(keys)); }
    // "Explode" keyframes at the layer times.
    void explodeAt(std::vector<double> times) {
        std::vector<Sim::Keyframe> keys;
        for (double t : times) keys.push_back({t, {1.0}, Sim::Interpolation::Hold});
        animate(kExplode, std::move(keys));
    }

    // Starts a command and builds the generator; its init result goes to initErr.
    SpriteExploder::SpriteGenerator& generator(double commandTime = 0.0) {
        startCommand(commandTime);
        made = std::make_shared<SpriteExploder::SpriteGenerator>(kPluginId, scope->inData(), *suites,
                                                                  Orvane::Vector2<double>(kCentre, kCentre), handle);
        initErr = made->init();
        return *made;
    }

    Common::GeneratedSprites generate(double t, int* err = nullptr) {
        SpriteExploder::SpriteGenerator& g = generator();
        EXPECT_EQ(initErr, 0);
        Common::GeneratedSprites sprites;
        const int code = g.generate(t, {}, sp, {}, sprites);
        if (err) *err = code;
        else EXPECT_EQ(code, 0);
        return sprites;
    }

    // The shape of the block at the command's time, initialised.
    Common::Exploder& exploder() {
        startCommand();
        EXPECT_EQ(Common::Exploder::create(kPluginId, scope->inData(), *suites, {kCentre, kCentre}, handle, kBase,
                                           shape),
                  0);
        return *shape;
    }

    // Where the shape puts n sprites (the exploder's own transform is neutral).
    std::vector<Vector3> placements(int n, int seed = 0) {
        Common::Exploder& e = exploder();
        std::vector<Common::SpriteSeedWithM> out(static_cast<std::size_t>(n));
        EXPECT_EQ(e.generate(0.0, n, seed, {}, sp, {}, out), 0);
        std::vector<Vector3> points;
        for (const auto& o : out) points.push_back(Orvane::transformPoint(o.matrix, Vector3()));
        return points;
    }

    Vector3 offset(const Common::Sprite& s) const { return s.position - Vector3(kCentre, kCentre, 0.0); }

    // What the fixture built goes before the command.
    void endCommand() override {
        made.reset();
        shape.reset();
        ElementFixture::endCommand();
    }

    std::shared_ptr<SpriteExploder::SpriteGenerator> made;
    std::unique_ptr<Common::Exploder> shape;
    int initErr = 0;
    Common::StaticParameters sp;
};

}  // namespace ExploderTest
