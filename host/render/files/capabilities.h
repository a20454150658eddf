// What the system lets this process do beyond what a file's permissions give (Linux capabilities).
#pragma once

#ifdef __linux__
namespace Render {

// Whether the capability (CAP_DAC_READ_SEARCH, CAP_SYS_RESOURCE, ...) is in the process's effective set.
bool hasCapability(int capability);

}  // namespace Render
#endif
