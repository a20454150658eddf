// Files for the render tests: a private temporary folder and the names in it, small PNG inputs made with
// libpng's simplified writer, and reading whole files.
#pragma once

#include <png.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace RenderTest {

class TempDir {
   public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvane-render-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }

    std::string write(const std::string& name, const std::string& contents) const {
        std::ofstream(file(name), std::ios::binary) << contents;
        return file(name);
    }

    // The names of the files in the folder, sorted: a temporary file a write left behind shows here.
    std::vector<std::string> names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

   private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes samples in a simplified-API format (e.g. PNG_FORMAT_GRAY, PNG_FORMAT_RGBA,
// PNG_FORMAT_LINEAR_Y for 16-bit gray); 16-bit formats take 2-byte samples.
inline void writeSamplePng(const std::string& path, png_uint_32 format, png_uint_32 width, png_uint_32 height,
                           const void* samples) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.format = format;
    image.width = width;
    image.height = height;
    if (!png_image_write_to_file(&image, path.c_str(), 0, samples, 0, nullptr))
        throw std::runtime_error(std::string("cannot write test PNG: ") + image.message);
}

}  // namespace RenderTest
