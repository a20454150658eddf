// The temporary files the run has open, kept where a signal handler can reach them: a signal that ends the run
// (a second Ctrl-C, SIGQUIT, SIGUSR1 from a batch scheduler) removes them before the process goes, so nothing is
// left beside the outputs whatever ends it.
#pragma once

namespace Render {

// Marks the file `name` in the folder held open at `folder` (both kept until unmarked; `name` of at most 255
// bytes) as a temporary file of the run. Returns the mark, or -1 when every place for one is taken.
int markTemporaryFile(int folder, const char* name);
// The file of `mark` (from markTemporaryFile; -1 does nothing) is no longer temporary: renamed or removed.
void unmarkTemporaryFile(int mark);
// Removes every marked file. Safe in a signal handler: it takes no lock and calls only unlinkat.
void removeTemporaryFiles();

}  // namespace Render
