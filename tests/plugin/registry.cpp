// The registry of the test plug-in file, laid out as the shipped file's.
#include "orvane/plugin/entry.h"
#include "plugin_registry.h"
#include "test_effect_list.h"

namespace {

constexpr A_u_long kVersionWord = 0x80601;  // 1.0.0, release, build 1

#define ORVANE_TEST_RECORD(Entry, Name, MatchName, OutFlags, OutFlags2)                                    \
    {"eFKT", Name, "Orvane", "EntryPointFunc" #Entry, PF_REGISTRY_VERSION, PF_SPEC_VERSION_MAJOR,         \
     PF_SPEC_VERSION_MINOR, kVersionWord, OutFlags, OutFlags2, MatchName},

const PF_RegistryRecord kRecords[] = {
    ORVANE_TEST_EFFECTS(ORVANE_TEST_RECORD)
    {nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},  // end marker
};

}  // namespace

ORVANE_EXPORT const PF_RegistryRecord* PF_EffectRegistry(A_long* count) {
    if (count) *count = static_cast<A_long>(sizeof(kRecords) / sizeof(kRecords[0])) - 1;
    return kRecords;
}
