// The examples of single effects, rendered by the shipped plug-in file: each effect puts colour where only it can,
// so a scene whose effect is lost (left out, or taken in another order) shows the background or the plain sprite.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "render/run/options.h"
#include "render/image/png_io.h"
#include "render/run/render_job.h"
#include "render_files.h"

namespace {

using Rgb = std::array<int, 3>;  // 8-bit channels

struct Probe {
    const char* what;
    int x, y;
    Rgb color;
};

struct Example {
    const char* scene;
    std::vector<Probe> probes;
};

constexpr Rgb kBackground = {15, 18, 26};

const Example kExamples[] = {
    {"molecule-transform",
     {{"the first copy, as the Point places it", 100, 180, {255, 140, 26}},
      {"the fourth copy, moved and hue-turned", 364, 180, {26, 255, 140}},
      {"the last copy, moved and hue-turned", 540, 180, {26, 64, 255}}}},
    {"molecule-repeater",
     {{"the first row's first instance", 100, 60, {102, 255, 153}},
      {"the last row's first instance, hue-turned", 100, 300, {153, 102, 255}},
      {"where the Locus alone would stand", 320, 180, kBackground}}},
    {"repeater-atom",
     {{"the cross of the copy to the right", 450, 180, {255, 255, 255}},
      {"the cross of the copy to the left", 190, 180, {255, 255, 255}},
      {"where the atoms alone would stand", 320, 180, kBackground}}},
    {"transition-effector",
     {{"beside a sprite at the zone's centre, scaled up and yellow", 314, 180, {255, 187, 60}},
      {"a corner sprite, outside the zone", 20, 20, {77, 191, 255}}}},
    {"distortion",
     {{"a sprite of the top row lifted by the wave", 176, 41, {102, 255, 153}},
      {"where that sprite stands without the wave", 176, 90, kBackground}}},
    {"map",
     {{"the top-left sprite, coloured by the image", 15, 15, {92, 131, 172}},
      {"the bottom-right sprite, coloured by the image", 465, 255, {187, 106, 56}}}},
};

// The 8-bit PNG of the scene's frame.
Render::Image renderExampleScene(const RenderTest::TempDir& dir, const std::string& scene) {
    const std::string out = dir.file(scene + ".png");
    const std::vector<std::string> args = {std::string(ORVANE_SOURCE_DIR) + "/examples/" + scene + ".json", "-o",
                                           out};
    std::ostringstream outText, errText;
    EXPECT_EQ(Render::runRender(Render::parseOptions(args), ORVANE_PLUGIN, outText, errText), 0) << errText.str();
    return Render::readPng(out);
}

Rgb rgbAt(const Render::Image& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    // 8-bit samples come back from the PNG as p * 257.
    return {image.rgba[at] / 257, image.rgba[at + 1] / 257, image.rgba[at + 2] / 257};
}

TEST(EffectExamples, EachEffectColoursWhatOnlyItCan) {
    RenderTest::TempDir dir;
    for (const Example& example : kExamples) {
        SCOPED_TRACE(example.scene);
        const Render::Image image = renderExampleScene(dir, example.scene);
        ASSERT_FALSE(image.rgba.empty());
        for (const Probe& p : example.probes) EXPECT_EQ(rgbAt(image, p.x, p.y), p.color) << p.what;
    }
}

// MoleculeControl only carries the baked values: its layer renders as its image.
TEST(EffectExamples, TheBakedLayerRendersItsImageUnchanged) {
    RenderTest::TempDir dir;
    const Render::Image image = renderExampleScene(dir, "molecule-control");
    const Render::Image source = Render::readPng(std::string(ORVANE_SOURCE_DIR) + "/examples/backdrop.png");
    EXPECT_EQ(image.width, source.width);
    EXPECT_EQ(image.height, source.height);
    EXPECT_TRUE(image.rgba == source.rgba);
}

}  // namespace
