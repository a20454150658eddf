// Scene values that the shipped effects keep in their own stored forms: coordinate
// expressions (ASCII, where the "Prefix" text is UTF-16) and masks named by their layer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "render/scene/scene_build.h"
#include "render/scene/scene_error.h"
#include "sim/host.h"
#include "sim/plugin_file.h"

namespace {

// Used both as the parameter's own id and as its arbitrary-data id.
constexpr A_short kOpaqueId = 1;
// Byte size of the default value the effect allocates for its parameter.
constexpr std::size_t kOpaqueBytes = 64;

// Makes a new host handle of the source's size and copies all its bytes into it; when the host
// returns no handle, that null handle is returned without copying.
PF_Handle copyOf(PF_InData* in, PF_Handle source) {
    const A_HandleSize size = in->utils->host_get_handle_size(source);
    PF_Handle copy = in->utils->host_new_handle(size);
    if (copy) std::memcpy(*copy, *source, size);
    return copy;
}

// An effect whose arbitrary-data parameter holds 64 bytes of its own, no text.
PF_Err opaqueData(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef*[], PF_LayerDef*, void* extra) {
    // On parameter setup the effect adds its one arbitrary-data parameter, named "Data", with a
    // fresh 64-byte handle as its default.
    if (cmd == PF_Cmd_PARAMS_SETUP) {
        PF_ParamDef def{};
        def.param_type = PF_Param_ARBITRARY_DATA;
        def.uu.id = kOpaqueId;
        std::strcpy(def.name, "Data");
        def.u.arb_d.id = kOpaqueId;
        def.u.arb_d.dephault = in->utils->host_new_handle(kOpaqueBytes);
        out->num_params = 2;
        return in->inter.add_param(in->effect_ref, -1, &def);
    }
    // Every other command, and every arbitrary-data function but copy and dispose, does nothing
    // and reports no error, so the effect handles only copying and disposing its value.
    if (cmd != PF_Cmd_ARBITRARY_CALLBACK) return PF_Err_NONE;
    auto* arb = static_cast<PF_ArbParamsExtra*>(extra);
    switch (arb->which_function) {
        case PF_Arbitrary_COPY_FUNC:
            *arb->u.copy_func_params.dst_arbPH = copyOf(in, arb->u.copy_func_params.src_arbH);
            return PF_Err_NONE;
        case PF_Arbitrary_DISPOSE_FUNC:
            in->utils->host_dispose_handle(arb->u.dispose_func_params.arbH);
            return PF_Err_NONE;
        default: return PF_Err_NONE;
    }
}

// Loads the plugin file before each test and builds scene texts into the simulated host; the match
// name "Opaque" resolves to the effect above, and every other name is looked up in the plugin.
class SceneStoredValues : public testing::Test {
   protected:
    void SetUp() override {
        std::string error;
        plugin = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
        // Asserting in SetUp ends the test when the plugin cannot load, and shows the loader's
        // error text.
        ASSERT_TRUE(plugin) << error;
        opaque.matchName = "Opaque";
        opaque.entry = opaqueData;
    }

    // Wraps the layer list in an 8x8 composition at 10 fps lasting one second, parses it, and
    // builds it at 8 bits per channel into the fixture's driver and project. The returned layers
    // follow scene order, which the tests rely on when they index them.
    std::vector<Sim::Layer*> build(const std::string& layers) {
        const auto lookup = [&](const std::string& name) -> const Sim::EffectType* {
            return name == opaque.matchName ? &opaque : plugin->find(name);
        };
        const std::string scene =
            R"({"composition": {"width": 8, "height": 8, "frameRate": 10, "duration": 1}, "layers": )" + layers + "}";
        return Render::buildProject(Render::parseScene(scene), Sim::BitDepth::Eight, lookup, driver, project);
    }

