// Each emitter shape in a whole render of the shipped plug-in file: half a second of births at
// 100 per second with no velocity, every birth still on its shape ("Use Number" snaps them to
// a few points). The other layers are the sources: a square glyph, a solid cut to a quarter. The emitter sits at the centre of a 64 x 64 layer; sprites are circles of
// size 6, so each point lights the pixels within 3 of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "render/image/png_io.h"
#include "render/render_files.h"
#include "render/run/render_job.h"

namespace {

struct Point {
    int x, y;
};

struct ShapeScene {
    const char* name;
    const char* emitter;  // the emitter block's parameters
    std::vector<Point> points;
};

class EmitterShapeRender : public testing::TestWithParam<ShapeScene> {
protected:
    RenderTest::TempDir dir;
};

TEST_P(EmitterShapeRender, BirthsLightTheirPointsOnly) {
    const ShapeScene& c = GetParam();
    const std::string square = R"({"p": [16, 16]}, {"p": [48, 16]}, {"p": [48, 48]}, {"p": [16, 48]})";
    // The Molecules layer is the third: its first mask is 103001.
    const std::string scene = R"json({"composition": {"width": 64, "height": 64, "frameRate": 10, "duration": 4},
      "layers": [
        {"name": "Glyph", "source": {"solid": [0, 0, 0, 0]}, "text": {"glyphs": [{"paths": [[)json" + square + R"json(]]}]}},
        {"name": "Spot", "source": {"solid": [1, 1, 1]},
         "masks": [{"vertices": [{"p": [0, 0]}, {"p": [32, 0]}, {"p": [32, 32]}, {"p": [0, 32]}]}]},
        {"name": "Molecules", "source": {"solid": [0, 0, 0, 0]}, "masks": [{"vertices": [)json" + square + R"json(]}],
        "effects": [
          {"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 6, "Fill Color": [1, 1, 1]}},
          {"matchName": "OrvaneMoleculeEmitter",
           "params": {"Number[/sec]": 100, "Molecule Life 1(sec)": 5, "Auto Orient": false, )json" +
                             std::string(c.emitter) + R"json(}},
          {"matchName": "OrvaneMolecules", "params": {"All Molecules": true, "Mode": "Sprite", "Path 1": 103001,
                                                      "Text Layer 1": "Glyph", "Layer 1": "Spot"}}]}],
      "render": {"layer": "Molecules", "time": 0.5}})json";
    std::vector<std::string> args = {dir.write("scene.json", scene), "-o", dir.file("out.png")};
    std::ostringstream out, err;
    ASSERT_EQ(Render::runRender(Render::parseOptions(args), ORVANE_PLUGIN, out, err), 0) << err.str();
    const Render::Image image = Render::readPng(dir.file("out.png"));
    const auto alphaAt = [&](int x, int y) {
        return image.rgba.at((std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 + 3);
    };
    for (const Point& p : c.points) EXPECT_GT(alphaAt(p.x, p.y), 0) << p.x << ", " << p.y;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (alphaAt(x, y) == 0) continue;
            const bool near = std::any_of(c.points.begin(), c.points.end(), [&](const Point& p) {
                return std::abs(x - p.x) <= 4 && std::abs(y - p.y) <= 4;
            });
            EXPECT_TRUE(near) << x << ", " << y;
        }
    }
}

const std::vector<Point> kRenderedCompass = {{52, 32}, {32, 52}, {12, 32}, {32, 12}};
const std::vector<Point> kCorners = {{12, 12}, {52, 12}, {12, 52}, {52, 52}};
const std::vector<Point> kSquare = {{16, 16}, {48, 16}, {48, 48}, {16, 48}};

INSTANTIATE_TEST_SUITE_P(
    Shapes, EmitterShapeRender,
    testing::Values(
        ShapeScene{"Point", R"("Emitter Type": "Point")", {{32, 32}}},
        ShapeScene{"Line",
                   R"("Emitter Type": "Line", "Use Number": true, "Number X": 2, "Width": 40, "Height": 0, "Depth": 0)",
                   {{12, 32}, {52, 32}}},
        ShapeScene{"Path", R"("Emitter Type": "Path", "Use Number": true, "Number X": 4)", kSquare},
        ShapeScene{"TextLayer", R"("Emitter Type": "Text Layer", "Use Number": true, "Number X": 4)", kSquare},
        ShapeScene{"Plane",
                   R"("Emitter Type": "Plane", "Use Number": true, "Number X": 2, "Number Y": 2, "Width": 40,
                      "Height": 40)",
                   kCorners},
        // The source spread over half its size, its corners snapped to: only the top left one
        // is opaque (the layer "Layer 1" names is cut to its top left quarter).
        ShapeScene{"Layer",
                   R"("Emitter Type": "Layer", "Use Number": true, "Number X": 2, "Number Y": 2, "Layer Scale": 50)",
                   {{16, 16}}},
        ShapeScene{"Disk",
                   R"("Emitter Type": "Disk", "Use Number": true, "Number X": 1, "Number Y": 4, "Width": 40,
                      "Height": 40)",
                   kRenderedCompass},
        ShapeScene{"Ring", R"("Emitter Type": "Ring", "Use Number": true, "Number X": 4, "Width": 40, "Height": 40)",
                   kRenderedCompass},
        ShapeScene{"Cuboid",
                   R"("Emitter Type": "Cuboid", "Use Number": true, "Number X": 2, "Number Y": 2, "Number Z": 1,
                      "Width": 40, "Height": 40, "Depth": 0)",
                   kCorners},
        // Depth 0 lays the poles on the centre.
        ShapeScene{"Sphere",
                   R"("Emitter Type": "Sphere", "Use Number": true, "Number X": 1, "Number Y": 4, "Number Z": 3,
                      "Width": 40, "Height": 40, "Depth": 0)",
                   {{52, 32}, {32, 52}, {12, 32}, {32, 12}, {32, 32}}},
        ShapeScene{"SphereSurface",
                   R"js("Emitter Type": "Sphere(Surface)", "Use Number": true, "Number Y": 4, "Number Z": 3,
                      "Width": 40, "Height": 40, "Depth": 0)js",
                   {{52, 32}, {32, 52}, {12, 32}, {32, 12}, {32, 32}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
