/*
 * Ranks known names by case-insensitive edit distance to a name the user gave, and formats names
 * as a quoted list. editDistance keeps only two rows of the distance table. nearestFirst computes
 * each name's distance once and stable-sorts, so names at equal distance keep the caller's order.
 */
#include "nearest_names.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <utility>

namespace Render {

namespace {

// Cast to unsigned char first, since tolower takes values in that range; only letters change.
char folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::size_t editDistance(const std::string& a, const std::string& b) {
    // One row of the distance table: previous[j] is the distance from a's prefix to b's first j bytes.
    std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
    // Turning the empty prefix of a into b's first j bytes takes j insertions.
    std::iota(previous.begin(), previous.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Case is folded, so "Blur" against "blurr" matches on its first four bytes and ends
            // at distance 1.
            const std::size_t substitution = previous[j - 1] + (folded(a[i - 1]) == folded(b[j - 1]) ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        // After the swap, previous holds row i. If a is empty the loop never runs and the result
        // is b.size().
        std::swap(previous, current);
    }
    return previous[b.size()];
}

std::vector<std::string> nearestFirst(const std::string& given, std::vector<std::string> names) {
    std::vector<std::pair<std::size_t, std::string>> ranked;
    ranked.reserve(names.size());
    // Each name is moved into ranked and moved back after sorting, so none is copied.
    for (std::string& name : names) ranked.emplace_back(editDistance(given, name), std::move(name));
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    names.clear();
    for (auto& entry : ranked) names.push_back(std::move(entry.second));
    return names;
}

std::string quotedList(const std::vector<std::string>& names) {
    std::string list;
    // An empty vector gives an empty string.
    for (const std::string& name : names) list += (list.empty() ? "\"" : ", \"") + name + "\"";
    return list;
}

}  // namespace Render
