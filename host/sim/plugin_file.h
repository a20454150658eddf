// A plug-in file loaded through the platform (sim/plugin_library.h): its registry read, every entry point
// resolved, GLOBAL_SETUP sent to each effect and its reported version word and
// flags checked against its record. Unloading sends GLOBAL_SETDOWN to each effect
// (in registry order) and closes the file; unload it before its host goes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plugin_registry.h"
#include "sim/effect.h"

namespace Sim {

class Host;
class PluginLibrary;

class PluginFile {
public:
    // Null on failure, with one line in *error naming the file or the effect:
    // unopenable file, no registry symbol, malformed registry, missing entry point,
    // failed global setup, or version / flags differing from the record.
    static std::unique_ptr<PluginFile> load(Host& host, const std::string& path, std::string* error);
    ~PluginFile();
    PluginFile(const PluginFile&) = delete;
    PluginFile& operator=(const PluginFile&) = delete;

    const std::string& path() const { return path_; }
    // In registry order.
    const std::vector<std::unique_ptr<EffectType>>& effects() const { return effects_; }
    EffectType* find(std::string_view matchName) const;

private:
    PluginFile(Host& host, std::string path, std::unique_ptr<PluginLibrary> library);
    void setdownAll();

    Host& host_;
    std::string path_;
    std::unique_ptr<PluginLibrary> library_;  // destroyed last: the effects' code lives in it
    std::vector<std::unique_ptr<EffectType>> effects_;
};

}  // namespace Sim
