// Everything the plug-in uses of the host, in one include.
#pragma once

#include "aegp_effect_suites.h"
#include "aegp_stream_suite.h"
#include "aegp_suites.h"
#include "drawbot_suites.h"
#include "pf_effect.h"
#include "pf_extras.h"
#include "pf_suites.h"
#include "plugin_registry.h"
#include "sp_basic_suite.h"