    // One transparent solid layer named "L" with a single effect; params is spliced in as a raw
    // JSON object.
    static std::string oneEffect(const std::string& matchName, const std::string& params) {
        return R"([{"name": "L", "source": {"solid": [0, 0, 0, 0]}, "effects": [{"matchName": ")" + matchName +
               R"(", "params": )" + params + "}]}]";
    }

    // Like the parse helpers: the error's message, or "(built)" when building succeeds.
    std::string faultOf(const std::string& layers) {
        try {
            build(layers);
        } catch (const Render::SceneError& e) {
            return e.what();
        }
        return "(built)";
    }

    // The whole stored value of an arbitrary-data parameter.
    std::string storedBytes(const Sim::Layer& layer, const std::string& name) {
        // Finds the first effect's parameter by name and locks its handle. It copies the full
        // handle size, padding included, then unlocks the handle so it is not left locked.
        const Sim::EffectInstance& effect = *layer.effects().at(0);
        const PF_Handle h = effect.param(effect.findParam(name)).def.u.arb_d.value;
        const auto* bytes = static_cast<const char*>(host.handles().lock(h));
        std::string copy(bytes, host.handles().size(h));
        host.handles().unlock(h);
        return copy;
    }

    Sim::Host host;
    // Constructed from host, so host must stay declared before it.
    Sim::Driver driver{host};
    std::unique_ptr<Sim::PluginFile> plugin;
    Sim::EffectType opaque;
    Sim::Project project;
};

// Pads with zero bytes, or cuts, to the given size; padded("x + A", 256) is the 5 characters
// followed by 251 zeros.
std::string padded(std::string bytes, std::size_t size) {
    bytes.resize(size, '\0');
    return bytes;
}

// The "Prefix" text keeps its UTF-16 form (TextParams); expressions are ASCII.
TEST_F(SceneStoredValues, ExpressionsAreStoredAsAscii) {
    // Each expression fills a 256-byte field with its ASCII text followed by zeros.
    const auto expressions = build(oneEffect(
        "OrvaneMoleculeDistortion", R"({"X Expression": "x + A", "Y Expression": "sin(t) * 2.5e1 - y"})"));
    EXPECT_EQ(storedBytes(*expressions[0], "X Expression"), padded("x + A", 256));
    EXPECT_EQ(storedBytes(*expressions[0], "Y Expression"), padded("sin(t) * 2.5e1 - y", 256));
    EXPECT_EQ(storedBytes(*expressions[0], "Z Expression"), padded("z", 256));  // the default

    // The longest expression, before its terminator.
    const std::string sum = "x" + std::string(127, ' ') + "+" + std::string(126, ' ');  // 255 characters
    // sum has 1 + 127 + 1 + 126 = 255 characters, the longest text that still leaves room for a
    // zero terminator in 256 bytes; a 256-character text is refused below.
    const auto longestExpression =
        build(oneEffect("OrvaneMoleculeDistortion", R"({"X Expression": ")" + sum + R"("})"));
    EXPECT_EQ(storedBytes(*longestExpression[0], "X Expression"), padded(sum, 256));
}

// Characters are counted from 1 and by character, not by byte. In "x + é" the fifth character is
// the first non-ASCII one, though it takes two UTF-8 bytes; in "x*π" it is the third. A zero
// character and a number are refused too, and the opaque effect refuses any text.
TEST_F(SceneStoredValues, TextsTheFormCannotHoldAreRefused) {
    const std::string x = "/layers/0/effects/0/params/\"X Expression\": ";
    const struct {
        std::string layers, message;
    } cases[] = {
        {oneEffect("OrvaneMoleculeDistortion", R"({"X Expression": "x + é"})"),
         x + "expected ASCII characters only; character 5 is not one"},
        {oneEffect("OrvaneMoleculeDistortion", R"({"X Expression": "x*π"})"),
         x + "expected ASCII characters only; character 3 is not one"},
        {oneEffect("OrvaneMoleculeDistortion", R"({"X Expression": ")" + std::string(256, 'x') + R"("})"),
         x + "expected a text of at most 255 ASCII characters"},
        {oneEffect("OrvaneMoleculeDistortion", R"({"X Expression": "x\u0000+ 1"})"),
         x + "expected a text without zero characters"},
        {oneEffect("OrvaneMoleculeDistortion", R"({"X Expression": 3})"), x + "expected a text"},
        {oneEffect("Opaque", R"({"Data": "x"})"), "/layers/0/effects/0/params/\"Data\": this parameter takes no text"},
    };
    // Only the first 200 characters of each case are shown, since one case holds a 256-character
    // text.
    for (const auto& c : cases) EXPECT_EQ(faultOf(c.layers), c.message) << c.layers.substr(0, 200);
}

