// Bit depth of a render; every pixel operation exists once per value.
#pragma once

namespace Orvane {

// The values are fixed: they cross module boundaries as plain ints.
enum class Bpc : int {
    Bits8 = 0,    // PF_Pixel, channels 0..255
    Bits16 = 1,   // PF_Pixel16, channels 0..32768 (32768 is full)
    Float32 = 2,  // PF_PixelFloat, 1.0 is full
};

}  // namespace Orvane
