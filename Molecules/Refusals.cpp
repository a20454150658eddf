/*
 * Formats the text an element records when a bound refuses work, from a per-Bound wording row plus
 * the caller's element name and limit. It hands the text to Orvane::refuse together with
 * PF_Err_OUT_OF_MEMORY.
 */
#include "Refusals.h"

#include <string>

#include "orvane/plugin/refusal.h"
#include "pf_effect.h"

namespace Common {

namespace {

struct Wording {
    const char* what;      // after the count
    const char* settings;  // what sets it; none: the caller's
};

// Indexed by Bound.
constexpr Wording kWordings[] = {
    {"frames to simulate", "the time at this frame rate"},
    {"births in one frame", "Number[/sec] at this frame rate"},
    {"sprites at once", "Number[/sec] times Molecule Life"},
    {"keys for one sprite's life", "Molecule Life at this frame rate"},
    {"sprites in one explosion", "Number"},
    {"instances", nullptr},
    {"copies", nullptr},
    {"samples along one stroke", nullptr},
    {"pixels in one stroke's field", "the stroke seen at a grazing angle"},
    {"sprites in one frame", "the generators' Number settings"},
    {"Random order entries in one frame", "an entry a copy of each Random order"},
};

}  // namespace

int refuseWork(const char* element, Bound bound, unsigned long long limit, const char* settings) {
    // The table is read by the enum's value, so its rows must stay in Bound's order, with one row
    // for each enumerator.
    const Wording& wording = kWordings[static_cast<int>(bound)];
    // The row's own setting wins, then the caller's, then "its settings". For example
    // Bound::Instances with no `settings` ends in "(its settings)".
    const char* setBy = wording.settings ? wording.settings : settings ? settings : "its settings";
    // A null element reads "Molecules". The limit is printed with digit grouping.
    return Orvane::refuse(PF_Err_OUT_OF_MEMORY, std::string(element ? element : "Molecules") + ": more than " + Orvane::groupedCount(limit) +
                                                    " " + wording.what + " (" + setBy + ")");
}

}  // namespace Common
