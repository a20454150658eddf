/* Numbers of the effect registry, as bare macros: the Windows resource compiler reads
   this header too. */
#pragma once

#define PF_REGISTRY_VERSION 2
#define PF_SPEC_VERSION_MAJOR 13
#define PF_SPEC_VERSION_MINOR 28

/* On Windows the registry is RCDATA resource PF_REGISTRY_RESOURCE_ID: the records in list
   order, each field of PF_RegistryRecord in turn, strings NUL-terminated, integers as
   32-bit little-endian words. */
#define PF_REGISTRY_RESOURCE_ID 16000
