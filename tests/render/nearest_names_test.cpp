// Names ordered by their nearness to a name a scene gave, as the refusal of an unknown parameter lists them.
#include "render/nearest_names.h"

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

TEST(NearestFirst, OrdersByDistanceKeepingTheOrderOfTies) {
    const Names effect = {"Amount", "Enabled", "Mode", "Scale", "Angle", "Center", "Tint"};
    const struct {
        const char* given;
        Names expected;
    } cases[] = {
        {"Amuont", {"Amount", "Mode", "Tint", "Angle", "Scale", "Center", "Enabled"}},
        {"angle", {"Angle", "Scale", "Enabled", "Mode", "Amount", "Center", "Tint"}},
        {"Size", {"Mode", "Scale", "Tint", "Angle", "Center", "Amount", "Enabled"}},
        // The distance is the name's length: the shorter first, names of one length in the effect's order.
        {"", {"Mode", "Tint", "Scale", "Angle", "Amount", "Center", "Enabled"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Render::nearestFirst(c.given, effect), c.expected) << c.given;
    EXPECT_EQ(Render::nearestFirst("x", {}), Names{});
}

TEST(QuotedList, QuotesEachNameBetweenCommas) {
    EXPECT_EQ(Render::quotedList({}), "");
    EXPECT_EQ(Render::quotedList({"Size"}), "\"Size\"");
    EXPECT_EQ(Render::quotedList({"Number X", "Number Y", "Mode"}), "\"Number X\", \"Number Y\", \"Mode\"");
}

}  // namespace
