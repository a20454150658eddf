// Each effector's loop over the sprites spends the command's shared abort budget on the command's thread between
// chunks of kSpritesPerThreadInChunk sprites per thread, so a long list hears the user's abort however few effectors
// there are: the abort polls one effect call makes over a list of four chunks or more, counted by the simulated host.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <vector>

#include "SpriteEffector/NoiseField.h"
#include "SpriteEffector/SpriteDistortion.h"
#include "SpriteEffector/SpriteEffector.h"
#include "SpriteEffector/SpriteMap.h"
#include "SpriteEffector/SpriteTransitionEffector.h"
#include "sprite_effectors/effector_fixture.h"

namespace {

using namespace EffectorTest;

constexpr int kMaxThreads = 8;
// Sized so that, traced with the chunk count below, one thread gives 4 × 8 = 32 chunk rounds and
// eight threads give 4.
constexpr std::size_t kSprites = 4 * kMaxThreads * Common::kSpritesPerThreadInChunk;

// Selects which effector class effector() builds; Map also needs a map slot set on sp.
enum class Kind { Effector, NoiseField, Transition, Distortion, Map };

struct Setting {
    int index;
    std::vector<double> value;
};

struct AbortCase {
    const char* name;
    Kind kind;
    const char* matchName;
    std::vector<Setting> settings;  // each makes the effector change every sprite
    // Copied into sp.threadCount before the effector is built.
    int threads;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const AbortCase& c, std::ostream* os) { *os << c.name; }

class EffectorAbort : public EffectorFixture, public testing::WithParamInterface<AbortCase> {
protected:
    // Map breaks out of the switch to the code below, which builds the Map and then points map
    // slot 0 at the element's own layer.
    std::unique_ptr<Common::SpriteEffectorBase> effector() {
        switch (GetParam().kind) {
            case Kind::Effector: return build<Common::SpriteEffector>();
            case Kind::NoiseField: return build<Common::NoiseField>();
            case Kind::Transition: return build<Common::SpriteTransitionEffector>();
            case Kind::Distortion: return build<Common::SpriteDistortion>();
            case Kind::Map: break;
        }
        auto map = build<Common::SpriteMap>();
        // The element's own layer (parameter 0) serves as map slot 0.
        EXPECT_EQ(suites->PFInterfaceSuite1()->AEGP_GetEffectLayer(scope->inData()->effect_ref, &sp.layer), A_Err_NONE);
        sp.mapParamBase = 0;
        sp.maps[0] = {true, 0.0, 10.0, 64, 48};
        return map;
    }
};

TEST_P(EffectorAbort, SpendsTheBudgetPerSprite) {
    const AbortCase& c = GetParam();
    element(c.matchName);
    for (const Setting& s : c.settings) setParam(s.index, s.value);
    sp.threadCount = c.threads;
    auto changer = effector();
    std::vector<Common::Sprite> sprites;
    // Sprites fill a 64 × 48 grid row by row. i / 64 % 48 wraps the rows, so positions repeat
    // after 3072 sprites.
    for (std::size_t i = 0; i < kSprites; ++i) sprites.push_back(spriteAt({double(i % 64), double(i / 64 % 48), 0}));
    // Counted from here, so polls made while building the effector are excluded.
    const int before = host.faults().abortPolls();
    ASSERT_EQ(changer->effect(0.0, sp, sprites), 0);
    // One chunk round covers kSpritesPerThreadInChunk sprites on each of the case's threads.
    const std::size_t chunks = kSprites / (Common::kSpritesPerThreadInChunk * std::size_t(c.threads));
    // At least one abort poll per chunk round is required; more are allowed.
    EXPECT_GE(std::size_t(host.faults().abortPolls() - before), chunks);
}

// Builds ten cases: each of the five effectors at one thread and at kMaxThreads, each with its own
// settings.
std::vector<AbortCase> abortCases() {
    std::vector<AbortCase> cases;
    for (const int threads : {1, kMaxThreads}) {
        const bool one = threads == 1;
        {
            using namespace SpriteEffector::Param;
            // The names differ by thread count, so every instance gets a unique test name.
            cases.push_back({one ? "EffectorOneThread" : "EffectorEightThreads", Kind::Effector, kEffectorName,
                             {{kX, {40}}, {kScale, {150}}}, threads});
        }
        {
            using namespace NoiseField::Param;
            cases.push_back({one ? "NoiseFieldOneThread" : "NoiseFieldEightThreads", Kind::NoiseField,
                             kNoiseFieldName, {{kXDirection + 1, {40}}}, threads});
        }
        {
            using namespace SpriteTransitionEffector::Param;
            cases.push_back({one ? "TransitionOneThread" : "TransitionEightThreads", Kind::Transition,
                             kTransitionName, {{kZoneRadius, {600}}, {kX, {40}}}, threads});
        }
        {
            using namespace SpriteDistortion::Param;
            cases.push_back({one ? "DistortionOneThread" : "DistortionEightThreads", Kind::Distortion,
                             kDistortionName, {{kDistortionType, {3}}, {kWaveHeight, {50}}}, threads});
        }
        {
            using namespace SpriteMap::Param;
            // Sets two entries of the Map's X group; effector() supplies the map slot they read
            // from.
            cases.push_back({one ? "MapOneThread" : "MapEightThreads", Kind::Map, kMapName,
                             {{kXGroup + 1, {1}}, {kXGroup + 3, {40}}}, threads});
        }
    }
    return cases;
}

// The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Effectors, EffectorAbort, testing::ValuesIn(abortCases()),
                         [](const testing::TestParamInfo<AbortCase>& info) { return std::string(info.param.name); });

}  // namespace
