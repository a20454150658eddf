// Masks and text-layer glyph outlines read from scene files.
#include <gtest/gtest.h>

#include "render/scene/scene.h"
#include "render/scene/scene_error.h"

namespace {

using Pair = std::array<double, 2>;

// Builds a scene with a fixed 8x4, 30 fps, one-second composition and a single white solid layer,
// and returns that parsed layer. The members are spliced into the layer's object after its
// "source" member, so they must begin with a key and carry no trailing comma, since "}]}" closes
// the text right after them.
Render::LayerSpec layerWith(const std::string& members) {
    return Render::parseScene(R"({"composition": {"width": 8, "height": 4, "frameRate": 30, "duration": 1},
                                  "layers": [{"source": {"solid": [1, 1, 1]}, )" +
                              members + "}]}")
        .layers.at(0);
}

// Returns the first SceneError's message, or "(parsed)" when parsing succeeds, so a case that
// parses shows as an unequal string instead of stopping the loop; any other exception escapes and
// fails the test.
std::string pathsFault(const std::string& members) {
    try {
        layerWith(members);
    } catch (const Render::SceneError& e) {
        return e.what();
    }
    return "(parsed)";
}

// A mask written with "vertices" becomes one keyframe at time 0 and is closed unless "closed" says
// otherwise; a mask with "keys" keeps each keyframe's own time and vertices.
TEST(ScenePaths, ReadsConstantAndKeyedMasks) {
    const Render::LayerSpec layer = layerWith(R"("masks": [
        {"vertices": [{"p": [1, 2], "in": [-1, 0], "out": [0.5, 3]}, {"p": [4, 5]}]},
        {"closed": false, "keys": [{"t": -0.5, "vertices": [{"p": [0, 0]}]},
                                   {"t": 2, "vertices": [{"p": [6, 7], "out": [1, 1]}]}]}])");
    ASSERT_EQ(layer.masks.size(), 2u);
    const Render::MaskSpec& still = layer.masks[0];
    EXPECT_TRUE(still.closed);
    ASSERT_EQ(still.keys.size(), 1u);
    EXPECT_EQ(still.keys[0].time, 0.0);
    ASSERT_EQ(still.keys[0].vertices.size(), 2u);
    const Render::PathVertexSpec& first = still.keys[0].vertices[0];
    EXPECT_EQ(first.point, (Pair{1, 2}));
    EXPECT_EQ(first.in, (Pair{-1, 0}));
    EXPECT_EQ(first.out, (Pair{0.5, 3}));
    const Render::PathVertexSpec& second = still.keys[0].vertices[1];
    // A vertex given only "p" gets zero "in" and "out" tangents.
    EXPECT_EQ(second.in, (Pair{0, 0}));
    EXPECT_EQ(second.out, (Pair{0, 0}));

    const Render::MaskSpec& keyed = layer.masks[1];
    EXPECT_FALSE(keyed.closed);
    ASSERT_EQ(keyed.keys.size(), 2u);
    // Key times of -0.5 and 2 lie outside the one-second composition and are still kept as
    // written.
    EXPECT_EQ(keyed.keys[0].time, -0.5);
    EXPECT_EQ(keyed.keys[1].time, 2.0);
    EXPECT_EQ(keyed.keys[1].vertices.at(0).point, (Pair{6, 7}));
    EXPECT_EQ(keyed.keys[1].vertices.at(0).out, (Pair{1, 1}));
    // Masks alone give the layer no text.
    EXPECT_FALSE(layer.text);
}

// Each glyph is a list of outlines and each outline a list of vertices, all kept in scene order. A
// glyph with an empty "paths" list is accepted, while an empty outline is refused in the fault
// table below.
TEST(ScenePaths, ReadsGlyphOutlinesInOrder) {
    const Render::LayerSpec layer = layerWith(R"("text": {"glyphs": [
        {"paths": [[{"p": [0, 0]}, {"p": [2, 0]}, {"p": [2, 3]}], [{"p": [1, 1], "in": [0, 1]}]]},
        {"paths": []},
        {"paths": [[{"p": [5, 5]}]]}]})");
    ASSERT_TRUE(layer.text);
    const auto& glyphs = layer.text->glyphs;
    ASSERT_EQ(glyphs.size(), 3u);
    // Glyph 0 holds two outlines, of 3 and 1 vertices.
    ASSERT_EQ(glyphs[0].size(), 2u);
    EXPECT_EQ(glyphs[0][0].size(), 3u);
    EXPECT_EQ(glyphs[0][0][2].point, (Pair{2, 3}));
    EXPECT_EQ(glyphs[0][1][0].in, (Pair{0, 1}));
    EXPECT_TRUE(glyphs[1].empty());  // a space
    EXPECT_EQ(glyphs[2][0][0].point, (Pair{5, 5}));
    EXPECT_TRUE(layer.masks.empty());
}

