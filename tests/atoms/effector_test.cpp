// Groups of atoms: when an effector draws its children, in which order, with which records,
// and how the molecule model's helpers rearrange them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "atom_fixture.h"

namespace {

using namespace AtomTesting;

// Builds groups of RecordingAtom children that append a DrawRecord to log when drawn; log is
// cleared between cases so each assertion sees one draw only.
class EffectorTest : public TestSupport::HostTest {
protected:
    // Returns an effector with molecule index 3 and no in_data whose children carry the given
    // names in order; the child at index failing returns PF_Err_OUT_OF_MEMORY from its draw, and
    // -1 means none fails.
    std::shared_ptr<Common::Effector> groupOf(const std::vector<std::string>& names, int failing = -1) {
        auto group = std::make_shared<Common::Effector>(kPluginId, nullptr, suites, 3);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const int result = int(i) == failing ? PF_Err_OUT_OF_MEMORY : PF_Err_NONE;
            group->children.push_back(std::make_shared<RecordingAtom>(suites, names[i], log, result));
        }
        return group;
    }
    std::vector<std::string> drawnNames() const {
        std::vector<std::string> names;
        for (const DrawRecord& r : log) names.push_back(r.name);
        return names;
    }

    AEGP_SuiteHandler suites{host.basicSuite()};
    std::vector<DrawRecord> log;
    Common::StaticParameters sp;
};

// The cases bracket the visibility rule: an x scale of magnitude 5e-7 hides the group while 1e-6
// shows it, an opacity at or below zero hides it, and a zero y scale still draws.
TEST_F(EffectorTest, InvisibleInstancesDrawNoChild) {
    struct Case {
        const char* name;
        double scaleX, scaleY, opacity;
        bool drawn;
    } cases[] = {
        {"ZeroScaleX", 0.0, 1.0, 1.0, false},
        {"TinyNegativeScaleX", -5e-7, 1.0, 1.0, false},
        {"ZeroOpacity", 1.0, 1.0, 0.0, false},
        {"NegativeOpacity", 1.0, 1.0, -0.5, false},
        {"ZeroScaleYIsNotTested", 1.0, 0.0, 1.0, true},
        {"MirroredX", -1.0, 1.0, 1.0, true},
        {"JustVisible", 1e-6, 1.0, 1e-6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Common::TransformParameters tp = unitTransform();
        // Comma operator: three assignments in one statement.
        tp.scaleX = c.scaleX, tp.scaleY = c.scaleY, tp.opacity = c.opacity;
        EXPECT_EQ(groupOf({"a", "b"})->draw(0.0, {}, tp, neutralColours(), sp), PF_Err_NONE);
        EXPECT_EQ(log.size(), c.drawn ? 2u : 0u);
    }
}

// The x scale is measured through the host's maths table: a host whose fabs answers
// the opposite of the library's decides which instances show.
TEST_F(EffectorTest, TheScaleTestAsksTheHostForTheAbsoluteValue) {
    // This fabs returns 1 for zero and 0 for anything else, so the zero x scale shows and the
    // scales 1 and -1 hide, the reverse of the cases above.
    PF_UtilCallbacks utils{};
    utils.ansi.fabs = [](A_FpLong v) -> A_FpLong { return v == 0.0 ? 1.0 : 0.0; };
    PF_InData in{};
    in.utils = &utils;
    const struct {
        double scaleX;
        bool drawn;
    } cases[] = {{0.0, true}, {1.0, false}, {-1.0, false}};
    for (const auto& c : cases) {
        log.clear();
        // Built with in_data this time, so the effector can reach utils.ansi.fabs.
        Common::Effector group(kPluginId, &in, suites, 3);
        group.children.push_back(std::make_shared<RecordingAtom>(suites, "a", log));
        Common::TransformParameters tp = unitTransform();
        tp.scaleX = c.scaleX;
        EXPECT_EQ(group.draw(0.0, {}, tp, neutralColours(), sp), PF_Err_NONE);
        EXPECT_EQ(log.size(), c.drawn ? 1u : 0u) << c.scaleX;
    }
}

// Order 1 reverses the children; orders 0 and 2 keep the listed order.
TEST_F(EffectorTest, OrderOneDrawsLastToFirst) {
    const struct {
        int order;
        std::vector<std::string> expected;
    } cases[] = {{1, {"c", "b", "a"}}, {0, {"a", "b", "c"}}, {2, {"a", "b", "c"}}};
    for (const auto& c : cases) {
        log.clear();
        sp.order = c.order;
        ASSERT_EQ(groupOf({"a", "b", "c"})->draw(0.0, {}, unitTransform(), neutralColours(), sp), PF_Err_NONE);
        EXPECT_EQ(drawnNames(), c.expected) << "order " << c.order;
    }
}

// The failing child "b" is logged before it returns its error, and no later child is drawn; in
// reverse order the group stops after "c" and "b", never reaching "a".
TEST_F(EffectorTest, FirstChildErrorStopsTheGroup) {
    EXPECT_EQ(groupOf({"a", "b", "c"}, 1)->draw(0.0, {}, unitTransform(), neutralColours(), sp),
              PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"a", "b"}));
    log.clear();
    sp.order = 1;
    EXPECT_EQ(groupOf({"a", "b", "c"}, 1)->draw(0.0, {}, unitTransform(), neutralColours(), sp),
              PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"c", "b"}));
}

