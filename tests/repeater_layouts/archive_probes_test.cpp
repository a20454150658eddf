// The archive's index reads about as many slots a lookup whatever the keys: a stream's per-time cache is keyed by
// the bits of evenly spaced times, which step evenly, and must not fill runs of neighbouring slots that each
// lookup walks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "BoundedArchive.h"

namespace {

struct Rate {
    long frames, seconds;
};

// What a Locus walks each time a copy of a repeater draws it: every sprite asks its parameters at its own time, k
// of Number sprites at time - Duration x k / Number in Ascending order, at time - Duration x k / (Number - 1) from
// the last in Descending order. Each time is looked up, and filed when not found, by its bits.
struct LocusWalk {
    int number;
    double duration;
    Rate rate;
    bool ascending;

    template <typename Ask>
    void walk(Ask ask) const {
        const double time = 128.0 * double(rate.seconds) / double(rate.frames);
        if (ascending) {
            for (int k = 0; k < number; ++k) ask(time - duration * k / number);
        } else {
            for (int k = number - 1; k >= 0; --k) ask(time - duration * k / (number - 1));
        }
    }
};

std::uint64_t bitsOf(double t) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &t, sizeof bits);
    return bits;
}

// Walks of fewer times than the bound and of more, spaced from 20 us to 7 ms, twice round: the first turn files the
// times, the second finds them (or, past the bound, some of them).
TEST(ArchiveProbes, EvenlySpacedTimesReadAboutTwoSlotsALookup) {
    constexpr Common::CacheBound kBound{8192, std::size_t(1) << 20};
    std::size_t lookups = 0, slots = 0;
    for (const int number : {1000, 3000, 4095, 6007, 12289}) {
        for (const double duration : {0.25, 1.822834270891789, 7.0}) {
            for (const Rate rate : {Rate{1000, 1}, Rate{30000, 1001}, Rate{24, 1}}) {
                for (const bool ascending : {true, false}) {
                    const LocusWalk walk{number, duration, rate, ascending};
                    Common::BoundedArchive<std::uint64_t, double> archive(kBound);
                    for (int turn = 0; turn < 2; ++turn) {
                        walk.walk([&archive](double t) {
                            if (!archive.find(bitsOf(t))) archive.fileNew(bitsOf(t), t);
                        });
                    }
                    const auto& probes = archive.probes();
                    EXPECT_LE(double(probes.slots), 8.0 * double(probes.lookups))
                        << number << " times over " << duration << " s at " << rate.frames << "/" << rate.seconds
                        << " fps, " << (ascending ? "ascending" : "descending");
                    lookups += probes.lookups;
                    slots += probes.slots;
                }
            }
        }
    }
    EXPECT_LE(double(slots), 2.0 * double(lookups));
}

}  // namespace
