// The three sprite modes end to end: the Molecules and Circle atom effects of the plug-in
// file and a test generator standing in for the Point element, rendered by the simulated
// host at every depth. One red circle of radius 10 is drawn at the generator's point.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Atom/CircleAtomParams.h"
#include "Common/MoleculesParams.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "sim/driver.h"
#include "sim/effect.h"
#include "sim/masks.h"
#include "sim/plugin_file.h"
#include "support/sim_support.h"
#include "support/test_generator_params.h"

namespace {

using namespace CircleAtom::Param;

// Coverage of a pixel of the red circle (its alpha); a covered pixel is pure red.
template <typename Pixel>
double coverageOf(Sim::World& world, int x, int y, double full) {
    const Pixel p = world.at<Pixel>(x, y);
    EXPECT_EQ(p.green, 0);
    EXPECT_EQ(p.blue, 0);
    if (p.alpha > 0) {
        EXPECT_EQ(p.red, full);
    }
    return p.alpha / full;
}

double coverageAt(Sim::World& world, int x, int y) {
    switch (world.depth()) {
        case Sim::BitDepth::Eight: return coverageOf<PF_Pixel>(world, x, y, 255.0);
        case Sim::BitDepth::Sixteen: return coverageOf<PF_Pixel16>(world, x, y, 32768.0);
        case Sim::BitDepth::Float: return coverageOf<PF_PixelFloat>(world, x, y, 1.0);
    }
    return -1;
}

struct ModeCase {
    const char* name;
    int mode;
    bool exactEdge;  // the texture drawers map the edge through the projection
};

class SpriteRenderTest : public TestSupport::HostTest, public ::testing::WithParamInterface<ModeCase> {
protected:
    void SetUp() override {
        auto& services = host.projectServices();
        // Installed before the file, so the Molecules effect finds it at its global setup.
        pointKey = services.installStandIn("OrvaneMoleculePoint", TestSupport::testGeneratorParams(1, 120, 40, 0));
        std::string error;
        file = Sim::PluginFile::load(host, ORVANE_STAND_IN_PLUGIN, &error);
        ASSERT_NE(file, nullptr) << error;
        const Sim::EffectType* molecules = file->find("OrvaneMolecules");
        const Sim::EffectType* circle = file->find("OrvaneCircleAtom");
        ASSERT_TRUE(molecules && circle);
        Sim::EffectInstance* atom = nullptr;
        ASSERT_EQ(driver.applyEffect(layer, *circle, &atom), PF_Err_NONE);
        // The molecule is drawn about the layer centre, which lands on the sprite.
        atom->param(kMoleculeId).value.setConstant({1});
        atom->param(kPosition).value.setConstant({100, 50});
        atom->param(kSize).value.setConstant({20});
        atom->param(kFillColor).value.setConstant({1, 1, 0, 0});
        // The stand-in has no entry point of its own: switched off, the host skips it while the
        // Molecules effect, told to take inactive elements too, still reads it.
        services.applyStandIn(layer, *services.installed(pointKey)).active = false;
        ASSERT_EQ(driver.applyEffect(layer, *molecules, &moleculesEffect), PF_Err_NONE);
        moleculesEffect->param(Molecules::kParamActiveOnly).value.setConstant({0});
    }
    void TearDown() override {
        file.reset();
        HostTest::TearDown();
    }

