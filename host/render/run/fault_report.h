// What a render with injected faults must still leave behind: failures named by
// effect, command and code, and a host with nothing leaked.
#pragma once

#include <string>
#include <vector>

#include "sim/driver.h"
#include "sim/host.h"

namespace Render {

// "OrvaneMolecules failed in SMART_RENDER with error 516", for a render that failed.
std::string describeFailure(const Sim::RenderResult& result, const Sim::Layer& layer);

// What the host holds against the plug-in once it is unloaded, one line each:
// ledger leaks, exceptions that reached the host, the host's complaints of
// misuse and undo groups left open. Empty when none.
std::vector<std::string> hostFaults(Sim::Host& host);

}  // namespace Render
