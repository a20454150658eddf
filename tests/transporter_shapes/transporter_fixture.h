// An element stand-in that carries two transporter blocks as the Molecule Transporter does (an
// emitter block, then a collector block, then the guide style group), and a fixture that builds
// the blocks' shapes inside commands of that element on a 64 x 64 layer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "OrvaneGui.h"
#include "Sprite/TransporterParams.h"
#include "Sprite/TransporterShapes.h"
#include "support/element_fixture.h"

namespace TransporterTest {

inline constexpr int kPluginId = TestSupport::ElementFixture::kPluginId;
inline constexpr int kEmitter = 1;  // after the input layer
inline constexpr int kCollector = kEmitter + Common::TransporterBlock::kCount;
inline constexpr int kGuide = kCollector + Common::TransporterBlock::kCount;
inline constexpr int kParamCount = kGuide + Common::kGuiParamCount;
inline constexpr double kCentre = TestSupport::ElementFixture::kCentre;
// Where the blocks' guides are centred.
inline const Orvane::Vector3<double> kEmitterCentre{16.0, 32.0, 0.0};
inline const Orvane::Vector3<double> kCollectorCentre{48.0, 32.0, 0.0};

namespace Block = Common::TransporterBlock;
namespace Type = Common::TransporterType;
using Vector3 = Orvane::Vector3<double>;

// The parameters of the effect the fixture stands in for.
inline PF_Err addBlocks(PF_InData* in) {
    PF_Err err = Common::TransporterParamsSetup(in, kEmitter, "Emitter");
    if (!err) err = Common::TransporterParamsSetup(in, kCollector, "Collector");
    return err ? err : Common::GuiParamsSetup(in, kGuide);
}

class TransporterFixture : public TestSupport::ElementFixture {
protected:
    void SetUp() override {
        applyElement("TestTransporterBlocks", addBlocks);
        for (int base : {kEmitter, kCollector}) {
            for (int offset : {Block::kPathAnchorPoint, Block::kPathPosition}) set(base + offset, {kCentre, kCentre});
        }
    }

    void set(int index, std::vector<double> value) { setParam(index, std::move(value)); }
    // A parameter of the emitter block.
    void setBlock(int offset, std::vector<double> value) { set(kEmitter + offset, std::move(value)); }

    // The shape of a block in a new command, created and brought to time t.
    Common::Transporter& transporter(int base = kEmitter, double t = 0.0) {
        startCommand(0.0);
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
    void endCommand() override {
        for (auto& path : sp.paths) path.reset();
        for (auto& text : sp.textLayers) text.reset();
        shape.reset();
        ElementFixture::endCommand();
    }

    std::unique_ptr<Common::Transporter> shape;
    Common::StaticParameters sp;
};

}  // namespace TransporterTest
