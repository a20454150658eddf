// What the host's effect reference points at: the command scope it belongs to.
#pragma once

namespace Sim {
class CommandScope;
}

struct PF_ProgressInfo {
    Sim::CommandScope* scope;
};
