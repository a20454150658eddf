/*
 * Turns a failed render and the host's records into readable lines: a failure names the effect at
 * the failed index or else the host, and the host report gathers ledger leaks, escaped exceptions,
 * complaints and open undo groups.
 */
#include "fault_report.h"

#include <sstream>

namespace Render {
namespace {

const struct {
    PF_Cmd cmd;
    const char* name;
} kCommandNames[] = {
    {PF_Cmd_SMART_PRE_RENDER, "SMART_PRE_RENDER"},
    {PF_Cmd_SMART_RENDER, "SMART_RENDER"},
};

// Commands missing from the table are named by number, e.g. "command 7".
std::string commandName(PF_Cmd cmd) {
    for (const auto& entry : kCommandNames)
        if (entry.cmd == cmd) return entry.name;
    return "command " + std::to_string(cmd);
}

}  // namespace

std::string describeFailure(const Sim::RenderResult& result, const Sim::Layer& layer) {
    // An index outside the layer's effects, such as -1, puts the failure on the host.
    const bool byEffect = result.failedEffect >= 0 && result.failedEffect < int(layer.effects().size());
    const std::string who = byEffect ? layer.effects()[result.failedEffect]->matchName() : "the host";
    return who + " failed in " + commandName(result.failedCommand) + " with error " + std::to_string(result.err);
}

std::vector<std::string> hostFaults(Sim::Host& host) {
    std::vector<std::string> faults;
    std::string leaks;
    // Each line of the leak text becomes its own fault line.
    if (!host.clean(&leaks)) {
        std::istringstream lines(leaks);
        for (std::string line; std::getline(lines, line);) faults.push_back(line);
    }
    Sim::Records& records = host.records();
    // The records' mutex is held while their counters and messages are read.
    std::lock_guard<std::mutex> lock(records.mutex);
    if (records.escapedExceptions != 0)
        faults.push_back(std::to_string(records.escapedExceptions) + " exceptions reached the host");
    for (const std::string& complaint : records.hostMessages) faults.push_back(complaint);
    if (records.openUndoGroups != 0)
        faults.push_back(std::to_string(records.openUndoGroups) + " undo groups left open");
    return faults;
}

}  // namespace Render
