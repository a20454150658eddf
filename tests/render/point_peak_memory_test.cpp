// A frame's peak memory, measured on orvane-render in a child process: a Molecule Point lists its instances (about
// 400 bytes each) before it makes a sprite (248 bytes) of each, so a Point that held its whole list beside the
// sprites would peak well above a Molecule Locus under a Molecule Transform of as many sprites. It peaks with it,
// Static and Dynamic alike.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "render_peak.h"

namespace {

// 512 x 512 = 262,144 sprites: a list of about 100 MB, the sprites 65 MB, their sorted copy as much again.
constexpr int kSide = 512;

std::string pointSceneOf(const std::string& effects) {
    return R"({"composition": {"width": 64, "height": 64, "frameRate": 30, "duration": 4}, "layers": [{"name": "M",
        "source": {"solid": [0, 0, 0, 0]},
        "masks": [{"vertices": [{"p": [10, 10]}, {"p": [54, 20], "in": [-20, 30]}, {"p": [30, 54]}]}],
        "effects": [{"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 4}}, )" +
           effects + R"(, {"matchName": "OrvaneMolecules", "params": {"Mode": "Sprite", "All Molecules": true,
        "Path 1": 101001}}]}], "render": {"layer": 0, "time": 1}})";
}

std::string pointScene(const std::string& mode) {
    return pointSceneOf(R"({"matchName": "OrvaneMoleculePoint", "params": {"Repeater Type": "Grid", "Number X": )" +
                   std::to_string(kSide) + R"(, "Number Y": )" + std::to_string(kSide) + ", " + mode + "}}");
}

std::string locusUnderTransformScene() {
    return pointSceneOf(R"({"matchName": "OrvaneMoleculeLocus", "params": {"Number": )" + std::to_string(kSide) +
                   R"(, "Position Type": "Path", "Path": "Path 1"}}, {"matchName": "OrvaneMoleculeTransform",
                   "params": {"Number": )" + std::to_string(kSide) + "}}");
}

struct Mode {
    const char* name;
    std::string params;
};

void PrintTo(const Mode& mode, std::ostream* os) { *os << mode.name; }

const Mode kModes[] = {
    {"Static", R"("Mode": "Static")"},
    {"DynamicEternal", R"("Mode": "Dynamic", "Eternal Life": true)"},
};

class PointPeakMemory : public testing::TestWithParam<Mode> {};

TEST_P(PointPeakMemory, WithinFivePercentOfALocusUnderATransformOfAsManySprites) {
    RenderTest::expectPeakNear(locusUnderTransformScene(), pointScene(GetParam().params), "Locus under Transform");
}

INSTANTIATE_TEST_SUITE_P(Modes, PointPeakMemory, testing::ValuesIn(kModes),
                         [](const testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}  // namespace
