/*
 * Tests how parseScene turns a scene's JSON text into a Scene and how loadScene reads one from a
 * file. The tests check every part and its default, then feed table-driven broken texts through
 * parseFault, which keeps the first SceneError's message so each case compares the whole message:
 * the fault's place as a slash path from the root, then its reason. Names from the scene and bytes
 * the JSON reader quotes are shown escaped and cut to Sim::kShownBytes. loadScene resolves image
 * paths against the scene file's folder and reports an unreadable file with an empty path.
 */
#include "render/scene/scene.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "render/scene/scene_error.h"
#include "render_files.h"
#include "sim/shown_text.h"

namespace {

using Render::parseScene;

// A frame rate written as [numerator, denominator] keeps both numbers; the render layer, given by
// name here, is resolved to its index.
TEST(SceneParse, ReadsEveryPart) {
    const Render::Scene scene = parseScene(R"({
      "composition": {"width": 64, "height": 48, "frameRate": [30000, 1001], "duration": 2,
                      "background": [0.25, 0.5, 1]},
      "layers": [
        {"name": "Back", "source": {"solid": [1, 0, 0, 0.5]}, "inPoint": 0.5, "duration": 1},
        {"name": "Photo", "source": {"image": "photo.png"},
         "effects": [{"matchName": "OrvaneTestPassThrough", "params": {
           "Amount": 12, "3": "Two", "Enabled": false, "Center": [1.5, 2], "Path": {"layer": "Back", "mask": 2},
           "Scale": [{"t": 0, "v": 1}, {"t": 1.5, "v": 2, "interp": "hold"}]}}]}
      ],
      "render": {"layer": "Photo", "frames": [3, 7], "bpc": 16}
    })");
    EXPECT_EQ(scene.composition.width, 64);
    EXPECT_EQ(scene.composition.height, 48);
    EXPECT_EQ(scene.composition.frameRateNum, 30000);
    EXPECT_EQ(scene.composition.frameRateDen, 1001);
    EXPECT_EQ(scene.composition.duration, 2.0);
    // A three-channel background gets alpha 1, while the solid's four given channels are kept.
    EXPECT_EQ(scene.composition.background, (Render::Rgba{0.25, 0.5, 1, 1}));

    ASSERT_EQ(scene.layers.size(), 2u);
    const auto& back = scene.layers[0];
    EXPECT_EQ(back.name, "Back");
    EXPECT_EQ(back.solid, (Render::Rgba{1, 0, 0, 0.5}));
    EXPECT_EQ(back.inPoint, 0.5);
    EXPECT_EQ(back.duration, 1.0);
    // Each layer keeps its place in the scene so that messages raised later can name it.
    EXPECT_EQ(back.path, "/layers/0");

    const auto& photo = scene.layers[1];
    EXPECT_FALSE(photo.solid);
    EXPECT_EQ(photo.imagePath, "photo.png");
    // Without "duration" the layer has none, rather than a zero.
    EXPECT_FALSE(photo.duration);
    ASSERT_EQ(photo.effects.size(), 1u);
    const auto& effect = photo.effects[0];
    EXPECT_EQ(effect.matchName, "OrvaneTestPassThrough");
    EXPECT_EQ(effect.path, "/layers/1/effects/0");
    ASSERT_EQ(effect.params.size(), 6u);
    // Members in key order: digits sort first.
    EXPECT_EQ(effect.params[0].index, 3);
    EXPECT_EQ(effect.params[0].constant, Render::Literal(std::string("Two")));
    EXPECT_EQ(effect.params[0].path, "/layers/1/effects/0/params/\"3\"");
    EXPECT_EQ(effect.params[1].name, "Amount");
    // Numbers are read as doubles, so 12 becomes 12.0.
    EXPECT_EQ(effect.params[1].constant, Render::Literal(12.0));
    EXPECT_EQ(effect.params[2].constant, Render::Literal(std::vector<double>{1.5, 2}));
    EXPECT_EQ(effect.params[3].constant, Render::Literal(false));
    // A {"layer", "mask"} object becomes a MaskChoice. It keeps the layer as written, as a name or
    // a number, and the paths of both members, so a mask that does not exist can later be reported
    // at its own member.
    const auto* mask = std::get_if<Render::MaskChoice>(&*effect.params[4].constant);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->layer, (std::variant<double, std::string>(std::string("Back"))));
    EXPECT_EQ(mask->number, 2);
    EXPECT_EQ(mask->layerPath, "/layers/1/effects/0/params/\"Path\"/layer");
    EXPECT_EQ(mask->numberPath, "/layers/1/effects/0/params/\"Path\"/mask");
    const auto& scale = effect.params[5];
    // A list of keyframes leaves no constant; a key without "interp" is linear, and each key's
    // path names its "v" member.
    EXPECT_FALSE(scale.constant);
    ASSERT_EQ(scale.keyframes.size(), 2u);
    EXPECT_EQ(scale.keyframes[0].time, 0.0);
    EXPECT_EQ(scale.keyframes[0].interpolation, Render::Interpolation::Linear);
    EXPECT_EQ(scale.keyframes[1].time, 1.5);
    EXPECT_EQ(scale.keyframes[1].value, Render::Literal(2.0));
    EXPECT_EQ(scale.keyframes[1].interpolation, Render::Interpolation::Hold);
    EXPECT_EQ(scale.keyframes[1].path, "/layers/1/effects/0/params/\"Scale\"/1/v");

    EXPECT_EQ(scene.render.layer, 1);
    const auto* frames = std::get_if<Render::FrameRange>(&scene.render.when);
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->first, 3);
    EXPECT_EQ(frames->last, 7);
    EXPECT_EQ(scene.render.bitsPerChannel, 16);
}

