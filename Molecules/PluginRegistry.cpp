// The registry the host reads in place of the platform's resources.
#include "EffectList.h"
#include "orvane/plugin/registry.h"

ORVANE_DEFINE_REGISTRY(ORVANE_EFFECTS)