// A mask is chosen by its layer, given as a name or a zero-based index, and by a mask number
// counted from 1. So "Masked" mask 3 is that layer's masks.at(2), and layer 1 mask 1 is the first
// mask of the effect's own layer. A keyframed choice resolves separately for each key.
TEST_F(SceneStoredValues, MasksNamedByLayerAndNumberAreTheHostsMasks) {
    const std::string masks = R"("masks": [{"vertices": [{"p": [0, 0]}, {"p": [4, 4]}]},
                                           {"vertices": [{"p": [1, 1]}]}, {"vertices": [{"p": [2, 2]}]}])";
    const auto layers = build(R"([{"name": "Masked", "source": {"solid": [0, 0, 0, 0]}, )" + masks + R"(},
        {"name": "M", "source": {"solid": [0, 0, 0, 0]}, "masks": [{"vertices": [{"p": [3, 3]}]}],
         "effects": [{"matchName": "OrvaneMolecules", "params": {
           "Path 1": {"layer": "Masked", "mask": 3}, "Path 2": {"layer": 1, "mask": 1}, "Path 3": 101002,
           "Path 4": [{"t": 0, "v": {"layer": 0, "mask": 2}}, {"t": 0.5, "v": {"layer": "M", "mask": 1}}]}}]}])");
    const Sim::EffectInstance& molecules = *layers[1]->effects().at(0);
    // Reads the parameter's value at the given time and takes its first component, which is
    // compared with a mask's identifier.
    const auto idOf = [&](const char* name, double time) {
        return molecules.param(molecules.findParam(name)).value.at(time, false).at(0);
    };
    EXPECT_EQ(idOf("Path 1", 0), double(layers[0]->masks.at(2).id));
    EXPECT_EQ(idOf("Path 2", 0), double(layers[1]->masks.at(0).id));
    EXPECT_EQ(idOf("Path 3", 0), double(layers[0]->masks.at(1).id));  // the host's own identifier, as documented
    EXPECT_EQ(idOf("Path 4", 0), double(layers[0]->masks.at(1).id));
    // At time 1, after the key at 0.5, the choice is "M" mask 1.
    EXPECT_EQ(idOf("Path 4", 1), double(layers[1]->masks.at(0).id));
}

// Layer "One" has one mask and layer "M" has none. A choice naming an absent layer, an index past
// the last (0 to 1 here) or a mask number beyond the layer's count is refused at its own member;
// inside keyframes, the path adds the key's index and "v".
TEST_F(SceneStoredValues, MasksThatDoNotExistAreRefused) {
    const std::string at = "/layers/1/effects/0/params/\"Path 1\"";
    const auto faultWith = [&](const std::string& value) {
        return faultOf(R"([{"name": "One", "source": {"solid": [0, 0, 0, 0]}, "masks": [{"vertices": [{"p": [0, 0]}]}]},
            {"name": "M", "source": {"solid": [0, 0, 0, 0]},
             "effects": [{"matchName": "OrvaneMolecules", "params": {"Path 1": )" +
                       value + "}}]}]");
    };
    EXPECT_EQ(faultWith(R"({"layer": "Two", "mask": 1})"), at + "/layer: no layer is named \"Two\"");
    EXPECT_EQ(faultWith(R"({"layer": 2, "mask": 1})"), at + "/layer: expected a whole number from 0 to 1");
    EXPECT_EQ(faultWith(R"({"layer": "One", "mask": 2})"), at + "/mask: the layer has only mask 1");
    EXPECT_EQ(faultWith(R"({"layer": "M", "mask": 1})"), at + "/mask: the layer has no masks");
    EXPECT_EQ(faultWith(R"([{"t": 0, "v": 0}, {"t": 1, "v": {"layer": "One", "mask": 4}}])"),
              at + "/1/v/mask: the layer has only mask 1");
}

}  // namespace
