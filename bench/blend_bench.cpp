// Normal blend of each depth over a row of half-covered pixels, called through the blend table as the drawers
// call it, and inlined, and one shape pixel under the whole row as the span blend of a fully covered run. The
// 8-bit row also runs the plain three-division formula the reciprocals replace.
#include <cstdint>
#include <cstring>
#include <random>
#include <type_traits>
#include <vector>

#include <benchmark/benchmark.h>

#include "Drawer/NormalRun.h"
#include "orvane/blend.h"

namespace {

namespace Blend = Orvane::Blend;

constexpr std::size_t kRowLength = 4096;

template <typename Pixel>
Pixel randomPixel(std::mt19937& random);

template <>
PF_Pixel randomPixel<PF_Pixel>(std::mt19937& random) {
    std::uniform_int_distribution<int> alpha(1, 254), channel(0, 255);
    return {A_u_char(alpha(random)), A_u_char(channel(random)), A_u_char(channel(random)), A_u_char(channel(random))};
}

template <>
PF_Pixel16 randomPixel<PF_Pixel16>(std::mt19937& random) {
    std::uniform_int_distribution<int> alpha(1, 32767), channel(0, 32768);
    return {A_u_short(alpha(random)), A_u_short(channel(random)), A_u_short(channel(random)),
            A_u_short(channel(random))};
}

template <>
PF_PixelFloat randomPixel<PF_PixelFloat>(std::mt19937& random) {
    std::uniform_real_distribution<float> alpha(0.01f, 0.99f), channel(0.0f, 1.0f);
    return {alpha(random), channel(random), channel(random), channel(random)};
}

template <typename Pixel>
std::vector<Pixel> randomRow(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<Pixel> row(kRowLength);
    for (auto& p : row) {
        p = randomPixel<Pixel>(random);
    }
    return row;
}

// Blends a row of sources under a row of destinations, destination := blend(source, destination), as a drawer does.
template <typename Pixel, typename Blender>
void blendRows(benchmark::State& state, Blender blend) {
    const auto sources = randomRow<Pixel>(1);
    const auto destinations = randomRow<Pixel>(2);
    std::vector<Pixel> out(kRowLength);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kRowLength; ++i) {
            out[i] = blend(sources[i], destinations[i]);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRowLength));
}

template <typename Pixel>
void BM_NormalThroughTable(benchmark::State& state) {
    // Hidden from the optimiser, as a drawer's per-band lookup is.
    Blend::Function<Pixel> blend = Blend::lookup<Pixel>(Blend::kNormal);
    benchmark::DoNotOptimize(blend);
    blendRows<Pixel>(state, blend);
}

template <typename Pixel>
void BM_NormalInlined(benchmark::State& state) {
    blendRows<Pixel>(state, [](const Pixel& l, const Pixel& u) { return Blend::normal(l, u); });
}

// The formula with its three divisions per pixel, for comparison with the reciprocal table.
PF_Pixel dividingNormal8(const PF_Pixel& lower, const PF_Pixel& upper) {
    if (lower.alpha == 0 || upper.alpha == 255) {
        return upper;
    }
    if (upper.alpha == 0) {
        return lower;
    }
    const std::int32_t aU = upper.alpha;
    const std::int32_t k = (255 - aU) * lower.alpha;
    const std::int32_t d = (k + k / 256 + 1) >> 8;
    const std::int32_t alpha = aU + d;
    const auto channel = [&](std::int32_t cL, std::int32_t cU) { return A_u_char((cL * d + cU * aU) / alpha); };
    return {A_u_char(alpha), channel(lower.red, upper.red), channel(lower.green, upper.green),
            channel(lower.blue, upper.blue)};
}

void BM_Normal8Dividing(benchmark::State& state) {
    blendRows<PF_Pixel>(state, dividingNormal8);
}

// One half-covered shape pixel under the row, restored before each pass (the copy is timed too).
template <typename Pixel>
void BM_NormalRun(benchmark::State& state) {
    const auto destinations = randomRow<Pixel>(2);
    std::mt19937 random(3);
    const Pixel shape = randomPixel<Pixel>(random);
    std::vector<Pixel> row(kRowLength);
    const int count = static_cast<int>(kRowLength);
    for (auto _ : state) {
        std::memcpy(row.data(), destinations.data(), kRowLength * sizeof(Pixel));
        if constexpr (std::is_same_v<Pixel, PF_Pixel>) {
            Drawer::normalRun8(row.data(), count, shape);
        } else if constexpr (std::is_same_v<Pixel, PF_Pixel16>) {
            Drawer::normalRun16(row.data(), count, shape, true);
        } else {
            Drawer::normalRunFloat(row.data(), count, shape, true);
        }
        benchmark::DoNotOptimize(row.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRowLength));
}

BENCHMARK_TEMPLATE(BM_NormalThroughTable, PF_Pixel);
BENCHMARK_TEMPLATE(BM_NormalInlined, PF_Pixel);
BENCHMARK(BM_Normal8Dividing);
BENCHMARK_TEMPLATE(BM_NormalThroughTable, PF_Pixel16);
BENCHMARK_TEMPLATE(BM_NormalInlined, PF_Pixel16);
BENCHMARK_TEMPLATE(BM_NormalThroughTable, PF_PixelFloat);
BENCHMARK_TEMPLATE(BM_NormalInlined, PF_PixelFloat);
BENCHMARK_TEMPLATE(BM_NormalRun, PF_Pixel);
BENCHMARK_TEMPLATE(BM_NormalRun, PF_Pixel16);
BENCHMARK_TEMPLATE(BM_NormalRun, PF_PixelFloat);

}  // namespace
