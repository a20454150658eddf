// Work refused by a deliberate bound, rendered or baked with the shipped plug-in through the simulated host: the
// command keeps its code and shows one sentence naming the element, what sets the count and the bound.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <optional>
#include <string>

#include "render/run/bake_job.h"
#include "render/scene/scene.h"
#include "render/scene/scene_build.h"
#include "sim/driver.h"
#include "sim/host.h"
#include "sim/plugin_file.h"
#include "support/loaded_plugin_fixture.h"

namespace {

// A circle atom named "Molecule 1" of size 4. The cases built on it place it first, and the
// generators and the Molecules effect after it draw that molecule.
const std::string kCircle = R"({"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 4}})";
// The closing Molecules effect of the generator cases, drawing all molecules in Sprite mode.
const std::string kSprites =
    R"({"matchName": "OrvaneMolecules", "params": {"All Molecules": true, "Mode": "Sprite"}})";
// The closing Molecules effect of the atom cases. It sets no Mode and gives "Path 1" the value
// these cases use.
const std::string kNormal = R"({"matchName": "OrvaneMolecules", "params": {"All Molecules": true, "Path 1": 101001}})";
// Four vertices 236 apart on each side, inside the 256 by 256 composition. PathScale multiplies a
// mask length in the hundreds by 1,000,000, far past the 4,194,304 sample bound.
const std::string kSquareMask = R"([{"vertices": [{"p": [10, 10]}, {"p": [246, 10]}, {"p": [246, 246]}, {"p": [10, 246]}]}])";
// One vertex at x = 1e308 makes the mask's length alone cross the sample bound, with no Path Scale
// given.
const std::string kHugeMask = R"([{"vertices": [{"p": [10, 10]}, {"p": [1e308, 10]}, {"p": [10, 246]}]}])";

// One parameterized case: a layer stack, the time and rate that push one element past its bound,
// and the exact sentence the refusal must show.
struct RefusalCase {
    const char* name;
    // Pasted into the scene verbatim, either as a plain number or as a two-element array.
    std::string frameRate;
    std::string effects;  // the layer's stack, Molecules last
    // In seconds. It is the render time, or the time a bake is asked for.
    double time;
    // Compared whole, so every digit and word of the plug-in's sentence counts.
    std::string message;
    // True sends the case through a Light bake instead of a render.
    bool bake = false;
    // A JSON array pasted verbatim as the layer's masks. The path atom cases read their stroke
    // from it.
    std::string masks = "[]";
    std::optional<Sim::CommandTiming> timing = std::nullopt;  // finer than a scene's frame rate
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// One transparent solid layer "M" in a 256 by 256 composition. The 86400 s duration keeps large
// times such as 70000 s inside the composition.
std::string refusalSceneOf(const RefusalCase& c) {
    return R"({"composition": {"width": 256, "height": 256, "frameRate": )" + c.frameRate +
           R"(, "duration": 86400}, "layers": [{"name": "M", "source": {"solid": [0, 0, 0, 0]}, "masks": )" + c.masks +
           R"(, "effects": [)" + c.effects + "]}]}";
}

// A frame duration of a millionth of a second, which a scene cannot state.
const Sim::CommandTiming kMicrosecondFrames{1, 1000000};

// Each case crosses its bound by a traceable product. EmitterFrames: 70000 s at 1000 fps is
// 70,000,000 frames, over 67,108,864. TransporterFrames: 17000 s times 1000 is 17,000,000, over
// 16,777,216. The bake-key cases: a 100 s life at a millionth of a second per frame is 100,000,000
// keys. RepeaterGrid: 10,000,000 squared is 10^14, over 2,147,483,647. AtomCopies: 100,000 squared
// is 10^10.
const RefusalCase kRefusals[] = {
    {"EmitterBirths", "[1, 1000000]", kCircle + R"(, {"matchName": "OrvaneMoleculeEmitter"}, )" + kSprites, 1,
     "Molecule Emitter: more than 131,072 births in one frame (Number[/sec] at this frame rate)"},
    {"EmitterFrames", "1000", kCircle + R"(, {"matchName": "OrvaneMoleculeEmitter"}, )" + kSprites, 70000,
     "Molecule Emitter: more than 67,108,864 frames to simulate (the time at this frame rate)"},
    {"EmitterBakeKeys", "30",
     kCircle + R"j(, {"matchName": "OrvaneMoleculeEmitter", "params": {"Molecule Life 1(sec)": 100}}, )j" + kSprites, 0,
     "Molecule Emitter: more than 67,108,864 keys for one sprite's life (Molecule Life at this frame rate)", true,
     "[]", kMicrosecondFrames},
    {"TransporterBirthsInABake", "[1, 10000]", kCircle + R"(, {"matchName": "OrvaneMoleculeTransporter"}, )" + kSprites,
     10000, "Molecule Transporter: more than 131,072 births in one frame (Number[/sec] at this frame rate)", true},
    {"TransporterFrames", "1000", kCircle + R"(, {"matchName": "OrvaneMoleculeTransporter"}, )" + kSprites, 17000,
     "Molecule Transporter: more than 16,777,216 frames to simulate (the time at this frame rate)"},
    {"TransporterSprites", "30",
     kCircle + R"(, {"matchName": "OrvaneMoleculeTransporter", "params": {"Number[/sec]": 1000000}}, )" + kSprites,
     0.5, "Molecule Transporter: more than 131,072 sprites at once (Number[/sec] times Molecule Life)"},
    {"TransporterBakeKeys", "30",
     kCircle + R"j(, {"matchName": "OrvaneMoleculeTransporter", "params": {"Molecule Life 1(sec)": 100}}, )j" + kSprites,
     0, "Molecule Transporter: more than 16,777,216 keys for one sprite's life (Molecule Life at this frame rate)",
     true, "[]", kMicrosecondFrames},
    {"Explosion", "30",
     kCircle + R"(, {"matchName": "OrvaneMoleculeExploder", "params": {"Number": 200000,
        "Explode": [{"t": 0, "v": true, "interp": "hold"}]}}, )" + kSprites,
     0.5, "Molecule Exploder: more than 131,072 sprites in one explosion (Number)"},
    {"RepeaterGrid", "30", kCircle + R"(, {"matchName": "OrvaneMoleculePoint"}, {"matchName": "OrvaneMoleculeRepeater",
        "params": {"Repeater Type": "Grid", "Number X": 10000000, "Number Y": 10000000}}, )" + kSprites,
     0, "Molecule Repeater: more than 2,147,483,647 instances (Number X times Number Y times Number Z)"},
    {"RepeaterCircle", "30", kCircle + R"(, {"matchName": "OrvaneMoleculePoint"}, {"matchName": "OrvaneMoleculeRepeater",
        "params": {"Repeater Type": "Circle", "Number X": 10000000, "Number Y": 10000000}}, )" + kSprites,
     0, "Molecule Repeater: more than 2,147,483,647 instances (Number X times Number Y)"},
    {"PointRepeater", "30", kCircle + R"(, {"matchName": "OrvaneMoleculePoint",
        "params": {"Repeater Type": "Grid", "Number X": 10000000, "Number Y": 10000000}}, )" + kSprites,
     0, "Molecule Point: more than 2,147,483,647 instances (Number X times Number Y times Number Z)"},
    // 4096 x 4097 = 2^24 + 4096 entries in the Random order's table, which a bake would hold as a frame does.
    {"RandomOrderTableInABake", "30", kCircle + R"(, {"matchName": "OrvaneMoleculePoint"}, {"matchName":
        "OrvaneMoleculeRepeater", "params": {"Repeater Type": "Grid", "Number X": 4096, "Number Y": 4097,
        "90": "Random"}}, )" + kSprites,
     0, "Molecules: more than 16,777,216 sprites in one frame (the generators' Number settings)", true},
    {"AtomCopies", "30", R"({"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 4,
        "Repeater Type": "Grid", "Number X": 100000, "Number Y": 100000}}, )" + kNormal,
     0, "Circle Atom: more than 2,147,483,647 copies (Number X times Number Y)"},
    {"PathScale", "30", R"({"matchName": "OrvanePathAtom", "params": {"Molecule ID": "Molecule 1", "Path": "Path 1",
        "Path Scale": 1000000, "Thickness": 1}}, )" + kNormal,
     0, "Path Atom: more than 4,194,304 samples along one stroke (Path Scale and the mask's length)", false, kSquareMask},
    {"PathVertexAt1e308", "30", R"({"matchName": "OrvanePathAtom", "params": {"Molecule ID": "Molecule 1",
        "Path": "Path 1"}}, )" + kNormal,
     0, "Path Atom: more than 4,194,304 samples along one stroke (Path Scale and the mask's length)", false, kHugeMask},
    {"CurveLength", "30", R"({"matchName": "OrvaneCurveAtom", "params": {"Molecule ID": "Molecule 1", "Thickness": 1,
        "Point 1": [0, 32], "Point 2": [10, 32], "Point 3": [20, 32], "Point 4": [10000000, 32]}}, )" + kNormal,
     0, "Curve Atom: more than 4,194,304 samples along one stroke (the distance from Point 1 to Point 4)"},
};

