// Defines a plug-in file's registry from its effect list, so every plug-in file
// (the shipped one and the test one) lays its records out alike.
//
// LIST(X) expands X(Entry, "Menu name", "Match name", out flags, out flags 2) once per effect;
// Entry names the exported function EntryPointFunc<Entry>.
#pragma once

#include "orvane/plugin/entry.h"
#include "orvane/plugin/version_word.h"
#include "plugin_registry.h"

namespace Orvane {

inline constexpr A_u_long kEffectVersionWord = ORVANE_EFFECT_VERSION_WORD;

}  // namespace Orvane

#define ORVANE_REGISTRY_RECORD(Entry, Name, MatchName, OutFlags, OutFlags2)                                 \
    {"eFKT",        Name, "Orvane", "EntryPointFunc" #Entry, PF_REGISTRY_VERSION, PF_SPEC_VERSION_MAJOR,      \
     PF_SPEC_VERSION_MINOR, Orvane::kEffectVersionWord, OutFlags, OutFlags2, MatchName},

#define ORVANE_DEFINE_REGISTRY(LIST)                                                                \
    namespace {                                                                                     \
    const PF_RegistryRecord kRegistryRecords[] = {                                                  \
        LIST(ORVANE_REGISTRY_RECORD){nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr}, \
    };                                                                                              \
    }                                                                                               \
    ORVANE_EXPORT const PF_RegistryRecord* PF_EffectRegistry(A_long* count) {                       \
        if (count) *count = static_cast<A_long>(sizeof(kRegistryRecords) / sizeof(kRegistryRecords[0])) - 1; \
        return kRegistryRecords;                                                                    \
    }
