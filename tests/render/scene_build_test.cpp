// Scenes laid out as projects of the simulated host, with the test plug-in's effects.
#include "render/scene/scene_build.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "render/image/png_io.h"
#include "render/scene/scene_error.h"
#include "sim/shown_text.h"
#include "render_files.h"
#include "sim/faults.h"
#include "sim/host.h"
#include "sim/plugin_file.h"
#include "support/pixel_compare.h"

namespace {

using Values = std::vector<double>;

// Indices of the pass-through effect's parameters as the scene sees them. They start at 1 because
// "0" is refused as outside "1 to 7", which leaves 0 to the effect's input. Amount through Tint
// are 1 to 7, the same order the fault list falls back to when no name is nearer.
enum PassThroughParam { kAmount = 1, kEnabled, kMode, kScale, kAngle, kCenter, kTint };

// An effect with two sliders of the same name.
PF_Err twinSliders(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*, void*) {
    // Only parameter setup matters to these tests, so every other command succeeds at once and
    // does nothing.
    if (cmd != PF_Cmd_PARAMS_SETUP) return PF_Err_NONE;
    // Both sliders get the name "Size" but different ids (1 and 2), so a scene can reach them only
    // by index.
    for (A_long id = 1; id <= 2; ++id) {
        PF_ParamDef def{};
        def.param_type = PF_Param_SLIDER;
        def.uu.id = id;
        std::strcpy(def.name, "Size");
        def.u.sd.valid_max = def.u.sd.slider_max = 10;
        // A failed add_param is handed straight back, so a fault injected into the host's AddParam
        // surfaces as the effect's setup error.
        if (PF_Err err = in_data->inter.add_param(in_data->effect_ref, -1, &def)) return err;
    }
    // The count includes the input as well as the two sliders, hence 3.
    out_data->num_params = 3;
    return PF_Err_NONE;
}

// An effect whose slider has its topic's name.
PF_Err sliderInTopic(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*, void*) {
    // Same early return as the other test effects: only parameter setup does any work.
    if (cmd != PF_Cmd_PARAMS_SETUP) return PF_Err_NONE;
    const PF_ParamType types[] = {PF_Param_GROUP_START, PF_Param_SLIDER, PF_Param_GROUP_END};
    // The ids follow the order of `types`: the topic start is 1, the slider 2 and the topic end 3.
    // The test that sets "Size" by name expects it to land on parameter 2.
    for (A_long id = 1; id <= 3; ++id) {
        PF_ParamDef def{};
        def.param_type = types[id - 1];
        def.uu.id = id;
        // The topic start and the slider both get the name "Size"; the topic end gets no name.
        if (def.param_type != PF_Param_GROUP_END) std::strcpy(def.name, "Size");
        def.u.sd.valid_max = def.u.sd.slider_max = 10;
        if (PF_Err err = in_data->inter.add_param(in_data->effect_ref, -1, &def)) return err;
    }
    // Input plus three entries (start, slider, end) gives 4.
    out_data->num_params = 4;
    return PF_Err_NONE;
}

// An effect with a slider that cannot vary over time and one that can.
PF_Err steadyAndFree(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*, void*) {
    // Returns at once for anything but parameter setup, like the other test effects.
    if (cmd != PF_Cmd_PARAMS_SETUP) return PF_Err_NONE;
    const struct {
        const char* name;
        PF_ParamFlags flags;
    } sliders[] = {{"Steady", PF_ParamFlag_CANNOT_TIME_VARY}, {"Free", 0}};
    for (const auto& slider : sliders) {
        PF_ParamDef def{};
        def.param_type = PF_Param_SLIDER;
        def.flags = slider.flags;
        std::strcpy(def.name, slider.name);
        def.u.sd.valid_max = def.u.sd.slider_max = 10;
        if (PF_Err err = in_data->inter.add_param(in_data->effect_ref, -1, &def)) return err;
    }
    // Input plus the two sliders gives 3.
    out_data->num_params = 3;
    return PF_Err_NONE;
}

// An effect that counts its parameter setups; the second raises the user's stop, as Ctrl-C coming while a scene of
// many effects is set up.
Sim::Faults* stoppedBySecondSetup = nullptr;
// A global rather than a fixture member because the entry point is a plain function with no way to
// reach the test. AStopEndsTheSetUpOfEffects resets it before each use.
int setupsSeen = 0;
// The first setup passes untouched and the second raises the stop. Whether a third is ever reached
// shows where the builder checks for it.
PF_Err stopAtSecondSetup(PF_Cmd cmd, PF_InData*, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*, void*) {
    if (cmd != PF_Cmd_PARAMS_SETUP) return PF_Err_NONE;
    // Reads the global pointer, which the stop test sets before building. Any other test that set
    // up a "Stopper" twice would dereference a pointer it never set.
    if (++setupsSeen == 2) stoppedBySecondSetup->raiseAbort();
    // Declares no parameters, only the input, so the effect needs no "params" in the scene.
    out_data->num_params = 1;
    return PF_Err_NONE;
}

class SceneBuild : public testing::Test {
   protected:
    // Loads the test plug-in file and, if it fails, stops the test with the loader's message. It
    // then names and wires the four in-test effect types that build's lookup offers alongside the
    // file's effects.
    void SetUp() override {
        std::string error;
        plugin = Sim::PluginFile::load(host, ORVANE_TEST_PLUGIN, &error);
        ASSERT_TRUE(plugin) << error;
        twins.matchName = "Twins";
        twins.entry = twinSliders;
        steady.matchName = "Steady";
        steady.entry = steadyAndFree;
        topic.matchName = "Topic";
        topic.entry = sliderInTopic;
        stopper.matchName = "Stopper";
        stopper.entry = stopAtSecondSetup;
    }

