// The refusal of an unknown parameter suggests the shipped effects' parameters in forms the scene reader takes.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "render/scene/scene_build.h"
#include "render/scene/scene_error.h"
#include "sim/host.h"
#include "sim/plugin_file.h"

namespace {

class ParameterSuggestions : public testing::Test {
   protected:
    void SetUp() override {
        std::string error;
        plugin = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
        ASSERT_TRUE(plugin) << error;
    }

    // The refusal of the scene with the effect given one parameter, or "(built)".
    std::string faultOf(const std::string& matchName, const std::string& key) {
        const nlohmann::json scene = {
            {"composition", {{"width", 8}, {"height", 8}, {"frameRate", 10}, {"duration", 1}}},
            {"layers",
             {{{"source", {{"solid", {0, 0, 0}}}},
               {"effects", {{{"matchName", matchName}, {"params", {{key, nlohmann::json::object()}}}}}}}}}};
        const auto lookup = [&](const std::string& name) { return plugin->find(name); };
        try {
            Render::buildProject(Render::parseScene(scene.dump()), Sim::BitDepth::Eight, lookup, driver, project);
        } catch (const Render::SceneError& e) {
            return e.what();
        }
        return "(built)";
    }

    Sim::Host host;
    Sim::Driver driver{host};
    std::unique_ptr<Sim::PluginFile> plugin;
    Sim::Project project;
};

// The keys a refusal suggests: every quoted text after "nearest first: ", as a scene file writes it.
std::vector<std::string> suggestedKeys(const std::string& refusal) {
    const std::string list = refusal.substr(refusal.find("nearest first: "));
    std::vector<std::string> keys;
    const std::regex quoted(R"("(?:[^"\\]|\\.)*")");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), quoted); it != std::sregex_iterator(); ++it)
        keys.push_back(nlohmann::json::parse(it->str()).get<std::string>());
    return keys;
}

bool refusesTheName(const std::string& refusal) {
    return refusal.find("unknown parameter") != std::string::npos ||
           refusal.find("several parameters have this name") != std::string::npos;
}

// A name several parameters share is suggested by their indices; a topic, which takes no value, shares no name.
TEST_F(ParameterSuggestions, SharedNamesAreSuggestedByIndex) {
    const std::string refusal = faultOf("OrvaneMoleculeRepeater", "Numbr X");
    EXPECT_NE(refusal.find(R"(: unknown parameter of OrvaneMoleculeRepeater; its parameters, nearest first: )"
                           R"("Number X", "Number Y", "Number Z", "Order X", "Order Y", "Order Z", "Layer", )"),
              std::string::npos)
        << refusal;
    EXPECT_NE(refusal.find(R"("36" or "96" (Stretch))"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(R"("98" or "151" (Transition Position Z))"), std::string::npos) << refusal;
    EXPECT_EQ(faultOf("OrvaneMoleculeRepeater", "Order X"),
              "/layers/0/effects/0/params/\"Order X\": expected a number");
}

// Every key suggested, for every effect of the plug-in file, names a parameter: what the reader may still refuse
// is the value given.
TEST_F(ParameterSuggestions, EverySuggestionIsFoundByTheReader) {
    for (const auto& type : plugin->effects()) {
        const std::string refusal = faultOf(type->matchName, "~");
        ASSERT_TRUE(refusesTheName(refusal)) << refusal;
        for (const std::string& key : suggestedKeys(refusal)) {
            const std::string fault = faultOf(type->matchName, key);
            EXPECT_FALSE(refusesTheName(fault)) << fault;
        }
    }
}

}  // namespace
