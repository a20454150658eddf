// A mask path without a segment (an open mask of one vertex, as the pen's first click leaves it) under each element
// that places or draws along masks, rendered with the shipped plug-in file through the simulated host. The frame
// renders, and exactly as the same layer without a path in the element's slot: the element places and draws
// nothing, and the other elements of the layer still draw.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "render/scene/scene.h"
#include "render/scene/scene_build.h"
#include "sim/driver.h"
#include "sim/host.h"
#include "sim/plugin_file.h"
#include "support/sim_support.h"

namespace {

const std::string kOneVertex = R"({"closed": false, "vertices": [{"p": [16, 40]}]})";
const std::string kLine = R"({"closed": false, "vertices": [{"p": [8, 40]}, {"p": [56, 40]}]})";
const std::string kClosedOneVertex = R"({"closed": true, "vertices": [{"p": [16, 40]}]})";
const std::string kTwoEqualVertices = R"({"closed": false, "vertices": [{"p": [16, 40]}, {"p": [16, 40]}]})";
// One vertex until 1 s, then the line: the earlier key holds between keys of different vertex counts.
const std::string kOneVertexUntil1s = R"({"closed": false, "keys": [{"t": 0, "vertices": [{"p": [16, 40]}]},
    {"t": 1, "vertices": [{"p": [8, 40]}, {"p": [56, 40]}]}]})";

// The molecule the elements place: a red circle.
const std::string kCircleAtom =
    R"({"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 6, "Fill Color": [1, 0, 0]}})";
// What else draws on the layer: a green circle of its own molecule in Preview, a Molecule Point in the sprite modes.
const std::string kOtherAtom = R"({"matchName": "OrvaneCircleAtom",
    "params": {"Molecule ID": "Molecule 2", "Size": 8, "Fill Color": [0, 1, 0], "Position": [48, 12]}})";
const std::string kOtherPoint = R"({"matchName": "OrvaneMoleculePoint", "params": {"Position": [48, 12]}})";
const std::string kPathAtom = R"({"matchName": "OrvanePathAtom",
    "params": {"Molecule ID": "Molecule 1", "Path": "Path 1", "Thickness": 4}})";
const std::string kPointAtCentre = R"({"matchName": "OrvaneMoleculePoint", "params": {"Position": [32, 32]}})";
const std::string kLocus = R"({"matchName": "OrvaneMoleculeLocus",
    "params": {"Number": 4, "Position Type": "Path", "Path": "Path 1", "Path Position": 50}})";
const std::string kEmitter = R"j({"matchName": "OrvaneMoleculeEmitter",
    "params": {"Number[/sec]": 100, "Molecule Life 1(sec)": 5, "Emitter Type": "Path", "Path": "Path 1"}})j";

struct PathCase {
    const char* name;
    const char* mode;      // of the Molecules effect
    std::string elements;  // the layer's elements before the Molecules effect
    std::string masks;     // of the layer under test
    std::string sameAs;    // the masks of the layer it renders as; none: no path
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

const PathCase kPathCases[] = {
    {"PathAtomPreview", "Preview", kPathAtom + ", " + kOtherAtom, kOneVertex, ""},
    {"PathAtomSprite", "Sprite", kPathAtom + ", " + kCircleAtom + ", " + kPointAtCentre, kOneVertex, ""},
    {"PathAtomTextureZ", "Texture Z", kPathAtom + ", " + kCircleAtom + ", " + kPointAtCentre, kOneVertex, ""},
    {"ShapeAtomRepeater", "Preview",
     R"({"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 6, "Fill Color": [1, 0, 0],
        "Repeater Type": "Path", "Repeater Path": "Path 1", "Number X": 5}}, )" +
         kOtherAtom,
     kOneVertex, ""},
    {"RepeaterAtom", "Preview",
     kCircleAtom + R"(, {"matchName": "OrvaneRepeaterAtom", "params": {"Molecule ID": "Molecule 1",
        "Repeater Type": "Path", "Repeater Path": "Path 1", "Number X": 5}}, )" +
         kOtherAtom,
     kOneVertex, ""},
    {"Locus", "Sprite", kCircleAtom + ", " + kLocus + ", " + kOtherPoint, kOneVertex, ""},
    {"MoleculeRepeater", "Sprite",
     kCircleAtom + ", " + kPointAtCentre + R"(, {"matchName": "OrvaneMoleculeRepeater",
        "params": {"Repeater Type": "Path", "Path": "Path 1", "Number X": 5}}, )" +
         kOtherPoint,
     kOneVertex, ""},
    {"PointRepeater", "Sprite",
     kCircleAtom + R"(, {"matchName": "OrvaneMoleculePoint",
        "params": {"Repeater Type": "Path", "Path": "Path 1", "Number X": 5}}, )" +
         kOtherPoint,
     kOneVertex, ""},
    {"Emitter", "Sprite", kCircleAtom + ", " + kEmitter + ", " + kOtherPoint, kOneVertex, ""},
    {"Exploder", "Sprite",
     kCircleAtom + R"j(, {"matchName": "OrvaneMoleculeExploder", "params": {"Explode": [{"t": 0, "v": true,
        "interp": "hold"}], "Molecule Life 1(sec)": 5, "Exploder Type": "Path", "Path": "Path 1", "Number": 20}}, )j" +
         kOtherPoint,
     kOneVertex, ""},
    {"Transporter", "Sprite",
     kCircleAtom + R"(, {"matchName": "OrvaneMoleculeTransporter", "params": {"Number[/sec]": 10,
        "Emitter Type": "Path", "Emitter Path": "Path 1", "Collector Type": "Point"}}, )" +
         kOtherPoint,
     kOneVertex, ""},
    // Over all masks, a mask without a segment is passed over, whichever place it has.
    {"AllPathsAtomRepeater", "Preview",
     R"({"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 6, "Fill Color": [1, 0, 0],
        "Repeater Type": "Path", "All Paths": true, "Number X": 5}}, )" +
         kOtherAtom,
     kOneVertex + ", " + kLine + ", " + kOneVertex, kLine},
    {"AllPathsLocus", "Sprite",
     kCircleAtom + R"(, {"matchName": "OrvaneMoleculeLocus", "params": {"Number": 4, "Position Type": "Path",
        "All Paths": true, "Path Position": 0}}, )" +
         kOtherPoint,
     kOneVertex + ", " + kLine, kLine},
    {"AllPathsMoleculeRepeater", "Sprite",
     kCircleAtom + ", " + kPointAtCentre + R"(, {"matchName": "OrvaneMoleculeRepeater",
        "params": {"Repeater Type": "Path", "All Paths": true, "Number X": 5}}, )" +
         kOtherPoint,
     kOneVertex, ""},
    // A mask with one vertex at some of its keys only.
    {"AnimatedPathAtom", "Preview", kPathAtom + ", " + kOtherAtom, kOneVertexUntil1s, ""},
    {"AnimatedEmitter", "Sprite", kCircleAtom + ", " + kEmitter + ", " + kOtherPoint, kOneVertexUntil1s, ""},
};

