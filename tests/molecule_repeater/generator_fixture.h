// Molecule Repeaters built on an element stand-in of the simulated host that carries the group at
// 1 (after its input layer), around a recording test generator. Every point parameter starts at
// the layer centre, so the repeater transform and the transition offsets start neutral.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Sprite/SpriteRepeater.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "support/element_fixture.h"
#include "support/test_generator.h"

namespace MoleculeRepeaterTest {

inline constexpr int kPluginId = TestSupport::ElementFixture::kPluginId;
inline constexpr double kCentre = TestSupport::ElementFixture::kCentre;

using namespace Common::SpriteRepeaterGroup;

class GeneratorFixture : public TestSupport::ElementFixture {
protected:
    void SetUp() override {
        applyElement("OrvaneTestMoleculeRepeater",
                     [this](PF_InData* in_data) { return Common::SpriteRepeaterParamsSetup(in_data, base); });
        centrePoints();
    }

    void centrePoints() {
        constexpr int p = Transition::kPosition;
        for (int offset : std::initializer_list<int>{kAnchorPoint, kPosition, kTransition + p, kTransitionX + p, kTransitionY + p,
                           kTransitionZ + p}) {
            set(offset, {kCentre, kCentre});
        }
    }
    void set(int offset, std::vector<double> value) { setParam(base + offset, std::move(value)); }
    void animate(int offset, std::vector<Sim::Keyframe> keys) { animateParam(base + offset, std::move(keys)); }

    // A command of the element at a layer time, with a fresh child and effect handle.
    void startCommand(double time = 1.0) {
        ElementFixture::startCommand(time);
        child = std::make_shared<TestSupport::TestGenerator>(kPluginId, scope->inData(), *suites);
        child->point = point;
    }

    // The stand-alone form around the child.
    Common::SpriteRepeater* standAlone(int* err = nullptr) {
        std::shared_ptr<Common::SpriteGenerator> out;
        const int code = Common::SpriteRepeater::create(kPluginId, scope->inData(), *suites, {kCentre, kCentre},
                                                        handle, child, out);
        if (err) *err = code;
        EXPECT_TRUE(err || code == 0) << code;
        repeater = std::dynamic_pointer_cast<Common::SpriteRepeater>(out);
        return repeater.get();
    }

    // Starts a command at time, builds the repeater and generates once.
    Common::GeneratedSprites generate(double time = 1.0) {
        startCommand(time);
        Common::GeneratedSprites sprites;
        Common::SpriteRepeater* r = standAlone();
        if (r) {
            EXPECT_EQ(r->generate(time, {}, sp, {}, sprites), 0);
        }
        return sprites;
    }

    // Positions of the sprites, relative to the child's own point.
    std::vector<Orvane::Vector3<double>> offsets(const Common::GeneratedSprites& sprites) const {
        std::vector<Orvane::Vector3<double>> result;
        for (const Common::Sprite& s : sprites) result.push_back(s.position - point);
        return result;
    }

    std::vector<double> childTimes() const {
        std::vector<double> times;
        for (const auto& call : child->calls) times.push_back(call.time);
        return times;
    }

    // Layer seconds at which group parameter `offset` was read since the last clearLogs.
    std::vector<double> readTimes(int offset) { return readTimesOf(base + offset); }

    int base = Common::SpriteRepeater::kStandAloneBase;
    Orvane::Vector3<double> point{5.0, 6.0, 7.0};  // where the child puts its sprite, before the parent

    std::shared_ptr<TestSupport::TestGenerator> child;
    std::shared_ptr<Common::SpriteRepeater> repeater;
    Common::StaticParameters sp;

    void endCommand() override {
        repeater.reset();
        child.reset();
        ElementFixture::endCommand();
    }
};

}  // namespace MoleculeRepeaterTest
