/*
 * Records each project edit with its undo step under the innermost open undo group, and takes a
 * closed group back by running its steps in reverse recording order.
 */
#include "sim/undo.h"

#include <algorithm>

#include "sim/host.h"

namespace Sim {

void recordEdit(Host& host, std::string call, std::function<void()> undo) {
    Records& records = host.records();
    std::lock_guard<std::mutex> lock(records.mutex);
    // -1 marks an edit made outside any group; undoGroup rejects negative groups, so such edits
    // are never taken back.
    const int group = records.openGroups.empty() ? -1 : records.openGroups.back();
    records.edits.push_back({std::move(call), group, std::move(undo), false});
}

bool undoGroup(Host& host, int group) {
    Records& records = host.records();
    std::vector<EditRecord*> steps;
    {
        std::lock_guard<std::mutex> lock(records.mutex);
        if (group < 0 || group >= static_cast<int>(records.undoGroups.size())) return false;
        const auto& open = records.openGroups;
        if (std::find(open.begin(), open.end(), group) != open.end()) return false;
        for (EditRecord& edit : records.edits) {
            if (edit.undoGroup != group) continue;
            // A single undone step makes the whole group count as taken back, and no step runs.
            if (edit.undone) return false;
            steps.push_back(&edit);
        }
    }
    // The steps run outside the lock, newest first.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        (*step)->undo();
        (*step)->undone = true;
    }
    return true;
}

}  // namespace Sim
