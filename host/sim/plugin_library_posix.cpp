#ifndef _WIN32

#include <dlfcn.h>

#include "sim/plugin_library.h"

namespace Sim {

namespace {

// Effects are listed in a registry whose layout the host must trust only so far.
constexpr A_long kMaxEffects = 4096;

}  // namespace

std::unique_ptr<PluginLibrary> PluginLibrary::open(const std::string& path, std::string* error) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        if (error) {
            *error = why ? why : "unknown error";
            // The system names the file first; the caller names it as messages show file names.
            const std::string named = path + ": ";
            if (error->compare(0, named.size(), named) == 0) error->erase(0, named.size());
        }
        return nullptr;
    }
    return std::unique_ptr<PluginLibrary>(new PluginLibrary(handle));
}

PluginLibrary::~PluginLibrary() { dlclose(handle_); }

void* PluginLibrary::symbol(const char* name) const { return dlsym(handle_, name); }

bool PluginLibrary::registry(std::vector<PF_RegistryRecord>& records, std::string* why) const {
    auto function = reinterpret_cast<PF_RegistryFunc>(symbol(PF_REGISTRY_SYMBOL));
    if (!function) {
        if (why) *why = "has no registry (" PF_REGISTRY_SYMBOL ")";
        return false;
    }
    A_long count = -1;
    const PF_RegistryRecord* first = function(&count);
    if (count < 0 || count > kMaxEffects || (count > 0 && !first)) {
        if (why) *why = "has a malformed registry";
        return false;
    }
    records.assign(first, first + count);
    return true;
}

}  // namespace Sim

#endif