    Sim::Project project;
    Sim::Composition& comp = project.addComposition(200, 100);
    Sim::Layer& layer = comp.addSolidLayer("Solid", Sim::Color{1.0, 0.0, 0.0, 1.0});
    Sim::Driver driver{host};
    std::unique_ptr<Sim::PluginFile> file;
    Sim::EffectInstance* moleculesEffect = nullptr;
    AEGP_InstalledEffectKey pointKey = 0;
};

TEST_P(SpriteRenderTest, ACircleAtTheGeneratorsPointAtEveryDepth) {
    const ModeCase& c = GetParam();
    moleculesEffect->param(Molecules::kParamMode).value.setConstant({double(c.mode)});
    for (Sim::BitDepth depth : {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float}) {
        SCOPED_TRACE(::testing::PrintToString(depth));
        const Sim::RenderResult result = driver.render(layer, 0.0, depth);
        ASSERT_EQ(result.err, PF_Err_NONE) << result.message;
        Sim::World& out = *result.output;
        EXPECT_NEAR(coverageAt(out, 120, 40), 1.0, 0.0);
        EXPECT_NEAR(coverageAt(out, 121, 41), 1.0, 0.0);
        EXPECT_NEAR(coverageAt(out, 100, 50), 0.0, 0.0);
        EXPECT_NEAR(coverageAt(out, 131, 40), 0.0, 0.0);
        if (c.exactEdge) {
            EXPECT_NEAR(coverageAt(out, 130, 40), 0.5, 0.002);
        }
    }
}

// A Molecule Repeater below the generator (here even below the Molecules effect: the whole
// stack is scanned) takes it as its child: a Line of three copies 40 pixels wide puts circles
// 20 pixels either side of the generator's point.
TEST_P(SpriteRenderTest, AMoleculeRepeaterBelowTheGeneratorRepeatsItsSprites) {
    namespace Group = Common::SpriteRepeaterGroup;
    const ModeCase& c = GetParam();
    const Sim::EffectType* repeaterType = file->find("OrvaneMoleculeRepeater");
    ASSERT_NE(repeaterType, nullptr);
    Sim::EffectInstance* repeater = nullptr;
    ASSERT_EQ(driver.applyEffect(layer, *repeaterType, &repeater), PF_Err_NONE);
    constexpr int b = 1;
    repeater->param(b + Group::kType).value.setConstant({double(Common::SpriteRepeaterType::kLine)});
    repeater->param(b + Group::kNumberX).value.setConstant({3});
    repeater->param(b + Group::kWidth).value.setConstant({40});
    repeater->param(b + Group::kHeight).value.setConstant({0});
    repeater->param(b + Group::kDepth).value.setConstant({0});
    moleculesEffect->param(Molecules::kParamMode).value.setConstant({double(c.mode)});
    const Sim::RenderResult result = driver.render(layer, 0.0, Sim::BitDepth::Eight);
    ASSERT_EQ(result.err, PF_Err_NONE) << result.message;
    Sim::World& out = *result.output;
    for (int x : {100, 120, 140}) EXPECT_NEAR(coverageAt(out, x, 40), 1.0, 0.0) << x;
    for (int x : {110, 130, 160}) EXPECT_NEAR(coverageAt(out, x, 30), 0.0, 0.0) << x;
}

// Every layout over the render's sources and samplers places the generator's sprites: a mask for
// Path, a text layer for Text Layer, another layer for Layer, the shapes' own sizes otherwise.
TEST_P(SpriteRenderTest, TheSampledAndSourceLayoutsPlaceSprites) {
    namespace Group = Common::SpriteRepeaterGroup;
    using Type = Common::SpriteRepeaterType::Value;
    if (GetParam().mode != Molecules::kModeSprite) GTEST_SKIP() << "one mode is enough";
    Sim::Layer& source = comp.addSolidLayer("Source", Sim::Color{1.0, 0.5, 0.5, 0.5}, 40, 20);
    Sim::Layer& text = comp.addSolidLayer("Text", Sim::Color{});
    text.objectType = AEGP_ObjectType_TEXT;
    text.textOutlines = {Sim::polygonPath({{80, 30}, {140, 30}, {140, 60}, {80, 60}})};
    const AEGP_MaskIDVal mask = Sim::addMask(layer, Sim::polygonPath({{60, 20}, {140, 20}, {140, 80}}));
    moleculesEffect->param(Molecules::kParamLayer1).value.setConstant({double(comp.numberOf(source))});
    moleculesEffect->param(Molecules::kParamTextLayer1).value.setConstant({double(comp.numberOf(text))});
    moleculesEffect->param(Molecules::kParamPath1).value.setConstant({double(mask)});
    moleculesEffect->param(Molecules::kParamMode).value.setConstant({double(Molecules::kModeSprite)});
    const Sim::EffectType* repeaterType = file->find("OrvaneMoleculeRepeater");
    ASSERT_NE(repeaterType, nullptr);
    Sim::EffectInstance* repeater = nullptr;
    ASSERT_EQ(driver.applyEffect(layer, *repeaterType, &repeater), PF_Err_NONE);
    constexpr int b = 1;
    const auto set = [&](int offset, double value) { repeater->param(b + offset).value.setConstant({value}); };
    set(Group::kNumberX, 3);
    set(Group::kNumberY, 2);
    set(Group::kWidth, 60);
    set(Group::kHeight, 30);
    set(Group::kDepth, 0);
    set(Group::kRadius, 30);
    for (Type type : {Type::kPath, Type::kTextLayer, Type::kLayer, Type::kPlane, Type::kDisk, Type::kCuboid,
                      Type::kSphere, Type::kSphereSurface}) {
        SCOPED_TRACE(type);
        set(Group::kType, type);
        const Sim::RenderResult result = driver.render(layer, 0.0, Sim::BitDepth::Eight);
        ASSERT_EQ(result.err, PF_Err_NONE) << result.message;
        int drawn = 0;
        for (int y = 0; y < result.output->height(); ++y) {
            for (int x = 0; x < result.output->width(); ++x) drawn += result.output->at<PF_Pixel>(x, y).alpha > 0;
        }
        EXPECT_GT(drawn, 300);  // more than one circle of radius 10
    }
}

const ModeCase kModeCases[] = {
    {"Sprite", Molecules::kModeSprite, true},
    {"SpriteZ", Molecules::kModeSpriteZ, true},
    {"TextureZ", Molecules::kModeTextureZ, false},
};

INSTANTIATE_TEST_SUITE_P(Modes, SpriteRenderTest, ::testing::ValuesIn(kModeCases),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

}  // namespace
