// Undo in the simulated host: every change of the project made through the AEGP suites
// is recorded (Records::edits) with the undo group open at the time, and a closed group
// can be taken back as the host's Undo would. Undo the latest group first: a group's
// steps assume that nothing made after it is still in the project.
#pragma once

#include <functional>
#include <string>

namespace Sim {

class Host;

// Records an edit under the innermost open undo group (or none), with the step that
// takes it back.
void recordEdit(Host& host, std::string call, std::function<void()> undo);

// Takes back the edits of undo group `group` (an index into Records::undoGroups), newest
// first. False for an unknown group, one still open, or one already taken back.
bool undoGroup(Host& host, int group);

}  // namespace Sim
