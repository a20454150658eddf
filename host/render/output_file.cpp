#include "output_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>

#include "file_error.h"
#include "png_io.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace Render {
namespace {

#ifdef _WIN32
constexpr int kCreateFlags = O_WRONLY | O_CREAT | O_EXCL | O_BINARY;
#else
constexpr int kCreateFlags = O_WRONLY | O_CREAT | O_EXCL;
#endif
// Names tried before giving up: only another writer's temporary files can take them.
constexpr int kNameAttempts = 64;
// Of the target's own name in the temporary one: with the suffix, well within a file system's bound on a name.
constexpr std::size_t kMaxNameStart = 200;

// Somewhere a file can be put by a rename: not a device, a pipe or a folder, which are opened as they are.
bool isFileOrNothing(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
}

// A link at the path is written through, as opening the path would: the file it points to is replaced, not it.
std::string fileBehind(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    return error ? path : target.string();
}

// "<target>.partial-" and six random letters or digits, in the target's folder; a long file name is cut.
std::string temporaryName(const std::string& target) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random(std::random_device{}() ^
                                        std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    const std::size_t nameAt = target.find_last_of("/\\") + 1;  // 0 without a folder
    std::string name = target.substr(0, nameAt + std::min(target.size() - nameAt, kMaxNameStart)) + ".partial-";
    for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

bool replaceFile(const std::string& from, const std::string& to) {
#ifdef _WIN32
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace

OutputFile::OutputFile(const std::string& path) : target_(path) {
    errno = 0;
    if (!isFileOrNothing(path)) {
        file_ = std::fopen(path.c_str(), "wb");
        if (!file_) throw PngError(cannotOpen(path, errno));
        return;
    }
    target_ = fileBehind(path);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = temporaryName(target_);
        errno = 0;
        const int descriptor = ::open(name.c_str(), kCreateFlags, 0666);
        if (descriptor < 0) {
            if (errno == EEXIST) continue;
            break;
        }
        file_ = fdopen(descriptor, "wb");
        if (!file_) {
            const int error = errno;
            ::close(descriptor);
            std::remove(name.c_str());
            throw PngError(cannotOpen(path, error));
        }
        temporary_ = name;
        return;
    }
    throw PngError(cannotOpen(path, errno));
}

OutputFile::~OutputFile() { discard(); }

void OutputFile::discard() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) std::remove(temporary_.c_str());
    temporary_.clear();
}

bool OutputFile::commit() {
    const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!written || !closed || (!temporary_.empty() && !replaceFile(temporary_, target_))) {
        discard();
        return false;
    }
    temporary_.clear();
    return true;
}

}  // namespace Render
