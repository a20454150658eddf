// A leaf generator for tests of the sprite modes and of wrapping generators: per call it
// appends one neutral sprite at a point the test chooses, taken through the parent matrix,
// born and drawn at the time it is called with, with the seed folded in. It records the
// times and parent matrices it was called with.
#pragma once

#include <deque>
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

    int generate(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters& sp,
                 Common::SpriteSeed seed, std::deque<Common::Sprite>& out) override;

    Orvane::Vector3<double> point;  // layer pixels, before the parent matrix
    int moleculeIndex = 0;
    int failWith = 0;  // returned by generate instead of a sprite when not 0
    std::vector<Call> calls;
};

}  // namespace TestSupport
