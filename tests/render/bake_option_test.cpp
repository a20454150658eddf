// The bake option of orvane-render and text parameters in scenes: the command line, the
// project written as JSON after a bake, and UTF-16 text values stored for the effect.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Common/MoleculesParams.h"
#include "render/run/bake_job.h"
#include "render/run/options.h"
#include "render/scene/scene_build.h"
#include "render/scene/scene_error.h"
#include "render/scene/text_value.h"
#include "render_files.h"
#include "sim/driver.h"
#include "sim/host.h"
#include "sim/plugin_file.h"
#include "support/test_generator_params.h"

namespace {

using Render::parseOptions;

// --bake takes light, shape or expression and maps each to a BakeKind. Without it, bake is empty.
// An unknown word such as "lights", or --bake together with --frames, is a UsageError.
TEST(BakeOption, IsReadFromTheCommandLine) {
    EXPECT_EQ(parseOptions({"s.json", "--bake", "light", "-o", "p.json"}).bake, Render::BakeKind::Light);
    EXPECT_EQ(parseOptions({"s.json", "--bake", "shape", "-o", "p.json"}).bake, Render::BakeKind::Shape);
    EXPECT_EQ(parseOptions({"s.json", "--bake", "expression", "-o", "p.json"}).bake,
              Render::BakeKind::ShapeExpression);
    EXPECT_FALSE(parseOptions({"s.json", "-o", "o.png"}).bake);
    EXPECT_THROW(parseOptions({"s.json", "--bake", "lights", "-o", "p.json"}), Render::UsageError);
    EXPECT_THROW(parseOptions({"s.json", "--bake", "light", "--frames", "0-2", "-o", "p.json"}), Render::UsageError);
}

// A 200 by 100 opaque red solid named "Solid" whose effects array holds the given text. An empty
// string gives a layer with no effects.
std::string sceneText(const std::string& molecules) {
    return R"({"composition": {"width": 200, "height": 100, "frameRate": 30, "duration": 2},
  "layers": [{"name": "Solid", "source": {"solid": [1, 0, 0, 1]}, "effects": [)" +
           molecules + R"(]}],
  "render": {"layer": "Solid", "time": 0.5}})";
}

// The exit code, and everything the run wrote to standard error.
struct Outcome {
    int code;
    std::string err;
};

// Runs the render program through the shell. Its path sits inside single quotes, standard output
// is thrown away, and standard error goes to a file in dir, which is read back afterwards. The
// caller quotes its own path arguments. A run ended by a signal reports -1.
Outcome runRender(const RenderTest::TempDir& dir, const std::string& args) {
    const std::string command = std::string("'") + ORVANE_RENDER + "' " + args + " >/dev/null 2>'" +
                                dir.file("stderr") + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, RenderTest::readFile(dir.file("stderr"))};
}

// Without a generator the bake makes no layer, but runs in its undo group and puts the
// popup back on its question.
TEST(BakeOption, WritesTheProjectAfterTheBake) {
    RenderTest::TempDir dir;
    const std::string scene = dir.write(
        "bake.json", sceneText(R"({"matchName": "OrvaneMolecules", "params": {"Mode": "Sprite", "Prefix": "Star"}})"));
    // The scene has only the Molecules effect and no generator, so the project must still hold
    // just the solid layer.
    const Outcome run = runRender(dir, "--bake shape '" + scene + "' -o '" + dir.file("p.json") + "'");
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json project = nlohmann::json::parse(RenderTest::readFile(dir.file("p.json")));
    EXPECT_EQ(project["composition"]["width"], 200);
    ASSERT_EQ(project["layers"].size(), 1u);
    EXPECT_EQ(project["layers"][0]["kind"], "solid");
    EXPECT_EQ(project["undoGroups"], nlohmann::json::array({"OrvaneMolecules: Bake Molecules"}));
    // Params are matched by index, not by position. Only the Bake popup is checked, and its stored
    // value must be [1].
    for (const auto& param : project["layers"][0]["effects"][0]["params"]) {
        if (param["index"] == Molecules::kParamBake) {
            EXPECT_EQ(param["value"], nlohmann::json::array({1}));
        }
    }
}

// The scene's layer has no effects at all. The program must exit with code 1 and give exactly this
// message.
TEST(BakeOption, NeedsAMoleculesEffectOnTheRenderLayer) {
    RenderTest::TempDir dir;
    const std::string scene = dir.write("bare.json", sceneText(""));
    const Outcome run = runRender(dir, "--bake light '" + scene + "' -o '" + dir.file("p.json") + "'");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "orvane-render: the render layer carries no Molecules effect to bake\n");
}