// Depends on the example scene file in the source tree: its first layer has three glyphs, and its
// second has two masks, the second of them keyed with two keyframes.
TEST(ScenePaths, ExampleSceneHasMasksAndText) {
    const Render::Scene scene = Render::loadScene(std::string(ORVANE_SOURCE_DIR) + "/examples/paths.json");
    ASSERT_EQ(scene.layers.size(), 2u);
    ASSERT_TRUE(scene.layers[0].text);
    EXPECT_EQ(scene.layers[0].text->glyphs.size(), 3u);
    ASSERT_EQ(scene.layers[1].masks.size(), 2u);
    EXPECT_EQ(scene.layers[1].masks[1].keys.size(), 2u);
}

TEST(ScenePaths, FaultsNameTheirPlace) {
    const std::string mask = "/layers/0/masks/0";
    const std::string glyph = "/layers/0/text/glyphs/0";
    // Each case splices its members into the one layer; the message is the fault's place, as a
    // slash path from the scene's root, then the reason. A mask needs exactly one of "vertices"
    // and "keys" by presence, so an empty "keys" beside "vertices" is refused for that, while an
    // empty "keys" alone is refused for holding no keyframe; glyphs take no "closed" key.
    const struct {
        std::string members;
        std::string message;
    } cases[] = {
        {R"("masks": {})", "/layers/0/masks: expected a list"},
        {R"("masks": [{}])", mask + ": expected exactly one of \"vertices\" and \"keys\""},
        {R"("masks": [{"vertices": [{"p": [0, 0]}], "keys": []}])",
         mask + ": expected exactly one of \"vertices\" and \"keys\""},
        {R"("masks": [{"vertices": []}])", mask + "/vertices: expected at least one vertex"},
        {R"("masks": [{"vertices": [{"in": [0, 0]}]}])", mask + "/vertices/0: missing \"p\""},
        {R"("masks": [{"vertices": [{"p": [0, 0], "c": 1}]}])", mask + "/vertices/0/c: unknown key"},
        {R"("masks": [{"vertices": [{"p": [0]}]}])", mask + "/vertices/0/p: expected [x, y]"},
        {R"("masks": [{"vertices": [{"p": [0, "1"]}]}])", mask + "/vertices/0/p/1: expected a number"},
        // The JSON reader refuses a number beyond double range before any path is known.
        {R"("masks": [{"vertices": [{"p": [0, 1e999]}]}])", "/: bad JSON: number overflow parsing \"1e999\""},
        {R"("masks": [{"vertices": [{"p": [0, 0], "out": {"x": 1}}]}])",
         mask + "/vertices/0/out: expected a list"},
        {R"("masks": [{"closed": 1, "vertices": [{"p": [0, 0]}]}])", mask + "/closed: expected true or false"},
        {R"("masks": [{"keys": []}])", mask + "/keys: expected at least one keyframe"},
        {R"("masks": [{"keys": [{"vertices": [{"p": [0, 0]}]}]}])", mask + "/keys/0: missing \"t\""},
        {R"("masks": [{"keys": [{"t": 1, "vertices": [{"p": [0, 0]}]}, {"t": 1, "vertices": [{"p": [0, 0]}]}]}])",
         mask + "/keys/1/t: keyframe times must increase"},
        {R"("masks": [{"keys": [{"t": 0, "vertices": [{"p": [0, 0], "in": [0, null]}]}]}])",
         mask + "/keys/0/vertices/0/in/1: expected a number"},
        {R"("text": {})", "/layers/0/text: missing \"glyphs\""},
        {R"("text": {"glyphs": [{"paths": [[]]}]})", glyph + "/paths/0: expected at least one vertex"},
        {R"("text": {"glyphs": [{"paths": [{"p": [0, 0]}]}]})", glyph + "/paths/0: expected a list"},
        {R"("text": {"glyphs": [{}]})", glyph + ": missing \"paths\""},
        {R"("text": {"glyphs": [{"paths": [[{"p": [0, 0]}]], "closed": false}]})", glyph + "/closed: unknown key"},
    };
    // Streaming the members names the failing case in the test output.
    for (const auto& c : cases) EXPECT_EQ(pathsFault(c.members), c.message) << c.members;
}

}  // namespace