// One 64 x 64 layer of the case's elements per entry, with those masks; the Molecules effect's "Path 1" names the
// layer's first mask.
std::string pathSceneOf(const PathCase& c, const std::vector<std::string>& layerMasks) {
    std::string layers;
    for (std::size_t i = 0; i < layerMasks.size(); ++i) {
        const std::string& masks = layerMasks[i];
        const std::string path = masks.empty() ? "" : R"(, "Path 1": )" + std::to_string((101 + i) * 1000 + 1);
        layers += (i == 0 ? "" : ", ") + std::string(R"({"source": {"solid": [0, 0, 0, 0]}, "masks": [)") + masks +
                  R"(], "effects": [)" + c.elements + R"(, {"matchName": "OrvaneMolecules", "params": {"Mode": ")" +
                  c.mode + R"(", "All Molecules": true)" + path + "}}]}";
    }
    return R"({"composition": {"width": 64, "height": 64, "frameRate": 10, "duration": 4}, "layers": [)" + layers +
           "]}";
}

bool drawsAnything(const Sim::World& world) {
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            if (world.at<PF_Pixel>(x, y).alpha != 0) return true;
        }
    }
    return false;
}

class SegmentlessPath : public testing::TestWithParam<PathCase> {
protected:
    void SetUp() override {
        std::string error;
        file = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
        ASSERT_TRUE(file) << error;
    }
    void TearDown() override {
        project = Sim::Project();
        file.reset();
        std::string why;
        EXPECT_TRUE(host.clean(&why)) << why;
    }

    // Each layer's frame at 0.5 s; every render must succeed.
    std::vector<std::shared_ptr<Sim::World>> render(const std::vector<std::string>& layerMasks) {
        const auto lookup = [&](const std::string& name) { return file->find(name); };
        const Render::Scene scene = Render::parseScene(pathSceneOf(GetParam(), layerMasks));
        std::vector<std::shared_ptr<Sim::World>> frames;
        for (Sim::Layer* layer : Render::buildProject(scene, Sim::BitDepth::Eight, lookup, driver, project)) {
            const Sim::RenderResult r = driver.render(*layer, 0.5, Sim::BitDepth::Eight);
            EXPECT_EQ(r.err, PF_Err_NONE) << r.message;
            frames.push_back(r.output ? r.output : std::make_shared<Sim::World>(0, 0, Sim::BitDepth::Eight));
        }
        return frames;
    }

    Sim::Host host;
    Sim::Driver driver{host};
    Sim::Project project;
    std::unique_ptr<Sim::PluginFile> file;
};

// Against the layer it renders as, the element along a line and the layer without masks.
TEST_P(SegmentlessPath, PlacesNothingAsWithoutAPath) {
    const PathCase& c = GetParam();
    const auto frames = render({c.masks, c.sameAs, kLine, ""});
    ASSERT_EQ(frames.size(), 4u);
    const Sim::World &segmentless = *frames[0], &same = *frames[1], &line = *frames[2], &none = *frames[3];
    EXPECT_TRUE(TestSupport::samePixels(*same.def(), *segmentless.def()));
    EXPECT_TRUE(drawsAnything(none)) << "the other element draws";
    EXPECT_FALSE(Sim::samePixels(*line.def(), *none.def())) << "the element draws along a line";
}

// A closed mask of one vertex and an open one of two equal vertices have segments of length 0: the element places
// and draws at the vertex.
TEST_P(SegmentlessPath, PathsOfLengthZeroPlaceAtTheirVertex) {
    const auto frames = render({kClosedOneVertex, kTwoEqualVertices, ""});
    ASSERT_EQ(frames.size(), 3u);
    const Sim::World& none = *frames[2];
    EXPECT_FALSE(Sim::samePixels(*frames[0]->def(), *none.def())) << "closed, one vertex";
    EXPECT_FALSE(Sim::samePixels(*frames[1]->def(), *none.def())) << "open, two equal vertices";
}

INSTANTIATE_TEST_SUITE_P(Elements, SegmentlessPath, testing::ValuesIn(kPathCases),
                         [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

}  // namespace