    // Parses the scene text and builds it into the fixture's project at the given depth, returning
    // the built layers in scene order. Eight-bit is the default; the image tests pass Sixteen or
    // Float.
    std::vector<Sim::Layer*> build(const std::string& text, Sim::BitDepth depth = Sim::BitDepth::Eight) {
        // The lookup is captured by reference and only lives for this call. Each in-test type is
        // tried before the plug-in file, so a name like "Steady" never reaches plugin->find.
        const auto lookup = [&](const std::string& name) -> const Sim::EffectType* {
            if (name == steady.matchName) return &steady;
            if (name == topic.matchName) return &topic;
            if (name == stopper.matchName) return &stopper;
            return name == twins.matchName ? &twins : plugin->find(name);
        };
        // Parse happens before build, so a malformed scene would throw from parseScene before any
        // effect is looked up.
        return Render::buildProject(Render::parseScene(text), depth, lookup, driver, project);
    }

    // Returns the SceneError text, or "(built)" when the scene builds cleanly. ReadStopped,
    // SetupStopped and any other exception are not caught here and escape to the test.
    std::string faultOf(const std::string& text) {
        try {
            build(text);
        } catch (const Render::SceneError& e) {
            return e.what();
        }
        return "(built)";
    }

    // Wraps effect JSON into a one-layer scene: a 4x2 composition, 10 fps for 1 second, on a white
    // solid. An empty string yields an empty effects list.
    static std::string oneEffect(const std::string& effect) {
        return R"({"composition": {"width": 4, "height": 2, "frameRate": 10, "duration": 1},
                   "layers": [{"name": "L", "source": {"solid": [1, 1, 1]}, "effects": [)" +
               effect + "]}]}";
    }

    Sim::Host host;
    // The driver is built from host, so host must stay declared above it; members are constructed
    // in declaration order.
    Sim::Driver driver{host};
    std::unique_ptr<Sim::PluginFile> plugin;
    Sim::EffectType twins;
    Sim::EffectType steady;
    Sim::EffectType topic;
    Sim::EffectType stopper;
    // The build fills this project, so each test starts from a fresh, empty one.
    Sim::Project project;
};

TEST_F(SceneBuild, LaysOutTheCompositionAndLayers) {
    RenderTest::TempDir dir;
    // A three-pixel grey ramp: black, middle and white.
    const uint8_t gray[3] = {0, 128, 255};
    RenderTest::writeSamplePng(dir.file("ramp.png"), PNG_FORMAT_GRAY, 3, 1, gray);
    // The frame rate is given as a [numerator, denominator] pair, and the solid colour carries a
    // fourth component, alpha 0.25.
    const auto layers = build(R"({
      "composition": {"width": 4, "height": 2, "frameRate": [30000, 1001], "duration": 3},
      "layers": [{"name": "Solid", "source": {"solid": [1, 0.5, 0, 0.25]}, "inPoint": 0.5, "duration": 2},
                 {"name": "Ramp", "source": {"image": ")" +
                                  dir.file("ramp.png") + R"("}}]})",
                              Sim::BitDepth::Sixteen);
    ASSERT_EQ(layers.size(), 2u);
    const Sim::Composition& comp = layers[0]->composition();
    EXPECT_EQ(comp.width, 4);
    EXPECT_EQ(comp.height, 2);
    EXPECT_EQ(comp.fpsNum, 30000);
    EXPECT_EQ(comp.fpsDen, 1001);
    EXPECT_EQ(comp.duration, 3.0);

