/*
 * Checks how Render::toParamValue turns a scene literal into the numbers stored for each kind of
 * parameter, and how it refuses unsuitable values with a message prefixed by the place it was
 * given. paramOf builds each parameter from its type, its range fields and its item text, and
 * kValueLayers supplies the layers and masks that layer and path values are looked up in.
 * conversionFault turns a refusal into its message. literalOf passes text through the scene
 * reader, so object values are tested as that reader produces them.
 */
#include "render/scene/param_value.h"

#include <gtest/gtest.h>

#include <functional>

#include "render/scene/scene.h"
#include "render/scene/scene_error.h"

namespace {

using Render::Literal;
using Values = std::vector<double>;

// Starts from a value-initialised Param, so every union field that setUp leaves alone is zero;
// items is the item text a popup's choices are matched against.
Sim::Param paramOf(PF_ParamType type, const std::function<void(PF_ParamDefUnion&)>& setUp = {},
                   std::string items = {}) {
    Sim::Param param{};
    param.def.param_type = type;
    if (setUp) setUp(param.def.u);
    param.itemText = std::move(items);
    return param;
}

// "Back" has no masks, while "Front" has two, whose host identifiers are 102001 and 102005. A
// layer converts to its index plus one: "Front" gives 2 and index 0 gives 1. A mask number n picks
// the n-th identifier, so "Front" with mask 2 gives 102005.
const std::vector<Render::ValueLayer> kValueLayers = {{"Back", {}}, {"Front", {102001, 102005}}};

// The layer and the mask carry places of their own, "/m/layer" and "/m/mask", so a fault in either
// is reported there and not at the parameter's place.
Literal maskOf(std::variant<double, std::string> layer, long number) {
    return Render::MaskChoice{std::move(layer), number, "/m/layer", "/m/mask", {}};
}

Sim::Param slider() {
    return paramOf(PF_Param_SLIDER, [](PF_ParamDefUnion& u) { u.sd.valid_min = 0, u.sd.valid_max = 100; });
}
// The bounds are in fixed-point units of 0x10000: -0x8000 is -0.5 and 0x20000 is 2, the range the
// refusal for 2.5 states.
Sim::Param fixedSlider() {
    return paramOf(PF_Param_FIX_SLIDER,
                   [](PF_ParamDefUnion& u) { u.fd.valid_min = -0x8000, u.fd.valid_max = 0x20000; });
}
Sim::Param floatSlider() {
    return paramOf(PF_Param_FLOAT_SLIDER, [](PF_ParamDefUnion& u) { u.fs_d.valid_min = -1, u.fs_d.valid_max = 1; });
}
// Three choices, numbered from 1 in the order of the item text, so "Three" is stored as 3; "Two"
// is no item, and the middle item is matched only as its whole text.
Sim::Param popup() {
    return paramOf(
        PF_Param_POPUP, [](PF_ParamDefUnion& u) { u.pd.num_choices = 3; }, "One|(-|Three");
}

TEST(ParamValue, ConvertsEachKind) {
    // A colour of three channels is stored with alpha 1 in front, so {1, 0.5, 0} becomes {1, 1,
    // 0.5, 0}; four channels given as r, g, b, a are stored as a, r, g, b.
    const struct {
        const char* what;
        Sim::Param param;
        Literal value;
        Values stored;
    } cases[] = {
        {"slider", slider(), 42.0, {42}},
        {"slider at its limit", slider(), 100.0, {100}},
        {"fixed slider", fixedSlider(), -0.5, {-0.5}},
        {"float slider", floatSlider(), 0.25, {0.25}},
        {"angle", paramOf(PF_Param_ANGLE), -725.5, {-725.5}},
        {"checkbox on", paramOf(PF_Param_CHECKBOX), true, {1}},
        {"checkbox off by number", paramOf(PF_Param_CHECKBOX), 0.0, {0}},
        {"popup by text", popup(), std::string("Three"), {3}},
        {"popup by number", popup(), 2.0, {2}},
        {"colour", paramOf(PF_Param_COLOR), Values{1, 0.5, 0}, {1, 1, 0.5, 0}},
        {"colour with alpha", paramOf(PF_Param_COLOR), Values{0.1, 0.2, 0.3, 0.4}, {0.4, 0.1, 0.2, 0.3}},
        {"point", paramOf(PF_Param_POINT), Values{-3.5, 7}, {-3.5, 7}},
        {"3-D point", paramOf(PF_Param_POINT_3D), Values{1, 2, 3}, {1, 2, 3}},
        {"layer by name", paramOf(PF_Param_LAYER), std::string("Front"), {2}},
        {"layer by index", paramOf(PF_Param_LAYER), 0.0, {1}},
        {"no layer", paramOf(PF_Param_LAYER), false, {0}},
        {"path by the host's identifier", paramOf(PF_Param_PATH), 2.0, {2}},
        {"path by layer name and mask", paramOf(PF_Param_PATH), maskOf("Front", 2), {102005}},
        {"path by layer index and mask", paramOf(PF_Param_PATH), maskOf(1.0, 1), {102001}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Render::toParamValue(c.value, c.param, kValueLayers, "/p"), c.stored) << c.what;
}

// Returns "(converted)" when no SceneError is thrown, so a value wrongly accepted fails the
// comparison instead of passing silently.
std::string conversionFault(const Literal& value, const Sim::Param& param) {
    try {
        Render::toParamValue(value, param, kValueLayers, "/layers/0/effects/0/params/\"P\"");
    } catch (const Render::SceneError& e) {
        return e.what();
    }
    return "(converted)";
}

TEST(ParamValue, UnsuitableValuesNameTheirPlace) {
    const struct {
        Sim::Param param;
        Literal value;
        const char* reason;
    } cases[] = {
        {slider(), 101.0, "expected a number from 0 to 100"},
        {slider(), std::string("ten"), "expected a number"},
        {fixedSlider(), 2.5, "expected a number from -0.5 to 2"},
        {floatSlider(), Values{0, 1}, "expected a number"},
        {paramOf(PF_Param_CHECKBOX), 2.0, "expected a whole number from 0 to 1"},
        {paramOf(PF_Param_CHECKBOX), std::string("yes"), "expected true or false"},
        {popup(), std::string("Two"), "no item \"Two\" in \"One|(-|Three\""},
        {popup(), std::string("One\0", 4), R"(no item "One\u0000" in "One|(-|Three")"},
        {popup(), 4.0, "expected a whole number from 1 to 3"},
        {popup(), 1.5, "expected a whole number from 1 to 3"},
        {paramOf(PF_Param_COLOR), Values{1, 0}, "expected a colour [r, g, b] or [r, g, b, a]"},
        {paramOf(PF_Param_COLOR), Values{1, 0, 255}, "expected colour channels from 0 to 1"},
        {paramOf(PF_Param_POINT), Values{1, 2, 3}, "expected a point [x, y]"},
        {paramOf(PF_Param_POINT_3D), 1.0, "expected a point [x, y, z]"},
        {paramOf(PF_Param_LAYER), std::string("Side"), "no layer is named \"Side\""},
        {paramOf(PF_Param_LAYER), 2.0, "expected a whole number from 0 to 1"},
        {paramOf(PF_Param_LAYER), true, "expected a layer's name or index, or false for none"},
        {paramOf(PF_Param_GROUP_START), 1.0, "this parameter takes no value"},
        {paramOf(PF_Param_ARBITRARY_DATA), 1.0, "this parameter takes no value"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(conversionFault(c.value, c.param), std::string("/layers/0/effects/0/params/\"P\": ") + c.reason)
            << c.reason;
}

// A mask that does not exist is refused at the part of the value that names it.
TEST(ParamValue, MissingMasksNameTheirPlace) {
    const struct {
        Literal value;
        const char* message;
    } cases[] = {
        {maskOf("Side", 1), "/m/layer: no layer is named \"Side\""},
        {maskOf(2.0, 1), "/m/layer: expected a whole number from 0 to 1"},
        {maskOf(0.5, 1), "/m/layer: expected a whole number from 0 to 1"},
        {maskOf("Back", 1), "/m/mask: the layer has no masks"},
        {maskOf("Front", 3), "/m/mask: the layer has masks 1 to 2"},
    };
    // Each fault is reported at the mask choice's own place, with no parameter prefix.
    for (const auto& c : cases) EXPECT_EQ(conversionFault(c.value, paramOf(PF_Param_PATH)), c.message) << c.message;
    // A mask choice given to a parameter that is not a path is refused at the parameter's place,
    // for the kind of value that parameter takes.
    EXPECT_EQ(conversionFault(maskOf("Front", 1), slider()), "/layers/0/effects/0/params/\"P\": expected a number");
}

// The value of parameter "P" as the scene reader reads it.
Literal literalOf(const std::string& json) {
    // A minimal scene of one solid layer and one effect whose only parameter is "P"; the returned
    // literal is that parameter's constant value.
    const Render::Scene scene = Render::parseScene(
        R"({"composition": {"width": 1, "height": 1, "frameRate": 1, "duration": 1}, "layers": [{"source":
            {"solid": [1, 1, 1]}, "effects": [{"matchName": "X", "params": {"P": )" + json + "}}]}]}");
    return *scene.layers[0].effects[0].params[0].constant;
}

// Any object is read as a mask choice, but only a mask parameter takes one: its faults are told there.
TEST(ParamValue, AnObjectThatNamesNoMaskIsRefusedAtItsFault) {
    // Faults of keys are reported at the key's own subpath, and faults of the object as a whole at
    // the parameter's place. A mask number must be a whole number from 1 to 2147483647.
    const std::string at = "/layers/0/effects/0/params/\"P\"";
    const struct {
        const char* json;
        std::string message;
    } cases[] = {
        {R"({"x": 1})", at + "/x: unknown key"},
        {R"({"mask": 1})", at + ": missing \"layer\""},
        {R"({"layer": 0})", at + ": missing \"mask\""},
        {R"({"layer": true, "mask": 1})", at + "/layer: expected a layer's name or index"},
        {R"({"layer": 0, "mask": 0})", at + "/mask: expected a whole number from 1 to 2147483647"},
        {R"({"layer": 0, "mask": 1.5})", at + "/mask: expected a whole number"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(conversionFault(literalOf(c.json), paramOf(PF_Param_PATH)), c.message) << c.json;
}

TEST(ParamValue, AnyOtherParameterRefusesAnObjectForWhatItTakes) {
    const struct {
        Sim::Param param;
        const char* reason;
    } cases[] = {
        {slider(), "expected a number"},
        {paramOf(PF_Param_CHECKBOX), "expected true or false"},
        {popup(), "expected a number"},
        {paramOf(PF_Param_COLOR), "expected a colour [r, g, b] or [r, g, b, a]"},
        {paramOf(PF_Param_POINT), "expected a point [x, y]"},
        {paramOf(PF_Param_POINT_3D), "expected a point [x, y, z]"},
        {paramOf(PF_Param_LAYER), "expected a number"},
    };
    // Covers an empty object, one with an unknown key, and even a well-formed mask choice: every
    // kind other than a path refuses all three with its usual expectation.
    for (const char* json : {"{}", R"({"x": 1})", R"({"layer": 0, "mask": 1})"})
        for (const auto& c : cases)
            EXPECT_EQ(conversionFault(literalOf(json), c.param),
                      std::string("/layers/0/effects/0/params/\"P\": ") + c.reason)
                << json << " " << c.reason;
}

}  // namespace
