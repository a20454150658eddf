// The platform's side of loading a plug-in file: open it, find an exported function,
// read its effect registry (a function the file exports on Linux, a resource on Windows).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plugin_registry.h"
#include "sim/registry_resource.h"

namespace Sim {

class PluginLibrary {
public:
    // Null with the platform's reason in *error when the file cannot be opened (without the file's name).
    static std::unique_ptr<PluginLibrary> open(const std::string& path, std::string* error);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // The exported function of that name, or null.
    void* symbol(const char* name) const;
    // The registry records; false with the reason in *why when the file has none or it
    // is malformed. The records' strings live as long as the library.
    bool registry(std::vector<PF_RegistryRecord>& records, std::string* why) const;

private:
    explicit PluginLibrary(void* handle) : handle_(handle) {}

    void* handle_;
    mutable std::vector<RegistryResourceEntry> entries_;  // Windows: the decoded resource, owned
};

}  // namespace Sim