// With no "render" section the first layer is rendered at time 0 with 8 bits per channel; a frame
// rate given as a single number has denominator 1.
TEST(SceneParse, OptionalPartsTakeTheirDefaults) {
    const Render::Scene scene = parseScene(R"({
      "composition": {"width": 8, "height": 4, "frameRate": 25, "duration": 1},
      "layers": [{"source": {"solid": [0, 1, 0]}}]
    })");
    EXPECT_EQ(scene.composition.frameRateNum, 25);
    EXPECT_EQ(scene.composition.frameRateDen, 1);
    EXPECT_EQ(scene.composition.background, (Render::Rgba{0, 0, 0, 0}));
    EXPECT_EQ(scene.layers[0].solid, (Render::Rgba{0, 1, 0, 1}));
    EXPECT_EQ(scene.layers[0].inPoint, 0.0);
    EXPECT_TRUE(scene.layers[0].effects.empty());
    EXPECT_EQ(scene.render.layer, 0);
    EXPECT_EQ(std::get<double>(scene.render.when), 0.0);
    EXPECT_EQ(scene.render.bitsPerChannel, 8);
}

// Returns the first SceneError's message, or "(parsed)" when the text parses.
std::string parseFault(const std::string& text) {
    try {
        parseScene(text);
    } catch (const Render::SceneError& e) {
        return e.what();
    }
    return "(parsed)";
}

// A valid scene with one part replaced.
std::string sceneWith(const std::string& composition, const std::string& layers, const std::string& render = "{}") {
    // render defaults to "{}", so every scene built here has a render section.
    return R"({"composition": )" + composition + R"(, "layers": )" + layers + R"(, "render": )" + render + "}";
}

// An 8x4, 30 fps, one-second composition, so a render time of 2 falls outside its range of 0 to 1.
const std::string kComp = R"({"width": 8, "height": 4, "frameRate": 30, "duration": 1})";
// A single layer named "A", so a render layer index must be 0 and any other name is unknown.
const std::string kLayers = R"([{"name": "A", "source": {"solid": [1, 1, 1]}}])";

// The effect's match name "X" is not refused in these cases, so each fault comes from the params
// given.
std::string withParams(const std::string& params) {
    return sceneWith(
        kComp, R"([{"source": {"solid": [1, 1, 1]}, "effects": [{"matchName": "X", "params": )" + params + "}]}]");
}

