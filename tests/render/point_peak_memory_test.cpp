// A frame's peak memory, measured on orvane-render in a child process: a Molecule Point lists its instances (about
// 400 bytes each) before it makes a sprite (248 bytes) of each, so a Point that held its whole list beside the
// sprites would peak well above a Molecule Locus under a Molecule Transform of as many sprites. It peaks with it,
// Static and Dynamic alike.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "render_files.h"

extern char** environ;

namespace {

// 512 x 512 = 262,144 sprites: a list of about 100 MB, the sprites 65 MB, their sorted copy as much again.
constexpr int kSide = 512;

std::string sceneOf(const std::string& effects) {
    return R"({"composition": {"width": 64, "height": 64, "frameRate": 30, "duration": 4}, "layers": [{"name": "M",
        "source": {"solid": [0, 0, 0, 0]},
        "masks": [{"vertices": [{"p": [10, 10]}, {"p": [54, 20], "in": [-20, 30]}, {"p": [30, 54]}]}],
        "effects": [{"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 4}}, )" +
           effects + R"(, {"matchName": "OrvaneMolecules", "params": {"Mode": "Sprite", "All Molecules": true,
        "Path 1": 101001}}]}], "render": {"layer": 0, "time": 1}})";
}

std::string pointScene(const std::string& mode) {
    return sceneOf(R"({"matchName": "OrvaneMoleculePoint", "params": {"Repeater Type": "Grid", "Number X": )" +
                   std::to_string(kSide) + R"(, "Number Y": )" + std::to_string(kSide) + ", " + mode + "}}");
}

std::string locusUnderTransformScene() {
    return sceneOf(R"({"matchName": "OrvaneMoleculeLocus", "params": {"Number": )" + std::to_string(kSide) +
                   R"(, "Position Type": "Path", "Path": "Path 1"}}, {"matchName": "OrvaneMoleculeTransform",
                   "params": {"Number": )" + std::to_string(kSide) + "}}");
}

// The most memory orvane-render held in kilobytes while it rendered the scene, or -1 when it failed. Under the
// address sanitizer freed memory leaves at once, as it does without it, so the peak is the program's own.
long renderPeakKilobytes(const RenderTest::TempDir& dir, const std::string& scene) {
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(sanitizerOptions ? sanitizerOptions : "") + ":quarantine_size_mb=0").c_str(),
           1);
    const std::string scenePath = dir.write("scene.json", scene);
    const std::string png = dir.file("frame.png");
    char* const argv[] = {const_cast<char*>(ORVANE_RENDER), const_cast<char*>(scenePath.c_str()),
                          const_cast<char*>("-o"), const_cast<char*>(png.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, ORVANE_RENDER, nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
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
    RenderTest::TempDir dir;
    const long locus = renderPeakKilobytes(dir, locusUnderTransformScene());
    const long point = renderPeakKilobytes(dir, pointScene(GetParam().params));
    ASSERT_GT(locus, 0);
    ASSERT_GT(point, 0);
    EXPECT_LE(point, locus + locus / 20) << "Locus under Transform " << locus << " KB";
}

INSTANTIATE_TEST_SUITE_P(Modes, PointPeakMemory, testing::ValuesIn(kModes),
                         [](const testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}  // namespace