    EXPECT_EQ(layers[0]->name(), "Solid");
    EXPECT_EQ(layers[0]->inPoint, 0.5);
    EXPECT_EQ(layers[0]->duration, 2.0);
    const Sim::Color solid = layers[0]->solid();
    // The scene lists colour as red, green, blue, alpha, while Sim::Color is read back alpha
    // first. The expected values reorder [1, 0.5, 0, 0.25] to match.
    EXPECT_EQ((Values{solid.alpha, solid.red, solid.green, solid.blue}), (Values{0.25, 1, 0.5, 0}));

    ASSERT_TRUE(layers[1]->image());
    const Sim::World& ramp = *layers[1]->image();
    // The image is converted to the build's depth, not kept at the file's eight bits.
    EXPECT_EQ(ramp.depth(), Sim::BitDepth::Sixteen);
    EXPECT_EQ(ramp.width(), 3);
    // Grey 128 scaled to the 16-bit range of 0 to 32768 is 128 * 32768 / 255 = 16448.25, truncated
    // or rounded to 16448. Alpha is full, 32768.
    EXPECT_EQ(ramp.at<PF_Pixel16>(1, 0), (PF_Pixel16{32768, 16448, 16448, 16448}));
    // White 255 maps to the top of the range, 32768, in every channel.
    EXPECT_EQ(ramp.at<PF_Pixel16>(2, 0), (PF_Pixel16{32768, 32768, 32768, 32768}));
}

TEST_F(SceneBuild, SetsParametersByNameAndIndex) {
    // Parameters are keyed by name or by index string; "3" is Mode, set by its item name "Three".
    const auto layers = build(oneEffect(R"({"matchName": "OrvaneTestPassThrough", "params": {
        "Amount": 12, "3": "Three", "Enabled": false, "Center": [1.5, -2], "Tint": [0, 0.5, 1],
        "Angle": [{"t": 0, "v": 10}, {"t": 1, "v": 30}],
        "Scale": [{"t": 0, "v": 1, "interp": "hold"}, {"t": 1, "v": 2}]}})"));
    const Sim::EffectInstance& effect = *layers[0]->effects().at(0);
    EXPECT_EQ(effect.matchName(), "OrvaneTestPassThrough");
    const auto valueAt = [&](int index, double time) { return effect.param(index).value.at(time); };
    // A boolean false becomes the single value 0.
    EXPECT_EQ(valueAt(kAmount, 0), Values{12});
    EXPECT_EQ(valueAt(kEnabled, 0), Values{0});
    // "Three" is the third of "One|Two|Three", so items are counted from 1.
    EXPECT_EQ(valueAt(kMode, 0), Values{3});
    EXPECT_EQ(valueAt(kCenter, 0), (Values{1.5, -2}));
    // Three colour components gain a leading alpha of 1, giving [1, 0, 0.5, 1].
    EXPECT_EQ(valueAt(kTint, 0), (Values{1, 0, 0.5, 1}));
    // Angle is linear between keys: halfway from 10 to 30 is 20.
    EXPECT_EQ(valueAt(kAngle, 0.5), Values{20});
    // The first Scale key is "hold", so Scale stays 1 until the key at t=1 takes it to 2.
    EXPECT_EQ(valueAt(kScale, 0.5), Values{1});
    EXPECT_EQ(valueAt(kScale, 1), Values{2});
}

