// Running per-pixel sums of the motion-blur samples of one frame, and their average written back into a world.
// Colours are summed weighted by their alpha, so transparent samples do not darken the result: the average colour
// of a pixel is the alpha-weighted mean of the samples' colours, its alpha the plain mean of their alphas.
#pragma once

#include <memory>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "orvane/bpc.h"
#include "pf_effect.h"

namespace Common {

// One running sum per pixel: A = sum of a, and R, G, B = sums of r * a, g * a, b * a in the world's channel units.
// Left uninitialised when allocated: the first sample that reaches a row writes its sums instead of adding.
template <typename T>
struct PixelSum {
    T alpha, red, green, blue;
};

// One flat array per depth, entry y * width + x; only the construction depth's array exists. A row's entries are
// valid once `rowWritten[y]` is set; a row no sample reached averages to transparent.
struct AccumulationSums {
    std::unique_ptr<PixelSum<unsigned int>[]> sums8;
    std::unique_ptr<PixelSum<unsigned long long>[]> sums16;
    std::unique_ptr<PixelSum<float>[]> sums32;
    std::vector<unsigned char> rowWritten;
};

class AccumulationWorld {
public:
    // 8-bit sums grow by up to 255 * 255 per sample: this many still fit in 32 bits.
    static constexpr int kMaxSamples = 65536;

    // Negative sizes count as 0.
    AccumulationWorld(PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, int width, int height);
    AccumulationWorld(const AccumulationWorld&) = delete;
    AccumulationWorld& operator=(const AccumulationWorld&) = delete;

    // Adds one sample on the host's threads (thread 0 polls the abort callback; a cancel leaves the sums partly
    // added, and the sample still counts). A world of another size, too short rows or an unknown depth, and a
    // sample past kMaxSamples, are refused with 516 and not counted.
    PF_Err add(PF_LayerDef* world);
    // As add, and the sample is left transparent (every byte zero, as a cleared world), ready to draw the next
    // sample into without clearing it again; a cancel leaves it partly cleared.
    PF_Err take(PF_LayerDef* world);
    // Writes the average of the samples added so far into the world, which must match as for add. With no
    // sample added nothing is written. Integer depths divide with truncation and clamp to full scale; float
    // neither rounds nor clamps.
    PF_Err bake(PF_LayerDef* world);

    int count() const { return count_; }

private:
    bool accepts(const PF_LayerDef* world) const;
    PF_Err accumulate(PF_LayerDef* world, bool clear);

    PF_InData* inData_;
    AEGP_SuiteHandler& suites_;
    Orvane::Bpc bpc_;
    int width_;
    int height_;
    int count_ = 0;
    AccumulationSums sums_;
};

}  // namespace Common
