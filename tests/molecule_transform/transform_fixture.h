// Molecule Transforms built on an element stand-in of the simulated host that carries the
// effect's parameter list, around a recording test generator. Every point parameter starts at
// the layer centre, so the transforms and the transition offsets start neutral.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Sprite/SpriteTransform.h"
#include "Sprite/SpriteTransformParams.h"
#include "support/element_fixture.h"
#include "support/test_generator.h"

namespace MoleculeTransformTest {

using namespace Common::SpriteTransformParam;

// A test generator that also records its bakes.
class BakingGenerator : public TestSupport::TestGenerator {
public:
    using TestGenerator::TestGenerator;
    int bake(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters&,
             Common::SpriteSeed seed, const Common::BakeStaticParameters&) override {
        bakes.push_back({time, parent, seed});
        return failWith;
    }
    std::vector<Call> bakes;
};

class TransformFixture : public TestSupport::ElementFixture {
protected:
    void SetUp() override {
        applyElement("OrvaneTestMoleculeTransform", Common::SpriteTransformParamsSetup);
        const std::initializer_list<int> points = {
            kAnchorPoint, kPosition, kAnchorPoint + kFirstShift, kPosition + kFirstShift, kAnchorPoint + kLastShift,
            kPosition + kLastShift, kTransitionPosition, kTransitionPosition + kTransition2Shift};
        for (int index : points) {
            set(index, {kCentre, kCentre});
        }
    }

    void set(int index, std::vector<double> value) { setParam(index, std::move(value)); }
    void animate(int index, std::vector<Sim::Keyframe> keys) { animateParam(index, std::move(keys)); }

    // A command of the element at a layer time with a fresh child, and the transform around it.
    // The error of init.
    int build(double time = 1.0) {
        startCommand(time);
        child = std::make_shared<BakingGenerator>(kPluginId, scope->inData(), *suites);
        child->point = point;
        transform = std::make_shared<Common::SpriteTransform>(kPluginId, scope->inData(), *suites,
                                                              Orvane::Vector2<double>(kCentre, kCentre), handle, child);
        return transform->init();
    }

    // Builds the transform at time, forgets the binding reads and generates once.
    Common::GeneratedSprites generate(double time = 1.0, const Orvane::Matrix4<double>& parent = {}) {
        EXPECT_EQ(build(time), 0);
        host.projectServices().clearLogs();
        Common::GeneratedSprites sprites;
        EXPECT_EQ(transform->generate(time, parent, sp, {}, sprites), 0);
        return sprites;
    }

    std::vector<double> childTimes() const {
        std::vector<double> times;
        for (const auto& call : child->calls) times.push_back(call.time);
        return times;
    }

    std::vector<Common::SpriteSeed> seeds() const {
        std::vector<Common::SpriteSeed> result;
        for (const auto& call : child->calls) result.push_back(call.seed);
        return result;
    }

    std::vector<double> readTimes(int index) { return readTimesOf(index); }

    void endCommand() override {
        transform.reset();
        child.reset();
        ElementFixture::endCommand();
    }

    Orvane::Vector3<double> point{5.0, 6.0, 7.0};  // where the child puts its sprite, before the parent
    std::shared_ptr<BakingGenerator> child;
    std::shared_ptr<Common::SpriteTransform> transform;
    Common::StaticParameters sp;
};

}  // namespace MoleculeTransformTest
