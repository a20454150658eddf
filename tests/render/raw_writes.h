// A raw pixel file written through the output file every writer of the command shares, for tests of where and how
// it lands: its bytes, the message of a write that fails, and files to write over.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "noisy_world.h"
#include "render/files/file_error.h"
#include "render/files/output_file.h"
#include "render/image/raw_io.h"
#include "render_files.h"

namespace RenderTest {

inline const Sim::World& rawWorld() {
    static const Sim::World shared = noisyWorld(150, 150);  // 180 KB of rows
    return shared;
}

inline void writeRawFile(const std::string& path, const Sim::World::StopCheck& stopped = nullptr) {
    Render::writeRaw(path, rawWorld(), stopped);
}

// The message of the write's failure; empty when it was written.
inline std::string failureOf(const std::string& path) {
    try {
        writeRawFile(path);
    } catch (const Render::PngError& e) {
        return e.what();
    }
    return "";
}

// What the run's check before the render says of the path (refuseUnwritableOutput); empty when it lets it be.
inline std::string refusalBeforeTheRender(const std::string& path) {
    try {
        Render::refuseUnwritableOutput(path);
    } catch (const Render::PngError& e) {
        return e.what();
    }
    return "";
}

// The file, made with its folders.
inline std::string writeFile(const std::string& path, const std::string& contents) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

// What a write puts in a plain new file.
inline std::string rawBytes() {
    TempDir dir;
    writeRawFile(dir.file("plain"));
    return readFile(dir.file("plain"));
}

}  // namespace RenderTest
