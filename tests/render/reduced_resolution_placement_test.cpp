// At a reduced resolution every mode draws what it draws at full resolution at the same place scaled by the
// downsample factors: sprites, plain atoms, repeater copies along masks, text outlines and layouts, sprites seen
// through a camera, on a layer smaller than its composition, sprites a Transporter or an Exploder gives off along a
// mask, and sprites a map hides by where they stand. A
// placement is the alpha-weighted centre of what the Molecules layer draws, which may differ from the scaled
// full-resolution one by an edge pixel.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "render/scene/scene.h"
#include "render_files.h"
#include "sim/world.h"
#include "support/scene_run.h"

namespace {

struct Placement {
    double x = 0.0, y = 0.0;  // pixel centres at x + 0.5, y + 0.5
    double coverage = 0.0;    // summed alpha, 0..1 per pixel
};

Placement placementOf(const Sim::World& world) {
    Placement p;
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            const double a = world.at<PF_Pixel8>(x, y).alpha / 255.0;
            p.x += a * (x + 0.5);
            p.y += a * (y + 0.5);
            p.coverage += a;
        }
    }
    if (p.coverage > 0.0) {
        p.x /= p.coverage;
        p.y /= p.coverage;
    }
    return p;
}

struct Factors {
    int x, y;  // divisors
};
const std::vector<Factors> kEveryFactor = {{2, 2}, {4, 4}, {2, 1}, {1, 2}};
// A copy at a fraction of a mask's length: the host gives masks at the command's resolution, whose lengths are
// not in proportion along a curve when the two axes differ.
const std::vector<Factors> kEvenFactors = {{2, 2}, {4, 4}};

struct PlacementCase {
    const char* name;
    const char* mode;        // "Preview", "Sprite", "Sprite Z" or "Texture Z"
    std::string before;      // layers before the Molecules layer, each followed by a comma
    std::string layer;       // members of the Molecules layer "L" besides its name, source and effects
    std::string elements;    // the effects before Molecules, comma-separated
    std::string settings{};  // more Molecules parameters, each preceded by a comma
    int width = 0;           // a transparent image layer of this size instead of a solid of the composition's (0)
    int height = 0;
    std::vector<Factors> factors = kEveryFactor;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

const std::string kDisc =
    R"({"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 16, "Position": [200, 150]}})";
const std::string kStaticPoint =
    R"({"matchName": "OrvaneMoleculePoint", "params": {"Mode": "Static", "Position": [120, 100]}})";
const std::string kLineMask = R"("masks": [{"closed": false, "vertices": [{"p": [60, 230]}, {"p": [340, 60]}]}],)";
const std::string kCurvedMask = R"("masks": [{"vertices": [{"p": [40, 60]}, {"p": [330, 40], "in": [-40, 60]},
                                                           {"p": [260, 250]}, {"p": [90, 200]}]}],)";
const std::string kPathSlot = R"(, "Path 1": {"layer": "L", "mask": 1})";
const std::string kTitle = R"({"name": "Title", "source": {"solid": [0, 0, 0, 0]}, "text": {"glyphs": [
    {"paths": [[{"p": [60, 230]}, {"p": [110, 60]}, {"p": [160, 230]}]]},
    {"paths": [[{"p": [250, 140], "in": [0, 40], "out": [0, -40]}, {"p": [310, 80], "in": [-40, 0], "out": [40, 0]},
                {"p": [370, 140], "in": [0, -40], "out": [0, 40]},
                {"p": [310, 200], "in": [40, 0], "out": [-40, 0]}]]}]}},)";
const std::string kCamera =
    R"({"name": "Camera", "camera": {"position": [260, 110, -700], "pointOfInterest": [180, 160, 0], "zoom": 650}},)";
// Left of x = 160 the map is opaque white, elsewhere transparent.
const std::string kMapLayer = R"({"name": "Map", "source": {"solid": [1, 1, 1]},
    "masks": [{"vertices": [{"p": [0, 0]}, {"p": [160, 0]}, {"p": [160, 300]}, {"p": [0, 300]}]}]},)";

