// Names ordered by their nearness to a name a scene gave, as the refusal of an unknown parameter lists them.
#include "render/scene/nearest_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(EditDistance, CountsInsertionsDeletionsAndSubstitutionsWithoutCase) {
    const struct {
        const char* a;
        const char* b;
        std::size_t distance;
    } cases[] = {
        {"", "", 0},          {"", "Size", 4},          {"Size", "", 4},         {"Size", "Size", 0},
        {"size", "SIZE", 0},  {"Numbr X", "Number X", 1}, {"Number X", "Numbr X", 1}, {"Sise", "Size", 1},
        {"Mode", "Size", 3},  {"kitten", "sitting", 3}, {"Scale", "Size", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(Render::editDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
}

// Distances up to the cap are exact however long the names; beyond it they are all one, so that comparing a name of
// any length with the effect's short ones stops at once.
TEST(EditDistance, CountsUpToTheCap) {
    constexpr std::size_t cap = Render::kMaxEdits;
    const std::string a(200, 'a');
    std::string edited = a;
    edited[10] = 'b';          // a substitution
    edited.insert(150, "cc");  // two insertions
    const struct {
        std::string a;
        std::string b;
        std::size_t distance;
    } cases[] = {
        {a, edited, 3},
        {a, "b" + a.substr(0, 199), 1},
        {a, a.substr(cap), cap},
        {a.substr(cap + 1), a, cap + 1},
        {std::string(cap, 'x'), "", cap},
        {std::string(cap + 1, 'x'), "", cap + 1},
        {"", std::string(cap + 1000, 'x'), cap + 1},
        {std::string(cap + 1, 'x'), std::string(cap + 1, 'y'), cap + 1},
        {std::string(1'000'000, 'x'), "Number X", cap + 1},
        {std::string(100'000, 'x'), std::string(100'000, 'X'), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Render::editDistance(c.a, c.b), c.distance) << c.a.size() << " / " << c.b.size() << " bytes";
}

TEST(NearestFirst, OrdersByDistanceKeepingTheOrderOfTies) {
    const Names effect = {"Amount", "Enabled", "Mode", "Scale", "Angle", "Center", "Tint"};
    const struct {
        std::string given;
        Names expected;
    } cases[] = {
        {"Amuont", {"Amount", "Mode", "Tint", "Angle", "Scale", "Center", "Enabled"}},
        {"angle", {"Angle", "Scale", "Enabled", "Mode", "Amount", "Center", "Tint"}},
        {"Size", {"Mode", "Scale", "Tint", "Angle", "Center", "Amount", "Enabled"}},
        // The distance is the name's length: the shorter first, names of one length in the effect's order.
        {"", {"Mode", "Tint", "Scale", "Angle", "Amount", "Center", "Enabled"}},
        // Every name is farther than the cap: none is nearer than another.
        {std::string(1'000'000, 'x'), effect},
    };
    for (const auto& c : cases) EXPECT_EQ(Render::nearestFirst(c.given, effect), c.expected) << c.given.substr(0, 20);
    EXPECT_EQ(Render::nearestFirst("x", {}), Names{});
}

}  // namespace