// Width and height may each be up to 30000, yet 30000x30000 is refused as a whole. Keyframe times
// must strictly increase, so two keys at 0 fail at the second key's "t". A keyframe's value cannot
// itself be a keyframe list, and "time" and "frames" exclude each other.
TEST(SceneParse, FaultsNameTheirPlace) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"{",
         "/: bad JSON: parse error at line 1, column 2: syntax error while parsing object key - unexpected "
         "end of input; expected string literal"},
        {"[]", "/: expected an object"},
        {R"({"layers": []})", "/: missing \"composition\""},
        {R"({"composition": {}, "layers": [], "extra": 1})", "/extra: unknown key"},
        // A zero character in a scene's text is shown escaped; it does not end the message.
        {R"({"composition": {}, "layers": [], "ex\u0000tra": 1})", R"(/ex\u0000tra: unknown key)"},
        {R"({"composition": {}, "layers": [], "ex\u007ftra\u202e": 1})", R"(/ex\u007ftra\u202e: unknown key)"},
        {sceneWith(R"({"width": 0, "height": 4, "frameRate": 30, "duration": 1})", kLayers),
         "/composition/width: expected a whole number from 1 to 30000"},
        {sceneWith(R"({"width": 8.5, "height": 4, "frameRate": 30, "duration": 1})", kLayers),
         "/composition/width: expected a whole number"},
        {sceneWith(R"({"width": 30000, "height": 30000, "frameRate": 30, "duration": 1})", kLayers),
         "/composition: composition of 30000x30000 pixels is too large"},
        {sceneWith(R"({"width": 8, "height": "4", "frameRate": 30, "duration": 1})", kLayers),
         "/composition/height: expected a number"},
        {sceneWith(R"({"width": 8, "height": 4, "frameRate": [1, 0], "duration": 1})", kLayers),
         "/composition/frameRate/1: expected a whole number from 1 to 1000000"},
        {sceneWith(R"({"width": 8, "height": 4, "frameRate": 30, "duration": 0})", kLayers),
         "/composition/duration: expected a duration above 0"},
        {sceneWith(R"({"width": 8, "height": 4, "frameRate": 30, "duration": 1, "background": [1, 2, 0]})", kLayers),
         "/composition/background/1: expected a number from 0 to 1"},
        {sceneWith(kComp, "[]"), "/layers: expected at least one layer"},
        {sceneWith(kComp, R"([{"source": {}}])"), "/layers/0/source: expected exactly one of \"solid\" and \"image\""},
        {sceneWith(kComp, R"([{"source": {"solid": [1, 1]}}])"),
         "/layers/0/source/solid: expected a colour [r, g, b] or [r, g, b, a]"},
        {sceneWith(kComp, R"([{"source": {"image": ""}}])"), "/layers/0/source/image: expected a file name"},
        {sceneWith(kComp, R"([{"source": {"image": "a.png\u0000.txt"}}])"),
         "/layers/0/source/image: a file name cannot hold a zero character"},
        {sceneWith(kComp, R"([{"source": {"solid": [1, 1, 1]}, "effects": [{}]}])"),
         "/layers/0/effects/0: missing \"matchName\""},
        {withParams(R"({"Size": null})"),
         "/layers/0/effects/0/params/\"Size\": expected a number, true/false, a text, a list of 2 to 4 numbers, a "
         "mask or a list of keyframes"},
        {withParams(R"({"Size": [1, "2"]})"), "/layers/0/effects/0/params/\"Size\"/1: expected a number"},
        {withParams(R"({"Size": [{"t": 0, "v": 1}, {"t": 0, "v": 2}]})"),
         "/layers/0/effects/0/params/\"Size\"/1/t: keyframe times must increase"},
        {withParams(R"({"Size": [{"t": 0, "v": 1, "interp": "cubic"}]})"),
         "/layers/0/effects/0/params/\"Size\"/0/interp: expected \"linear\" or \"hold\""},
        {withParams(R"({"Size": [{"v": 1}]})"), "/layers/0/effects/0/params/\"Size\"/0: missing \"t\""},
        {withParams(R"({"a/b": [{"t": 0, "v": [{"t": 1, "v": 2}]}]})"),
         "/layers/0/effects/0/params/\"a/b\"/0/v: expected a number, true/false, a text, a list of 2 to 4 numbers, "
         "a mask or a list of keyframes"},
        {sceneWith(kComp, kLayers, R"({"layer": 1})"), "/render/layer: expected a whole number from 0 to 0"},
        {sceneWith(kComp, kLayers, R"({"layer": "B"})"), "/render/layer: no layer is named \"B\""},
        {sceneWith(kComp, kLayers, R"({"layer": "A\u0000B"})"), R"(/render/layer: no layer is named "A\u0000B")"},
        {sceneWith(kComp, kLayers, R"({"time": 2})"), "/render/time: expected a number from 0 to 1"},
        {sceneWith(kComp, kLayers, R"({"time": 0, "frames": [0, 1]})"),
         "/render: expected either \"time\" or \"frames\", not both"},
        {sceneWith(kComp, kLayers, R"({"frames": [5, 4]})"), "/render/frames/1: the last frame comes before the first"},
        {sceneWith(kComp, kLayers, R"({"frames": [-1, 4]})"),
         "/render/frames/0: expected a whole number from 0 to 10000000"},
        {sceneWith(kComp, kLayers, R"({"bpc": 12})"), "/render/bpc: expected 8, 16 or 32"},
    };
    // Streaming the text names the failing case.
    for (const auto& c : cases) EXPECT_EQ(parseFault(c.text), c.message) << c.text;
}