TEST_F(SceneBuild, EffectsStackInSceneOrder) {
    const auto layers =
        build(oneEffect(R"({"matchName": "OrvaneTestInvert"}, {"matchName": "OrvaneTestPassThrough"})"));
    ASSERT_EQ(layers[0]->effects().size(), 2u);
    EXPECT_EQ(layers[0]->effects()[0]->matchName(), "OrvaneTestInvert");
    EXPECT_EQ(layers[0]->effects()[1]->matchName(), "OrvaneTestPassThrough");
}

TEST_F(SceneBuild, FaultsNameTheirPlace) {
    // Every case is the first effect of the first layer, so each message starts with this
    // JSON-pointer-like path.
    const std::string at = "/layers/0/effects/0";
    const struct {
        std::string effect;
        std::string message;
    } cases[] = {
        {R"({"matchName": "Nope"})", at + "/matchName: no effect \"Nope\" in the plug-in file"},
        {R"({"matchName": "OrvaneTestPassThrough", "params": {"Size": 1}})",
         at + "/params/\"Size\": unknown parameter of OrvaneTestPassThrough; its parameters, nearest first: "
              "\"Mode\", \"Scale\", \"Tint\", \"Angle\", \"Center\", \"Amount\", \"Enabled\""},
        {R"({"matchName": "OrvaneTestPassThrough", "params": {"Tnit": 1}})",
         at + "/params/\"Tnit\": unknown parameter of OrvaneTestPassThrough; its parameters, nearest first: "
              "\"Tint\", \"Mode\", \"Angle\", \"Amount\", \"Scale\", \"Center\", \"Enabled\""},
        // A name shared by several parameters is listed once, by the indices a scene must give.
        {R"({"matchName": "Twins", "params": {"Sizes": 3}})",
         at + "/params/\"Sizes\": unknown parameter of Twins; its parameters, nearest first: \"1\" or \"2\" (Size)"},
        // The name is shown whole, a zero character escaped as the scene file writes it.
        {R"({"matchName": "OrvaneTestPassThrough", "params": {"Tint\u0000ed": 1}})",
         at + "/params/\"Tint\\u0000ed\": unknown parameter of OrvaneTestPassThrough; its parameters, nearest "
              "first: \"Tint\", \"Center\", \"Enabled\", \"Angle\", \"Mode\", \"Scale\", \"Amount\""},
        // A long name is shown by its start; no parameter is nearer than another.
        {R"({"matchName": "OrvaneTestPassThrough", "params": {")" + std::string(1'000'000, 'x') + R"(": 1}})",
         at + "/params/\"" + std::string(Sim::kShownBytes, 'x') +
             "\"... (1000000 bytes): unknown parameter of OrvaneTestPassThrough; its parameters, nearest first: "
             "\"Amount\", \"Enabled\", \"Mode\", \"Scale\", \"Angle\", \"Center\", \"Tint\""},
        {R"({"matchName": "Orvane\u0000TestPassThrough"})",
         at + "/matchName: no effect \"Orvane\\u0000TestPassThrough\" in the plug-in file"},
        {R"({"matchName": "OrvaneTestPassThrough", "params": {"8": 1}})",
         at + "/params/\"8\": OrvaneTestPassThrough has parameters 1 to 7"},
        {R"({"matchName": "OrvaneTestPassThrough", "params": {"0": 1}})",
         at + "/params/\"0\": OrvaneTestPassThrough has parameters 1 to 7"},
        {R"({"matchName": "OrvaneTestPassThrough", "params": {"1": 1, "Amount": 2}})",
         at + "/params/\"Amount\": parameter 1 is set twice"},
        {R"({"matchName": "OrvaneTestPassThrough", "params": {"Mode": "Four"}})",
         at + "/params/\"Mode\": no item \"Four\" in \"One|Two|Three\""},
        {R"({"matchName": "OrvaneTestPassThrough", "params": {"Amount": [{"t": 0, "v": 1}, {"t": 1, "v": 200}]}})",
         at + "/params/\"Amount\"/1/v: expected a number from 0 to 100"},
        {R"({"matchName": "OrvaneTestPassThrough", "params": {"Center": 3}})",
         at + "/params/\"Center\": expected a point [x, y]"},
        {R"({"matchName": "OrvaneTestPassThrough", "params": {"Amount": {}}})",
         at + "/params/\"Amount\": expected a number"},
        {R"({"matchName": "Twins", "params": {"Size": 3}})",
         at + "/params/\"Size\": several parameters have this name (1, 2): use an index"},
        {R"({"matchName": "Steady", "params": {"Steady": [{"t": 0, "v": 1}, {"t": 1, "v": 2}]}})",
         at + "/params/\"Steady\": this parameter cannot vary over time"},
        {R"({"matchName": "Steady", "params": {"1": [{"t": 0, "v": 1}]}})",
         at + "/params/\"1\": this parameter cannot vary over time"},
    };
    // Each case builds separately into the same fixture; the streamed effect text labels which
    // case failed.
    for (const auto& c : cases) EXPECT_EQ(faultOf(oneEffect(c.effect)), c.message) << c.effect;
}

