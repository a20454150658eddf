// How the host composites one pixel for each transfer mode of transfer_rect other than copy.
//
// Pixels are straight (not premultiplied); channels are normalised to 0..1 (8 bit / 255, 16 bit / 32768, float
// as stored) and all arithmetic is in double. Notation: cs, cd the source and destination colour channels, as the
// source alpha times the opacity, ad the destination alpha. Opacity is the 8-bit byte / 255 in 8-bit worlds and
// opacitySu / 32768 in 16-bit and float worlds, clamped to 0..1.
//
// IN_FRONT and the blend modes, with a blend function B(cd, cs):
//     out alpha  ao = as + ad (1 - as)
//     out colour co = (as (1 - ad) cs + as ad B(cd, cs) + (1 - as) ad cd) / ao      (0 when ao is 0)
// so a blend shows only where both pixels are present and the source alone where the destination is clear.
// IN_FRONT (B = cs) is the plain "over", computed as co = (as cs + ad (1 - as) cd) / ao. In 8- and 16-bit
// worlds B is clamped to 0..1 before mixing (the channels hold no more); float worlds mix B as it comes, so add
// can exceed 1.
//
//     IN_FRONT       cs
//     ADD            cd + cs
//     MULTIPLY       cd cs
//     SCREEN         cd + cs - cd cs
//     OVERLAY        HARD_LIGHT with source and destination swapped
//     SOFT_LIGHT     cs <= 0.5: cd - (1 - 2 cs) cd (1 - cd)
//                    else:      cd + (2 cs - 1) (D(cd) - cd),  D(c) = ((16 c - 12) c + 4) c for c <= 0.25, else sqrt(c)
//     HARD_LIGHT     cs <= 0.5: 2 cs cd;  else 1 - 2 (1 - cs) (1 - cd)
//     COLOR_DODGE2   cd <= 0: 0;  cs >= 1: 1;  else min(1, cd / (1 - cs))
//     COLOR_BURN2    cd >= 1: 1;  cs <= 0: 0;  else 1 - min(1, (1 - cd) / cs)
//     DARKEN         min(cd, cs)
//     LIGHTEN        max(cd, cs)
//     DIFFERENCE2    |cd - cs|
//     EXCLUSION      cd + cs - 2 cd cs
//   On the colour as a whole (C = (r, g, b)), with Lum(C) = 0.3 r + 0.59 g + 0.11 b and Sat(C) = max - min:
//     HUE            SetLum(SetSat(Cs, Sat(Cd)), Lum(Cd))
//     SATURATION     SetLum(SetSat(Cd, Sat(Cs)), Lum(Cd))
//     LUMINOSITY     SetLum(Cd, Lum(Cs))
//   SetLum(C, l) adds l - Lum(C) to each channel, then ClipColor: with L = Lum(C), n = min and x = max of the
//   channels, when n < 0 each channel c becomes L + (c - L) L / (L - n), then when x > 1 it becomes
//   L + (c - L) (1 - L) / (x - L). SetSat(C, s) sets the largest channel to s, the middle one to
//   (mid - min) s / (max - min) and the smallest to 0; all three become 0 when max = min (equal channels keep
//   their order: red before green before blue).
//
// BEHIND puts the source behind the destination: ao = ad + as (1 - ad), co = (ad cd + as (1 - ad) cs) / ao.
//
// DISSOLVE shows the source fully opaque in a random share as of the pixels and the destination unchanged in
// the rest: pixel (x, y) of the destination takes the source colour with alpha 1 when u < as, where u in [0, 1)
// is h / 2^32 for the 32-bit hash h = fmix32((x * 0x8DA6B343) ^ (y * 0xD8163841) ^ (rand_seed * 0xCB1AB31F))
// (unsigned 32-bit products) with fmix32(h): h ^= h >> 16; h *= 0x85EBCA6B; h ^= h >> 13; h *= 0xC2B2AE35;
// h ^= h >> 16.
//
// rgb_only keeps the destination alpha in every mode. Results are stored by the host's one rounding rule
// (integer channels rounded half up and clamped, float as is).
#pragma once

#include "pf_effect.h"

namespace Sim {

// A straight pixel with channels normalised to 0..1 (float worlds unclamped).
struct Normalised {
    double alpha, red, green, blue;
};

// Whether compositePixel serves the mode: IN_FRONT, BEHIND, DISSOLVE and the 15 blend modes above.
bool compositesMode(PF_TransferMode mode);

// Where a composited pixel lands and what kind of world holds it.
struct PixelSite {
    long long x, y;  // destination position, for the dissolve pattern
    bool floatWorld;
};

// One destination pixel composited by a mode that compositesMode accepts; `opacity` is already normalised.
Normalised compositePixel(const PF_CompositeMode& mode, double opacity, const Normalised& src,
                          const Normalised& dst, const PixelSite& site);

}  // namespace Sim
