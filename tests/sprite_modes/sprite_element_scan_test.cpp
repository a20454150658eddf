// The sprite elements of the element scan: leaf generators on the stack in effect order,
// effectors in scan order, kinds without a class skipped, and nothing of them in Preview.
#include <gtest/gtest.h>

#include "sprite_modes/sprite_modes_support.h"
#include "support/test_generator_params.h"

namespace {

using namespace SpriteModesTest;

constexpr int kPoint = 16, kNoiseField = 24;

class SpriteElementScanTest : public SpriteModesFixture {
protected:
    void SetUp() override {
        SpriteModesFixture::SetUp();
        auto& services = host.projectServices();
        global.installedKeys[kPoint] =
            services.installStandIn(Common::getAtomName(kPoint), TestSupport::testGeneratorParams(1, 0, 0, 0));
        global.installedKeys[kNoiseField] =
            services.installStandIn(Common::getAtomName(kNoiseField), MoleculesAppTest::elementParams(1, 0));
        // Each Point element found by the scan becomes a TestGenerator built from the element's
        // context. That is why pointsOf can read back the x that addPoint set.
        Common::setGeneratorStandIn(kPoint, [](const Common::SpriteElementContext& c) {
            return std::make_shared<TestSupport::TestGenerator>(c.pluginId, c.inData, c.suites, c.layerCentre, c.effect);
        });
        // Parameter 2 of the element, read at time 0, becomes the effector's label, so an element
        // added with 7 logs "7". The shared effectorLog is captured so that every effector records
        // into the fixture's log.
        Common::setEffectorStandIn(kNoiseField, [log = effectorLog](const Common::SpriteElementContext& c) {
            double label = 0;
            Orvane::getEffectValue<double>(c.pluginId, c.inData, c.suites, c.effect->get(), 2, {0, 1},
                                           AEGP_LTimeMode_LayerTime, false, &label);
            return std::make_unique<TestSupport::TestEffector>(c.pluginId, c.inData, c.suites,
                                                               std::to_string(int(label)), log, c.effect);
        });
        // Molecule 1 gets a circle to draw. Draws of its sprites then show up in app->log.
        addElement(layer, kCircle, 1, 1);
    }
    void TearDown() override {
        // kEmitter is only set inside KindsWithoutAClassAreSkipped. Clearing it here as well keeps
        // a null maker from outliving that test.
        Common::setGeneratorStandIn(kPoint, {});
        Common::setGeneratorStandIn(kEmitter, {});
        Common::setEffectorStandIn(kNoiseField, {});
        SpriteModesFixture::TearDown();
    }
    // A Point stand-in at x on a layer, drawing a molecule.
    void addPoint(Sim::Layer& on, double x, int moleculeId = 1) {
        Sim::EffectInstance& e = addElement(on, kPoint, moleculeId);
        // Parameter 2 carries x, and parameter 3 holds the other coordinate at zero. pointsOf
        // compares x alone.
        e.param(2).value.setConstant({x});
        e.param(3).value.setConstant({0.0});
    }
    static std::vector<double> pointsOf(const std::vector<std::shared_ptr<Common::SpriteGenerator>>& generators) {
        std::vector<double> xs;
        // The cast expects every generator on the stack to be a TestGenerator, since the kPoint
        // maker is the only one here that builds any.
        for (const auto& g : generators) xs.push_back(static_cast<TestSupport::TestGenerator&>(*g).point.x);
        return xs;
    }
};

// The molecule layer set to 2 makes the scan visit `other` before `layer`, so the point at 20
// comes first. Within each layer, the points keep their effect order of 10 then 30.
TEST_F(SpriteElementScanTest, GeneratorsStackInEffectOrderAcrossLayers) {
    setParam(Molecules::kParamMoleculeLayer1, 2);  // the second layer is scanned first
    addPoint(layer, 10);
    addPoint(other, 20);
    addPoint(layer, 30);
    auto app = probeAt<Common::SpriteApp>(Molecules::kModeSprite);
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    EXPECT_EQ(pointsOf(app->generators_), (std::vector<double>{20, 10, 30}));
    // There are three generators and one sprite each, so three draws of molecule 1's circle.
    EXPECT_EQ(app->log->size(), 3u);
}

TEST_F(SpriteElementScanTest, EffectorsRunInScanOrderAfterTheGenerators) {
    addElement(layer, kNoiseField, 1, 7);
    addPoint(layer, 10);
    addElement(layer, kNoiseField, 1, 8);
    addPoint(layer, 20);
    auto app = probeAt<Common::SpriteZApp>(Molecules::kModeSpriteZ);
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    // The two Noise Field elements run in scan order, label 7 before label 8.
    ASSERT_EQ(effectorLog->size(), 2u);
    EXPECT_EQ((*effectorLog)[0].label, "7");
    EXPECT_EQ((*effectorLog)[1].label, "8");
    // The first effector already sees both sprites, even though the second Point sits after it in
    // the stack. This shows every generator runs before any effector.
    EXPECT_EQ((*effectorLog)[0].sprites, 2u);
}

TEST_F(SpriteElementScanTest, KindsWithoutAClassAreSkipped) {
    // A maker that builds nothing stands for a kind without a class.
    Common::setGeneratorStandIn(kEmitter, [](const Common::SpriteElementContext&) {
        return std::shared_ptr<Common::SpriteGenerator>();
    });
    // The emitter's maker returns a null generator, which the scan drops. Only the point at 10
    // stays.
    addElement(layer, kEmitter, 1);
    addPoint(layer, 10);
    auto app = probeAt<Common::TextureApp>(Molecules::kModeTextureZ);
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    EXPECT_EQ(pointsOf(app->generators_), (std::vector<double>{10}));
}

TEST_F(SpriteElementScanTest, PreviewBuildsNoSpriteElements) {
    addPoint(layer, 10);
    addElement(layer, kNoiseField, 1, 7);
    auto app = probeAt<Common::NormalApp>(Molecules::kModePreview);
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    EXPECT_TRUE(app->generators_.empty());
    EXPECT_TRUE(app->spriteEffectors_.empty());
    // Preview builds neither generators nor effectors, yet the layer's circle is still drawn once.
    EXPECT_EQ(app->log->size(), 1u);
}

TEST_F(SpriteElementScanTest, AGeneratorThatFailsItsSetUpIsKeptAndEndsTheScan) {
    // A Point stand-in without the point parameters cannot bind them.
    auto& services = host.projectServices();
    // The kPoint key is reinstalled with element parameters only, so the Point elements below have
    // no point parameters to bind.
    global.installedKeys[kPoint] = services.installStandIn("OtherPoint", MoleculesAppTest::elementParams(1, 0));
    addElement(layer, kPoint, 1);
    addElement(layer, kPoint, 1);
    auto app = probeAt<Common::SpriteApp>(Molecules::kModeSprite);
    EXPECT_NE(app->execute(), PF_Err_NONE);
    // The first failing generator stays on the stack, the second is never reached, and nothing is
    // drawn.
    EXPECT_EQ(app->generators_.size(), 1u);
    EXPECT_TRUE(app->log->empty());
}

}  // namespace
