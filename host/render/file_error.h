// The message for a file that cannot be opened, with the system's reason.
#pragma once

#include <cerrno>
#include <string>
#include <system_error>

namespace Render {

// "path: cannot open: No such file or directory" for errno `error` of the failed open; an
// open that failed without setting errno reads as an input/output error.
inline std::string cannotOpen(const std::string& path, int error) {
    return path + ": cannot open: " + std::generic_category().message(error ? error : EIO);
}

}  // namespace Render
