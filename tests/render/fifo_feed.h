// Pipes that give a file's bytes, for the reader's tests of files that cannot seek: a named pipe (FIFO) that a
// thread of its own feeds, and an anonymous pipe that holds the bytes whole before any read.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

namespace RenderTest {

// Writes the bytes to the descriptor, giving up when it fails.
inline void writeAll(int fd, const std::string& bytes) {
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n <= 0) break;
        at += size_t(n);
    }
}

class FifoFeed {
public:
    // The thread opens the writing end, which waits for the read to open the pipe and from then on counts as its
    // writer (so a read that opens it without blocking waits for the bytes, not for a writer), writes the bytes, and
    // closes it: the read sees the pipe's end once all is written, and no bytes are lost to a pipe closed before the
    // read opened it.
    FifoFeed(std::string path, std::string bytes) : path_(std::move(path)) {
        if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed: " + path_);
        writer_ = std::thread([this, bytes = std::move(bytes)] {
            // A read that leaves early fails the writes with EPIPE rather than ending the test program.
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            ::pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
            const int fd = ::open(path_.c_str(), O_WRONLY);
            if (fd >= 0) {
                writeAll(fd, bytes);
                ::close(fd);
            }
            done_ = true;
        });
    }
    // Holds the pipe open for reading, and takes what a read left, until the writer has ended: one that has yet to
    // open the pipe does not wait for a reader that has gone.
    ~FifoFeed() {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        char piece[65536];
        while (fd >= 0 && !done_) {
            pollfd entry{fd, POLLIN, 0};
            ::poll(&entry, 1, 10);
            while (::read(fd, piece, sizeof piece) > 0) {
            }
        }
        writer_.join();
        if (fd >= 0) ::close(fd);
    }
    FifoFeed(const FifoFeed&) = delete;
    FifoFeed& operator=(const FifoFeed&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::atomic<bool> done_{false};
    std::thread writer_;
};

// An anonymous pipe made large enough for the bytes, which are in it before any read, its writing end closed: read
// by path (/proc/self/fd/N), it gives the same bytes to the same reads however the threads are scheduled. Once.
class FilledPipe {
public:
    explicit FilledPipe(const std::string& bytes) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
        readEnd_ = fds[0];
        if (::fcntl(fds[1], F_SETPIPE_SZ, int(bytes.size())) < int(bytes.size())) {
            ::close(fds[1]);
            ::close(readEnd_);
            throw std::runtime_error("a pipe cannot hold " + std::to_string(bytes.size()) + " bytes");
        }
        writeAll(fds[1], bytes);
        ::close(fds[1]);
    }
    ~FilledPipe() { ::close(readEnd_); }
    FilledPipe(const FilledPipe&) = delete;
    FilledPipe& operator=(const FilledPipe&) = delete;

    std::string path() const { return "/proc/self/fd/" + std::to_string(readEnd_); }

private:
    int readEnd_ = -1;
};

}  // namespace RenderTest
