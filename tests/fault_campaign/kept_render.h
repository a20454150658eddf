// The frames of a render without faults kept in a file, so that the campaign's cases
// of a scene share one render of it instead of each making its own.
//
// The file holds, before the frames, what they were made from: the scene's text and
// the size and time of the test program and of the plug-in file. A file that does not
// match them, or that cannot be read whole, gives nothing: the case renders itself.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "campaign.h"
#include "sim/world.h"

namespace Campaign {

namespace detail {

inline constexpr char kKeptRenderMagic[] = "orvane kept render 1\n";

inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Size and modification time, or "missing".
inline std::string fileStamp(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return "missing";
    const auto time = std::filesystem::last_write_time(path, error);
    if (error) return "missing";
    return std::to_string(size) + "@" + std::to_string(time.time_since_epoch().count());
}

// What the frames of a scene were rendered from.
inline std::string keptRenderSource(const std::string& scenePath) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return "program " + (error ? std::string("unknown") : fileStamp(program)) + "\nplug-in " +
           fileStamp(ORVANE_PLUGIN) + "\nscene\n" + fileText(scenePath);
}

inline void putCount(std::string& out, std::uint64_t n) { out.append(reinterpret_cast<const char*>(&n), sizeof n); }
inline void putText(std::string& out, const std::string& text) {
    putCount(out, text.size());
    out += text;
}

// Reads what putCount and putText wrote; any read past the end leaves the reader failed.
class Reader {
public:
    explicit Reader(std::string bytes) : bytes_(std::move(bytes)) {}
    bool failed() const { return failed_; }
    bool atEnd() const { return at_ == bytes_.size(); }
    std::uint64_t count() {
        std::uint64_t n = 0;
        if (const char* p = take(sizeof n)) std::copy(p, p + sizeof n, reinterpret_cast<char*>(&n));
        return n;
    }
    const char* take(std::uint64_t size) {
        if (failed_ || size > bytes_.size() - at_) {
            failed_ = true;
            return nullptr;
        }
        const char* p = bytes_.data() + at_;
        at_ += size;
        return p;
    }
    std::string text() {
        const std::uint64_t size = count();
        const char* p = take(size);
        return p ? std::string(p, size) : std::string();
    }

private:
    std::string bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

inline std::size_t rowLength(const Sim::World& world) {
    return static_cast<std::size_t>(world.width()) * Sim::pixelSize(world.depth());
}

}  // namespace detail

// Writes a temporary file beside path and renames it over path: a reader finds the
// old file, the new one or none, never a part. False when it could not be written.
inline bool keepRender(const std::string& path, const std::string& scenePath, const std::vector<FrameOutcome>& frames) {
    std::string bytes = detail::kKeptRenderMagic;
    detail::putText(bytes, detail::keptRenderSource(scenePath));
    detail::putCount(bytes, frames.size());
    for (const FrameOutcome& frame : frames) {
        detail::putText(bytes, frame.failure);
        detail::putCount(bytes, frame.output ? 1 : 0);
        if (!frame.output) continue;
        const Sim::World& world = *frame.output;
        detail::putCount(bytes, world.width());
        detail::putCount(bytes, world.height());
        detail::putCount(bytes, static_cast<std::uint64_t>(world.depth()));
        for (int y = 0; y < world.height(); ++y) {
            bytes.append(static_cast<const char*>(world.def()->data) + std::size_t(y) * world.rowbytes(),
                         detail::rowLength(world));
        }
    }
    const std::string temporary = path + ".part" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

// The frames kept for the scene; nothing when the file is missing, cut short, holds
// anything else, or was made from another scene text, program or plug-in file.
inline std::optional<std::vector<FrameOutcome>> keptRender(const std::string& path, const std::string& scenePath) {
    detail::Reader in(detail::fileText(path));
    const std::size_t magicLength = sizeof detail::kKeptRenderMagic - 1;
    const char* magic = in.take(magicLength);
    if (!magic || std::string(magic, magicLength) != detail::kKeptRenderMagic) return std::nullopt;
    if (in.text() != detail::keptRenderSource(scenePath) || in.failed()) return std::nullopt;
    const std::uint64_t frameCount = in.count();
    std::vector<FrameOutcome> frames;
    for (std::uint64_t f = 0; f < frameCount && !in.failed(); ++f) {
        FrameOutcome frame;
        frame.failure = in.text();
        const std::uint64_t hasOutput = in.count();
        if (hasOutput > 1) return std::nullopt;
        if (hasOutput) {
            const std::uint64_t width = in.count(), height = in.count(), bits = in.count();
            if (in.failed() || (bits != 8 && bits != 16 && bits != 32)) return std::nullopt;
            const Sim::BitDepth depth = Sim::bitDepthFromBits(int(bits));
            if (!Sim::World::fits(A_long(std::min<std::uint64_t>(width, 1u << 30)),
                                  A_long(std::min<std::uint64_t>(height, 1u << 30)), depth))
                return std::nullopt;
            auto world = std::make_shared<Sim::World>(int(width), int(height), depth);
            for (int y = 0; y < world->height(); ++y) {
                const char* row = in.take(detail::rowLength(*world));
                if (!row) return std::nullopt;
                std::copy(row, row + detail::rowLength(*world),
                          static_cast<char*>(world->def()->data) + std::size_t(y) * world->rowbytes());
            }
            frame.output = std::move(world);
        }
        frames.push_back(std::move(frame));
    }
    if (in.failed() || !in.atEnd()) return std::nullopt;
    return frames;
}

}  // namespace Campaign