TEST_F(SceneBuild, DuplicateNamesAreReachedByIndex) {
    const auto layers = build(oneEffect(R"({"matchName": "Twins", "params": {"2": 7}})"));
    // Index "2" reaches the second "Size" slider, the one a name alone could not pick.
    EXPECT_EQ(layers[0]->effects()[0]->param(2).value.at(0), Values{7});
}

// A topic takes no value, so its name is no parameter's: the slider it shares the name with is reached by it.
TEST_F(SceneBuild, ATopicSharesNoNameWithAParameter) {
    const auto layers = build(oneEffect(R"({"matchName": "Topic", "params": {"Size": 7}})"));
    // The value goes to parameter 2, the slider, not to the topic start at 1 that shares its name.
    EXPECT_EQ(layers[0]->effects()[0]->param(2).value.at(0), Values{7});
}

TEST_F(SceneBuild, OnlyParametersThatCanVaryOverTimeTakeKeyframes) {
    const auto layers = build(oneEffect(R"({"matchName": "Steady",
        "params": {"Steady": 4, "Free": [{"t": 0, "v": 1}, {"t": 1, "v": 2}]}})"));
    const Sim::EffectInstance& effect = *layers[0]->effects()[0];
    // A plain number on the no-time-vary slider gives a fixed value with no keyframes.
    EXPECT_FALSE(effect.param(1).value.animated());
    EXPECT_EQ(effect.param(1).value.at(0), Values{4});
    EXPECT_EQ(effect.param(2).value.keyframes().size(), 2u);
}

