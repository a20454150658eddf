// What a replaced file's owner set on it, given to the file that takes its place: read from the very file that was
// checked, through its descriptor, never again by a name that may lead elsewhere by now.
#pragma once

#include "output_target.h"

namespace Render {

// Gives the file open at `descriptor` the replaced file's owner and group, its permission bits, and the extended
// attributes the user can see on it, its access control list among them; what the new file carries already is left
// as it is. A replaced file without an access list leaves the new one without, whatever the folder's default list
// gave it. False when any of them could not be read or given: the new file would lose what the old one carries, and
// is not to take its place.
bool takeOverAttributes(int descriptor, const OutputTarget& replaced);

}  // namespace Render