TEST_F(EffectorTest, ChildrenSeeTheRecordsAsPassed) {
    // The aggregate fills the transform record in field order; the checks below show -2.0 lands in
    // scaleX, 0.5 in graphicScale and 0.75 in opacity.
    Common::TransformParameters tp{-2.0, 3.0, 0.5, 0.25, 0.75};
    Common::DynamicParameters dp = neutralColours();
    dp.seed = 11;
    // The first colour argument is alpha, as r.dp.color.alpha below shows.
    dp.color = Orvane::Color<float>(0.5f, 0.1f, 0.2f, 0.3f);
    const Orvane::Matrix3<double> m = Orvane::translation(Orvane::Vector2<double>(4.0, -6.0));
    // The time 1.25, the translation and both records must reach every child unchanged.
    ASSERT_EQ(groupOf({"a", "b"})->draw(1.25, m, tp, dp, sp), PF_Err_NONE);
    ASSERT_EQ(log.size(), 2u);
    for (const DrawRecord& r : log) {
        EXPECT_EQ(r.t, 1.25);
        EXPECT_EQ(r.m, m);
        EXPECT_EQ(r.tp.scaleX, -2.0);
        EXPECT_EQ(r.tp.graphicScale, 0.5);
        EXPECT_EQ(r.tp.opacity, 0.75);
        EXPECT_EQ(r.dp.seed, 11);
        EXPECT_EQ(r.dp.color.alpha, 0.5f);
    }
}

TEST_F(EffectorTest, ConstructorsAndPurity) {
    // The index constructor keeps the molecule index, starts pure and has no effect; the wrapping
    // constructor below takes the children as given and sets both indices to -1.
    const Common::Effector plain(kPluginId, nullptr, suites, 4);
    EXPECT_EQ(plain.moleculeIndex, 4);
    EXPECT_TRUE(plain.isPure());
    EXPECT_FALSE(plain.effect);

    std::vector<std::shared_ptr<Common::Atom>> children{std::make_shared<RecordingAtom>(suites, "a", log)};
    const Common::Atom* child = children[0].get();
    const Common::Effector wrapping(kPluginId, nullptr, suites, nullptr, std::move(children));
    EXPECT_EQ(wrapping.moleculeIndex, -1);
    EXPECT_EQ(wrapping.repeaterType, -1);
    ASSERT_EQ(wrapping.children.size(), 1u);
    EXPECT_EQ(wrapping.children[0].get(), child);
}

TEST_F(EffectorTest, MoleculeModelRearrangesChildren) {
    const auto group = groupOf({"a", "b"});
    const std::shared_ptr<Common::Atom> b = group->children[1];
    const auto wrapper = std::make_shared<Common::Effector>(kPluginId, nullptr, suites, 3);
    wrapper->children.push_back(std::make_shared<RecordingAtom>(suites, "stale", log));
    // Puts wrapper in place of the group's last child and makes that child the wrapper's only
    // child, dropping "stale"; drawing still reaches "a" and then "b" through the wrapper.
    group->setEffectorToLastChild(wrapper);
    ASSERT_EQ(group->children.size(), 2u);
    EXPECT_EQ(group->children[1], wrapper);
    ASSERT_EQ(wrapper->children.size(), 1u);
    EXPECT_EQ(wrapper->children[0], b);
    ASSERT_EQ(group->draw(0.0, {}, unitTransform(), neutralColours(), sp), PF_Err_NONE);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"a", "b"}));

    const auto empty = std::make_shared<Common::Effector>(kPluginId, nullptr, suites, 3);
    const auto unused = std::make_shared<Common::Effector>(kPluginId, nullptr, suites, 3);
    // On a group with no children the call adds nothing, so unused is not inserted.
    empty->setEffectorToLastChild(unused);
    EXPECT_TRUE(empty->children.empty());

    const auto all = std::make_shared<Common::Effector>(kPluginId, nullptr, suites, 3);
    // Replaces the children with the list given, in its order.
    all->setChildren({group, wrapper});
    ASSERT_EQ(all->children.size(), 2u);
    EXPECT_EQ(all->children[0], group);
}

// Kinds 0, 7, 10, 12, 13 and 15 map to index 1; kinds 11, 14, 16, 28 and -1 give -1.
TEST(CommonParamIndex, MoleculeIdWhereTheKindHasOne) {
    const struct {
        int kind, index;
    } cases[] = {{0, 1}, {7, 1}, {10, 1}, {11, -1}, {12, 1}, {13, 1}, {14, -1}, {15, 1}, {16, -1}, {28, -1}, {-1, -1}};
    for (const auto& c : cases) EXPECT_EQ(Common::getCommonParamIndex(c.kind), c.index) << c.kind;
}

}  // namespace
