// Encodes and writes the rendered frames (PNG, or raw pixels for a ".raw" name) on a thread of its own, one frame
// behind the render: the file of frame n is written while frame n + 1 renders. Files are written, and their
// progress lines printed, in frame order. A write the user's stop cuts short leaves no file.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "render/files/output_file.h"
#include "sim/world.h"

namespace Render {

class FrameWriter {
public:
    // `written(path)` runs on the caller's thread once a file is complete. PNG files are deflated on the pool's
    // threads when one is given (its runs take turns with the render's). `stopped` is asked between the pieces of
    // each write, from the writer's and the pool's threads.
    FrameWriter(int pngLevel, std::function<void(const std::string& path)> written, Sim::ThreadPool* pool = nullptr,
                Sim::World::StopCheck stopped = nullptr);
    // Waits for the file in progress; its failure is dropped (the render has failed already).
    ~FrameWriter();

    // Waits for the previous file (throwing its failure, WriteStopped when the stop cut it short), then starts
    // writing this one to `place` (a stream in it outlives the writes).
    void write(std::shared_ptr<const Sim::World> frame, const std::string& path,
               OutputPlace place = {});
    // Waits for the last file, throwing its failure as write() does.
    void finish();

private:
    int pngLevel_;
    Sim::ThreadPool* pool_;
    std::function<void(const std::string&)> written_;
    Sim::World::StopCheck stopped_;
    std::future<void> pending_;
    std::string pendingPath_;
};

}  // namespace Render
