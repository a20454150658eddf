#include "sim/plugin_file.h"

#include <dlfcn.h>

#include "sim/host.h"

namespace Sim {

namespace {

// Effects are listed in a registry whose layout the host must trust only so far.
constexpr A_long kMaxEffects = 4096;

bool wellFormed(const PF_RegistryRecord& r) {
    return r.kind && r.name && r.category && r.entry_point && r.match_name;
}

}  // namespace

PluginFile::PluginFile(Host& host, std::string path, void* library)
    : host_(host), path_(std::move(path)), library_(library) {}

PluginFile::~PluginFile() {
    setdownAll();
    for (const auto& effect : effects_) host_.projectServices().uninstall(*effect);
    dlclose(library_);
}

void PluginFile::setdownAll() {
    for (auto& effect : effects_) {
        if (effect->globalData) globalSetdown(host_, *effect);
    }
}

EffectType* PluginFile::find(std::string_view matchName) const {
    for (const auto& effect : effects_) {
        if (effect->matchName == matchName) return effect.get();
    }
    return nullptr;
}

std::unique_ptr<PluginFile> PluginFile::load(Host& host, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return nullptr;
    };
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        return fail("cannot open plug-in file " + path + ": " + (why ? why : "unknown error"));
    }
    std::unique_ptr<PluginFile> file(new PluginFile(host, path, library));
    auto registry = reinterpret_cast<PF_RegistryFunc>(dlsym(library, PF_REGISTRY_SYMBOL));
    if (!registry) return fail("plug-in file " + path + " has no registry (" PF_REGISTRY_SYMBOL ")");
    A_long count = -1;
    const PF_RegistryRecord* records = registry(&count);
    if (count < 0 || count > kMaxEffects || (count > 0 && !records)) {
        return fail("plug-in file " + path + " has a malformed registry");
    }
    for (A_long i = 0; i < count; ++i) {
        const PF_RegistryRecord& r = records[i];
        if (!wellFormed(r)) return fail("plug-in file " + path + ": registry record " + std::to_string(i) + " is incomplete");
        auto type = std::make_unique<EffectType>();
        type->matchName = r.match_name;
        type->name = r.name;
        type->category = r.category;
        type->entryPointName = r.entry_point;
        type->version = r.version;
        type->outFlags = r.out_flags;
        type->outFlags2 = r.out_flags2;
        type->entry = reinterpret_cast<PF_EntryPointFunc>(dlsym(library, r.entry_point));
        if (!type->entry) return fail("effect " + type->matchName + ": entry point " + type->entryPointName + " not found");
        file->effects_.push_back(std::move(type));
    }
    // A host installs every effect of a file before it sets any up, so an effect can look
    // its siblings up at its global setup.
    for (auto& type : file->effects_) host.projectServices().install(*type);
    for (auto& type : file->effects_) {
        PF_OutData reported{};
        if (const PF_Err err = globalSetup(host, *type, &reported)) {
            return fail("effect " + type->matchName + ": global setup failed with error " + std::to_string(err));
        }
        const std::string why = setupMismatch(*type, reported);
        if (!why.empty()) return fail("effect " + type->matchName + ": " + why);
    }
    return file;
}

}  // namespace Sim
