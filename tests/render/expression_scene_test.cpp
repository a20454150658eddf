// A scene's coordinate expressions reach the Distortion whole: a line of five sprites from the
// Molecule Point, moved by the expressions, lands where the expressions say.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "render/run/options.h"
#include "render/image/png_io.h"
#include "render/run/render_job.h"
#include "render_files.h"

namespace {

constexpr int kWidth = 200, kHeight = 120;
constexpr double kA = 12;

// The line's sprites: five, 40 pixels apart, centred on (100, 50).
std::vector<std::pair<double, double>> lineSprites() {
    std::vector<std::pair<double, double>> sprites;
    for (int k = 0; k < 5; ++k) sprites.push_back({100 + (k - 2) * 40.0, 50});
    return sprites;
}

// The expressions below, with the zone centred on the origin so that x and y are pixels.
std::pair<double, double> moved(double x, double y) { return {x + kA, y + x / 4}; }

std::string distortedScene(const std::string& distortion) {
    return R"({"composition": {"width": 200, "height": 120, "frameRate": 10, "duration": 1},
      "layers": [{"name": "Molecules", "source": {"solid": [0, 0, 0, 0]}, "effects": [
        {"matchName": "OrvaneCircleAtom",
         "params": {"Molecule ID": "Molecule 1", "Size": 6, "Fill Color": [1, 1, 1], "Position": [100, 60]}},
        {"matchName": "OrvaneMoleculePoint",
         "params": {"Position": [100, 50], "Repeater Type": "Line", "Number X": 5, "Width": 160,
                    "Height": 0, "Depth": 0}},
        {"matchName": "OrvaneMoleculeDistortion",
         "params": {"Distortion Type": "Expression", "Zone Center": [0, 0], "A": 12)" +
           distortion + R"(}},
        {"matchName": "OrvaneMolecules", "params": {"Mode": "Sprite", "All Molecules": true}}]}]})";
}

class ExpressionScene : public testing::Test {
   protected:
    // The 8-bit alpha of each pixel, row by row; empty when the render fails.
    std::vector<int> renderAlpha(const std::string& distortion) {
        const std::string scene = dir.write("scene.json", distortedScene(distortion));
        const std::string out = dir.file("out.png");
        std::ostringstream outText, errText;
        const int code = Render::runRender(Render::parseOptions({scene, "-o", out}), ORVANE_PLUGIN, outText, errText);
        EXPECT_EQ(code, 0) << errText.str();
        if (code != 0) return {};
        const Render::Image image = Render::readPng(out);
        std::vector<int> alpha;
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) alpha.push_back(image.rgba[i] / 257);
        return alpha;
    }

    RenderTest::TempDir dir;
};

int at(const std::vector<int>& alpha, int x, int y) { return alpha.at(std::size_t(y) * kWidth + std::size_t(x)); }

// The alpha of the 9 x 9 pixels around (x, y): a whole sprite of size 6.
std::vector<int> spriteAt(const std::vector<int>& alpha, int x, int y) {
    std::vector<int> block;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) block.push_back(at(alpha, x + dx, y + dy));
    return block;
}

// Each sprite moves by whole pixels, so its pixels are those of the sprite that did not move.
TEST_F(ExpressionScene, SpritesLandWhereTheExpressionsSay) {
    const std::vector<int> still = renderAlpha("");
    const std::vector<int> alpha = renderAlpha(R"(, "X Expression": "x + A", "Y Expression": "y + x / 4")");
    ASSERT_EQ(still.size(), std::size_t(kWidth * kHeight));
    ASSERT_EQ(alpha.size(), still.size());
    const std::vector<int> empty(81, 0);
    for (const auto& [x, y] : lineSprites()) {
        const auto [toX, toY] = moved(x, y);
        SCOPED_TRACE("the sprite at " + std::to_string(x) + ", " + std::to_string(y));
        const std::vector<int> sprite = spriteAt(still, int(x), int(y));
        EXPECT_EQ(sprite[4 * 9 + 4], 255);
        EXPECT_EQ(spriteAt(alpha, int(toX), int(toY)), sprite);
        EXPECT_EQ(spriteAt(alpha, int(x), int(y)), empty);
    }
}

}  // namespace
