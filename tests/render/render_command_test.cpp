// The built orvane-render executable: exit codes, messages and files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "render/image/png_io.h"
#include "render_files.h"

namespace {

// The exit code is -1 when the process did not exit normally, for example when a signal ended it.
struct CommandOutcome {
    int code;
    std::string out, err;
};

// `prefix` runs before the command (such as a signal timer).
CommandOutcome runCommand(const RenderTest::TempDir& dir, const std::string& args, const std::string& prefix = "") {
    // The prefix comes first, then the quoted executable and its arguments. Stdout and stderr go
    // to files in `dir`, which each run overwrites.
    const std::string command = prefix + std::string("'") + ORVANE_RENDER + "' " + args + " >'" + dir.file("stdout") + "' 2>'" +
                                dir.file("stderr") + "'";
    // std::system returns a wait status, so the exit code is taken with WIFEXITED and WEXITSTATUS.
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, RenderTest::readFile(dir.file("stdout")),
            RenderTest::readFile(dir.file("stderr"))};
}

TEST(RenderCommand, RendersTheSolidExampleWithTheShippedPlugin) {
    RenderTest::TempDir dir;
    const CommandOutcome run =
        runCommand(dir, std::string(ORVANE_SOURCE_DIR) + "/examples/solid.json -o " + dir.file("s.png"));
    // On failure, the assertion prints stderr to show why the run failed.
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Render::Image image = Render::readPng(dir.file("s.png"));
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 180);
    // 16-bit orange at alpha 0.8 over the opaque background, written at 16 bits.
    EXPECT_EQ(std::vector<uint16_t>(image.rgba.begin(), image.rgba.begin() + 4),
              (std::vector<uint16_t>{53737, 30146, 6816, 65535}));
}

// --list prints one tab-separated line per effect, beginning with the match name. Without --plugin
// it lists the default plug-in file and still exits 0.
TEST(RenderCommand, ListsTheRegistryOfTheChosenFile) {
    RenderTest::TempDir dir;
    const CommandOutcome run = runCommand(dir, std::string("--list --plugin '") + ORVANE_TEST_PLUGIN + "'");
    ASSERT_EQ(run.code, 0) << run.err;
    // rfind with a start of 0 is a starts-with test: it returns 0 only on a match at the
    // beginning.
    EXPECT_EQ(run.out.rfind("OrvaneTestPassThrough\tTest Pass Through\tOrvane\tEntryPointFuncTestPassThrough\t", 0), 0u)
        << run.out;
    EXPECT_EQ(runCommand(dir, "--list").code, 0);
}

// Exit codes are 2 for bad usage, 0 for --help and 1 for a scene fault or an unreadable file.
TEST(RenderCommand, ExitCodesTellUsageFromSceneFaults) {
    RenderTest::TempDir dir;
    const CommandOutcome usage = runCommand(dir, "--bpc 7");
    EXPECT_EQ(usage.code, 2);
    EXPECT_EQ(usage.err.rfind("orvane-render: --bpc expects 8, 16 or 32\nusage: ", 0), 0u) << usage.err;

    const CommandOutcome help = runCommand(dir, "--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("usage: ", 0), 0u);

    // The unknown match name is reported by its JSON pointer within the scene.
    const std::string scene = dir.write("bad.json", R"({"composition": {"width": 2, "height": 2, "frameRate": 30,
        "duration": 1}, "layers": [{"source": {"solid": [1, 1, 1]}, "effects": [{"matchName": "Nope"}]}]})");
    const CommandOutcome fault =
        runCommand(dir, std::string("--plugin '") + ORVANE_TEST_PLUGIN + "' " + scene + " -o " + dir.file("o.png"));
    EXPECT_EQ(fault.code, 1);
    EXPECT_EQ(fault.err,
              "orvane-render: " + scene + ": /layers/0/effects/0/matchName: no effect \"Nope\" in the plug-in file\n");

    // A missing scene file gives the system's reason after the path.
    const CommandOutcome missing = runCommand(dir, dir.file("none.json") + " -o " + dir.file("o.png"));
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err,
              "orvane-render: " + dir.file("none.json") + ": cannot read the file: No such file or directory\n");
}