// Three pieces of an explosion spaced by length along an L-shaped mask: its top leg is 300 pixels long, its right
// leg 200.
std::string cornerScene(const std::string& downsample) {
    // The downsample text goes inside the render object, just before its closing brace, so it is
    // either empty or starts with a comma.
    return R"({"composition": {"width": 400, "height": 300, "frameRate": 30, "duration": 2},
  "layers": [{"name": "L", "source": {"solid": [0, 0, 0, 0]},
    "masks": [{"closed": false, "vertices": [{"p": [60, 60]}, {"p": [360, 60]}, {"p": [360, 260]}]}],
    "effects": [{"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 6}},
      {"matchName": "OrvaneMoleculeExploder", "params": {"Exploder Type": "Path", "Path": "Path 1", "Number": 3,
        "Explode": [{"t": 0, "v": false, "interp": "hold"}, {"t": 0.5, "v": true, "interp": "hold"}]}},
      {"matchName": "OrvaneMolecules",
       "params": {"Mode": "Sprite", "All Molecules": true, "Path 1": {"layer": "L", "mask": 1}}}]}],
  "render": {"layer": "L", "time": 0.5)" +
           downsample + "}}";
}

// The bake command comes at the render's resolution, the command line's or else the scene's. At half resolution it
// keys what the full-resolution bake keys; at unequal factors the mask's legs keep unequal lengths, so the pieces
// slide along it as they do in a render: the first from the top leg onto the right one.
TEST(BakeOption, BakesAtTheRenderResolution) {
    RenderTest::TempDir dir;
    // Each bake writes its own scene and project files. A failed run returns a null JSON value
    // instead of parsing a missing file, so the comparisons that follow fail rather than throw.
    const auto bake = [&](const std::string& name, const std::string& sceneDownsample, const std::string& option) {
        const std::string scene = dir.write(name + ".json", cornerScene(sceneDownsample));
        const std::string project = dir.file(name + "-project.json");
        const Outcome run = runRender(dir, "--bake shape " + option + " '" + scene + "' -o '" + project + "'");
        EXPECT_EQ(run.code, 0) << run.err;
        return run.code == 0 ? nlohmann::json::parse(RenderTest::readFile(project)) : nlohmann::json();
    };
    // layers[0] is L, so layers[1] is the first baked piece, and this reads its first Position
    // key.
    const auto firstPlace = [](const nlohmann::json& project) {
        return project["layers"][1]["properties"]["Position"]["keyframes"][0]["value"];
    };
    const nlohmann::json full = bake("full", "", "");
    // L plus one layer for each of the Exploder's 3 pieces.
    ASSERT_EQ(full["layers"].size(), 4u);
    // At full resolution the first piece lies on the top leg, whose y is 60.
    EXPECT_EQ(firstPlace(full)[1], 60.0);
    // A half-resolution bake, given either on the command line or in the scene, must produce the
    // full-resolution project unchanged.
    EXPECT_EQ(bake("half", "", "--downsample 2"), full);
    EXPECT_EQ(bake("halfInScene", R"(, "downsample": 2)", ""), full);
    const nlohmann::json unequal = bake("unequal", "", "--downsample 2,1");
    ASSERT_EQ(unequal["layers"].size(), 4u);
    // An x of 360 together with a y below 60 places the first piece on the right leg, past the
    // corner.
    EXPECT_NEAR(firstPlace(unequal)[0].get<double>(), 360.0, 1e-9);
    EXPECT_GT(firstPlace(unequal)[1].get<double>(), 60.0);
    EXPECT_EQ(bake("unequalInScene", R"(, "downsample": [2, 1])", ""), unequal);
    // The command line's 2,1 overrides the scene's 4, so the result matches the unequal bake.
    EXPECT_EQ(bake("optionOverScene", R"(, "downsample": 4)", "--downsample 2,1"), unequal);
}

// The test generator stands in for the Point element: two sprites, two baked layers.
TEST(BakeOption, TheProjectJsonHoldsTheBakedLayers) {
    Sim::Host host;
    auto& services = host.projectServices();
    const AEGP_InstalledEffectKey point =
        services.installStandIn("OrvaneMoleculePoint", TestSupport::testGeneratorParams(1, 20, 30, 0, 2, 1, 5, 0));
    std::string error;
    auto file = Sim::PluginFile::load(host, ORVANE_STAND_IN_PLUGIN, &error);
    ASSERT_TRUE(file) << error;
    Sim::Driver driver(host);
    {
        Sim::Project project;
        Sim::Composition& comp = project.addComposition(100, 50);
        Sim::Layer& layer = comp.addSolidLayer("Solid", Sim::Color{1, 1, 1, 1});
        services.applyStandIn(layer, *services.installed(point)).active = false;
        Sim::EffectInstance* molecules = nullptr;
        ASSERT_EQ(driver.applyEffect(layer, *file->find("OrvaneMolecules"), &molecules), PF_Err_NONE);
        molecules->param(Molecules::kParamActiveOnly).value.setConstant({0});
        molecules->param(Molecules::kParamMode).value.setConstant({double(Molecules::kModeSprite)});

        // An expression bake makes shape layers. Each layer's Rotation is driven by an expression
        // on its own OrvaneMoleculeControl effect, and that control effect is added switched off.
        ASSERT_EQ(Render::bakeLayer(driver, layer, 0.0, Render::BakeKind::ShapeExpression), PF_Err_NONE);
        const nlohmann::json json = Render::projectJson(host, comp);
        const nlohmann::json& layers = json["layers"];
        ASSERT_EQ(layers.size(), 3u);
        EXPECT_EQ(layers[1]["name"], "Instance 1");
        EXPECT_EQ(layers[2]["name"], "Instance 2");
        EXPECT_EQ(layers[2]["kind"], "shape");
        EXPECT_EQ(layers[2]["properties"]["Position"]["keyframes"][0]["value"], nlohmann::json::array({25, 30, 0}));
        EXPECT_EQ(layers[2]["properties"]["Rotation"]["expression"], "effect(\"OrvaneMoleculeControl\")(4)");
        EXPECT_EQ(layers[2]["effects"][0]["matchName"], "OrvaneMoleculeControl");
        EXPECT_EQ(layers[2]["effects"][0]["active"], false);
    }
    file.reset();
}

class TextParams : public testing::Test {
protected:
    // Every test loads the plug-in again. TearDown empties the project before releasing the file,
    // so no effect instance outlives the file it came from.
    void SetUp() override {
        std::string error;
        file = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
        ASSERT_TRUE(file) << error;
    }
    void TearDown() override {
        project = Sim::Project();
        file.reset();
    }

    // The stored units of the Molecules effect's "Prefix" after a scene set it.
    std::u16string prefixOf(const std::string& text) {
        const auto lookup = [&](const std::string& name) { return file->find(name); };
        // dump() quotes and escapes the text, so a zero character reaches the scene as an escape
        // sequence and is checked by the scene reader, not cut short by the JSON.
        const std::string effect =
            R"({"matchName": "OrvaneMolecules", "params": {"Prefix": )" + nlohmann::json(text).dump() + "}}";
        const auto layers =
            Render::buildProject(Render::parseScene(sceneText(effect)), Sim::BitDepth::Eight, lookup, driver, project);
        // Prefix is an arbitrary-data parameter whose handle stores UTF-16 units. The byte size
        // halved gives the unit count, and the handle is locked only for the copy.
        const PF_Handle h = layers[0]->effects()[0]->param(Molecules::kParamPrefix).def.u.arb_d.value;
        std::u16string units(host.handles().size(h) / 2, u'\0');
        std::memcpy(units.data(), host.handles().lock(h), units.size() * 2);
        host.handles().unlock(h);
        return units;
    }
    // Returns the SceneError message, or an empty string when the text was accepted. Any other
    // exception passes through to the test.
    std::string faultOf(const std::string& text) {
        try {
            prefixOf(text);
        } catch (const Render::SceneError& e) {
            return e.what();
        }
        return "";
    }

    Sim::Host host;
    Sim::Driver driver{host};
    Sim::Project project;
    std::unique_ptr<Sim::PluginFile> file;
};

TEST_F(TextParams, AreStoredAsUtf16UnitsInTheParametersHandle) {
    // ä takes one unit and the star, from beyond the first plane, takes two. The handle always
    // holds 512 units, so the expected text is padded with zeros.
    std::u16string star = u"St\u00e4r \U0001F31F";
    star.resize(512, u'\0');
    EXPECT_EQ(prefixOf("St\xc3\xa4r \xf0\x9f\x8c\x9f"), star);
    // The longest text: 511 units and the zero unit the effect reads up to.
    std::u16string longest(511, u'x');
    longest.resize(512, u'\0');
    // 511 single-byte characters give 511 units, the most allowed, with the last of the 512 units
    // left as zero.
    EXPECT_EQ(prefixOf(std::string(511, 'x')), longest);
}

TEST_F(TextParams, RefuseTextsTheParameterCannotHold) {
    // Every refusal starts with the parameter's place in the scene, followed by its quoted name.
    const std::string at = "/layers/0/effects/0/params/\"Prefix\": ";
    // 512 characters of one unit each are one unit too many.
    EXPECT_EQ(faultOf(std::string(512, 'x')), at + "expected a text of at most 511 UTF-16 units");
    // 511 characters, 512 units: a character beyond the first plane takes two.
    EXPECT_EQ(faultOf(std::string(510, 'x') + "\xf0\x9f\x8c\x9f"), at + "expected a text of at most 511 UTF-16 units");
    // The length argument keeps the embedded zero, so the text has three characters.
    EXPECT_EQ(faultOf(std::string("a\0b", 3)), at + "expected a text without zero characters");
}

TEST(TextValue, RefusesBytesThatAreNoUtf8) {
    // Each string breaks UTF-8 in its own way. The message streamed after a failure shows which
    // string was accepted.
    for (const std::string bytes : {"\xff", "a\xc3", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
        EXPECT_THROW(Render::utf16Of(bytes, "/p"), Render::SceneError) << bytes;
    }
    // A valid four-byte sequence becomes two UTF-16 units, and the '!' after it stays in place.
    EXPECT_EQ(Render::utf16Of("\xf0\x9f\x8c\x9f!", "/p"), u"\U0001F31F!");
}

}  // namespace
