#include "png_chunk_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

#include "png_signature.h"
#include "sim/shown_text.h"

namespace Render {
namespace {

constexpr uint32_t kMaxChunkLength = 0x7fffffff;

constexpr uint32_t typeOf(const char (&name)[5]) {
    return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 | uint32_t(uint8_t(name[2])) << 8 |
           uint32_t(uint8_t(name[3]));
}

constexpr uint32_t kIHDR = typeOf("IHDR");
constexpr uint32_t kPLTE = typeOf("PLTE");
constexpr uint32_t kTRNS = typeOf("tRNS");
constexpr uint32_t kIDAT = typeOf("IDAT");
constexpr uint32_t kIEND = typeOf("IEND");

uint32_t bigEndian32(const unsigned char* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

// The decoders do no gamma or colour management: the samples come from these alone.
bool isNeeded(uint32_t type) {
    return type == kIHDR || type == kPLTE || type == kTRNS || type == kIDAT || type == kIEND;
}

bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The case of the first letter tells a critical chunk, without which the image cannot be decoded, from an ancillary.
bool isCritical(uint32_t type) { return (type & 0x20000000) == 0; }

std::string nameOf(uint32_t type) { return {char(type >> 24), char(type >> 16), char(type >> 8), char(type)}; }

// "its IHDR chunk", "an IDAT chunk of its image data", "a tEXt chunk"; 0 names the signature, before any chunk.
std::string describe(uint32_t type) {
    if (type == 0) return "its signature";
    const std::string name = nameOf(type);
    if (type == kIDAT) return "an IDAT chunk of its image data";
    if (type == kIHDR || type == kPLTE || type == kIEND) return "its " + name + " chunk";
    return (std::strchr("aeiouAEIOU", name[0]) ? "an " : "a ") + name + " chunk";
}

std::string systemReason(int error) { return std::generic_category().message(error ? error : EIO); }

}  // namespace

PngChunkReader::PngChunkReader(ByteSource& source) : input_(source) {}

size_t PngChunkReader::read(void* out, size_t size) noexcept {
    try {
        return readStream(static_cast<unsigned char*>(out), size);
    } catch (const std::bad_alloc&) {  // building a fault's message
        state_ = State::OutOfMemory;
        return 0;
    }
}

const std::string& PngChunkReader::fault() const {
    static const std::string outOfMemory = "out of memory";
    return state_ == State::OutOfMemory ? outOfMemory : fault_;
}

size_t PngChunkReader::readStream(unsigned char* out, size_t size) {
    size_t given = 0;
    while (given < size && state_ == State::Reading) {
        if (pendingGiven_ < pendingSize_) {
            const size_t n = std::min(size - given, pendingSize_ - pendingGiven_);
            std::memcpy(out + given, pending_ + pendingGiven_, n);
            pendingGiven_ += n;
            given += n;
        } else if (bodyLeft_ > 0) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>(size - given, bodyLeft_));
            const size_t got = input_.read(out + given, n);
            bodyLeft_ -= got;
            given += got;
            if (got < n) inputEnded(Place::InsideChunk);
        } else if (chunkType_ == kIEND) {
            state_ = State::Finished;
        } else if (!(signatureRead_ ? nextNeededChunk() : readSignature())) {
            break;
        }
    }
    return given;
}

bool PngChunkReader::readSignature() {
    const size_t got = input_.read(pending_, sizeof pending_);
    const BufferedInput::State input = input_.state();
    if (input == BufferedInput::State::Stopped || input == BufferedInput::State::ReadFailed)
        return inputEnded(Place::AfterChunk);
    if (got == 0) return fail("not a PNG file: the file is empty");
    if (std::memcmp(pending_, kPngSignature, got) != 0) return fail("not a PNG file");
    if (got < sizeof kPngSignature) return fail("not a PNG file: cut short inside its signature");
    signatureRead_ = true;
    pendingSize_ = sizeof kPngSignature;
    pendingGiven_ = 0;
    return true;
}

// Reads chunk headers, passing over the chunks not needed, up to the next needed one, whose header is then to give.
bool PngChunkReader::nextNeededChunk() {
    for (;;) {
        unsigned char header[8];
        if (input_.read(header, sizeof header) < sizeof header) return inputEnded(Place::AfterChunk);
        const uint32_t length = bigEndian32(header);
        const uint32_t type = bigEndian32(header + 4);
        if (!std::all_of(header + 4, header + 8, isLetter))
            return fail("bad chunk after " + describe(chunkType_) + ": its type " +
                        Sim::quotedText(std::string(header + 4, header + 8)) + " is not four letters");
        if (length > kMaxChunkLength)
            return fail("bad " + nameOf(type) + " chunk: its length of " + std::to_string(length) +
                        " bytes is beyond the PNG limit of 2147483647");
        // Else a file of private data would be walked to its end before the decoder found it is no image.
        if (chunkType_ == 0 && type != kIHDR) return fail("its first chunk is " + nameOf(type) + ", not IHDR");
        // A decoder would take the image data on either side for one stream (stb_image), or stop at the chunk
        // between (libpng): the PNG rules have a file's IDAT chunks follow one another.
        if (type == kIDAT && afterImageData_ != 0)
            return fail("bad " + nameOf(afterImageData_) +
                        " chunk between IDAT chunks of its image data: they must follow one another");
        if (imageDataMet_ && type != kIDAT && afterImageData_ == 0) afterImageData_ = type;
        chunkType_ = type;
        imageDataMet_ = imageDataMet_ || type == kIDAT;
        if (isNeeded(type)) {
            std::memcpy(pending_, header, sizeof header);
            pendingSize_ = sizeof header;
            pendingGiven_ = 0;
            bodyLeft_ = uint64_t{length} + 4;
            return true;
        }
        if (isCritical(type)) return fail("unknown critical chunk " + nameOf(type));
        // Its data and CRC.
        if (!input_.skip(uint64_t{length} + 4)) return inputEnded(Place::InsideChunk);
    }
}

// Why a read of the file came short: the stop, a failure, or the file's end, which is said to lie inside the chunk
// being read or after the last one.
bool PngChunkReader::inputEnded(Place place) {
    switch (input_.state()) {
        case BufferedInput::State::Stopped: state_ = State::Stopped; return false;
        case BufferedInput::State::ReadFailed: return fail("cannot read: " + systemReason(input_.error()));
        case BufferedInput::State::SeekFailed: return fail("cannot seek: " + systemReason(input_.error()));
        case BufferedInput::State::Reading:
        case BufferedInput::State::Ended: break;
    }
    if (place == Place::InsideChunk) return fail("cut short: the file ends inside " + describe(chunkType_));
    return fail("cut short: the file ends after " + describe(chunkType_) +
                (imageDataMet_ ? ", before its IEND chunk" : ", before its image data"));
}

bool PngChunkReader::fail(const std::string& fault) {
    fault_ = fault;
    state_ = State::Failed;
    return false;
}

}  // namespace Render