// A refused command leaves nothing behind in the host.
class RefusedWork : public LoadedPluginFixture<testing::TestWithParam<RefusalCase>> {};

// Every case must end with PF_Err_OUT_OF_MEMORY and its exact sentence, whether it goes through a
// render or a bake.
TEST_P(RefusedWork, KeepsItsCodeAndShowsWhy) {
    const RefusalCase& c = GetParam();
    // Resolves each match name in the scene to the effect of the loaded plug-in file.
    const auto lookup = [&](const std::string& name) { return file->find(name); };
    const auto layers =
        Render::buildProject(Render::parseScene(refusalSceneOf(c)), Sim::BitDepth::Eight, lookup, driver, project);
    // Only the bake-key cases set a timing. It is applied to the driver after the project is
    // built.
    if (c.timing) driver.setTiming(*c.timing);
    Sim::Layer& layer = *layers.at(0);
    if (c.bake) {
        std::string shown;
        // A bake hands back its sentence through `shown`, where a render carries it in the
        // RenderResult.
        EXPECT_EQ(Render::bakeLayer(driver, layer, c.time, Render::BakeKind::Light, &shown), PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(shown, c.message);
    } else {
        const Sim::RenderResult result = driver.render(layer, c.time, Sim::BitDepth::Eight);
        EXPECT_EQ(result.err, PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(result.message, c.message);
    }
    // The last command recorded is the Molecules effect's, even when the bound belongs to an
    // emitter, repeater or atom earlier in the stack. The refusal surfaces through the final
    // effect.
    const Sim::CommandRecord& last = host.records().commands.back();
    EXPECT_EQ(last.effect, "OrvaneMolecules");
    // This out flag asks the host to show the effect's message.
    EXPECT_TRUE(last.outFlags & PF_OutFlag_DISPLAY_ERROR_MESSAGE);
}

// Names each instance after its case, so a failure reads as, for example,
// Bounds/RefusedWork.KeepsItsCodeAndShowsWhy/EmitterBirths.
INSTANTIATE_TEST_SUITE_P(Bounds, RefusedWork, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
