// An effect's stack position as the layer's list changes under it: added, moved and removed effects are found where
// they are now, however often they were asked after before.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "sim/project.h"

namespace {

TEST(EffectPositions, FollowTheListAsItChanges) {
    Sim::Project project;
    Sim::Layer& layer = project.addComposition(4, 4).addSolidLayer("Solid", {1, 1, 1, 1});
    auto& effects = layer.effects();
    std::vector<const Sim::EffectInstance*> made;
    for (int i = 0; i < 4; ++i) {
        effects.push_back(std::make_unique<Sim::EffectInstance>(nullptr));
        made.push_back(effects.back().get());
    }
    const auto positions = [&] {
        std::vector<int> found;
        for (const Sim::EffectInstance* effect : made) found.push_back(layer.indexOf(effect));
        return found;
    };
    EXPECT_EQ(positions(), (std::vector<int>{0, 1, 2, 3}));
    std::rotate(effects.begin(), effects.begin() + 1, effects.end());
    EXPECT_EQ(positions(), (std::vector<int>{3, 0, 1, 2}));
    auto removed = std::move(effects[0]);  // the second made, kept alive so its address is not reused
    effects.erase(effects.begin());
    EXPECT_EQ(positions(), (std::vector<int>{2, -1, 0, 1}));
    effects.insert(effects.begin(), std::move(removed));
    EXPECT_EQ(positions(), (std::vector<int>{3, 0, 1, 2}));
    Sim::Layer& other = project.addComposition(4, 4).addSolidLayer("Other", {1, 1, 1, 1});
    EXPECT_EQ(other.indexOf(made[0]), -1);
}

}  // namespace
