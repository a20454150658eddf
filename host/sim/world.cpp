/*
 * Owns padded pixel buffers behind a PF_LayerDef, clears and fills them row by row, and gives
 * checked typed access to single pixels. The constructor checks the size with fits, allocates
 * uninitialised bytes, advises large pages and fills the layer record; the plain constructor then
 * clears. def_.data is a raw pointer into bytes_, so every constructor, copy and move calls bind
 * to point it at the world's own buffer.
 */
#include "sim/world.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "sim/internal/pixel_traits.h"
#include "sim/internal/row_pieces.h"
#include "sim/thread_pool.h"

namespace Sim {

namespace {

// Below this a world is cleared on the calling thread: handing it to the pool would cost more.
constexpr std::size_t kMinBandedClearBytes = std::size_t(1) << 20;

// A frame-sized world is hundreds of megabytes: taken in pages of 4 KB, its first clear costs a fault per page,
// more than the clear itself. In the system's large pages it costs one per 2 MB. The pixels are not touched yet
// (the allocator leaves them uninitialised), so the advice holds for every page.
void adviseLargePages(unsigned char* data, std::size_t size) {
#if defined(__linux__)
    // Only whole 2 MB pages inside the buffer get the advice, and worlds under 16 MB none: a 17 MB
    // buffer starting at 3 MB gets begin 4 MB and end 20 MB, 8 pages.
    constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
    if (size < 8 * kLargePage) return;
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kLargePage - 1) & ~(kLargePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kLargePage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

}  // namespace

bool World::fits(A_long width, A_long height, BitDepth depth, std::size_t limitBytes) {
    if (width < 0 || height < 0) return false;
    // Computed in 64 bits so width plus padding times the pixel size cannot overflow; the second
    // test keeps rowbytes within a positive A_long.
    const unsigned long long rowPixels = static_cast<unsigned long long>(width) + kPadPixels;
    const unsigned long long bytes = rowPixels * pixelSize(depth) * static_cast<unsigned long long>(height);
    return bytes <= limitBytes && rowPixels * pixelSize(depth) <= 0x7fffffffull;
}

World::World(int width, int height, BitDepth depth, ThreadPool* clearOn) : World(width, height, depth, Uncleared{}) {
    clear(clearOn);
}

World::World(int width, int height, BitDepth depth, Uncleared) : depth_(depth) {
    // Checked against the default kMaxBytes limit, so more than 1 GB of bytes throws here whatever
    // limit a caller passed to fits.
    if (!fits(width, height, depth)) {
        throw std::invalid_argument("world size out of range: " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
    // With 4-byte pixels, width 1920 gives (1920 + 3) x 4 = 7692 bytes per row.
    const std::size_t rowbytes = (static_cast<std::size_t>(width) + kPadPixels) * pixelSize(depth);
    bytes_.resize(rowbytes * static_cast<std::size_t>(height));
    // Advised before any byte is written, while no page has been touched.
    adviseLargePages(bytes_.data(), bytes_.size());
    def_.world_flags = worldFlagsOf(depth);
    def_.rowbytes = static_cast<A_long>(rowbytes);
    def_.width = width;
    def_.height = height;
    def_.extent_hint = {0, 0, width, height};
    def_.pix_aspect_ratio = {1, 1};
    bind();
}

void World::clear(ThreadPool* clearOn) { clear(clearOn, nullptr); }

bool World::clear(ThreadPool* clearOn, const StopCheck& stopped) {
    const std::size_t rowbytes = static_cast<std::size_t>(def_.rowbytes);
    const std::size_t pixelBytes = static_cast<std::size_t>(def_.width) * pixelSize(depth_);
    // Pixels go to zero and each row's padding to kPadByte, so a cleared world also passes
    // paddingIntact.
    const auto clearRows = [&](long long top, long long bottom) {
        for (long long y = top; y < bottom; ++y) {
            unsigned char* row = bytes_.data() + static_cast<std::size_t>(y) * rowbytes;
            std::memset(row, 0, pixelBytes);
            std::memset(row + pixelBytes, kPadByte, rowbytes - pixelBytes);
        }
    };
    // Worlds under 1 MB, or with no pool given, use one band; otherwise one band per pool thread.
    const int bands = clearOn && bytes_.size() >= kMinBandedClearBytes ? clearOn->threadCount() : 1;
    return rowsInPieces(clearOn, bands, 0, def_.height, rowbytes, stopped, clearRows);
}

bool World::stopsBeforeItsPieces(const StopCheck& stopped) const {
    // Short-circuits: with no check, or a size heardInPieces rejects, `stopped` is never called.
    return stopped && heardInPieces(bytes_.size()) && stopped();
}

// The copy's record must point into its own bytes, not the other world's buffer.
World::World(const World& other) : depth_(other.depth_), bytes_(other.bytes_), def_(other.def_) { bind(); }
World& World::operator=(const World& other) {
    depth_ = other.depth_;
    bytes_ = other.bytes_;
    def_ = other.def_;
    bind();
    return *this;
}
// The moved-from world is rebound too, so its record does not keep pointing into the buffer that
// moved away; bind gives null if its vector is empty.
World::World(World&& other) noexcept : depth_(other.depth_), bytes_(std::move(other.bytes_)), def_(other.def_) {
    bind();
    other.bind();
}
World& World::operator=(World&& other) noexcept {
    depth_ = other.depth_;
    bytes_ = std::move(other.bytes_);
    def_ = other.def_;
    bind();
    other.bind();
    return *this;
}
World::~World() = default;

// An empty buffer, such as a world of height 0, gets a null data pointer.
void World::bind() { def_.data = bytes_.empty() ? nullptr : bytes_.data(); }

template <typename Pixel>
Pixel& World::at(int x, int y) {
    // Delegates to the const overload for both checks, then drops const, which holds since this
    // object is not const.
    return const_cast<Pixel&>(static_cast<const World*>(this)->at<Pixel>(x, y));
}

template <typename Pixel>
const Pixel& World::at(int x, int y) const {
    if (depthOfPixel<Pixel>() != depth_) throw std::logic_error("pixel type does not match the world's depth");
    if (x < 0 || y < 0 || x >= def_.width || y >= def_.height) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside the world");
    }
    // Rows are stepped by rowbytes, skipping padding; x then indexes pixels within the row.
    return reinterpret_cast<const Pixel*>(bytes_.data() + static_cast<std::size_t>(y) * def_.rowbytes)[x];
}

template PF_Pixel8& World::at<PF_Pixel8>(int, int);
template PF_Pixel16& World::at<PF_Pixel16>(int, int);
template PF_PixelFloat& World::at<PF_PixelFloat>(int, int);
template const PF_Pixel8& World::at<PF_Pixel8>(int, int) const;
template const PF_Pixel16& World::at<PF_Pixel16>(int, int) const;
template const PF_PixelFloat& World::at<PF_PixelFloat>(int, int) const;

namespace {

// Row by row: the checked at() per pixel would cost more than the fill itself.
template <typename Pixel>
bool fillWith(World& world, const Pixel& pixel, const World::StopCheck& stopped) {
    // A zero-width world returns at once, since at(0, y) would throw there: x 0 is not below width
    // 0.
    if (world.width() == 0) return true;
    const std::size_t rowBytes = static_cast<std::size_t>(world.width()) * sizeof(Pixel);
    // No pool is passed, so the rows are filled by the calling thread.
    return rowsInPieces(nullptr, 1, 0, world.height(), rowBytes, stopped, [&](long long top, long long bottom) {
        for (long long y = top; y < bottom; ++y) {
            // One checked at() per row gives the row pointer; the fill then runs unchecked along
            // the row.
            Pixel* row = &world.at<Pixel>(0, static_cast<int>(y));
            std::fill(row, row + world.width(), pixel);
        }
    });
}

}  // namespace

void World::fill(const Color& color) { fill(color, nullptr); }

bool World::fill(const Color& color, const StopCheck& stopped) {
    switch (depth_) {
        case BitDepth::Eight: return fillWith(*this, toPixel8(color), stopped);
        case BitDepth::Sixteen: return fillWith(*this, toPixel16(color), stopped);
        case BitDepth::Float: return fillWith(*this, toPixelFloat(color), stopped);
    }
    // Reached only for a depth outside the three enumerators; nothing is filled then.
    return true;
}

Color World::colorAt(int x, int y) const {
    switch (depth_) {
        case BitDepth::Eight: {
            const auto& p = at<PF_Pixel8>(x, y);
            return {p.alpha / 255.0, p.red / 255.0, p.green / 255.0, p.blue / 255.0};
        }
        case BitDepth::Sixteen: {
            const auto& p = at<PF_Pixel16>(x, y);
            // 32768 is 16-bit white and maps to 1.0; stored values above it give more than 1.
            return {p.alpha / 32768.0, p.red / 32768.0, p.green / 32768.0, p.blue / 32768.0};
        }
        // Float, and any depth value outside the enum, is read as float pixels, whose at() then
        // throws on a depth mismatch.
        default: {
            const auto& p = at<PF_PixelFloat>(x, y);
            return {p.alpha, p.red, p.green, p.blue};
        }
    }
}

bool World::paddingIntact() const {
    // The padding starts this many bytes into each row: width 10 with 4-byte pixels puts it at
    // bytes 40 to 51.
    const std::size_t rowPixels = static_cast<std::size_t>(def_.width) * pixelSize(depth_);
    for (int y = 0; y < def_.height; ++y) {
        const unsigned char* pad = bytes_.data() + static_cast<std::size_t>(y) * def_.rowbytes + rowPixels;
        // Exactly kPadPixels pixels of bytes are checked per row, the whole of rowbytes beyond the
        // pixels.
        for (std::size_t i = 0; i < kPadPixels * pixelSize(depth_); ++i) {
            if (pad[i] != kPadByte) return false;
        }
    }
    return true;
}

}  // namespace Sim
