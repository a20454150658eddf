// Reading a group of streams at a fraction of its window, as the transition and transform
// groups are read per instance.
#pragma once

#include "Atom/Range.h"
#include "Atom/RepeaterStreams.h"

namespace Common {

// A group whose values are all constant keeps what init read.
inline int sampleGroup(const StreamList& streams, const Range& range, double fraction) {
    return streams.empty() ? 0 : updateStreams(streams, range.at(fraction));
}

}  // namespace Common
