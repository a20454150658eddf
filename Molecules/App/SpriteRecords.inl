#include <algorithm>
#include <cmath>
#include <limits>

namespace Common {

// A value that is not a number sorts as the smallest, so every order stays a strict one.
inline double sortKey(double v) { return std::isnan(v) ? -std::numeric_limits<double>::infinity() : v; }

template <typename DepthOf>
void sortDeepestFirst(std::vector<Sprite>& sprites, DepthOf depthOf) {
    std::stable_sort(sprites.begin(), sprites.end(), [&depthOf](const Sprite& a, const Sprite& b) {
        const double da = sortKey(depthOf(a)), db = sortKey(depthOf(b));
        if (da != db) return da > db;
        return sortKey(a.birthTime) < sortKey(b.birthTime);
    });
}

}  // namespace Common
