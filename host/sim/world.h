// Worlds the simulated host owns: pixel buffers at 8, 16 or 32 bits per channel
// behind a PF_LayerDef, with typed pixel access and comparison helpers for tests.
//
// Rows are padded: rowbytes is (width + kPadPixels) pixels, so code that assumes
// tight rows reads the wrong pixels. Padding bytes hold kPadByte; paddingIntact()
// tells whether anything wrote past the end of a row.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "pf_effect.h"

namespace Sim {

class ThreadPool;

enum class BitDepth : int { Eight = 8, Sixteen = 16, Float = 32 };

// 8, 16 or 32; throws std::invalid_argument for anything else.
BitDepth bitDepthFromBits(int bits);
inline std::ostream& operator<<(std::ostream& out, BitDepth depth) { return out << static_cast<int>(depth) << " bits"; }
std::size_t pixelSize(BitDepth depth);
// The depth a world record declares through its flags (FLOAT, then DEEP, else 8 bits).
BitDepth depthOf(const PF_LayerDef& world);
PF_PixelFormat pixelFormatOf(BitDepth depth);
A_long worldFlagsOf(BitDepth depth);

// A colour with straight alpha, each channel nominally 0..1.
struct Color {
    double alpha = 1.0, red = 0.0, green = 0.0, blue = 0.0;
};

// Conversions used wherever the host turns one representation into another:
//   colour -> 8 bit:   clamp(floor(c * 255 + 0.5), 0, 255)
//   colour -> 16 bit:  clamp(floor(c * 32768 + 0.5), 0, 32768)
//   colour -> float:   (float)c, unclamped
//   8 bit -> 16 bit:   (v * 32768 + 127) / 255, integer division
//   8 bit -> float:    v / 255.0f
//   16 bit -> 8 bit:   (v * 255 + 16384) / 32768, integer division
//   16 bit -> float:   v / 32768.0f
//   float -> 8 / 16:   as colour -> 8 / 16 bit (clamped, rounded half up)
// NaN converts to 0.
PF_Pixel8 toPixel8(const Color& c);
PF_Pixel16 toPixel16(const Color& c);
PF_PixelFloat toPixelFloat(const Color& c);
A_u_short chan8To16(A_u_char v);
A_u_char chan16To8(A_u_short v);
A_u_char floatTo8(float v);
A_u_short floatTo16(float v);

class World {
public:
    static constexpr int kPadPixels = 3;
    static constexpr unsigned char kPadByte = 0xCD;
    static constexpr std::size_t kMaxBytes = std::size_t(1) << 30;
    // The bytes done between two asks of a stoppable clear or conversion. On fresh memory while other processes
    // take pages too, the system hands over a few megabytes in tens of milliseconds, and every thread of the pool
    // does a piece at once: larger pieces held the stop up by a few tenths of a second.
    static constexpr std::size_t kStopPieceBytes = std::size_t(4) << 20;

    // Asked between the pieces of a long clear: true once the user's stop has come.
    using StopCheck = std::function<bool()>;
    // Pixels left as the allocator gives them: for a maker that clears the world itself before handing it out.
    struct Uncleared {};

    // A transparent (all-zero) world, cleared in row bands on the pool when one is given (a frame-sized world
    // is megabytes to clear). Negative sizes or more than kMaxBytes of pixels throw std::invalid_argument.
    World(int width, int height, BitDepth depth, ThreadPool* clearOn = nullptr);
    World(int width, int height, BitDepth depth, Uncleared);
    World(const World& other);
    World& operator=(const World& other);
    World(World&&) noexcept;
    World& operator=(World&&) noexcept;
    ~World();

    // Whether a world of that size and depth may be made (sizes >= 0, bytes <= limit).
    static bool fits(A_long width, A_long height, BitDepth depth, std::size_t limitBytes = kMaxBytes);

    PF_LayerDef* def() { return &def_; }
    const PF_LayerDef* def() const { return &def_; }
    int width() const { return def_.width; }
    int height() const { return def_.height; }
    A_long rowbytes() const { return def_.rowbytes; }
    BitDepth depth() const { return depth_; }

    // Typed access; the pixel type must match the depth (else std::logic_error) and
    // the position must lie inside the world (else std::out_of_range).
    template <typename Pixel>
    Pixel& at(int x, int y);
    template <typename Pixel>
    const Pixel& at(int x, int y) const;

    // Every pixel set to the colour converted to the world's depth.
    void fill(const Color& color);
    // The same in pieces of a few megabytes, each after the first started only while `stopped` says no. False when
    // the stop came first: the world is then partly filled.
    bool fill(const Color& color, const StopCheck& stopped);
    // Transparent again, padding included, as a new world starts (in row bands on the pool when one is given).
    void clear(ThreadPool* clearOn = nullptr);
    // The same in pieces of a few megabytes, each after the first started only while `stopped` says no: a
    // frame-sized world on fresh memory is a page fault every few kilobytes, which can take the system a good part
    // of a second. False when the stop came first: the world is then partly cleared. A world of one piece is
    // always cleared.
    bool clear(ThreadPool* clearOn, const StopCheck& stopped);
    // Whether a step over this world in such pieces would stop before its second: the world is of more than one
    // piece and `stopped` says yes.
    bool stopsBeforeItsPieces(const StopCheck& stopped) const;
    // The pixel as a colour (8 bit / 255, 16 bit / 32768, float as is).
    Color colorAt(int x, int y) const;
    bool paddingIntact() const;

private:
    // Leaves bytes uninitialised on allocation: the constructor clears them, in bands when it can.
    template <typename T>
    struct UninitialisedAllocator : std::allocator<T> {
        template <typename U>
        struct rebind {
            using other = UninitialisedAllocator<U>;
        };
        UninitialisedAllocator() = default;
        template <typename U>
        UninitialisedAllocator(const UninitialisedAllocator<U>&) {}
        template <typename U>
        void construct(U* p) {
            ::new (static_cast<void*>(p)) U;
        }
        template <typename U, typename... Args>
        void construct(U* p, Args&&... args) {
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    };

    void bind();
    BitDepth depth_;
    std::vector<unsigned char, UninitialisedAllocator<unsigned char>> bytes_;
    PF_LayerDef def_{};
};

// A copy of the world at another depth, by the conversions above.
World convert(const World& world, BitDepth depth);
// The same into a world of the same size (its depth chosen); std::invalid_argument for another size.
void convertInto(const World& from, World& to);
// The same in bands of rows, each after the first converted only while `stopped` says no: false when the stop came
// first, the world then partly converted.
bool convertInto(const World& from, World& to, const World::StopCheck& stopped);

// Same size, same depth, same pixels (padding ignored).
bool samePixels(const PF_LayerDef& a, const PF_LayerDef& b);
// Empty when samePixels; otherwise what differs first (size, depth or the first pixel).
std::string firstDifference(const PF_LayerDef& a, const PF_LayerDef& b);

}  // namespace Sim
