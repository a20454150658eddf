// Refreshing a list of animated streams for one time, as every repeater list needs it.
#pragma once

#include "StreamBinding.h"

namespace Common {

// Each stream of the list in order at time t; the first host error stops the refresh.
inline int updateStreams(const StreamList& streams, double t) {
    for (const auto& stream : streams) {
        if (const int err = stream->update(t)) {
            return err;
        }
    }
    return 0;
}

}  // namespace Common
