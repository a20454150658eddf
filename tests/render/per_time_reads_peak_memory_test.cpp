// A frame whose sprites each ask for a value at their own time (a keyed Molecule Locus under "Infinite Time
// Resolution", a Transition Effector whose values follow each sprite's phase) holds what it asks in bounded memory:
// it peaks with the same frame whose values are still, measured on orvane-render in a child process. Kept per time
// without a bound, they raised the peak by a sixth (the Locus) and by more than a quarter (the Transition Effector).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "render_peak.h"

namespace {

// 262,144 sprites: about 130 MB at the peak, against a few MB that the bounded caches hold at most.
constexpr int kLocusSprites = 512 * 512;

std::string perTimeSceneOf(const std::string& effects, bool infiniteTimeResolution) {
    return R"({"composition": {"width": 64, "height": 64, "frameRate": 30, "duration": 4}, "layers": [{"name": "M",
        "source": {"solid": [0, 0, 0, 0]},
        "effects": [{"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 4}}, )" +
           effects + R"(, {"matchName": "OrvaneMolecules", "params": {"Mode": "Sprite", "All Molecules": true,
        "Infinite Time Resolution": )" +
           (infiniteTimeResolution ? "true" : "false") + R"(}}]}], "render": {"layer": 0, "time": 1}})";
}

// Each instance of the trail reads Position at its own time.
std::string locusScene(const std::string& position) {
    return perTimeSceneOf(R"({"matchName": "OrvaneMoleculeLocus", "params": {"Number": )" +
                              std::to_string(kLocusSprites) + R"(, "Position": )" + position + "}}",
                          true);
}

// Every sprite of the grid lies at its own distance from the zone's centre, so at its own phase.
std::string transitionScene(const std::string& x) {
    return perTimeSceneOf(R"({"matchName": "OrvaneMoleculePoint", "params": {"Repeater Type": "Grid", "Number X": 512,
        "Number Y": 512}}, {"matchName": "OrvaneMoleculeTransEffector", "params": {"Zone Radius": 100000,
        "Zone Center": [31.1234567, 29.7654321], "X": )" +
                       x + "}}",
                   false);
}

struct Frame {
    const char* name;
    std::string keyed;
    std::string still;
};

void PrintTo(const Frame& frame, std::ostream* os) { *os << frame.name; }

const Frame kFrames[] = {
    {"LocusTrail", locusScene(R"([{"t": 0, "v": [0, 0]}, {"t": 2, "v": [64, 64]}])"), locusScene("[32, 32]")},
    {"TransitionEffector", transitionScene(R"([{"t": 0, "v": 0}, {"t": 1, "v": 10}])"), transitionScene("5")},
};

class PerTimeReadsPeakMemory : public testing::TestWithParam<Frame> {};

TEST_P(PerTimeReadsPeakMemory, WithinFivePercentOfTheFrameWithStillValues) {
    RenderTest::expectPeakNear(GetParam().still, GetParam().keyed, "still values");
}

INSTANTIATE_TEST_SUITE_P(Frames, PerTimeReadsPeakMemory, testing::ValuesIn(kFrames),
                         [](const testing::TestParamInfo<Frame>& info) { return std::string(info.param.name); });

}  // namespace
