// Messages about files: the file named as messages show texts, then what went wrong.
#pragma once

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

#include "sim/shown_text.h"

namespace Render {

// A file (a PNG, a raw pixel file, a project) that cannot be read or written; the message names the file and the
// reason.
struct PngError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "path: reason", the path escaped and, when long, shown by its start.
inline std::string fileFault(const std::string& path, const std::string& reason) {
    return Sim::escapedText(path) + ": " + reason;
}

// "path: cannot open: No such file or directory" for errno `error` of the failed open; an
// open that failed without setting errno reads as an input/output error.
inline std::string cannotOpen(const std::string& path, int error) {
    return fileFault(path, "cannot open: " + std::generic_category().message(error ? error : EIO));
}

}  // namespace Render
