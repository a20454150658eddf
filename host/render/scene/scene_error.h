// A fault in a scene file, located by a path into the file.
#pragma once

#include <stdexcept>
#include <string>

namespace Render {

// The path is JSON-pointer-like: "/layers/1/effects/0/params/\"Size\"" (user-given
// names are quoted, since parameter names may hold a '/'); "/" is the whole document,
// and an empty path the file itself (it cannot be read), with the reason alone.
struct SceneError : std::runtime_error {
    SceneError(std::string path, const std::string& reason)
        : std::runtime_error(path.empty() ? reason : path + ": " + reason), path(std::move(path)) {}
    std::string path;
};

}  // namespace Render
