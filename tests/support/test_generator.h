// A leaf generator for tests of the sprite modes and of wrapping generators: per call it
// appends one neutral sprite (or a grid of them) at a point the test chooses, taken through
// the parent matrix, born and drawn at the time it is called with, with the seed folded in.
// It records the times and parent matrices it was called with. Its bake makes one
// bake-target layer per sprite it would generate, keyed once at the bake time.
//
// Built on an element effect (a stand-in installed under a generator kind's match name), it
// reads the molecule and the point from that effect's parameters (test_generator_params.h).
#pragma once

#include <memory>
#include <vector>

#include "Sprite/SpriteGenerator.h"

namespace TestSupport {

class TestGenerator : public Common::SpriteGenerator {
public:
    struct Call {
        double time;
        Orvane::Matrix4<double> parent;
        Common::SpriteSeed seed;
    };

    TestGenerator(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                  Orvane::Vector2<double> layerCentre = {}, std::shared_ptr<Orvane::EffectHandle> effect = nullptr);

    // Without an effect nothing is bound and the members stay as the test set them.
    int init() override;
    int generate(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters& sp,
                 Common::SpriteSeed seed, Common::GeneratedSprites& out) override;
    // Each layer is named by the prefix, a blank and its number among the layers this
    // generator baked (from 1), starts at the bake time and lasts kBakedDuration.
    int bake(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters& sp,
             Common::SpriteSeed seed, const Common::BakeStaticParameters& bp) override;

    static constexpr double kBakedDuration = 2.0;  // seconds

    Orvane::Vector3<double> point;  // layer pixels, before the parent matrix
    int moleculeIndex = 0;
    int failWith = 0;  // returned by generate instead of a sprite when not 0
    // A grid of columns x rows sprites per call, at point + (i step.x, j step.y, 0), row by row.
    int columns = 1;
    int rows = 1;
    Orvane::Vector2<double> step;
    std::vector<Call> calls;
    int bakedLayers = 0;

private:
    double pointX_ = 0.0, pointY_ = 0.0, pointZ_ = 0.0;
    double stepX_ = 0.0, stepY_ = 0.0;
    Common::StreamList streams_;
};

}  // namespace TestSupport