TEST_F(SceneBuild, FailedParameterSetupIsAFaultOfTheEffect) {
    // The second AddParam call fails with out-of-memory. The expected message reports that error
    // code as 4 and blames the effect, not the scene text.
    host.faults().failCall(Sim::Call::AddParam, 2, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(faultOf(oneEffect(R"({"matchName": "OrvaneTestPassThrough"})")),
              "/layers/0/effects/0: parameter setup of OrvaneTestPassThrough failed with error 4");
}

TEST_F(SceneBuild, AddsMasksAndTextOutlines) {
    // The first mask is a still closed path, and the second an open path keyed at t=0 and t=1. The
    // text layer's glyphs hold two paths, none and one.
    const auto layers = build(R"({"composition": {"width": 4, "height": 2, "frameRate": 10, "duration": 1},
      "layers": [
        {"source": {"solid": [1, 1, 1]}, "masks": [
          {"vertices": [{"p": [0, 0]}, {"p": [4, 0], "in": [-1, 0.5], "out": [0, 2]}, {"p": [4, 2]}]},
          {"closed": false, "keys": [{"t": 0, "vertices": [{"p": [0, 0]}, {"p": [10, 0]}]},
                                     {"t": 1, "vertices": [{"p": [0, 0]}, {"p": [2, 0]}]}]}]},
        {"source": {"solid": [0, 0, 0, 0]}, "text": {"glyphs": [
          {"paths": [[{"p": [0, 0]}, {"p": [1, 0]}, {"p": [1, 1]}], [{"p": [3, 3]}]]},
          {"paths": []},
          {"paths": [[{"p": [5, 0], "out": [1, 1]}, {"p": [6, 1]}]]}]}}]})");
    ASSERT_EQ(layers.size(), 2u);
    const Sim::Layer& masked = *layers[0];
    // A layer without "text" stays an AV layer and gets no outlines.
    EXPECT_EQ(masked.objectType, AEGP_ObjectType_AV);
    EXPECT_TRUE(masked.textOutlines.empty());
    ASSERT_EQ(masked.masks.size(), 2u);
    // Each mask gets its own id even when built for the same layer.
    EXPECT_NE(masked.masks[0].id, masked.masks[1].id);
    EXPECT_FALSE(masked.masks[0].varies());
    const Sim::BezierPath still = masked.masks[0].at(0.5);
    // "closed" defaults to true when a mask does not give it.
    EXPECT_TRUE(still.closed);
    ASSERT_EQ(still.vertices.size(), 3u);
    const Sim::BezierVertex& corner = still.vertices[1];
    EXPECT_EQ((Values{corner.x, corner.y, corner.inX, corner.inY, corner.outX, corner.outY}),
              (Values{4, 0, -1, 0.5, 0, 2}));
    // A mask given by "keys" varies over time.
    EXPECT_TRUE(masked.masks[1].varies());
    const Sim::BezierPath moving = masked.masks[1].at(0.5);
    EXPECT_FALSE(moving.closed);
    ASSERT_EQ(moving.vertices.size(), 2u);
    // Halfway between x=10 at t=0 and x=2 at t=1 gives 6.
    EXPECT_EQ(moving.vertices[1].x, 6.0);

    const Sim::Layer& text = *layers[1];
    EXPECT_EQ(text.objectType, AEGP_ObjectType_TEXT);
    EXPECT_TRUE(text.masks.empty());
    // Outlines are flattened across glyphs: 2 + 0 + 1 paths gives 3. The empty glyph adds nothing,
    // and the single-vertex path is kept.
    ASSERT_EQ(text.textOutlines.size(), 3u);
    EXPECT_EQ(text.textOutlines[0].vertices.size(), 3u);
    EXPECT_EQ(text.textOutlines[1].vertices.size(), 1u);
    const Sim::BezierPath& last = text.textOutlines[2];
    // Text outlines are closed even though the scene says nothing about closing them.
    EXPECT_TRUE(last.closed);
    EXPECT_EQ((Values{last.vertices[0].x, last.vertices[0].outX, last.vertices[0].outY}), (Values{5, 1, 1}));
}

TEST_F(SceneBuild, UnreadableImageIsAFaultOfTheSource) {
    RenderTest::TempDir dir;
    // dir.write returns the full path, which the message repeats after "cannot read the image".
    const std::string image = dir.write("bad.png", "not a picture at all");
    // The fault points at the second layer's image (index 1); the readable solid before it does
    // not hide it.
    EXPECT_EQ(faultOf(R"({"composition": {"width": 4, "height": 2, "frameRate": 10, "duration": 1},
                         "layers": [{"source": {"solid": [0, 0, 0]}}, {"source": {"image": ")" +
                      image + R"("}}]})"),
              "/layers/1/source/image: cannot read the image: " + image + ": not a PNG file");
}

