// The effect registry a plug-in file exports in place of the platform's resources.
#pragma once

#include "pf_effect.h"
#include "plugin_registry_numbers.h"

struct PF_RegistryRecord {
    const char* kind;         // "eFKT"
    const char* name;         // menu name
    const char* category;     // "Orvane"
    const char* entry_point;  // exported symbol of the entry point
    A_long registry_version;  // version of this record layout
    A_short spec_major;       // effect API version the effect was built for
    A_short spec_minor;
    A_u_long version;         // packed version word
    A_long out_flags;
    A_long out_flags2;
    const char* match_name;
};

// Every plug-in file exports this one function with C linkage.
#define PF_REGISTRY_SYMBOL "PF_EffectRegistry"
typedef const PF_RegistryRecord* (*PF_RegistryFunc)(A_long* count);
