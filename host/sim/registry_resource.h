// Decoding the registry resource of a Windows plug-in file: per effect the fields of
// PF_RegistryRecord in order, strings NUL-terminated, integers as 32-bit little-endian
// words, records back to back to the end of the resource.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "plugin_registry.h"

namespace Sim {

struct RegistryResourceEntry {
    std::string kind, name, category, entryPoint;
    A_long registryVersion = 0, specMajor = 0, specMinor = 0;
    A_u_long version = 0;
    A_long outFlags = 0, outFlags2 = 0;
    std::string matchName;
};

// False with the reason in *why for a record cut short or an empty resource.
bool decodeRegistryResource(const unsigned char* bytes, std::size_t size, std::vector<RegistryResourceEntry>& out,
                            std::string* why);

}  // namespace Sim
