/*
 * Checks how Common::SpriteGenerator binds parameters, against a simulated host. A test subclass
 * binds one parameter of each kind through addStream and stops at the first non-zero error. The
 * fixture applies an effect with those parameters, keys the first one, and sets up a command at
 * 0.5 s. The tests show that binding writes each current value, converted, into its field. Only
 * animated streams stay in the list, so that a later update can refresh them. Binding fails when
 * the index or the effect is missing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "OrvaneStream.h"
#include "Sprite/SpriteGenerator.h"
#include "sim/host.h"
#include "support/project_support.h"

namespace {

// The same id is given both to the effect handle and to the generator.
constexpr int kPluginId = 1;

// Parameters of the generator stand-in, after the input layer.
enum Param { kAnimated = 1, kConstant, kPopup, kCheckbox, kPoint, kColor };

// Binds one parameter of each kind the way every generator's init does.
class BindingGenerator : public Common::SpriteGenerator {
public:
    using SpriteGenerator::SpriteGenerator;

    int init() override {
        // The converter runs on every value read: the keyed 50 becomes 0.5, and after update(1.5)
        // the value 150 becomes 1.5.
        int err = addStream<double>(streams, kAnimated, animated, [](double v) { return v * 0.01; });
        if (err == 0) err = addStream<double>(streams, kConstant, constant, {});
        // The popup's value 3, which the fixture sets on the three-item popup, becomes 2 here.
        if (err == 0) err = addStream<int>(streams, kPopup, popup, [](int v) { return v - 1; });
        if (err == 0) err = addStream<bool>(streams, kCheckbox, checkbox, {});
        if (err == 0) err = addStream<Orvane::Vector2<double>>(streams, kPoint, point, {});
        if (err == 0) err = addStream<Orvane::Color<float>>(streams, kColor, color, {});
        // The last binding reads an index that a test can point at a parameter the effect lacks.
        // This makes binding fail after the animated stream has already been kept.
        if (err == 0) err = addStream<float>(streams, missingIndex, spare, {});
        return err;
    }
    int generate(double, const Orvane::Matrix4<double>&, const Common::StaticParameters&, Common::SpriteSeed,
                 Common::GeneratedSprites&) override {
        return 0;
    }

    Common::StreamList streams;
    double animated = 0, constant = 0;
    int popup = 0;
    bool checkbox = false;
    Orvane::Vector2<double> point;
    Orvane::Color<float> color;
    float spare = 0;
    int missingIndex = kConstant;  // a parameter the effect has, unless a test says otherwise
};

class SpriteGeneratorTest : public TestSupport::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        effect = &applyStandIn(layer, "OrvaneTestGenerator",
                               {TestSupport::floatParam("Animated", 0.0), TestSupport::floatParam("Constant", 42.0),
                                TestSupport::popupParam("Popup", "A|B|C", 3), TestSupport::checkboxParam("Check", true),
                                TestSupport::pointParam("Point", 12.5, -4.0),
                                TestSupport::colorParam("Color", 1.0, 0.25, 0.5, 0.75)});
        // Keys of 0 at 0 s and 200 at 2 s make the parameter animated, giving 50 at 0.5 s and 150
        // at 1.5 s.
        effect->param(kAnimated).value.setKeyframes({{0.0, {0.0}}, {2.0, {200.0}}});
        commandFor(*effect, 0.5);
    }
    void TearDown() override {
        // The generator and its effect handle are destroyed first, while the fixture's host still
        // exists.
        generator.reset();
        ProjectTest::TearDown();
    }

    std::unique_ptr<BindingGenerator> makeGenerator(bool withEffect = true) {
        auto handle = std::make_shared<Orvane::EffectHandle>(kPluginId, inData(), suites);
        // The handle is initialised with the effect's layer only when withEffect is set; without
        // this, every binding fails.
        if (withEffect) {
            AEGP_LayerH layerH = nullptr;
            EXPECT_EQ(suites.PFInterfaceSuite1()->AEGP_GetEffectLayer(inData()->effect_ref, &layerH), A_Err_NONE);
            EXPECT_EQ(handle->init(layerH, 0), PF_Err_NONE);
        }
        return std::make_unique<BindingGenerator>(kPluginId, inData(), suites, Orvane::Vector2<double>(50, 40),
                                                  std::move(handle));
    }

    Sim::EffectInstance* effect = nullptr;
    std::unique_ptr<BindingGenerator> generator;
};

TEST_F(SpriteGeneratorTest, ReadsEveryKindAndKeepsOnlyAnimatedStreams) {
    generator = makeGenerator();
    ASSERT_EQ(generator->init(), 0);
    EXPECT_DOUBLE_EQ(generator->animated, 0.5);  // 50 at 0.5 s, converted
    EXPECT_EQ(generator->constant, 42.0);
    EXPECT_EQ(generator->popup, 2);
    EXPECT_TRUE(generator->checkbox);
    EXPECT_EQ(generator->point, Orvane::Vector2<double>(12.5, -4.0));
    EXPECT_EQ(generator->color, Orvane::Color<float>(1.0f, 0.25f, 0.5f, 0.75f));
    // Only the keyed parameter's stream is kept; the constant ones were read once and dropped.
    ASSERT_EQ(generator->streams.size(), 1u);

    ASSERT_EQ(generator->streams.front()->update(1.5), A_Err_NONE);
    EXPECT_DOUBLE_EQ(generator->animated, 1.5);
}

TEST_F(SpriteGeneratorTest, BindingErrorIsReturnedAndDropsTheStream) {
    generator = makeGenerator();
    generator->missingIndex = 99;
    EXPECT_NE(generator->init(), 0);
    EXPECT_EQ(generator->streams.size(), 1u);  // the animated one bound before the failure
}

TEST_F(SpriteGeneratorTest, WithoutAnEffectBindingFails) {
    generator = makeGenerator(false);
    EXPECT_NE(generator->init(), 0);
    // With an uninitialised handle the first binding already fails, so nothing is kept.
    EXPECT_TRUE(generator->streams.empty());
}

TEST_F(SpriteGeneratorTest, BaseInitAndBakeDoNothing) {
    generator = makeGenerator();
    // Calls the base class's init directly, bypassing the override.
    EXPECT_EQ(generator->SpriteGenerator::init(), 0);
    Common::StaticParameters sp;
    EXPECT_EQ(generator->bake(0.0, Orvane::Matrix4<double>(), sp, Common::SpriteSeed(), Common::BakeStaticParameters()),
              0);
}

}  // namespace
