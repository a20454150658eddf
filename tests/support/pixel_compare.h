// Exact comparison and readable printing of host pixels in GoogleTest assertions.
#pragma once

#include <cstring>
#include <ostream>

#include "pf_effect.h"

// Compares channel by channel, so any bytes outside the four channels are ignored; float channels
// follow float ==, so 0.0 equals -0.0 and a NaN channel never matches.
template <typename Pixel>
bool sameChannels(const Pixel& a, const Pixel& b) {
    return a.alpha == b.alpha && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// These global overloads are what EXPECT_EQ on host pixels uses, including in the golden-pixel
// checks.
inline bool operator==(const PF_Pixel& a, const PF_Pixel& b) { return sameChannels(a, b); }
inline bool operator==(const PF_Pixel16& a, const PF_Pixel16& b) { return sameChannels(a, b); }
inline bool operator==(const PF_PixelFloat& a, const PF_PixelFloat& b) { return sameChannels(a, b); }

// Identical bytes: tells -0.0 from 0.0 and matches NaN with the same NaN.
template <typename Pixel>
bool sameBits(const Pixel& a, const Pixel& b) {
    return std::memcmp(&a, &b, sizeof(Pixel)) == 0;
}

// The unary + promotes 8-bit channels to int, so they print as numbers and not as characters.
template <typename Pixel>
void printChannels(const Pixel& p, std::ostream* os) {
    *os << "(a " << +p.alpha << ", r " << +p.red << ", g " << +p.green << ", b " << +p.blue << ")";
}

// GoogleTest calls these PrintTo overloads to show pixels in failure messages.
inline void PrintTo(const PF_Pixel& p, std::ostream* os) { printChannels(p, os); }
inline void PrintTo(const PF_Pixel16& p, std::ostream* os) { printChannels(p, os); }
inline void PrintTo(const PF_PixelFloat& p, std::ostream* os) { printChannels(p, os); }
