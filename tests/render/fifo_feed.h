// A named pipe (FIFO) that a thread of its own feeds with a file's bytes: a file that cannot seek, read by path.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

namespace RenderTest {

class FifoFeed {
public:
    // The writing end is open before any read: a read opens the pipe at once, and sees its end once all is written.
    // (Opened for reading and writing, which Linux allows, it keeps the writes from failing when a read leaves early.)
    FifoFeed(std::string path, std::string bytes) : path_(std::move(path)) {
        if (mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed: " + path_);
        const int fd = open(path_.c_str(), O_RDWR);
        if (fd < 0) throw std::runtime_error("cannot open the pipe: " + path_);
        writer_ = std::thread([fd, bytes = std::move(bytes)] {
            for (size_t at = 0; at < bytes.size();) {
                const ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
                if (n <= 0) break;
                at += size_t(n);
            }
            close(fd);
        });
    }
    // Takes what a read left, so that the writer ends.
    ~FifoFeed() {
        const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) {
            fcntl(fd, F_SETFL, 0);
            char piece[65536];
            while (read(fd, piece, sizeof piece) > 0) {
            }
            close(fd);
        }
        writer_.join();
    }
    FifoFeed(const FifoFeed&) = delete;
    FifoFeed& operator=(const FifoFeed&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::thread writer_;
};

}  // namespace RenderTest
