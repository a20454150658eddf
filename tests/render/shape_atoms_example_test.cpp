// The example with every shape atom, rendered by the shipped plug-in file: each atom puts its
// colour where the scene places it, at full and at half resolution.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "render/run/options.h"
#include "render/image/png_io.h"
#include "render/run/render_job.h"
#include "render_files.h"

namespace {

struct ShapeProbe {
    const char* atom;
    int x, y;  // full-resolution pixels inside the shape
};

// Inside each shape, away from its edges.
constexpr ShapeProbe kProbes[] = {
    {"Line polyline", 50, 40},  {"Line polygon", 305, 60},  {"Cross", 370, 60},     {"Curve", 433, 78},
    {"Triangle", 60, 185},      {"Quadrangle", 160, 165},  {"Rectangle", 270, 165}, {"Circle", 380, 165},
    {"Polygon", 480, 170},      {"Noise", 580, 165},       {"Path", 176, 262},       {"Layer", 480, 290},
};

TEST(ShapeAtomsExample, EveryAtomDrawsWhereTheSceneSays) {
    for (const int downsample : {1, 2}) {
        SCOPED_TRACE("downsample " + std::to_string(downsample));
        RenderTest::TempDir dir;
        const std::string out = dir.file("atoms.png");
        std::ostringstream outText, errText;
        const std::vector<std::string> args = {std::string(ORVANE_SOURCE_DIR) + "/examples/shape-atoms.json", "-o", out,
                                               "--downsample", std::to_string(downsample)};
        ASSERT_EQ(Render::runRender(Render::parseOptions(args), ORVANE_PLUGIN, outText, errText), 0) << errText.str();
        const Render::Image image = Render::readPng(out);
        ASSERT_EQ(image.width, 640 / downsample);
        const auto sample = [&](int x, int y) {
            const std::size_t at = (static_cast<std::size_t>(y / downsample) * image.width + x / downsample) * 4;
            return std::vector<uint16_t>(image.rgba.begin() + at, image.rgba.begin() + at + 3);
        };
        const std::vector<uint16_t> background = sample(320, 240);
        for (const ShapeProbe& p : kProbes) EXPECT_NE(sample(p.x, p.y), background) << p.atom;
    }
}

}  // namespace