// A render that would take minutes (a repeater of 10,000,000 copies) stops at the time limit or at Ctrl-C: one
// message, a failure code, no file, and (under the sanitizers) nothing leaked.
TEST(RenderCommand, TheTimeLimitAndCtrlCStopAHugeRenderCleanly) {
    RenderTest::TempDir dir;
    const std::string scene = dir.write("huge.json", R"({"composition": {"width": 16, "height": 16, "frameRate": 10,
        "duration": 1}, "layers": [{"name": "Molecules", "source": {"solid": [0, 0, 0, 0]}, "effects": [
          {"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 4,
                                                       "Repeater Type": "Point", "Number X": 10000000}},
          {"matchName": "OrvaneMolecules", "params": {"All Molecules": true}}]}]})");
    // Both cases share the huge scene. Only the prefix or the options differ, and so does the
    // closing message.
    const struct {
        const char* name;
        std::string prefix, options, message;
    } cases[] = {
        {"TimeLimit", "", "--time-limit 0.3", "orvane-render: time 0 s: stopped, time limit of 0.3 s reached\n"},
        {"CtrlC", "timeout --preserve-status -s INT 2 ", "", "orvane-render: time 0 s: stopped, interrupted\n"},
    };
    for (const auto& c : cases) {
        // The prefix is passed so the timeout wraps the renderer itself.
        const CommandOutcome run = runCommand(dir, c.options + " " + scene + " -o " + dir.file("huge.png"), c.prefix);
        EXPECT_EQ(run.code, 1) << c.name;
        EXPECT_EQ(run.err, c.message) << c.name;
        // A stopped run must leave no partial PNG at the output path.
        EXPECT_FALSE(std::filesystem::exists(dir.file("huge.png"))) << c.name;
    }
}

// Sprites of one generator over a solid, rendered or baked at `time`.
std::string generatorScene(const std::string& frameRate, const std::string& generator, double time) {
    // The scene's "render" object carries `time`. std::to_string writes it with six decimals,
    // which is still a valid JSON number.
    return R"({"composition": {"width": 16, "height": 16, "frameRate": )" + frameRate +
           R"(, "duration": 86400}, "layers": [{"name": "Molecules", "source": {"solid": [0, 0, 0, 0]}, "effects": [
          {"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 4}}, )" +
           generator + R"(, {"matchName": "OrvaneMolecules", "params": {"All Molecules": true, "Mode": "Sprite"}}]}],
        "render": {"time": )" + std::to_string(time) + "}}";
}

// Work refused by a bound prints the code and the reason the plug-in gives; nothing is written.
TEST(RenderCommand, RefusedWorkPrintsWhy) {
    RenderTest::TempDir dir;
    const struct {
        const char* name;
        std::string scene, options, message;
    } cases[] = {
        {"Render", generatorScene("[1, 1000000]", R"({"matchName": "OrvaneMoleculeEmitter"})", 1), "",
         "orvane-render: time 1 s: OrvaneMolecules failed in SMART_RENDER with error 4: Molecule Emitter: more than "
         "131,072 births in one frame (Number[/sec] at this frame rate)\n"},
        {"Bake", generatorScene("[1, 10000]", R"({"matchName": "OrvaneMoleculeTransporter"})", 10000), "--bake light",
         "orvane-render: the bake failed with error 4: Molecule Transporter: more than 131,072 births in one frame "
         "(Number[/sec] at this frame rate)\n"},
    };
    for (const auto& c : cases) {
        const std::string scene = dir.write(std::string(c.name) + ".json", c.scene);
        // The output has no extension, so a rendered PNG and a baked project would land at the
        // same path.
        const CommandOutcome run = runCommand(dir, c.options + " " + scene + " -o " + dir.file("out"));
        EXPECT_EQ(run.code, 1) << c.name;
        EXPECT_EQ(run.err, c.message) << c.name;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out"))) << c.name;
    }
}

// A bake that would take minutes (an emitter replaying 60,000,000 frames with an animated rate) stops at the time
// limit as a render does, writing no project.
TEST(RenderCommand, TheTimeLimitStopsABake) {
    RenderTest::TempDir dir;
    // 60000 s at 1000 fps is 60,000,000 frames, under the emitter's 67,108,864 bound. The bake is
    // not refused, only slow, so the 0.3 s limit is what ends it.
    const std::string scene = dir.write(
        "long.json", generatorScene("1000", R"({"matchName": "OrvaneMoleculeEmitter", "params": {"Number[/sec]":
          [{"t": 0, "v": 100}, {"t": 86400, "v": 50}]}})", 60000));
    const CommandOutcome run = runCommand(dir, "--time-limit 0.3 --bake light " + scene + " -o " + dir.file("p.json"));
    EXPECT_EQ(run.code, 1);
    // The stop message names the bake's time, 60000 s, as a render's stop names its frame time.
    EXPECT_EQ(run.err, "orvane-render: time 60000 s: stopped, time limit of 0.3 s reached\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("p.json")));
}

}  // namespace
