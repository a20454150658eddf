// Effectors end to end: the plug-in file with a test generator standing in for the Point
// element draws one red circle of radius 10 at (120, 40); an Effector and a Map element of the
// same file move it before it is drawn, in every sprite mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Atom/CircleAtomParams.h"
#include "Common/MoleculesParams.h"
#include "SpriteEffector/SpriteEffector.h"
#include "SpriteEffector/SpriteMap.h"
#include "sim/driver.h"
#include "sim/effect.h"
#include "sim/plugin_file.h"
#include "sprite_effectors/effector_fixture.h"
#include "support/sim_support.h"
#include "support/test_generator_params.h"

namespace {

namespace Circle = CircleAtom::Param;

// A map as large as the layer: red left of x = 160, blue from there on.
std::shared_ptr<Sim::World> redLeftOf160() {
    // The map matches the comp's 200 × 100 at 8 bits. PF_Pixel8 holds alpha, red, green, blue, so
    // x < 160 is opaque red and the rest is opaque blue.
    auto world = std::make_shared<Sim::World>(200, 100, Sim::BitDepth::Eight);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            world->at<PF_Pixel8>(x, y) = x < 160 ? PF_Pixel8{255, 255, 0, 0} : PF_Pixel8{255, 0, 0, 255};
        }
    }
    return world;
}

// The test parameter is the Molecules sprite mode.
class EffectorRenderTest : public TestSupport::HostTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        auto& services = host.projectServices();
        const AEGP_InstalledEffectKey point =
            services.installStandIn("OrvaneMoleculePoint", TestSupport::testGeneratorParams(1, 120, 40, 0));
        std::string error;
        file = Sim::PluginFile::load(host, ORVANE_STAND_IN_PLUGIN, &error);
        ASSERT_NE(file, nullptr) << error;
        Sim::EffectInstance* atom = apply("OrvaneCircleAtom");
        atom->param(Circle::kMoleculeId).value.setConstant({1});
        atom->param(Circle::kPosition).value.setConstant({100, 50});
        atom->param(Circle::kSize).value.setConstant({20});
        atom->param(Circle::kFillColor).value.setConstant({1, 1, 0, 0});
        services.applyStandIn(layer, *services.installed(point)).active = false;
    }
    // The plug-in file is released before the host's own teardown.
    void TearDown() override {
        file.reset();
        HostTest::TearDown();
    }
    // Each call adds one instance on the solid layer, so the order of apply calls is the order of
    // the effect stack.
    Sim::EffectInstance* apply(const char* matchName) {
        const Sim::EffectType* type = file->find(matchName);
        EXPECT_NE(type, nullptr) << matchName;
        Sim::EffectInstance* instance = nullptr;
        EXPECT_EQ(driver.applyEffect(layer, *type, &instance), PF_Err_NONE);
        return instance;
    }
    // The Molecules effect last, so it scans everything above it; the red coverage of a pixel.
    std::shared_ptr<Sim::World> render() {
        Sim::EffectInstance* molecules = apply("OrvaneMolecules");
        molecules->param(Molecules::kParamActiveOnly).value.setConstant({0});
        molecules->param(Molecules::kParamMode).value.setConstant({double(GetParam())});
        molecules->param(Molecules::kParamMap1).value.setConstant({2});  // the map layer
        // Renders the solid layer at time 0 in 8 bits; any error fails the test with the driver's
        // message.
        const Sim::RenderResult result = driver.render(layer, 0.0, Sim::BitDepth::Eight);
        EXPECT_EQ(result.err, PF_Err_NONE) << result.message;
        return result.output;
    }
    // -1 stands for a render with no output, which fails every alpha check.
    static int alphaAt(const std::shared_ptr<Sim::World>& out, int x, int y) {
        return out ? out->at<PF_Pixel8>(x, y).alpha : -1;
    }

    // The members depend on each other in declaration order: the comp on the project, both layers
    // on the comp, the driver on the host.
    Sim::Project project;
    Sim::Composition& comp = project.addComposition(200, 100);
    Sim::Layer& layer = comp.addSolidLayer("Solid", Sim::Color{1.0, 0.0, 0.0, 1.0});
    // The second layer, which kParamMap1 = 2 selects as the map.
    Sim::Layer& mapLayer = comp.addImageLayer("Map", redLeftOf160());
    Sim::Driver driver{host};
    std::unique_ptr<Sim::PluginFile> file;
};

// X = 30 moves the circle centre from x = 120 to 150: it is opaque there and transparent at its
// old centre.
TEST_P(EffectorRenderTest, TheEffectorMovesTheCircle) {
    using namespace SpriteEffector::Param;
    apply(EffectorTest::kEffectorName)->param(kX).value.setConstant({30});
    const auto out = render();
    EXPECT_EQ(alphaAt(out, 150, 40), 255);
    EXPECT_EQ(alphaAt(out, 120, 40), 0);
}

TEST_P(EffectorRenderTest, TheMapMovesTheCircleByTheRedItStandsOn) {
    using namespace SpriteMap::Param;
    Sim::EffectInstance* map = apply(EffectorTest::kMapName);
    map->param(kXGroup + 1).value.setConstant({1});
    map->param(kXGroup + 2).value.setConstant({2});  // Red
    map->param(kXGroup + 3).value.setConstant({40});  // (1 - 0.5) x 40 = 20 on red
    // The circle at x = 120 stands on red (left of 160), so it moves 20 to x = 140.
    const auto out = render();
    EXPECT_EQ(alphaAt(out, 140, 40), 255);
    EXPECT_EQ(alphaAt(out, 120, 40), 0);
}

// Every render test runs in the three sprite modes, named by the lambda.
INSTANTIATE_TEST_SUITE_P(Modes, EffectorRenderTest,
                         ::testing::Values(Molecules::kModeSprite, Molecules::kModeSpriteZ, Molecules::kModeTextureZ),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == Molecules::kModeSprite    ? "Sprite"
                                                : info.param == Molecules::kModeSpriteZ ? "SpriteZ"
                                                                                        : "TextureZ");
                         });

}  // namespace
