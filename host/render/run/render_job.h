// One run of orvane-render: load the scene and the plug-in file, build the project,
// render the chosen time or frames and write them as PNG files.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "options.h"

namespace Render {

// Returns the exit code: 0 when every frame was written, 1 otherwise, with one
// message on err (scene faults name their place in the file). --list prints one
// line per effect on out; ranges print a progress line per frame on err. A pipe whose reader has left is reported as
// a failed write ("cannot write: Broken pipe") only where SIGPIPE is ignored, as orvane-render's main ignores it.
// A run the user stopped calls `whenStopped` with its exit code once the message is out, before the host, the
// plug-in and the project are let go of: a bake's project of millions of keys takes tenths of a second to free,
// which a process about to end need not wait for. It is to end the process: a stop during a step that cannot hear it
// (the plug-in file's load, which may wait for ever on a FIFO or a stalled file system) calls it at once, from the
// thread that watches for the stop, with the step still under way.
int runRender(const Options& options, const std::string& defaultPlugin, std::ostream& out, std::ostream& err,
              const std::function<void(int)>& whenStopped = {});

}  // namespace Render
