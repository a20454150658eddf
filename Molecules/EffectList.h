// The one list of effects in the plug-in file. The registry (and a Windows
// resource script, when one is generated) are expanded from it.
//
// ORVANE_EFFECT(Entry, "Menu name", "Match name", out flags, out flags 2)
//   Entry names the exported function EntryPointFunc<Entry>.
#pragma once

#define ORVANE_EFFECTS(ORVANE_EFFECT)
