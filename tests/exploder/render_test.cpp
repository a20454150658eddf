// The exploder in whole renders of the shipped plug-in file: the Molecules effect's scan
// builds it in the Sprite mode, and its explosions follow the "Explode" keys in the time of
// the layer, whose in point is not 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "render/image/png_io.h"
#include "render/render_files.h"
#include "render/run/render_job.h"

namespace {

class ExploderRenderTest : public testing::Test {
protected:
    // The alpha of the centre pixel of the scene rendered at the composition time.
    int centreAlpha(double compTime) {
        const std::string scene = R"json({"composition": {"width": 64, "height": 64, "frameRate": 10, "duration": 4},
          "layers": [{"name": "Molecules", "source": {"solid": [0, 0, 0, 0]}, "inPoint": 1,
            "effects": [
              {"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 10,
                                                           "Fill Color": [1, 1, 1]}},
              {"matchName": "OrvaneMoleculeExploder",
               "params": {"Explode": [{"t": 0.5, "v": true, "interp": "hold"}], "Number": 1,
                          "Exploder Type": "Point", "Molecule Life 1(sec)": 5}},
              {"matchName": "OrvaneMolecules", "params": {"All Molecules": true, "Mode": "Sprite"}}]}],
          "render": {"layer": "Molecules", "time": )json" +
                                  std::to_string(compTime) + "}}";
        const Render::Image image = render(scene);
        const std::size_t centre = (std::size_t(image.height / 2) * std::size_t(image.width) + image.width / 2) * 4;
        return image.rgba.at(centre + 3);
    }

    Render::Image render(const std::string& scene) {
        std::vector<std::string> args = {dir.write("scene.json", scene), "-o", dir.file("out.png")};
        std::ostringstream out, err;
        EXPECT_EQ(Render::runRender(Render::parseOptions(args), ORVANE_PLUGIN, out, err), 0) << err.str();
        return Render::readPng(dir.file("out.png"));
    }

    RenderTest::TempDir dir;
};

TEST_F(ExploderRenderTest, ExplodesAtItsKeyInLayerTime) {
    EXPECT_EQ(centreAlpha(1.4), 0) << "layer time 0.4: before the key";
    EXPECT_GT(centreAlpha(1.6), 0) << "layer time 0.6: the sprite sits at the centre";
}

// The Layer shape on a frozen frame: every explosion reads the same layer time, yet each is scattered by the
// amounts at its own key. Sprites of 0.5 s burn out before the render, so the explosion at 1 s alone shows: the
// same whether or not an explosion at 0 s, where "Scatter X" is still 0, went before it.
TEST_F(ExploderRenderTest, FrozenLayerExplosionsScatterByTheAmountsAtTheirKeys) {
    const auto scene = [](const std::string& keyTimes, const std::string& scatterX) {
        return R"json({"composition": {"width": 64, "height": 64, "frameRate": 10, "duration": 4},
          "layers": [
            {"name": "Spot", "source": {"solid": [1, 1, 1]}},
            {"name": "Molecules", "source": {"solid": [0, 0, 0, 0]},
             "effects": [
              {"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 4,
                                                           "Fill Color": [1, 1, 1]}},
              {"matchName": "OrvaneMoleculeExploder",
               "params": {"Explode": [)json" +
               keyTimes + R"json(], "Exploder Type": "Layer", "Number": 8, "Layer Scale": 20,
                          "Freeze Frame": true, "Seed Changes Key by Key": false, "Molecule Life 1(sec)": 0.5,
                          "Scatter X": )json" +
               scatterX + R"json(}},
              {"matchName": "OrvaneMolecules",
               "params": {"All Molecules": true, "Mode": "Sprite", "Layer 1": "Spot"}}]}],
          "render": {"layer": "Molecules", "time": 1.2}})json";
    };
    const std::string atZero = R"({"t": 0, "v": true, "interp": "hold"})";
    const std::string atOne = R"({"t": 1, "v": true, "interp": "hold"})";
    const std::string rising = R"([{"t": 0, "v": 0}, {"t": 1, "v": 30}])";
    const std::vector<std::uint16_t> alone = render(scene(atOne, rising)).rgba;
    ASSERT_FALSE(alone.empty());
    EXPECT_NE(render(scene(atOne, "0")).rgba, alone) << "the scatter moves the sprites";
    EXPECT_EQ(render(scene(atZero + ", " + atOne, "30")).rgba, alone) << "30 at 1 s, as if it held throughout";
    EXPECT_EQ(render(scene(atZero + ", " + atOne, rising)).rgba, alone) << "after an unscattered explosion";
}