// A name the scene gives is shown in a refusal as the scene file would write it, and also with what JSON leaves as it
// is escaped: the delete character, C1 controls and text-direction controls would act in a terminal, not show.
TEST(SceneParse, NamesAreShownEscapedInRefusals) {
    const std::string longName(200, 'x');
    const struct {
        std::string name;  // as the scene file writes it
        std::string shown;
    } cases[] = {
        {R"(Siz\u007fe)", R"("Siz\u007fe")"},
        {R"(\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f)",
         R"("\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f\u007f")"},
        {R"(\u0080\u009b31mred\u009f)", R"("\u0080\u009b31mred\u009f")"},
        {R"(a\u202ab\u202bc\u202cd\u202de\u202eetirw)", R"("a\u202ab\u202bc\u202cd\u202de\u202eetirw")"},
        {R"(a\u2066b\u2067c\u2068d\u2069e)", R"("a\u2066b\u2067c\u2068d\u2069e")"},
        {"Gr\xc3\xb6\xc3\x9f" "e", "\"Gr\xc3\xb6\xc3\x9f" "e\""},
        {R"(Gr\u00f6\u00dfe)", "\"Gr\xc3\xb6\xc3\x9f" "e\""},
        {longName + R"(\u202e)", '"' + std::string(Sim::kShownBytes, 'x') + "\"... (203 bytes)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseFault(sceneWith(kComp, kLayers, R"({"layer": ")" + c.name + R"("})")),
                  "/render/layer: no layer is named " + c.shown)
            << c.name;
}

// What the JSON reader read last before a fault is shown as every other text: escaped, and by its start when long.
// Bytes that are no UTF-8 are no JSON.
TEST(SceneParse, BadJsonShowsWhatItReadEscaped) {
    // Opens the composition's value as a string, so the bytes that follow are read as string
    // contents.
    const std::string prefix = R"({"composition": ")";
    // In the long case the last-read text is the opening quote, 100000 x and the bad byte, 100002
    // bytes in all. The shown start spends one of Sim::kShownBytes on the escaped quote, which
    // leaves room for kShownBytes - 1 x.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {prefix + "caf\xe9\"}",
         "/: bad JSON: parse error at line 1, column 22: syntax error while parsing value - invalid string: "
         R"(ill-formed UTF-8 byte; last read: "\"caf\xe9\"")"},
        {prefix + "\x7f\xc2\x9b" "31m\xe2\x80\xae\xff\"}",
         "/: bad JSON: parse error at line 1, column 27: syntax error while parsing value - invalid string: "
         R"(ill-formed UTF-8 byte; last read: "\"\u007f\u009b31m\u202e\xff")"},
        {prefix + std::string(100'000, 'x') + "\xff\"}",
         "/: bad JSON: parse error at line 1, column 100018: syntax error while parsing value - invalid string: "
         "ill-formed UTF-8 byte; last read: \"\\\"" + std::string(Sim::kShownBytes - 1, 'x') + "\"... (100002 bytes)"},
        // Bytes the reader itself writes as <U+XXXX> show as JSON writes them; a text that reads so stays itself.
        {prefix + std::string("x\0y\"}", 5),
         "/: bad JSON: parse error at line 1, column 19: syntax error while parsing value - invalid string: "
         R"(control character U+0000 (NUL) must be escaped to \u0000; last read: "\"x\u0000")"},
        {prefix + "x\ny\"}",
         "/: bad JSON: parse error at line 2, column 0: syntax error while parsing value - invalid string: "
         R"(control character U+000A (LF) must be escaped to \u000A or \n; last read: "\"x\n")"},
        {prefix + "<U+000A>\t\"}",
         "/: bad JSON: parse error at line 1, column 26: syntax error while parsing value - invalid string: "
         R"(control character U+0009 (HT) must be escaped to \u0009 or \t; last read: "\"<U+000A>\t")"},
    };
    // Only the first 40 characters are streamed, since one case is over 100000 bytes long.
    for (const auto& c : cases) EXPECT_EQ(parseFault(c.text), c.message) << c.text.substr(0, 40);
}

// A relative image path is joined to the scene file's folder and lexically normalised.
TEST(SceneLoad, TakesImagePathsFromTheScenesFolder) {
    RenderTest::TempDir dir;
    const std::string path = dir.write("scene.json", sceneWith(kComp, R"([{"source": {"image": "img/a.png"}}])"));
    const Render::Scene scene = Render::loadScene(path);
    EXPECT_EQ(scene.layers[0].imagePath,
              (std::filesystem::path(dir.file("img")) / "a.png").lexically_normal().string());
}

// A missing file, a file in a missing folder and a folder itself each give the system's reason.
// The error has an empty path, since the fault lies in no place within a scene.
TEST(SceneLoad, UnreadableFileSaysWhy) {
    RenderTest::TempDir dir;
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {dir.file("missing.json"), "cannot read the file: No such file or directory"},
        {dir.file("missing/scene.json"), "cannot read the file: No such file or directory"},
        {dir.file(""), "cannot read the file: Is a directory"},
    };
    for (const auto& c : cases) {
        try {
            Render::loadScene(c.path);
            // Reached only when loadScene returns instead of throwing.
            ADD_FAILURE() << c.path;
        } catch (const Render::SceneError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.path;
            EXPECT_EQ(e.path, "") << c.path;
        }
    }
}

}  // namespace
