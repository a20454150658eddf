// The most memory orvane-render holds while it renders a scene, measured on a child process: for tests that compare
// the peaks of two frames.
#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "render_files.h"

extern char** environ;

namespace RenderTest {

// The peak in kilobytes, or -1 when the render failed. Under the address sanitizer freed memory leaves at once, as
// it does without it, so the peak is the program's own.
inline long renderPeakKilobytes(const TempDir& dir, const std::string& scene) {
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(sanitizerOptions ? sanitizerOptions : "") + ":quarantine_size_mb=0").c_str(),
           1);
    const std::string scenePath = dir.write("scene.json", scene);
    const std::string png = dir.file("frame.png");
    char* const argv[] = {const_cast<char*>(ORVANE_RENDER), const_cast<char*>(scenePath.c_str()),
                          const_cast<char*>("-o"), const_cast<char*>(png.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, ORVANE_RENDER, nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

// This process's peak so far, in kilobytes.
inline long ownPeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Renders both scenes and expects `scene` to peak within 5 % of `reference`, named in the failure.
inline void expectPeakNear(const std::string& reference, const std::string& scene, const char* referenceName) {
    TempDir dir;
    const long referencePeak = renderPeakKilobytes(dir, reference);
    const long peak = renderPeakKilobytes(dir, scene);
    ASSERT_GT(referencePeak, 0);
    ASSERT_GT(peak, 0);
    EXPECT_LE(peak, referencePeak + referencePeak / 20) << referenceName << " " << referencePeak << " KB";
}

}  // namespace RenderTest
