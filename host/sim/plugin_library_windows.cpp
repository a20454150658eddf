/*
 * Windows side of PluginLibrary. The handle is an HMODULE from LoadLibraryW and symbols come from
 * GetProcAddress. The registry is an RCDATA resource decoded into entries_, and the returned
 * records are built from those entries' strings.
 */
#ifdef _WIN32

#include <windows.h>

#include "sim/plugin_library.h"

namespace Sim {

namespace {

// With length -1 the count includes the terminating null, so "ab" gives n = 3 and is cut back to 2
// characters. A failed conversion (n = 0) leaves one null, which the resize removes to give an
// empty string.
std::wstring widen(const std::string& utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring wide(n > 0 ? n : 1, L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), n);
    wide.resize(wide.size() - 1);
    return wide;
}

HMODULE moduleOf(void* handle) { return static_cast<HMODULE>(handle); }

}  // namespace

std::unique_ptr<PluginLibrary> PluginLibrary::open(const std::string& path, std::string* error) {
    HMODULE module = LoadLibraryW(widen(path).c_str());
    if (!module) {
        if (error) *error = "LoadLibrary failed with error " + std::to_string(GetLastError());
        return nullptr;
    }
    return std::unique_ptr<PluginLibrary>(new PluginLibrary(module));
}

PluginLibrary::~PluginLibrary() { FreeLibrary(moduleOf(handle_)); }

void* PluginLibrary::symbol(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(moduleOf(handle_), name));
}

bool PluginLibrary::registry(std::vector<PF_RegistryRecord>& records, std::string* why) const {
    HRSRC found = FindResourceW(moduleOf(handle_), MAKEINTRESOURCEW(PF_REGISTRY_RESOURCE_ID), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL loaded = found ? LoadResource(moduleOf(handle_), found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    // A missing resource, a failed load and a failed lock all end here with the same reason.
    if (!bytes) {
        if (why) *why = "has no registry resource";
        return false;
    }
    std::string reason;
    if (!decodeRegistryResource(static_cast<const unsigned char*>(bytes), SizeofResource(moduleOf(handle_), found),
                                entries_, &reason)) {
        if (why) *why = "has a malformed registry: " + reason;
        return false;
    }
    // Each record's strings point into entries_, which this library owns. The spec version numbers
    // are narrowed to A_short.
    records.clear();
    for (const RegistryResourceEntry& e : entries_) {
        records.push_back({e.kind.c_str(), e.name.c_str(), e.category.c_str(), e.entryPoint.c_str(), e.registryVersion,
                           static_cast<A_short>(e.specMajor), static_cast<A_short>(e.specMinor), e.version,
                           e.outFlags, e.outFlags2, e.matchName.c_str()});
    }
    return true;
}

}  // namespace Sim

#endif
