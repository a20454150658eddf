// An effect the host knows: its registry facts, its entry point and the global
// data its global setup handed back. Loaded from a plug-in file (sim/plugin_file.h)
// or built in-process by a test around any entry function.
#pragma once

#include <string>

#include "pf_effect.h"

namespace Sim {

class Host;
class CommandScope;

struct EffectType {
    std::string matchName;
    std::string name;
    std::string category;
    std::string entryPointName;
    PF_EntryPointFunc entry = nullptr;
    A_u_long version = 0;  // as the registry record states
    A_long outFlags = 0;
    A_long outFlags2 = 0;
    PF_Handle globalData = nullptr;  // owned by the effect between global setup and setdown
};

// The one place every entry-point call goes through: sends cmd to the effect with
// the scope's in and out data, keeps what the command hands back (global data,
// sequence data) and appends a CommandRecord. An exception that escapes the entry
// point is counted in Records::escapedExceptions and turned into 512.
PF_Err sendCommand(CommandScope& scope, PF_Cmd cmd, PF_ParamDef** params = nullptr, PF_LayerDef* output = nullptr,
                   void* extra = nullptr);

// What a host shows the user for a command's out data: its return message when the command set the display-error
// flag; empty otherwise.
std::string shownMessage(const PF_OutData& out);

// GLOBAL_SETUP: on success the global data the effect hands back is stored in the
// type; *reported receives the whole out data (version word, flags, message).
PF_Err globalSetup(Host& host, EffectType& type, PF_OutData* reported = nullptr);
// Empty when the version word and both flag words the effect reported at global
// setup equal its record; otherwise what differs, with both values in hex.
std::string setupMismatch(const EffectType& type, const PF_OutData& reported);

// GLOBAL_SETDOWN with the type's global data, which is then forgotten.
PF_Err globalSetdown(Host& host, EffectType& type);

}  // namespace Sim