// Layers showing one file share the one world it was read into, at the build's depth.
TEST_F(SceneBuild, AnImageShownByManyLayersIsReadOnce) {
    RenderTest::TempDir dir;
    const uint8_t gray[2] = {10, 200};
    RenderTest::writeSamplePng(dir.file("a.png"), PNG_FORMAT_GRAY, 2, 1, gray);
    // b.png holds the same two bytes laid out as 1x2 rather than 2x1, so the two files differ in
    // shape.
    RenderTest::writeSamplePng(dir.file("b.png"), PNG_FORMAT_GRAY, 1, 2, gray);
    const auto image = [&](const char* name) { return R"({"source": {"image": ")" + dir.file(name) + R"("}})"; };
    const auto layers = build(R"({"composition": {"width": 4, "height": 2, "frameRate": 10, "duration": 1},
                                  "layers": [)" + image("a.png") + ", " + image("b.png") + ", " + image("a.png") +
                                  "]}",
                              Sim::BitDepth::Float);
    ASSERT_EQ(layers.size(), 3u);
    // Pointer equality shows the first and third layers share one world rather than each holding
    // its own copy.
    EXPECT_EQ(layers[0]->image(), layers[2]->image());
    EXPECT_NE(layers[0]->image(), layers[1]->image());
    // The second file keeps its own 1x2 shape.
    EXPECT_EQ(layers[1]->image()->height(), 2);
    EXPECT_EQ(layers[0]->image()->depth(), Sim::BitDepth::Float);
    // At Float depth, grey 200 reads back as 200/255.
    EXPECT_EQ(layers[0]->image()->at<PF_PixelFloat>(1, 0).red, 200 / 255.0f);
}

// The user's stop, come before the build or while it reads, ends the read of an image: the build gives no project
// but ReadStopped, not a fault of the scene. Scenes without images build as before.
TEST_F(SceneBuild, AStopEndsTheReadOfAnImage) {
    RenderTest::TempDir dir;
    const uint8_t gray[2] = {10, 200};
    RenderTest::writeSamplePng(dir.file("a.png"), PNG_FORMAT_GRAY, 2, 1, gray);
    // The stop is raised before the build starts, so reading the one image must see it.
    host.faults().raiseAbort();
    EXPECT_THROW(build(R"({"composition": {"width": 4, "height": 2, "frameRate": 10, "duration": 1},
                           "layers": [{"source": {"solid": [0, 0, 0]}}, {"source": {"image": ")" +
                       dir.file("a.png") + R"("}}]})"),
                 Render::ReadStopped);
    // An empty effect list builds a scene with no image, which completes with its single layer.
    EXPECT_EQ(build(oneEffect("")).size(), 1u);
}

// The stop heard between effects: none is set up after it, on the same layer or the next.
TEST_F(SceneBuild, AStopEndsTheSetUpOfEffects) {
    // Points the global at this test's host before the Stopper effects run.
    stoppedBySecondSetup = &host.faults();
    // Reset because the counter is a global that would otherwise carry a count from an earlier
    // run.
    setupsSeen = 0;
    const std::string stopper = R"({"matchName": "Stopper"})";
    EXPECT_THROW(build(R"({"composition": {"width": 4, "height": 2, "frameRate": 10, "duration": 1},
                           "layers": [{"source": {"solid": [0, 0, 0]}, "effects": [)" +
                       stopper + ", " + stopper + ", " + stopper + R"(]},
                                      {"source": {"solid": [0, 0, 0]}, "effects": [)" +
                       stopper + "]}]}"),
                 Render::SetupStopped);
    // Only two setups ran: the second Stopper on the first layer raised the stop. The third on
    // that layer and the one on the next layer were never set up.
    EXPECT_EQ(setupsSeen, 2);
}

}  // namespace
