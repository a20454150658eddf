// Sources of bytes for the reader's tests: a string given a few bytes a read, and another source whose reads and
// seeks are counted, each of which is a system call of the file's.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "render/files/input_file.h"

namespace RenderTest {

// Gives at most `mostPerRead` bytes a read, as a pipe may; seeks where asked to, even past its end (as a file does).
class StringSource : public Render::ByteSource {
public:
    StringSource(std::string bytes, size_t mostPerRead, bool seekable)
        : bytes_(std::move(bytes)), mostPerRead_(mostPerRead), seekable_(seekable) {}

    Render::SourceRead readSome(void* out, size_t size) override {
        ++reads;
        const size_t n = at_ >= bytes_.size() ? 0 : std::min({size, mostPerRead_, size_t(bytes_.size() - at_)});
        if (n == 0) return {Render::SourceRead::Kind::Ended, 0, 0};
        std::memcpy(out, bytes_.data() + at_, n);
        at_ += n;
        return {Render::SourceRead::Kind::Bytes, n, 0};
    }
    bool seekable() const override { return seekable_; }
    int seekForward(uint64_t bytes) override {
        ++seeks;
        at_ += bytes;
        return 0;
    }

    int reads = 0;
    int seeks = 0;

private:
    std::string bytes_;
    uint64_t at_ = 0;
    size_t mostPerRead_;
    bool seekable_;
};

class CountedSource : public Render::ByteSource {
public:
    explicit CountedSource(Render::ByteSource& source) : source_(source) {}

    Render::SourceRead readSome(void* out, size_t size) override {
        ++reads;
        return source_.readSome(out, size);
    }
    bool seekable() const override { return source_.seekable(); }
    int seekForward(uint64_t bytes) override {
        ++seeks;
        return source_.seekForward(bytes);
    }

    int reads = 0;
    int seeks = 0;

private:
    Render::ByteSource& source_;
};

}  // namespace RenderTest
