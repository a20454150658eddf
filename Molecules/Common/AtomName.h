// Match names of the element effects, indexed by element type (the "Atom Type" popup value - 1).
#pragma once

namespace Common {

// The match name of the element effect of that type; "" for the popup's
// separators (11, 14, 20, 23) and for any value outside 0..28.
const char* getAtomName(int elementType);

}  // namespace Common
