// What a replaced file's owner set on it, given to the file that takes its place: read from the very file that was
// checked, through its descriptor, never again by a name that may lead elsewhere by now.
#pragma once

#include "output_target.h"

namespace Render {

// Gives the file open at `descriptor` the replaced file's owner and group where the user may give them (as root),
// else its group alone where the user is one of it; its permission bits; and its extended attributes, its access
// control list among them, where the file system keeps them. A replaced file without an access list leaves the new
// one without, whatever the folder's default list gave it. What cannot be given is left as it is.
void takeOverAttributes(int descriptor, const OutputTarget& replaced);

}  // namespace Render