std::string repeated(const char* type, const std::string& more) {
    return R"({"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 10,
               "Position": [200, 150], "Repeater Type": ")" +
           std::string(type) + R"(", )" + more + "}}";
}
std::string placedPoint(const char* type, const std::string& more) {
    return R"({"matchName": "OrvaneMoleculePoint", "params": {"Position": [170, 130], "Repeater Type": ")" +
           std::string(type) + R"(", )" + more + "}}";
}
// Sprites of the left part of the map change to a molecule that has no atoms: only those on its right are drawn.
const std::string kMapEffector = R"({"matchName": "OrvaneMoleculeMap", "params": {"Molecule ID On": true,
    "Molecule ID Channel": "Alpha", "40": "Molecule 2"}})";
// Small sprites born along the line mask, few enough not to overlap: flying towards a collector, or exploded.
const std::string kSmallDisc = R"({"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1",
    "Size": 6, "Position": [200, 150]}})";
const std::string kTransporter = R"({"matchName": "OrvaneMoleculeTransporter", "params": {"Number[/sec]": 30,
    "Emitter Type": "Path", "Emitter Path": "Path 1", "Collector Position": [300, 150]}})";
const std::string kExploder = R"({"matchName": "OrvaneMoleculeExploder", "params": {"Number": 20,
    "Explode": [{"t": 0, "v": false, "interp": "hold"}, {"t": 0.5, "v": true, "interp": "hold"}],
    "Exploder Type": "Path", "Path": "Path 1"}})";

std::string placementSceneOf(const PlacementCase& c, const std::string& source, int dx, int dy) {
    return R"({"composition": {"width": 400, "height": 300, "frameRate": 10, "duration": 4}, "layers": [)" +
           c.before + R"({"name": "L", "source": )" + source + ", " + c.layer + R"("effects": [)" +
           c.elements + R"(, {"matchName": "OrvaneMolecules", "params": {"Mode": ")" + c.mode +
           R"(", "All Molecules": true)" + c.settings +
           R"(}}]}], "render": {"layer": "L", "time": 1, "downsample": [)" +
           std::to_string(dx) + ", " + std::to_string(dy) + "]}}";
}

