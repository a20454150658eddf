// Pixel files opened by path: closed when dropped; a failed open throws the message of cannotOpen.
#pragma once

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "file_error.h"
#include "png_io.h"

namespace Render {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

inline File openFile(const std::string& path, const char* mode) {
    errno = 0;
    File file(std::fopen(path.c_str(), mode), &std::fclose);
    if (!file) throw PngError(cannotOpen(path, errno));
    return file;
}

}  // namespace Render