// The source shapes at the explosion, before any flight: the Path and Text Layer shapes put
// numbered sprites on the four corners of a 32-pixel square outline (a mask of the Molecules
// layer, the glyph of a text layer); the Layer shape puts them on the pixels of the layer "Layer 1"
// names, a solid cut by its mask to the square (8, 8) .. (20, 20). Sprites are circles of size 6.
struct Box {
    int x0, y0, x1, y1;
    bool holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

struct SourceCase {
    const char* name;
    const char* exploder;               // the exploder's parameters beyond the explosion
    std::vector<std::array<int, 2>> lit;  // sprite centres
    std::vector<Box> bounds;            // every drawn pixel lies in one of them
};

class ExploderSourceTest : public ExploderRenderTest, public testing::WithParamInterface<SourceCase> {};

TEST_P(ExploderSourceTest, SpritesStartOnTheSource) {
    const SourceCase& c = GetParam();
    const std::string square = R"({"p": [16, 16]}, {"p": [48, 16]}, {"p": [48, 48]}, {"p": [16, 48]})";
    // The Molecules layer is the third: its first mask is 103001.
    const std::string scene = R"json({"composition": {"width": 64, "height": 64, "frameRate": 10, "duration": 4},
      "layers": [
        {"name": "Glyph", "source": {"solid": [0, 0, 0, 0]}, "text": {"glyphs": [{"paths": [[)json" + square + R"json(]]}]}},
        {"name": "Spot", "source": {"solid": [1, 1, 1]},
         "masks": [{"vertices": [{"p": [8, 8]}, {"p": [20, 8]}, {"p": [20, 20]}, {"p": [8, 20]}]}]},
        {"name": "Molecules", "source": {"solid": [0, 0, 0, 0]}, "masks": [{"vertices": [)json" + square + R"json(]}],
        "effects": [
          {"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 6, "Fill Color": [1, 1, 1]}},
          {"matchName": "OrvaneMoleculeExploder",
           "params": {"Explode": [{"t": 0, "v": true, "interp": "hold"}], "Molecule Life 1(sec)": 5, )json" +
                              c.exploder + R"json(}},
          {"matchName": "OrvaneMolecules", "params": {"All Molecules": true, "Mode": "Sprite", "Path 1": 103001,
                                                      "Text Layer 1": "Glyph", "Layer 1": "Spot"}}]}],
      "render": {"layer": "Molecules", "time": 0}})json";
    std::vector<std::string> args = {dir.write("scene.json", scene), "-o", dir.file("out.png")};
    std::ostringstream out, err;
    ASSERT_EQ(Render::runRender(Render::parseOptions(args), ORVANE_PLUGIN, out, err), 0) << err.str();
    const Render::Image image = Render::readPng(dir.file("out.png"));
    const auto alphaAt = [&](int x, int y) {
        return image.rgba.at((std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 + 3);
    };
    for (const auto& p : c.lit) EXPECT_GT(alphaAt(p[0], p[1]), 0) << p[0] << ", " << p[1];
    int drawn = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (alphaAt(x, y) == 0) continue;
            ++drawn;
            const bool inBounds = std::any_of(c.bounds.begin(), c.bounds.end(), [&](const Box& b) { return b.holds(x, y); });
            EXPECT_TRUE(inBounds) << x << ", " << y;
        }
    }
    EXPECT_GT(drawn, 0);
}

// Each corner's sprite reaches 3 pixels around it; the layer's sprites, on pixels of the cut
// square and its antialiased edge, reach 4 around it.
const std::vector<Box> kCornerBoxes = {{13, 13, 19, 19}, {45, 13, 51, 19}, {45, 45, 51, 51}, {13, 45, 19, 51}};

INSTANTIATE_TEST_SUITE_P(
    Shapes, ExploderSourceTest,
    testing::Values(SourceCase{"Path", R"("Exploder Type": "Path", "Use Number": true, "Number X": 4, "Number": 40)",
                               {{16, 16}, {48, 16}, {48, 48}, {16, 48}}, kCornerBoxes},
                    SourceCase{"TextLayer",
                               R"("Exploder Type": "Text Layer", "Use Number": true, "Number X": 4, "Number": 40)",
                               {{16, 16}, {48, 16}, {48, 48}, {16, 48}}, kCornerBoxes},
                    SourceCase{"Layer", R"("Exploder Type": "Layer", "Number": 60)", {}, {{3, 3, 24, 24}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
