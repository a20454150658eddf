#include "nearest_names.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Render {

namespace {

char folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::size_t editDistance(const std::string& a, const std::string& b) {
    constexpr std::size_t far = kMaxEdits + 1;
    const std::string& rows = a.size() <= b.size() ? a : b;
    const std::string& columns = a.size() <= b.size() ? b : a;
    if (columns.size() - rows.size() > kMaxEdits) return far;
    // One row of the distance table: previous[j] is the distance from a prefix of `rows` to the first j bytes of
    // `columns`. A cell more than kMaxEdits off the diagonal holds more than kMaxEdits, so only the band between
    // is computed, and cells beyond it read as far.
    std::vector<std::size_t> previous(columns.size() + 1, far), current(columns.size() + 1, far);
    for (std::size_t j = 0; j <= std::min(columns.size(), kMaxEdits); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= rows.size(); ++i) {
        current[0] = std::min(i, far);
        if (i > far) current[i - far] = far;
        const std::size_t first = i > kMaxEdits ? i - kMaxEdits : 1;
        const std::size_t last = std::min(columns.size(), i + kMaxEdits);
        std::size_t nearest = current[0];
        for (std::size_t j = first; j <= last; ++j) {
            const std::size_t substitution =
                previous[j - 1] + (folded(rows[i - 1]) == folded(columns[j - 1]) ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution, far});
            nearest = std::min(nearest, current[j]);
        }
        if (nearest == far) return far;
        std::swap(previous, current);
    }
    return previous[columns.size()];
}

std::vector<std::string> nearestFirst(const std::string& given, std::vector<std::string> names) {
    std::vector<std::pair<std::size_t, std::string>> ranked;
    ranked.reserve(names.size());
    for (std::string& name : names) ranked.emplace_back(editDistance(given, name), std::move(name));
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    names.clear();
    for (auto& entry : ranked) names.push_back(std::move(entry.second));
    return names;
}

}  // namespace Render
