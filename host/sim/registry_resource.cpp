/*
 * Splits a registry resource's bytes into RegistryResourceEntry records. FieldReader walks the
 * buffer once with a single cursor, and decodeRegistryResource pulls each record's fields in a
 * fixed order until the cursor lands exactly on the end. A field that runs past the end throws
 * away every record read so far.
 */
#include "sim/registry_resource.h"

#include <cstdint>
#include <cstring>

namespace Sim {

namespace {

// Reads fields front to back; fails for good at the first that runs past the end.
class FieldReader {
public:
    FieldReader(const unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    bool atEnd() const { return at_ == size_; }

    bool text(std::string& out) {
        // memchr is skipped when the cursor already sits at the end. No NUL in the rest means the
        // text has no terminator, so the record is cut short.
        const void* nul = at_ < size_ ? std::memchr(bytes_ + at_, 0, size_ - at_) : nullptr;
        if (!nul) return false;
        const std::size_t length = static_cast<const unsigned char*>(nul) - (bytes_ + at_);
        out.assign(reinterpret_cast<const char*>(bytes_ + at_), length);
        // The cursor steps over the NUL too, so "ab\0" moves it by 3.
        at_ += length + 1;
        return true;
    }

    template <typename Word>
    bool word(Word& out) {
        static_assert(sizeof(Word) == 4, "registry integers are 32-bit");
        // at_ never exceeds size_, so this subtraction cannot wrap. With two bytes left the read
        // fails here.
        if (size_ - at_ < 4) return false;
        // Little-endian: bytes 01 00 00 00 give 1. The memcpy keeps the bit pattern for a signed
        // Word, so FF FF FF FF becomes -1 in an A_long.
        const std::uint32_t v = std::uint32_t(bytes_[at_]) | std::uint32_t(bytes_[at_ + 1]) << 8 |
                                std::uint32_t(bytes_[at_ + 2]) << 16 | std::uint32_t(bytes_[at_ + 3]) << 24;
        std::memcpy(&out, &v, 4);
        at_ += 4;
        return true;
    }

private:
    const unsigned char* bytes_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace

bool decodeRegistryResource(const unsigned char* bytes, std::size_t size, std::vector<RegistryResourceEntry>& out,
                            std::string* why) {
    out.clear();
    // A null buffer is read as empty whatever size says, so it takes the empty-resource path
    // below.
    FieldReader in(bytes, bytes ? size : 0);
    if (in.atEnd()) {
        if (why) *why = "empty registry resource";
        return false;
    }
    // Records run back to back, and the loop ends only when a record's last field lands exactly on
    // the end.
    while (!in.atEnd()) {
        RegistryResourceEntry e;
        // && stops at the first failed field and leaves the later fields of e at their defaults; e
        // is dropped in that case anyway.
        const bool whole = in.text(e.kind) && in.text(e.name) && in.text(e.category) && in.text(e.entryPoint) &&
                           in.word(e.registryVersion) && in.word(e.specMajor) && in.word(e.specMinor) &&
                           in.word(e.version) && in.word(e.outFlags) && in.word(e.outFlags2) && in.text(e.matchName);
        if (!whole) {
            // The number is the count of whole records before the broken one: a failing third
            // record gives "registry record 2".
            if (why) *why = "registry record " + std::to_string(out.size()) + " is cut short";
            // On failure out is left empty rather than holding a partial list.
            out.clear();
            return false;
        }
        out.push_back(std::move(e));
    }
    return true;
}

}  // namespace Sim
