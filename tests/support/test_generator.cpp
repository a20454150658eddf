#include "support/test_generator.h"

#include <utility>

#include "Sprite/SeedFolding.h"

namespace TestSupport {

TestGenerator::TestGenerator(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                             Orvane::Vector2<double> layerCentre, std::shared_ptr<Orvane::EffectHandle> effect)
    : Common::SpriteGenerator(pluginId, inData, suites, layerCentre, std::move(effect)) {}

int TestGenerator::generate(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters&,
                            Common::SpriteSeed seed, std::deque<Common::Sprite>& out) {
    calls.push_back({time, parent, seed});
    if (failWith) return failWith;
    Common::Sprite sprite;
    sprite.position = Orvane::transformPoint(parent, point);
    sprite.birthPosition = sprite.position;
    sprite.birthTime = time;
    sprite.localTime = time;
    sprite.moleculeIndex = moleculeIndex;
    Common::foldSeed(seed, sprite);
    out.push_back(sprite);
    return 0;
}

}  // namespace TestSupport
