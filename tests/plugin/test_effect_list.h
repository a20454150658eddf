// The effects of the test plug-in file, one list for the registry and the entry points.
//
// ORVANE_TEST_EFFECT(Entry, "Menu name", "Match name", out flags, out flags 2)
//   Entry names the exported function EntryPointFunc<Entry>.
#pragma once

#include "host_types.h"

#define ORVANE_TEST_EFFECTS(ORVANE_TEST_EFFECT)                                                               \
    ORVANE_TEST_EFFECT(TestPassThrough, "Test Pass Through", "OrvaneTestPassThrough", 0x06208020, 0x00001480) \
    ORVANE_TEST_EFFECT(TestInvert, "Test Invert", "OrvaneTestInvert", 0x06208020, 0x00001480)               \
    ORVANE_TEST_EFFECT(TestRepeaterGroup, "Test Repeater Group", "OrvaneTestRepeaterGroup", 0x06208020, 0x00001480)

namespace TestEffects {

struct EffectInfo {
    const char* matchName;
    A_long outFlags;
    A_long outFlags2;
};

#define ORVANE_TEST_EFFECT_INFO(Entry, Name, MatchName, OutFlags, OutFlags2) \
    inline constexpr EffectInfo k##Entry{MatchName, OutFlags, OutFlags2};
ORVANE_TEST_EFFECTS(ORVANE_TEST_EFFECT_INFO)
#undef ORVANE_TEST_EFFECT_INFO

}  // namespace TestEffects
