// A layer cut by a mask whose vertices lie far outside it (past any integer's range, up to the largest doubles),
// delivered through a Layer parameter to a Molecule Point that places by the layer's pixels: the frame renders and
// the layer bakes, exactly as with the mask moved to just outside the layer where it covers the same pixels.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "render/run/bake_job.h"
#include "render/scene/scene.h"
#include "sim/world.h"
#include "support/scene_run.h"
#include "support/sim_support.h"

namespace {

struct FarMaskCase {
    const char* name;
    std::string far;     // the vertices of the mask far out
    std::string sameAs;  // the vertices of a mask that covers the same pixels of the 64 x 64 layer
};

void PrintTo(const FarMaskCase& c, std::ostream* os) { *os << c.name; }

const std::string kNothing = R"([{"p": [100, 10]}, {"p": [200, 50]}, {"p": [100, 50]}])";
// Rows 10 to 49, every column.
const std::string kMiddleRows = R"([{"p": [-10, 10]}, {"p": [74, 10]}, {"p": [74, 50]}, {"p": [-10, 50]}])";

const FarMaskCase kFarMasks[] = {
    // Both crossings of a row past the int range, to the right.
    {"PastTwoBillionRight", R"([{"p": [3000000000.0, 10]}, {"p": [6000000000.0, 50]}, {"p": [3000000000.0, 50]}])",
     kNothing},
    {"PastTwoBillionLeft", R"([{"p": [-3000000000.0, 10]}, {"p": [-6000000000.0, 50]}, {"p": [-3000000000.0, 50]}])",
     kNothing},
    {"AcrossTheRowPastTwoBillion",
     R"([{"p": [-3000000000.0, 10]}, {"p": [6000000000.0, 10]}, {"p": [6000000000.0, 50]},
         {"p": [-3000000000.0, 50]}])",
     kMiddleRows},
    // A diagonal from -1e308 to 1e308, whose horizontal extent overflows a double: it crosses x = 0 at y = 30.
    {"DiagonalOverTheDoubleRange", R"([{"p": [-1e308, 10]}, {"p": [1e308, 50]}, {"p": [-1e308, 50]}])",
     R"([{"p": [-10, 30]}, {"p": [74, 30]}, {"p": [74, 50]}, {"p": [-10, 50]}])"},
};

// The Molecules layer places a circle at the opaque pixels of the masked white layer.
std::string maskedSceneWith(const std::string& vertices) {
    return R"({"composition": {"width": 64, "height": 64, "frameRate": 30, "duration": 1}, "layers": [
        {"name": "Masked", "source": {"solid": [1, 1, 1, 1]}, "masks": [{"vertices": )" +
           vertices + R"(}]},
        {"name": "Molecules", "source": {"solid": [0, 0, 0, 0]}, "effects": [
            {"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 4}},
            {"matchName": "OrvaneMoleculePoint",
             "params": {"Repeater Type": "Layer", "Layer": "Layer 1", "Number X": 8, "Number Y": 8}},
            {"matchName": "OrvaneMolecules", "params": {"Mode": "Sprite", "All Molecules": true, "Layer 1": "Masked"}}]}],
        "render": {"layer": "Molecules", "time": 0}})";
}

class FarMask : public testing::TestWithParam<FarMaskCase> {
protected:
    static Sim::RenderResult renderOf(const std::string& vertices) {
        SceneTesting::SceneRun run(Render::parseScene(maskedSceneWith(vertices)), 2);
        return run.render();
    }

    static nlohmann::json bakeOf(const std::string& vertices) {
        SceneTesting::SceneRun run(Render::parseScene(maskedSceneWith(vertices)), 2);
        EXPECT_EQ(Render::bakeLayer(run.driver, *run.layer, std::get<double>(run.spec.render.when),
                                    Render::BakeKind::Shape),
                  PF_Err_NONE);
        return Render::projectJson(run.host, run.layer->composition());
    }
};

TEST_P(FarMask, RendersAsTheSameCutNearTheLayer) {
    const Sim::RenderResult far = renderOf(GetParam().far);
    const Sim::RenderResult near = renderOf(GetParam().sameAs);
    ASSERT_EQ(far.err, PF_Err_NONE) << far.message;
    ASSERT_EQ(near.err, PF_Err_NONE) << near.message;
    EXPECT_TRUE(TestSupport::samePixels(*near.output->def(), *far.output->def()));
}

TEST_P(FarMask, BakesAsTheSameCutNearTheLayer) {
    EXPECT_EQ(bakeOf(GetParam().far), bakeOf(GetParam().sameAs));
}

INSTANTIATE_TEST_SUITE_P(Masks, FarMask, testing::ValuesIn(kFarMasks),
                         [](const testing::TestParamInfo<FarMaskCase>& info) { return std::string(info.param.name); });

// The cuts compared above place differently: no pixel, rows 10 to 49, rows 30 to 49.
TEST(FarMaskCuts, PlaceDifferently) {
    const auto sprites = [](const std::string& vertices) {
        SceneTesting::SceneRun run(Render::parseScene(maskedSceneWith(vertices)), 1);
        return run.render().output;
    };
    const auto nothing = sprites(kNothing), middle = sprites(kMiddleRows), lower = sprites(kFarMasks[3].sameAs);
    EXPECT_FALSE(Sim::samePixels(*nothing->def(), *middle->def()));
    EXPECT_FALSE(Sim::samePixels(*middle->def(), *lower->def()));
}

}  // namespace
