/*
 * Loads a plug-in file and owns the effect types it registers. load opens the library and copies
 * its registry records. It then checks each record and resolves its entry point into a new
 * EffectType. Next it installs every type with the host's project services, and only after that
 * sends global setup to each type in registry order and compares what it reports with the record.
 * The first failure returns null with one message; destroying the partly built file then sends
 * setdown to each effect holding global data and uninstalls every effect it holds, as the
 * destructor does for a loaded file.
 */
#include "sim/plugin_file.h"

#include "sim/host.h"
#include "sim/plugin_library.h"
#include "sim/shown_text.h"

namespace Sim {

namespace {

// A record is usable only when all five of its string pointers are non-null; version and flags are
// not looked at here.
bool wellFormed(const PF_RegistryRecord& r) {
    return r.kind && r.name && r.category && r.entry_point && r.match_name;
}

}  // namespace

PluginFile::PluginFile(Host& host, std::string path, std::unique_ptr<PluginLibrary> library)
    : host_(host), path_(std::move(path)), library_(std::move(library)) {}

PluginFile::~PluginFile() {
    // Every effect with global data is set down before any effect is uninstalled.
    setdownAll();
    for (const auto& effect : effects_) host_.projectServices().uninstall(*effect);
}

void PluginFile::setdownAll() {
    for (auto& effect : effects_) {
        // Only effects that hold global data receive setdown.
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
    // Returns nullptr, which converts to the null unique_ptr; error is left untouched when the
    // caller passes null.
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return nullptr;
    };
    std::string reason;
    std::unique_ptr<PluginLibrary> library = PluginLibrary::open(path, &reason);
    const std::string shownPath = escapedText(path);
    if (!library) return fail("cannot open plug-in file " + shownPath + ": " + reason);
    std::vector<PF_RegistryRecord> records;
    if (!library->registry(records, &reason)) return fail("plug-in file " + shownPath + " " + reason);
    // From here on, a failing return destroys file, whose destructor sets down and uninstalls the
    // effects gathered so far.
    std::unique_ptr<PluginFile> file(new PluginFile(host, path, std::move(library)));
    const A_long count = static_cast<A_long>(records.size());
    for (A_long i = 0; i < count; ++i) {
        const PF_RegistryRecord& r = records[i];
        if (!wellFormed(r))
            return fail("plug-in file " + shownPath + ": registry record " + std::to_string(i) + " is incomplete");
        auto type = std::make_unique<EffectType>();
        type->matchName = r.match_name;
        type->name = r.name;
        type->category = r.category;
        type->entryPointName = r.entry_point;
        type->version = r.version;
        type->outFlags = r.out_flags;
        type->outFlags2 = r.out_flags2;
        type->entry = reinterpret_cast<PF_EntryPointFunc>(file->library_->symbol(r.entry_point));
        // A symbol the library does not export fails the whole load, naming the effect and its
        // entry point.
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
        // An empty string means the reported version and flags agree with the record; any other
        // text becomes the failure message.
        const std::string why = setupMismatch(*type, reported);
        if (!why.empty()) return fail("effect " + type->matchName + ": " + why);
    }
    return file;
}

}  // namespace Sim
