// What every bake target shares: the factory, the time conversion, in point and
// duration, the call order, committing on dispose and reporting a failed commit.
#include <gtest/gtest.h>

#include "bake_fixture.h"

namespace {

using namespace BakeTests;

using Kind = std::pair<A_long, bool>;  // object type, expressions on the scale

// Only init makes a layer; make alone just picks the target. Every bake type in this table other
// than the two shape types gives a light without expressions.
TEST_F(BakeFixture, CreateChoosesTheTargetByBakeTypeAndMakesNoLayer) {
    installControl();
    struct Case {
        int bakeType;
        A_long objectType;
        bool expressions;
    };
    const Case cases[] = {{kBakeLight, AEGP_ObjectType_LIGHT, false},
                          {kBakeShape, AEGP_ObjectType_VECTOR, false},
                          {kBakeShapeExpression, AEGP_ObjectType_VECTOR, true},
                          {1, AEGP_ObjectType_LIGHT, false},
                          {0, AEGP_ObjectType_LIGHT, false},
                          {5, AEGP_ObjectType_LIGHT, false},
                          {-3, AEGP_ObjectType_LIGHT, false}};
    for (const Case& c : cases) {
        const std::size_t before = layerCount();
        ASSERT_EQ(make(c.bakeType), PF_Err_NONE) << c.bakeType;
        EXPECT_EQ(layerCount(), before) << c.bakeType;
        ASSERT_EQ(target->init(u"Instance 1", 0.0, 1.0), PF_Err_NONE) << c.bakeType;
        ASSERT_EQ(layerCount(), before + 1) << c.bakeType;
        // A shape expression bake is told apart by a non-empty expression on the scale stream.
        const bool expressions = !baked().property(AEGP_LayerStream_SCALE)->stream.expression.empty();
        EXPECT_EQ(Kind(baked().objectType, expressions), Kind(c.objectType, c.expressions)) << c.bakeType;
        // Each case disposes its target before the next make replaces it.
        EXPECT_EQ(target->dispose(), PF_Err_NONE) << c.bakeType;
    }
}

// Source-layer seconds are truncated to whole 1/100000 s, reduced, and shifted by the
// source layer's in point (1 s) into composition time.
TEST_F(BakeFixture, ToCompTimeTruncatesToHundredThousandthsAndConverts) {
    struct Case {
        double seconds;
        A_long value;
        A_u_long scale;
    };
    // Truncation is toward zero and comes before the 1 s shift. 0.000019 becomes 1/100000 and so
    // 100001/100000. -0.000019 becomes -1/100000 and so 99999/100000. 2.000009 becomes exactly
    // 3/1, and exact fractions are reduced, so 0.5 gives 3/2.
    const Case cases[] = {{0.000019, 100001, 100000}, {-0.000019, 99999, 100000}, {0.5, 3, 2},
                          {0.25, 5, 4},               {0.0, 1, 1},                {2.000009, 3, 1}};
    ASSERT_EQ(make(kBakeLight), PF_Err_NONE);
    for (const Case& c : cases) {
        A_Time t{-1, 0};
        ASSERT_EQ(target->toCompTime(c.seconds, t), PF_Err_NONE) << c.seconds;
        EXPECT_EQ(t.value, c.value) << c.seconds;
        EXPECT_EQ(t.scale, c.scale) << c.seconds;
    }
    // A failed conversion returns the host error and leaves t at 0/1 instead of what it held.
    host.faults().failCall("AEGP_ConvertLayerToCompTime", 1, 33);
    A_Time t{5, 5};
    EXPECT_EQ(target->toCompTime(0.5, t), 33);
    EXPECT_EQ(t.value, 0);
    EXPECT_EQ(t.scale, 1u);
}

// A negative duration counts backwards from the start: the layer begins at the earlier
// time and lasts the duration's magnitude.
TEST_F(BakeFixture, InPointAndDurationOfBothTargets) {
    installControl();
    struct Case {
        double start, duration;
        double inPoint, length;  // composition seconds
    };
    // In the second case, 0.5 - 0.25 = 0.25 s in source time becomes 1.25 s. The length is the
    // duration's magnitude truncated on its own (0.0000199 gives 1/100000), so in the last case it
    // is not the 2/100000 between the truncated ends.
    const Case cases[] = {{0.5, 2.0, 1.5, 2.0},
                          {0.5, -0.25, 1.25, 0.25},
                          {-1.0, 0.5, 0.0, 0.5},
                          {0.000019, 0.0, 100001.0 / 100000.0, 0.0},
                          {2.0, 0.0000199, 3.0, 1.0 / 100000.0},
                          // start + duration is truncated on its own: 1.9999801 s gives 1.99998 s
                          {2.0, -0.0000199, 149999.0 / 50000.0, 1.0 / 100000.0}};
    for (int bakeType : {kBakeLight, kBakeShape}) {
        for (const Case& c : cases) {
            ASSERT_EQ(make(bakeType), PF_Err_NONE);
            ASSERT_EQ(target->init(u"Timed", c.start, c.duration), PF_Err_NONE) << bakeType << " " << c.start;
            EXPECT_EQ(baked().inPoint, c.inPoint) << bakeType << " " << c.start << " " << c.duration;
            EXPECT_EQ(baked().duration, c.length) << bakeType << " " << c.start << " " << c.duration;
        }
    }
}

TEST_F(BakeFixture, CallsOutOfOrderAreRefusedWithoutHostWork) {
    installControl();
    for (int bakeType : {kBakeLight, kBakeShape}) {
        ASSERT_EQ(make(bakeType), PF_Err_NONE);
        // Calls out of order return PF_Err_BAD_CALLBACK_PARAM.
        EXPECT_EQ(target->key(0.0, {}), PF_Err_BAD_CALLBACK_PARAM) << "key before init";
        ASSERT_EQ(target->init(u"Once", 0.0, 1.0), PF_Err_NONE);
        const std::size_t layers = layerCount();
        // A second init makes no layer and keeps the first name.
        EXPECT_EQ(target->init(u"Twice", 0.0, 1.0), PF_Err_BAD_CALLBACK_PARAM);
        EXPECT_EQ(layerCount(), layers);
        EXPECT_EQ(baked().name(), "Once");
        ASSERT_EQ(target->dispose(), PF_Err_NONE);
        const int added = calls("AEGP_AddKeyframes");
        // A key after dispose reaches no AEGP_AddKeyframes call.
        EXPECT_EQ(target->key(0.0, {}), PF_Err_BAD_CALLBACK_PARAM) << "key after dispose";
        EXPECT_EQ(calls("AEGP_AddKeyframes"), added);
        EXPECT_EQ(target->dispose(), PF_Err_NONE) << "a second dispose has nothing to do";
    }
}

TEST_F(BakeFixture, DisposeCommitsEveryBatchAndGivesEveryReferenceBack) {
    installControl();
    for (int bakeType : {kBakeLight, kBakeShape, kBakeShapeExpression}) {
        host.projectServices().clearLogs();
        ASSERT_EQ(make(bakeType), PF_Err_NONE);
        ASSERT_EQ(target->init(u"Committed", 0.0, 1.0), PF_Err_NONE);
        ASSERT_EQ(target->key(0.0, {}), PF_Err_NONE);
        // key only collects values, and nothing is on the layer until dispose.
        EXPECT_TRUE(keyTimes(baked().property(AEGP_LayerStream_POSITION)->value).empty()) << "not before dispose";
        ASSERT_EQ(target->dispose(), PF_Err_NONE);
        const auto batches = host.projectServices().batches();
        // A light makes 3 batches and either shape target makes 14. Each ends committed with one
        // value set, and no reference is left with the host.
        EXPECT_EQ(batches.size(), bakeType == kBakeLight ? 3u : 14u);
        for (const Sim::BatchRecord& batch : batches) {
            EXPECT_TRUE(batch.committed) << bakeType;
            EXPECT_EQ(batch.valuesSet, 1) << bakeType;
        }
        EXPECT_TRUE(host.projectServices().leaks().empty()) << bakeType;
        EXPECT_EQ(keyTimes(baked().property(AEGP_LayerStream_POSITION)->value), std::vector<double>{0.0});
    }
}

// A batch whose end fails is reported, the batches after it are thrown away, and
// nothing is left open in the host.
TEST_F(BakeFixture, AFailedCommitIsReportedByDispose) {
    installControl();
    ASSERT_EQ(make(kBakeShape), PF_Err_NONE);
    ASSERT_EQ(target->init(u"Failing", 0.0, 1.0), PF_Err_NONE);
    ASSERT_EQ(target->key(0.0, {}), PF_Err_NONE);
    // The third batch's end fails with 77. The first two batches stay committed, every batch is
    // still ended, and dispose returns 77.
    host.faults().failCall("AEGP_EndAddKeyframes", 3, 77);
    EXPECT_EQ(target->dispose(), 77);
    const auto batches = host.projectServices().batches();
    ASSERT_EQ(batches.size(), 14u);
    for (std::size_t i = 0; i < batches.size(); ++i) {
        EXPECT_TRUE(batches[i].ended) << i;
        EXPECT_EQ(batches[i].committed, i < 2) << i;
    }
    EXPECT_TRUE(host.projectServices().leaks().empty());
}

TEST_F(BakeFixture, CreateReportsTheFailedCommitOfTheTargetItReplaces) {
    installControl();
    ASSERT_EQ(make(kBakeLight), PF_Err_NONE);
    ASSERT_EQ(target->init(u"First", 0.0, 1.0), PF_Err_NONE);
    ASSERT_EQ(target->key(0.0, {}), PF_Err_NONE);
    Sim::Layer& first = baked();
    host.faults().failCall("AEGP_EndAddKeyframes", 1, 78);
    // Making a new target disposes the old one. Its failed commit comes back from make and the
    // first layer gets no keys, yet the new shape target works after it.
    EXPECT_EQ(make(kBakeShape), 78);
    EXPECT_TRUE(keyTimes(first.property(AEGP_LayerStream_POSITION)->value).empty());
    EXPECT_TRUE(host.projectServices().leaks().empty());

    ASSERT_EQ(target->init(u"Second", 0.0, 1.0), PF_Err_NONE);
    ASSERT_EQ(target->key(0.0, {}), PF_Err_NONE);
    Sim::Layer& second = baked();
    // Replacing the target again commits the second target's key.
    EXPECT_EQ(make(kBakeLight), PF_Err_NONE);
    EXPECT_EQ(keyTimes(second.property(AEGP_LayerStream_POSITION)->value), std::vector<double>{0.0});
}

TEST_F(BakeFixture, DestructionWithoutDisposeStillCommits) {
    ASSERT_EQ(make(kBakeLight), PF_Err_NONE);
    ASSERT_EQ(target->init(u"Dropped", 0.0, 1.0), PF_Err_NONE);
    ASSERT_EQ(target->key(0.5, {}), PF_Err_NONE);
    // Destroying the target without dispose still commits its intensity key at 0.5.
    target.reset();
    EXPECT_EQ(keyTimes(baked().property(AEGP_LayerStream_INTENSITY)->value), std::vector<double>{0.5});
}

// What a bake command does around its targets: one undo group, opened and closed.
TEST_F(BakeFixture, ABakeInsideOneUndoGroup) {
    installControl();
    const AEGP_UtilitySuite7* utility = suites.UtilitySuite7();
    // Both bakes happen inside one undo group. Afterwards exactly that group is recorded, none
    // stays open, and the two baked layers bring the count to 4.
    ASSERT_EQ(utility->AEGP_StartUndoGroup("OrvaneMolecules: Bake Molecules"), A_Err_NONE);
    for (int bakeType : {kBakeLight, kBakeShapeExpression}) {
        ASSERT_EQ(make(bakeType), PF_Err_NONE);
        ASSERT_EQ(target->init(u"Instance", 0.0, 1.0), PF_Err_NONE);
        ASSERT_EQ(target->key(0.0, {}), PF_Err_NONE);
        ASSERT_EQ(target->dispose(), PF_Err_NONE);
    }
    ASSERT_EQ(utility->AEGP_EndUndoGroup(), A_Err_NONE);
    EXPECT_EQ(host.records().undoGroups, std::vector<std::string>{"OrvaneMolecules: Bake Molecules"});
    EXPECT_EQ(host.records().openUndoGroups, 0);
    EXPECT_EQ(layerCount(), 4u);
}

}  // namespace
