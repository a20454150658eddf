/*
 * Keeps at most one write in flight: write calls finish on the previous future before launching
 * the next, so files complete and are reported in frame order.
 */
#include "frame_writer.h"

#include <utility>

#include "render/image/raw_io.h"

namespace Render {

FrameWriter::FrameWriter(int pngLevel, std::function<void(const std::string&)> written, Sim::ThreadPool* pool,
                         Sim::World::StopCheck stopped)
    : pngLevel_(pngLevel), pool_(pool), written_(std::move(written)), stopped_(std::move(stopped)) {}

FrameWriter::~FrameWriter() {
    // wait, unlike get, leaves a failed write's exception in the future instead of throwing it
    // from the destructor.
    if (pending_.valid()) pending_.wait();
}

void FrameWriter::write(std::shared_ptr<const Sim::World> frame, const std::string& path,
                        OutputPlace place) {
    finish();
    pendingPath_ = path;
    pending_ = std::async(std::launch::async, [this, frame = std::move(frame), path,
                                               place = std::move(place)]() mutable {
        writeImage(path, *frame, pngLevel_, pool_, stopped_, std::move(place));
    });
}

void FrameWriter::finish() {
    if (!pending_.valid()) return;
    // get rethrows the write's failure before written_ runs, and leaves pending_ invalid so a
    // second finish returns at once.
    pending_.get();
    written_(pendingPath_);
}

}  // namespace Render
