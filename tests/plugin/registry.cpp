// The registry of the test plug-in file, laid out as the shipped file's.
#include "orvane/plugin/registry.h"
#include "test_effect_list.h"

ORVANE_DEFINE_REGISTRY(ORVANE_TEST_EFFECTS)