const PlacementCase kPlacements[] = {
    {"PlainAtom", "Preview", "", "",
     R"({"matchName": "OrvaneCircleAtom", "params": {"Size": 16, "Position": [120, 100]}})"},
    {"StaticPointSprite", "Sprite", "", "", kDisc + ", " + kStaticPoint},
    {"StaticPointSpriteZ", "Sprite Z", "", "", kDisc + ", " + kStaticPoint},
    {"StaticPointTextureZ", "Texture Z", "", "", kDisc + ", " + kStaticPoint},
    {"CameraSpriteZ", "Sprite Z", kCamera, "", kDisc + ", " + kStaticPoint},
    {"CameraTextureZ", "Texture Z", kCamera, "", kDisc + ", " + kStaticPoint},
    {"SmallLayerSpriteZ", "Sprite Z", "", "", kDisc + ", " + kStaticPoint, "", 300, 200},
    {"SmallLayerTextureZ", "Texture Z", kCamera, "", kDisc + ", " + kStaticPoint, "", 300, 200},
    {"MaskCopiesPreview", "Preview", "", kLineMask, repeated("Path", R"("Repeater Path": "Path 1", "Number X": 12)"),
     kPathSlot},
    {"MaskCopiesSprite", "Sprite", "", kLineMask,
     repeated("Path", R"("Repeater Path": "Path 1", "Number X": 12)") + ", " + kStaticPoint, kPathSlot},
    {"CurvedMaskCopiesPreview", "Preview", "", kCurvedMask,
     repeated("Path", R"("Repeater Path": "Path 1", "Number X": 12)"), kPathSlot, 0, 0, kEvenFactors},
    {"CurvedMaskCopiesSprite", "Sprite", "", kCurvedMask,
     repeated("Path", R"("Repeater Path": "Path 1", "Number X": 12)") + ", " + kStaticPoint, kPathSlot, 0, 0,
     kEvenFactors},
    {"TransporterFromMask", "Sprite", "", kLineMask, kSmallDisc + ", " + kTransporter, kPathSlot},
    {"ExploderFromMask", "Sprite", "", kLineMask, kSmallDisc + ", " + kExploder, kPathSlot},
    {"OutlineCopiesPreview", "Preview", kTitle, "", repeated("Text Layer", R"("Number X": 30)"),
     R"(, "Text Layer 1": "Title")"},
    {"OutlineCopiesSprite", "Sprite", kTitle, "", repeated("Text Layer", R"("Number X": 30)") + ", " + kStaticPoint,
     R"(, "Text Layer 1": "Title")"},
    {"PointAlongMask", "Sprite", "", kLineMask,
     kDisc + ", " + placedPoint("Path", R"("Path": "Path 1", "Number X": 9)"), kPathSlot},
    {"PointCircle", "Sprite", "", "",
     kDisc + ", " + placedPoint("Circle", R"("Number X": 10, "Radius": 90, "Central Angle": 200)")},
    {"PointGridTextureZ", "Texture Z", kCamera, "",
     kDisc + ", " + placedPoint("Grid", R"("Number X": 4, "Number Y": 3, "Width": 180, "Height": 120)")},
    {"MapHidesLeftSprites", "Sprite", kMapLayer, "",
     kDisc + ", " + placedPoint("Grid", R"("Number X": 6, "Number Y": 2, "Width": 300, "Height": 100)") + ", " +
         kMapEffector,
     R"(, "Map 1": "Map")"},
    {"MapHidesLeftSpritesZ", "Sprite Z", kMapLayer, "",
     kDisc + ", " + placedPoint("Grid", R"("Number X": 6, "Number Y": 2, "Width": 300, "Height": 100)") + ", " +
         kMapEffector,
     R"(, "Map 1": "Map")"},
};

class ReducedResolution : public testing::TestWithParam<PlacementCase> {
protected:
    void SetUp() override {
        const PlacementCase& c = GetParam();
        if (!c.width) return;
        const std::vector<unsigned char> transparent(std::size_t(c.width) * c.height * 4, 0);
        RenderTest::writeSamplePng(dir.file("layer.png"), PNG_FORMAT_RGBA, c.width, c.height, transparent.data());
        source = R"({"image": ")" + dir.file("layer.png") + R"("})";
    }
    Placement render(int dx, int dy) {
        SceneTesting::SceneRun run(Render::parseScene(placementSceneOf(GetParam(), source, dx, dy)), 1);
        const Sim::RenderResult result = run.render();
        EXPECT_EQ(result.err, PF_Err_NONE) << result.message;
        return result.output ? placementOf(*result.output) : Placement{};
    }

    RenderTest::TempDir dir;
    std::string source = R"({"solid": [0, 0, 0, 0]})";
};

TEST_P(ReducedResolution, PlacesWhatFullResolutionPlacesTimesTheFactors) {
    const Placement full = render(1, 1);
    ASSERT_GT(full.coverage, 20.0);
    for (const Factors f : GetParam().factors) {
        SCOPED_TRACE("downsample " + std::to_string(f.x) + "," + std::to_string(f.y));
        const Placement reduced = render(f.x, f.y);
        ASSERT_GT(reduced.coverage, 0.0);
        EXPECT_NEAR(reduced.x, full.x / f.x, 1.0);
        EXPECT_NEAR(reduced.y, full.y / f.y, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ReducedResolution, testing::ValuesIn(kPlacements),
                         [](const testing::TestParamInfo<PlacementCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
