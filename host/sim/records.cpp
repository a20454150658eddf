/*
 * Counts check-outs still open and empties every record list and counter, each under the records
 * mutex.
 */
#include "sim/records.h"

namespace Sim {

int Records::outstandingCheckouts() {
    std::lock_guard<std::mutex> lock(mutex);
    int open = 0;
    for (const auto& c : checkouts) {
        // A failed check-out was never handed out, so only successful ones not yet checked in are
        // counted.
        if (c.result == PF_Err_NONE && !c.checkedIn) ++open;
    }
    return open;
}

void Records::clear() {
    std::lock_guard<std::mutex> lock(mutex);
    commands.clear();
    infoText.clear();
    transfers.clear();
    checkouts.clear();
    layerCheckouts.clear();
    paramUiUpdates.clear();
    registeredUi.clear();
    drawbot.clear();
    subpixelSamples.clear();
    areaSamples.clear();
    suitesFromWorkers.clear();
    registrations.clear();
    undoGroups.clear();
    openUndoGroups = 0;
    openGroups.clear();
    edits.clear();
    scripts.clear();
    hostMessages.clear();
    escapedExceptions = 0;
}

}  // namespace Sim
