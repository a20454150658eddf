/*
 * Binds the test generator's members to an element effect's parameters, generates a grid of
 * sprites, and bakes each sprite it generates to a null layer. init registers streams for
 * parameters 1 to 8; generate records the call and then appends sprites; bake calls generate, then
 * creates, names, keys and disposes one layer for each sprite.
 */
#include "support/test_generator.h"

#include <string>
#include <utility>

#include "Common/SeedFolding.h"
#include "OrvaneNullLayer.h"
#include "orvane/utility/first_error.h"

namespace TestSupport {

TestGenerator::TestGenerator(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                             Orvane::Vector2<double> layerCentre, std::shared_ptr<Orvane::EffectHandle> effect)
    : Common::SpriteGenerator(pluginId, inData, suites, layerCentre, std::move(effect)) {}

int TestGenerator::init() {
    // Without an effect, nothing is bound and the result is 0.
    if (!effectHandle) return 0;
    // The Molecule ID is turned into an index as id - 1, so ID 1 gives index 0; each later step
    // runs only while err is 0.
    int err = addStream<int>(streams_, 1, moleculeIndex, [](int id) { return id - 1; });
    if (!err) err = addStream<double>(streams_, 2, pointX_, {});
    if (!err) err = addStream<double>(streams_, 3, pointY_, {});
    if (!err) err = addStream<double>(streams_, 4, pointZ_, {});
    if (!err) err = addStream<int>(streams_, 5, columns, {});
    if (!err) err = addStream<int>(streams_, 6, rows, {});
    if (!err) err = addStream<double>(streams_, 7, stepX_, {});
    if (!err) err = addStream<double>(streams_, 8, stepY_, {});
    // point and step are assigned here from the bound private values.
    point = {pointX_, pointY_, pointZ_};
    step = {stepX_, stepY_};
    return err;
}

int TestGenerator::generate(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters&,
                            Common::SpriteSeed seed, Common::GeneratedSprites& out) {
    calls.push_back({time, parent, seed});
    // A failing call is recorded but appends no sprites.
    if (failWith) return failWith;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            Common::Sprite sprite;
            // For example, point (5, 5, 0), step (10, 0) and a 2 x 1 grid give (5, 5, 0) and (15,
            // 5, 0) before the parent transform.
            const Orvane::Vector3<double> at(point.x + i * step.x, point.y + j * step.y, point.z);
            sprite.position = Orvane::transformPoint(parent, at);
            sprite.birthPosition = sprite.position;
            sprite.birthTime = time;
            sprite.localTime = time;
            sprite.moleculeIndex = moleculeIndex;
            Common::foldSeed(seed, sprite);
            out.push_back(sprite);
        }
    }
    return 0;
}

int TestGenerator::bake(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters& sp,
                        Common::SpriteSeed seed, const Common::BakeStaticParameters& bp) {
    Common::GeneratedSprites sprites;
    // generate's error is checked at the top of the loop, so a failure bakes nothing, though the
    // call is still recorded.
    int err = generate(time, parent, sp, seed, sprites);
    // Layers start and are keyed at the bake time plus the bake's time offset.
    const double layerTime = time + bp.timeOffset;
    for (const Common::Sprite& sprite : sprites) {
        if (err) break;
        std::unique_ptr<Common::NullLayer> target;
        err = Common::NullLayer::create(pluginId, inData, suites, sp.comp, sp.layer, bp.mode, target);
        // The counter rises on each attempt, even when create failed, so numbers start at 1 and
        // are not reused.
        const std::string number = " " + std::to_string(++bakedLayers);
        // The ASCII digits are widened one char at a time into the UTF-16 name.
        if (!err) err = target->init(bp.prefix + std::u16string(number.begin(), number.end()), layerTime, kBakedDuration);
        Common::NullLayer::KeyValue key;
        key.position = sprite.position;
        key.scale = sprite.scale.x;
        key.rotation = sprite.rotation;
        key.opacity = sprite.opacity;
        key.color = sprite.color;
        key.hls = sprite.hls;
        if (!err) err = target->key(layerTime, key);
        // Dispose runs whenever the layer exists, even after a failed init or key, and its error
        // is combined through firstError.
        if (target) err = Orvane::firstError(err, target->dispose());
    }
    return err;
}

}  // namespace TestSupport
