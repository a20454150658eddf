// Preview end to end: the shipped Molecules and Circle atom effects on one layer, rendered by
// the simulated host at every depth; two molecules land where their atoms say.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Atom/CircleAtomParams.h"
#include "Common/MoleculesParams.h"
#include "sim/driver.h"
#include "sim/effect.h"
#include "sim/plugin_file.h"
#include "support/pixel_compare.h"
#include "support/sim_support.h"

namespace {

using namespace CircleAtom::Param;

// Coverage of a probed pixel: the shape's inside, its edge, or outside.
enum class Shade { Full, Half, None };

struct Probe {
    int x, y;
    Shade shade;
    bool red;  // else green
};

// The pixel of a red or green shape at full, half or no coverage.
void expectPixel(Sim::World& world, const Probe& p) {
    SCOPED_TRACE("pixel (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
    // Alpha is 1, 0.5 or 0. The shape's one colour channel is 1 unless the pixel is uncovered, and
    // blue is always 0.
    const double alpha = p.shade == Shade::Full ? 1.0 : p.shade == Shade::Half ? 0.5 : 0.0;
    const double red = p.shade == Shade::None || !p.red ? 0.0 : 1.0;
    const double green = p.shade == Shade::None || p.red ? 0.0 : 1.0;
    switch (world.depth()) {
        case Sim::BitDepth::Eight: {
            // 8-bit channels are ordered alpha, red, green, blue, and half coverage expects 127.
            const PF_Pixel expected{A_u_char(alpha == 0.5 ? 127 : alpha * 255), A_u_char(red * 255),
                                    A_u_char(green * 255), 0};
            EXPECT_EQ(world.at<PF_Pixel>(p.x, p.y), expected);
            break;
        }
        case Sim::BitDepth::Sixteen: {
            // 16-bit expects 32768 for a full channel and 16384 for half.
            const PF_Pixel16 expected{A_u_short(alpha * 32768), A_u_short(red * 32768), A_u_short(green * 32768), 0};
            EXPECT_EQ(world.at<PF_Pixel16>(p.x, p.y), expected);
            break;
        }
        case Sim::BitDepth::Float: {
            // Float channels hold the plain 0 to 1 values, compared exactly.
            const PF_PixelFloat expected{float(alpha), float(red), float(green), 0};
            EXPECT_EQ(world.at<PF_PixelFloat>(p.x, p.y), expected);
            break;
        }
    }
}

class PreviewRenderTest : public TestSupport::HostTest {
protected:
    // Loads the plugin named by ORVANE_PLUGIN, failing the test with the loader's message if it
    // cannot. Both effect types must be present.
    void SetUp() override {
        std::string error;
        file = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
        ASSERT_NE(file, nullptr) << error;
        Sim::EffectType* molecules = file->find("OrvaneMolecules");
        const Sim::EffectType* circle = file->find("OrvaneCircleAtom");
        ASSERT_TRUE(molecules && circle);
        // The elements above the Molecules effect, which renders last.
        ASSERT_EQ(driver.applyEffect(layer, *circle, &first), PF_Err_NONE);
        ASSERT_EQ(driver.applyEffect(layer, *circle, &second), PF_Err_NONE);
        ASSERT_EQ(driver.applyEffect(layer, *molecules), PF_Err_NONE);
        // Molecule 1 is a red circle at x 50 and molecule 2 a green one at x 150, both at y 50
        // with size 20. Colours are given alpha first.
        placeCircle(*first, 1, 50, {1, 1, 0, 0});
        placeCircle(*second, 2, 150, {1, 0, 1, 0});
    }
    void TearDown() override {
        // The plugin file is released before the host is torn down.
        file.reset();
        HostTest::TearDown();
    }

    // Every parameter is set constant, so the render time does not change the result.
    static void placeCircle(Sim::EffectInstance& circle, int moleculeId, double x, std::vector<double> color) {
        circle.param(kMoleculeId).value.setConstant({double(moleculeId)});
        circle.param(kPosition).value.setConstant({x, 50});
        circle.param(kSize).value.setConstant({20});
        circle.param(kFillColor).value.setConstant(std::move(color));
    }

    // Member order matters: the project must exist before the composition it returns by reference,
    // and the composition before the solid layer.
    Sim::Project project;
    Sim::Composition& comp = project.addComposition(200, 100);
    Sim::Layer& layer = comp.addSolidLayer("Solid", Sim::Color{1.0, 0.0, 0.0, 1.0});
    Sim::Driver driver{host};
    std::unique_ptr<Sim::PluginFile> file;
    Sim::EffectInstance* first = nullptr;
    Sim::EffectInstance* second = nullptr;
};

// Size 20 puts each circle's edge 10 pixels from its centre, so x 60 and x 140 are half covered
// and x 61 is clear. The gap at x 100 and the corner are fully transparent, so the solid's red
// does not reach the output.
TEST_F(PreviewRenderTest, TwoMoleculesOfCirclesAtEveryDepth) {
    const Probe probes[] = {{50, 50, Shade::Full, true},   {60, 50, Shade::Half, true},  {61, 50, Shade::None, true},
                            {150, 50, Shade::Full, false}, {140, 50, Shade::Half, false}, {100, 50, Shade::None, true},
                            {0, 0, Shade::None, true}};
    for (Sim::BitDepth depth : {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float}) {
        SCOPED_TRACE(::testing::PrintToString(depth));
        // Each depth renders the same layer at time 0 through the driver.
        const Sim::RenderResult result = driver.render(layer, 0.0, depth);
        ASSERT_EQ(result.err, PF_Err_NONE) << result.message;
        for (const Probe& p : probes) expectPixel(*result.output, p);
    }
}

}  // namespace
